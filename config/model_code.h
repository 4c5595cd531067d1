// The main window's model code: which mouse the window is showing, as a bit set so that a
// model-dependent item can name the models it belongs to in one mask.
#pragma once

#include <cstdint>

enum tModelCode : uint32_t {
    MODEL_CODE_OTHER = 0,
    MODEL_CODE_REFRESH = 1,
    MODEL_CODE_LEGACY = 4,
    MODEL_CODE_NO_MOUSE = 18,
};

// 47 is the refresh model, 23 the legacy one; any other product is neither.
tModelCode ModelCodeFromProduct(uint32_t productId);
// The device replacement's reading: no mouse, or a product id of 0, is "no mouse".
tModelCode ModelCodeOfArrival(bool hasMouse, uint32_t productId);
