// The popup that lets a button take a macro with a play mode, shared by the button page's
// macro choice and the macro page.
#pragma once

#include "model/model_types.h"

class IPageHost;

// Edits `assignment` in place; it changes only when the user confirms. True when confirmed.
bool RunMacroAssignmentPopup(IPageHost& host, AssignmentRecord& assignment);
