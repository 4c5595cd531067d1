// Recording state: filters, delays and open presses.
#include "skin/macro_recorder.h"

#include "model/assignment_vocabulary.h"
#include "skin/macro_row.h"

#include <algorithm>
#include <array>

namespace {

// One entry pairs a single button-flags value with the button and the press or release it records.
struct ButtonTransition {
    uint16_t flags;
    int32_t button;
    int32_t state;
};

// The whole flags word is compared with each entry, so a word with several bits set, or with none,
// matches nothing.
constexpr std::array<ButtonTransition, 10> kTransitions{{
    {0x0001, MB_LEFT, kMacroStatePress},
    {0x0002, MB_LEFT, kMacroStateRelease},
    {0x0004, MB_RIGHT, kMacroStatePress},
    {0x0008, MB_RIGHT, kMacroStateRelease},
    {0x0010, MB_WHEEL, kMacroStatePress},
    {0x0020, MB_WHEEL, kMacroStateRelease},
    {0x0040, MB_BUTTON4, kMacroStatePress},
    {0x0080, MB_BUTTON4, kMacroStateRelease},
    {0x0100, MB_BUTTON5, kMacroStatePress},
    {0x0200, MB_BUTTON5, kMacroStateRelease},
}};

// The name a press is kept under until its release.
std::u16string OpenPressName(const MacroEvent& event) {
    // A key is filed under its display name and a button under its display key, so a press and its
    // later release meet at the same map entry.
    if (event.type == MET_KEY)
        return MacroKeyName(event);
    return std::u16string(MouseButtonDisplayKey(event.value));
}

} // namespace

// The list's existing rows are replayed through NoteRow, so any press already in the list without
// its release stays open.
void CMacroRecorder::Begin(const std::vector<MacroEvent>& events) {
    m_heldKeys.clear();
    m_openPresses.clear();
    for (const MacroEvent& event : events)
        if (MacroEventHasRow(event))
            NoteRow(event);
}

std::optional<MacroEvent> CMacroRecorder::KeyEvent(const RawKeyReport& report) {
    // A break report frees its make code. A make report whose code is already held is a repeat,
    // and it is dropped before any translation.
    if (report.flags & kRawKeyBreak)
        m_heldKeys.erase(report.makeCode);
    else if (!m_heldKeys.insert(report.makeCode).second)
        return std::nullopt;
    const RawKeyResult result = KeyRecordFromRawReport(report, m_lastVirtualKey);
    if (!result.valid || result.key.name.empty())
        return std::nullopt;
    const KeyRecord& key = result.key;
    // The extended bit is ORed over press or release; MacroIsPress masks it off with 0xFF.
    int32_t state = key.state == kKeyStatePress ? kMacroStatePress : kMacroStateRelease;
    if (key.Extended())
        state |= kMacroStateExtended;
    return MacroEvent{MET_KEY, static_cast<int32_t>(key.PackedKey()), state};
}

std::optional<MacroEvent> CMacroRecorder::MouseEvent(uint16_t buttonFlags) {
    for (const ButtonTransition& t : kTransitions)
        if (t.flags == buttonFlags)
            return MacroEvent{MET_MOUSE, t.button, t.state};
    return std::nullopt;
}

std::vector<MacroEvent> CMacroRecorder::Recorded(const MacroEvent& event, bool listHasEvents, uint32_t now) {
    std::vector<MacroEvent> out;
    // No delay goes before the first event of an empty list, nor any when delays are ignored.
    if (listHasEvents && !m_ignoreDelays) {
        // Unsigned difference: right across the tick counter's wrap as well.
        const uint32_t measured = std::clamp<uint32_t>(now - m_lastEventTime, 1, kLongestDelayMs);
        // The default delay replaces the measured one when that option is on; measuring still
        // takes place.
        const auto duration = static_cast<int32_t>(m_insertDefaultDelay ? m_defaultDelay : measured);
        // The delay event carries its duration as both its value and its state.
        out.push_back({MET_DELAY, duration, duration});
    }
    // The time is updated even when no delay was added, so the next gap is measured from this
    // event.
    m_lastEventTime = now;
    out.push_back(event);
    return out;
}

void CMacroRecorder::NoteRow(const MacroEvent& event) {
    if (event.type != MET_KEY && event.type != MET_MOUSE)
        return;
    std::u16string name = OpenPressName(event);
    // A second press of the same name replaces the open one. A release with no open press erases
    // nothing.
    if (MacroIsPress(event))
        m_openPresses[std::move(name)] = event;
    else
        m_openPresses.erase(name);
}

std::vector<MacroEvent> CMacroRecorder::CloseOpenPresses() {
    std::vector<MacroEvent> releases;
    // The releases come out in map order of their names, not in the order of the presses.
    for (const auto& [name, press] : m_openPresses) {
        MacroEvent release = press;
        // A release keeps only the press's extended bit.
        release.state = kMacroStateRelease | (press.state & kMacroStateExtended);
        releases.push_back(release);
    }
    m_openPresses.clear();
    return releases;
}
