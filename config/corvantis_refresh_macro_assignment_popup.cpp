// The macro assignment popup's list and play-mode buttons.
#include "config/corvantis_refresh_macro_assignment_popup.h"

#include "config/macro_page_items.h"
#include "model/assign_type.h"
#include "model/assignment_payload.h"
#include "model/i_mouse_config.h"
#include "platform/window/dialog_results.h"
#include "skin/bitmap_btn.h"
#include "skin/dropdown_list_item.h"
#include "skin/gui_item_type.h"

namespace {

// The mode buttons in play-mode order, 1 to 4.
constexpr int kModeItems[] = {macro_items::kPlayOnce, macro_items::kPlayMultiple,
                              macro_items::kPlayUntilPressed, macro_items::kPlayWhilePressed};

// Modes from MPM_ONCE to MPM_WHILE_PRESSED are taken as contiguous; ModeButton maps mode 1 to
// button index 0.
bool IsPlayMode(tMacroPlayMode mode) {
    return mode >= MPM_ONCE && mode <= MPM_WHILE_PRESSED;
}

// The wheel's up and down steps have no press to hold or repeat.
bool TakesHeldModes(tMouseButton button) {
    return button != MB_SCROLL_UP && button != MB_SCROLL_DOWN;
}

} // namespace

CCorvantisRefreshMacroAssignmentPopup::CCorvantisRefreshMacroAssignmentPopup(plat::CWnd* parent,
                                                                             const IMouseConfig& config,
                                                                             const AssignmentRecord& current,
                                                                             tMouseButton button)
    : CConfirmPopup(kTemplateLargePopup, kSkin, parent), m_config(config), m_current(current),
      m_button(button) {}

void CCorvantisRefreshMacroAssignmentPopup::InitItems() {
    m_list = Items().Find<CDropdownListItem>(macro_items::kMacroList, GUI_COMBO);
    // Buttons are found in kModeItems order, so m_modes[i] belongs to mode i + 1; a missing one
    // stays null.
    for (size_t i = 0; i < m_modes.size(); ++i)
        m_modes[i] = Items().Find<CBitmapBtn>(kModeItems[i], GUI_BUTTON);
}

CBitmapBtn* CCorvantisRefreshMacroAssignmentPopup::ModeButton(tMacroPlayMode mode) const {
    return IsPlayMode(mode) ? m_modes[static_cast<size_t>(mode - 1)] : nullptr;
}

bool CCorvantisRefreshMacroAssignmentPopup::OnInitDialog() {
    CConfirmPopup::OnInitDialog();
    if (m_list) {
        m_list->Clear();
        // The list is filled in configuration order, so an entry's index is the macro's index.
        for (int i = 0; i < m_config.GetMacroCount(); ++i)
            m_list->AddEntry(m_config.GetMacro(i)->GetName());
    }
    // For the wheel steps the two held modes are hidden, and ChooseMode refuses them.
    if (!TakesHeldModes(m_button))
        for (tMacroPlayMode mode : {MPM_UNTIL_PRESSED, MPM_WHILE_PRESSED})
            if (CBitmapBtn* button = ModeButton(mode))
                button->ShowWindow(plat::SW_HIDE);
    PresetFromAssignment();
    return true;
}

void CCorvantisRefreshMacroAssignmentPopup::PresetFromAssignment() {
    tMacroPlayMode mode = MPM_ONCE;
    // Only a macro assignment presets the list; otherwise the mode is once and nothing is
    // selected. A macro not found by its GUID leaves the index at -1.
    if (m_current.kind == AT_MACRO) {
        const CMacro* macro = m_config.FindMacroByGUID(GetMacroId(m_current));
        for (int i = 0; macro && i < m_config.GetMacroCount(); ++i)
            if (m_config.GetMacro(i) == macro) {
                m_choice.macroIndex = i;
                if (m_list)
                    m_list->Select(i);
            }
        mode = GetMacroPlayMode(m_current);
        // Playing twice-or-more once is playing once.
        if (!IsPlayMode(mode) || (mode == MPM_MULTIPLE && GetMacroRepeatCount(m_current) == 1))
            mode = MPM_ONCE;
    }
    ChooseMode(mode);
}

void CCorvantisRefreshMacroAssignmentPopup::ChooseMode(tMacroPlayMode mode) {
    // A refused mode leaves the choice and the checks unchanged.
    if (!IsPlayMode(mode) || (!TakesHeldModes(m_button) && mode > MPM_MULTIPLE))
        return;
    m_choice.mode = mode;
    // Exactly the chosen mode's button is checked and the others cleared, so the four act as one
    // group.
    for (size_t i = 0; i < m_modes.size(); ++i)
        if (m_modes[i])
            m_modes[i]->SetCheck(static_cast<tMacroPlayMode>(i + 1) == mode);
}

void CCorvantisRefreshMacroAssignmentPopup::OnOK() {
    // The list's selection at OK replaces the preset index; without a list the preset stays.
    if (m_list)
        m_choice.macroIndex = m_list->SelectedIndex();
    EndDialog(plat::IDOK);
}

plat::LRESULT CCorvantisRefreshMacroAssignmentPopup::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                                plat::LPARAM lParam) {
    // A click is matched to a mode button by its window; any other click goes to the base.
    if (message == plat::WM_COMMAND && plat::HIWORD(wParam) == plat::BN_CLICKED && lParam != 0)
        for (size_t i = 0; i < m_modes.size(); ++i)
            if (m_modes[i] && m_modes[i]->GetSafeHwnd() == reinterpret_cast<plat::HWND>(lParam)) {
                ChooseMode(static_cast<tMacroPlayMode>(i + 1));
                return 0;
            }
    return CConfirmPopup::WindowProc(message, wParam, lParam);
}
