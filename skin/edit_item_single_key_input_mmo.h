// CEditItemSingleKeyInputMMO: a single-key field for a key combination: modifiers held
// (Shift, Ctrl, Alt, by make code alone, so either side counts) and one ordinary key. Each
// report moves a small state machine; what it shows goes to the owner as WM_COLOR_CHANGED
// so the page can read the flags and the key.
#pragma once

#include "skin/edit_item_single_key_input.h"

#include <cstdint>
#include <string>

class CEditItemSingleKeyInputMMO : public CEditItemSingleKeyInput {
public:
    enum class State : std::uint8_t { Idle = 0, ModifiersHeld = 1, KeyCaptured = 2, Released = 6 };

    static constexpr std::uint8_t kFlagShift = 8;
    static constexpr std::uint8_t kFlagCtrl = 4;
    static constexpr std::uint8_t kFlagAlt = 2;
    static constexpr std::uint8_t kFlagExtended = 1;
    static constexpr std::uint8_t kModifierFlags = kFlagShift | kFlagCtrl | kFlagAlt;

    struct Captured {
        std::uint16_t makeCode{0};
        std::uint16_t virtualKey{0};
        std::u16string name;
    };

    State CaptureState() const { return m_state; }
    std::uint8_t Flags() const { return m_flags; }
    const Captured& Combination() const { return m_captured; }
    void ClearCombination();
    void SetFromStoredCombination(const Captured& key, std::uint8_t flags);

    // The modifier flag a make code stands for; 0 for an ordinary key.
    static std::uint8_t ModifierFlagOf(std::uint16_t makeCode);
    // Forgets the time of the last report, as at program start.
    static void ResetTimeStamp();

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

protected:
    void OnKeyReport(const RawKeyReport& report, const RawKeyResult& result) override;

private:
    enum class Event : std::uint8_t { ModifierDown, OrdinaryDown, ModifierUp, OrdinaryUp };
    struct Report {
        Event event;
        std::uint8_t modifier; // the report's modifier flag, 0 for an ordinary key
        const RawKeyResult& key;
    };
    using Row = State (CEditItemSingleKeyInputMMO::*)(const Report&);

    State Run(State state, const Report& report);
    State SetFlagAndShow(const Report& report);
    State CaptureAndShow(const Report& report);
    State Ignore(const Report& report);
    State ReleaseAndShow(const Report& report);
    State SetFlagQuietly(const Report& report);
    State ShowReleased(const Report& report);
    State AfterRelease(const Report& report);

    void Capture(const Report& report);
    void ShowAndNotify(const Report& report);

    State m_state{State::Idle};
    std::uint8_t m_flags{0};
    Captured m_captured;
};
