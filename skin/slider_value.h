// The value a slider position stands for: an integer, or a float when the step is below
// one. Messages carry it in one 32-bit parameter, the float as its bit pattern.
#pragma once

#include "platform/core/messages.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace skin {

// Nearest integer, halves upwards: floor, then ceiling when the fraction is at least 0.5.
inline int RoundHalfUp(double value) {
    const double low = std::floor(value);
    return static_cast<int>(value - low >= 0.5 ? std::ceil(value) : low);
}

} // namespace skin

struct SliderValue {
    bool isFloat{false};
    int integer{0};
    float real{0.0f};

    static SliderValue Integer(int value) { return {false, value, static_cast<float>(value)}; }
    static SliderValue Float(float value) { return {true, static_cast<int>(value), value}; }

    // The message parameter: the integer, or the float's bit pattern.
    plat::WPARAM Param() const {
        return isFloat ? std::bit_cast<std::uint32_t>(real) : static_cast<std::uint32_t>(integer);
    }
    double AsDouble() const { return isFloat ? real : integer; }

    friend bool operator==(const SliderValue&, const SliderValue&) = default;
};
