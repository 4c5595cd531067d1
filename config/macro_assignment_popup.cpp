// A macro choice for a button: the popup, then the checks on what was chosen.
#include "config/macro_assignment_popup.h"

#include "config/corvantis_refresh_macro_assignment_popup.h"
#include "config/corvantis_refresh_num_entry_popup.h"
#include "config/corvantis_refresh_warning_dlg.h"
#include "config/i_page_host.h"
#include "model/assignment_payload.h"
#include "model/i_mouse_config.h"
#include "platform/window/dialog_results.h"
#include "skin/language_state.h"

namespace {

constexpr char16_t kNoEventsSkin[] = u"NoMacroEventsWarningPopup.xml";
constexpr char16_t kRepeatEntrySkin[] = u"MacroRepeatEntryPopup.xml";
constexpr char16_t kRepeatWarningSkin[] = u"MacroRepeatWarningPopup.xml";
constexpr char16_t kInvalidMacroKey[] = u"$InvalidMacro";

// Serves as the warning prompt of Popups. An empty text keeps the skin's own heading.
plat::INT_PTR RunWarning(plat::CWnd& parent, const std::u16string& skin, const std::u16string& text) {
    CCorvantisRefreshWarningDlg popup(&parent, skin);
    if (!text.empty())
        popup.SetReplacementText(text);
    return popup.DoModal();
}

// The popup starts from `count`, which AskRepeatCount sets to zero before each ask. Only IDOK
// counts as an answer.
bool RunRepeatEntry(plat::CWnd& parent, uint32_t& count) {
    CCorvantisRefreshNumEntryPopup popup(&parent, kRepeatEntrySkin, count);
    return popup.DoModal() == plat::IDOK;
}

// Asks until the user gives a count above zero or cancels.
bool AskRepeatCount(plat::CWnd& parent, const MacroAssignmentPrompts& prompts, uint32_t& count) {
    // Without a repeat-count prompt the loop never runs and the choice is abandoned. A zero answer
    // shows the repeat warning and asks again: answers 0 then 3 give one warning and a count of 3.
    while (prompts.repeatCount) {
        count = 0;
        if (!prompts.repeatCount(parent, count))
            return false;
        if (count > 0)
            return true;
        if (prompts.warning)
            prompts.warning(parent, kRepeatWarningSkin, {});
    }
    return false;
}

} // namespace

MacroAssignmentPrompts MacroAssignmentPrompts::Popups() {
    return {RunWarning, RunRepeatEntry};
}

bool AssignChosenMacro(IPageHost& host, AssignmentRecord& assignment, const CMacro& macro,
                       tMacroPlayMode mode, const MacroAssignmentPrompts& prompts) {
    plat::CWnd& parent = host.PopupParent();
    // A macro without events is refused before any count is asked. The warning's heading reads the
    // translated key, then ": ", then the macro's name.
    if (macro.GetEvents().empty()) {
        if (prompts.warning)
            prompts.warning(parent, kNoEventsSkin,
                            TranslateText(kInvalidMacroKey).text + u": " + macro.GetName());
        return false;
    }
    uint32_t count = 0;
    // Only MPM_MULTIPLE asks for a count. Every other mode reaches MakeMacroAssignment with count
    // 0.
    if (mode == MPM_MULTIPLE && !AskRepeatCount(parent, prompts, count))
        return false;
    assignment = MakeMacroAssignment(macro.GetId(), macro.GetName(), mode, count);
    host.MarkModified();
    return true;
}

bool RunMacroAssignmentPopup(IPageHost& host, AssignmentRecord& assignment, tMouseButton button) {
    IMouseConfig* config = host.Config();
    if (!config)
        return false;
    CCorvantisRefreshMacroAssignmentPopup popup(&host.PopupParent(), *config, assignment, button);
    if (popup.DoModal() != plat::IDOK)
        return false;
    // The chosen index is looked up again in the configuration. An index with no macro returns
    // false without reaching AssignChosenMacro.
    const CMacro* macro = config->GetMacro(popup.GetChoice().macroIndex);
    return macro && AssignChosenMacro(host, assignment, *macro, popup.GetChoice().mode,
                                      MacroAssignmentPrompts::Popups());
}
