// Preview stepping.
#include "skin/macro_preview.h"

void CMacroPreview::Start(std::vector<MacroEvent> events) {
    m_events = std::move(events);
    m_position = 0;
    m_running = true;
}

CMacroPreview::Step CMacroPreview::Next() {
    Step step;
    if (!m_running)
        return step;
    // Each step collects non-delay events until it meets a delay that is not last. For [key, delay
    // 100, key], the first step gives {key, wait 100} and the second gives {key, finished}.
    while (m_position < m_events.size()) {
        const MacroEvent& event = m_events[m_position++];
        if (event.type == MET_DELAY && m_position < m_events.size()) {
            // A negative delay value becomes a zero wait.
            step.waitMs = static_cast<uint32_t>(event.value < 0 ? 0 : event.value);
            return step;
        }
        if (event.type != MET_DELAY)
            step.shown.push_back(event);
    }
    // Stop clears the events, so Position returns 0 once the walk has finished.
    Stop();
    step.finished = true;
    return step;
}

void CMacroPreview::Stop() {
    m_events.clear();
    m_position = 0;
    m_running = false;
}
