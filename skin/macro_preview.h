// CMacroPreview: walks a macro's events for the on-screen preview. Keys and clicks are shown
// at once; a delay makes the walk wait that long and is not shown itself. The preview only
// shows: it sends no input anywhere.
#pragma once

#include "model/model_types.h"

#include <cstdint>
#include <optional>
#include <vector>

class CMacroPreview {
public:
    struct Step {
        std::vector<MacroEvent> shown;  // to add as rows, in order
        std::optional<uint32_t> waitMs; // set when the walk pauses on a delay
        bool finished{false};           // the end was reached: the preview is over
    };

    void Start(std::vector<MacroEvent> events);
    // Goes on from where the last step stopped. A delay as the last event ends the walk at
    // once: there is nothing left to wait for.
    Step Next();
    void Stop();
    bool Running() const { return m_running; }
    size_t Position() const { return m_position; }

private:
    std::vector<MacroEvent> m_events;
    size_t m_position{0};
    bool m_running{false};
};
