// The key-combination field's state machine.
#include "skin/edit_item_single_key_input_mmo.h"

#include "platform/core/clock.h"
#include "skin/field_and_key_messages.h"

#include <chrono>
#include <optional>

namespace {

using State = CEditItemSingleKeyInputMMO::State;

// Keyboard make codes for Ctrl, left Shift, right Shift and Alt, compared against the report's
// make code.
constexpr std::uint16_t kCtrlMakeCode = 29;
constexpr std::uint16_t kLeftShiftMakeCode = 42;
constexpr std::uint16_t kRightShiftMakeCode = 54;
constexpr std::uint16_t kAltMakeCode = 56;

// Whole seconds of the program's clock when a report was last let pass in the released
// state; one for all fields, set by the first report any field handles.
std::optional<std::int64_t>& TimeStamp() {
    static std::optional<std::int64_t> stamp;
    return stamp;
}

std::int64_t ClockSeconds() {
    // Truncated to whole seconds, so two reports within the same clock second give the same value.
    return std::chrono::duration_cast<std::chrono::seconds>(plat::Now().time_since_epoch()).count();
}

// Maps a state to its row of the table in Run. Released, whose value is 6, takes the last row, and
// so does any other value.
size_t StateIndex(State state) {
    switch (state) {
    case State::Idle:
        return 0;
    case State::ModifiersHeld:
        return 1;
    case State::KeyCaptured:
        return 2;
    default:
        return 3;
    }
}

} // namespace

std::uint8_t CEditItemSingleKeyInputMMO::ModifierFlagOf(std::uint16_t makeCode) {
    switch (makeCode) {
    case kCtrlMakeCode:
        return kFlagCtrl;
    case kLeftShiftMakeCode:
    case kRightShiftMakeCode:
        return kFlagShift;
    case kAltMakeCode:
        return kFlagAlt;
    default:
        return 0;
    }
}

void CEditItemSingleKeyInputMMO::ResetTimeStamp() {
    TimeStamp().reset();
}

// Returns to Idle with no flags and no key, and clears the base field's key and text. The shared
// time stamp is left as it is.
void CEditItemSingleKeyInputMMO::ClearCombination() {
    m_state = State::Idle;
    m_flags = 0;
    m_captured = {};
    Clear();
}

// Neither the state nor the owner is touched; only the combination, its flags and the shown name
// change.
void CEditItemSingleKeyInputMMO::SetFromStoredCombination(const Captured& key, std::uint8_t flags) {
    m_captured = key;
    m_flags = flags;
    ShowName(key.name);
}

// Example: pressing Shift gives make code 42 and flag 8 with no break flag, so the event is
// ModifierDown; releasing Shift sets kRawKeyBreak and makes ModifierUp.
void CEditItemSingleKeyInputMMO::OnKeyReport(const RawKeyReport& raw, const RawKeyResult& result) {
    if (!TimeStamp())
        TimeStamp() = ClockSeconds();
    const std::uint8_t modifier = ModifierFlagOf(raw.makeCode);
    const bool released = (raw.flags & kRawKeyBreak) != 0;
    const Event event = modifier ? (released ? Event::ModifierUp : Event::ModifierDown)
                                 : (released ? Event::OrdinaryUp : Event::OrdinaryDown);
    const Report report{event, modifier, result};
    // m_state changes only after Run returns, so an owner that reads CaptureState while being
    // notified still sees the state from before this report.
    m_state = Run(m_state, report);
    // The owner has been told with the modifier still set; only now is it let go.
    if (event == Event::ModifierUp)
        m_flags &= static_cast<std::uint8_t>(~modifier);
}

