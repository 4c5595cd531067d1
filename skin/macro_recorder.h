// CMacroRecorder: what the event list remembers while it records. It turns raw keyboard
// reports and mouse button transitions into macro events, drops the repeats of a held key
// and the reports that stand for no key, measures the delays between events, and keeps
// the presses still waiting for their release so that stopping can close them.
#pragma once

#include "model/key_record.h"
#include "model/model_types.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CMacroRecorder {
public:
    static constexpr uint32_t kDefaultDelayMs = 50;
    static constexpr uint32_t kLongestDelayMs = 16'777'215;

    // A new recording over the list's `events`. Keys held down in an earlier recording are
    // forgotten, or their next press would be taken for a repeat and lost; the open
    // presses are those of the events the recording adds to, so a macro shown and cleared
    // before leaves no stray release behind.
    void Begin(const std::vector<MacroEvent>& events);

    void SetIgnoreDelays(bool ignore) { m_ignoreDelays = ignore; }
    bool IgnoreDelays() const { return m_ignoreDelays; }
    void SetInsertDefaultDelay(bool insert) { m_insertDefaultDelay = insert; }
    bool InsertDefaultDelay() const { return m_insertDefaultDelay; }
    void SetDefaultDelay(uint32_t milliseconds) { m_defaultDelay = milliseconds; }
    uint32_t DefaultDelay() const { return m_defaultDelay; }

    // The key event of a raw keyboard report; none for a repeat of a held key and for
    // reports of no key of their own (no name, no make code, E1 parts, synthetic Shift).
    std::optional<MacroEvent> KeyEvent(const RawKeyReport& report);
    // The event of a raw button-flags word; none unless it is exactly one transition of
    // buttons 1-5 (the wheel and moves record nothing).
    static std::optional<MacroEvent> MouseEvent(uint16_t buttonFlags);

    // What a recorded event appends: the delay that belongs before it, if any, then the
    // event. `now` is the tick count in milliseconds.
    std::vector<MacroEvent> Recorded(const MacroEvent& event, bool listHasEvents, uint32_t now);

    // Every row the list adds passes here: a press opens, its release closes.
    void NoteRow(const MacroEvent& event);
    // The releases of every press still open, which are then closed.
    std::vector<MacroEvent> CloseOpenPresses();
    size_t OpenPressCount() const { return m_openPresses.size(); }

private:
    bool m_ignoreDelays{false};
    bool m_insertDefaultDelay{false};
    uint32_t m_defaultDelay{kDefaultDelayMs};
    uint32_t m_lastEventTime{0};
    std::set<uint16_t> m_heldKeys;
    std::map<std::u16string, MacroEvent> m_openPresses;
    uint16_t m_lastVirtualKey{0};
};
