// Until the macro page brings its popup, a macro choice changes nothing.
#include "config/macro_assignment_popup.h"

bool RunMacroAssignmentPopup(IPageHost&, AssignmentRecord&) {
    return false;
}