State CEditItemSingleKeyInputMMO::Run(State state, const Report& report) {
    using M = CEditItemSingleKeyInputMMO;
    // By state (idle, modifiers held, key captured, released), then by event (modifier
    // down, ordinary key down, modifier up, ordinary key up).
    static constexpr Row kRows[4][4] = {
        {&M::SetFlagAndShow, &M::CaptureAndShow, &M::Ignore, &M::Ignore},
        {&M::SetFlagAndShow, &M::CaptureAndShow, &M::ReleaseAndShow, &M::ReleaseAndShow},
        {&M::SetFlagQuietly, &M::CaptureAndShow, &M::SetFlagQuietly, &M::ShowReleased},
        {&M::AfterRelease, &M::AfterRelease, &M::AfterRelease, &M::AfterRelease},
    };
    // Example: Ctrl down in Idle sets flag 4 and shows Ctrl, giving ModifiersHeld. A down then
    // captures A, giving KeyCaptured. Ctrl up only sets its flag again, and OnKeyReport clears it
    // afterwards. A up shows A and moves to Released.
    return (this->*kRows[StateIndex(state)][static_cast<size_t>(report.event)])(report);
}

State CEditItemSingleKeyInputMMO::SetFlagAndShow(const Report& report) {
    m_flags |= report.modifier;
    ShowAndNotify(report);
    return State::ModifiersHeld;
}

State CEditItemSingleKeyInputMMO::CaptureAndShow(const Report& report) {
    Capture(report);
    ShowAndNotify(report);
    return State::KeyCaptured;
}

// Key-ups with nothing held are dropped, with no redraw and no notification.
State CEditItemSingleKeyInputMMO::Ignore(const Report&) {
    return State::Idle;
}

State CEditItemSingleKeyInputMMO::ReleaseAndShow(const Report& report) {
    m_flags |= report.modifier;
    ShowAndNotify(report);
    return State::Released;
}

// A modifier pressed or released after the key has been captured changes no text and sends
// nothing.
State CEditItemSingleKeyInputMMO::SetFlagQuietly(const Report& report) {
    m_flags |= report.modifier;
    return State::KeyCaptured;
}

State CEditItemSingleKeyInputMMO::ShowReleased(const Report& report) {
    ShowAndNotify(report);
    return State::Released;
}

State CEditItemSingleKeyInputMMO::AfterRelease(const Report& report) {
    // An ordinary key pressed while a modifier flag is still set starts a new capture at once.
    if (report.event == Event::OrdinaryDown && (m_flags & kModifierFlags))
        return CaptureAndShow(report);
    // OnKeyReport sets the stamp before any Run, so it holds a value here. Once the clock's second
    // is past the stamp, the old key and its extended flag are dropped and the report runs again
    // from Idle, a row with no path back here. Within the same second, the stamp is refreshed and
    // the report is swallowed.
    const std::int64_t now = ClockSeconds();
    if (now > *TimeStamp()) {
        m_captured = {};
        m_flags &= static_cast<std::uint8_t>(~kFlagExtended);
        return Run(State::Idle, report);
    }
    TimeStamp() = now;
    return State::Released;
}

void CEditItemSingleKeyInputMMO::Capture(const Report& report) {
    const KeyRecord& key = report.key.key;
    // The key record's scan code is stored as the captured make code.
    m_captured = {key.scanCode, key.virtualKey, key.name};
    // The flag describes the captured key, so a plain key replacing an extended one clears it.
    if (key.Extended())
        m_flags |= kFlagExtended;
    else
        m_flags &= static_cast<std::uint8_t>(~kFlagExtended);
}

void CEditItemSingleKeyInputMMO::ShowAndNotify(const Report& report) {
    // The message is sent synchronously, so the owner can read Flags and Combination while
    // handling it.
    ShowName(report.key.key.name);
    if (plat::CWnd* owner = NotifyWindow())
        owner->SendMessage(WM_COLOR_CHANGED, 0, reinterpret_cast<plat::LPARAM>(GetSafeHwnd()));
}

std::unique_ptr<CGUIItem> CEditItemSingleKeyInputMMO::Create(const ItemDef& def, CItemBuildContext& context) {
    return Build(std::make_unique<CEditItemSingleKeyInputMMO>(), def, context);
}
