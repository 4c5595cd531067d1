// The popup that lets a button take a macro with a play mode, shared by the button page's
// macro choice and the macro page.
#pragma once

#include "model/model_types.h"
#include "platform/core/messages.h"
#include "platform/window/control_defs.h"

#include <cstdint>
#include <functional>
#include <string>

namespace plat {
class CWnd;
}
class CMacro;
class IPageHost;

// Edits `assignment` in place; it changes only when the user confirms. True when confirmed.
// The wheel's up and down steps (buttons 12 and 13) are offered no held play modes.
bool RunMacroAssignmentPopup(IPageHost& host, AssignmentRecord& assignment, tMouseButton button = MB_LEFT);

// The questions that follow a confirmed choice.
struct MacroAssignmentPrompts {
    // A warning popup from a skin file whose heading shows `text` instead of its caption.
    std::function<plat::INT_PTR(plat::CWnd& parent, const std::u16string& skin, const std::u16string& text)>
        warning;
    // The repeat count for play mode 2; false when the user cancelled.
    std::function<bool(plat::CWnd& parent, uint32_t& count)> repeatCount;
    static MacroAssignmentPrompts Popups();
};

// Turns the confirmed choice of `macro` with `mode` into the button's assignment: refused for
// a macro without events, abandoned when the repeat count is cancelled. True when
// `assignment` was replaced (and the configuration marked changed).
bool AssignChosenMacro(IPageHost& host, AssignmentRecord& assignment, const CMacro& macro,
                       tMacroPlayMode mode, const MacroAssignmentPrompts& prompts);
