// The single-key popups' shared items, Enter and Escape capture, OK and cancel.
#include "config/popup_box_single_key_entry.h"

#include "platform/os/virtual_keys.h"
#include "platform/window/dialog_results.h"
#include "skin/edit_item_single_key_input.h"
#include "skin/field_and_key_messages.h"
#include "skin/gui_item_type.h"

namespace {

// The skin places the popup's single-key field under this id, and InitItems looks it up as a
// GUI_EDITCTRLSK item.
constexpr int kSingleKeyField = 342;

bool IsCommandKey(std::uint16_t virtualKey) {
    return virtualKey == plat::VK_ESCAPE || virtualKey == plat::VK_RETURN;
}

} // namespace

CPopupBoxSingleKeyEntry::CPopupBoxSingleKeyEntry(std::u16string skinFile, plat::CWnd* parent,
                                                 SingleKeyEntry& result)
    : CConfirmPopup(kTemplateSmallEntry, std::move(skinFile), parent), m_result(result) {}

void CPopupBoxSingleKeyEntry::InitItems() {
    // m_field stays null when the skin has no such item, and OnInitDialog, FieldVirtualKey and
    // WindowProc each check for that.
    m_field = Items().Find<CEditItemSingleKeyInput>(kSingleKeyField, GUI_EDITCTRLSK);
}

bool CPopupBoxSingleKeyEntry::OnInitDialog() {
    CConfirmPopup::OnInitDialog();
    // With no field, returning true leaves the dialog's default focus in place.
    if (!m_field)
        return true;
    m_field->SetFocus();
    return false; // the focus is set
}

std::uint16_t CPopupBoxSingleKeyEntry::FieldVirtualKey() const {
    return m_field ? m_field->CapturedKey().virtualKey : 0;
}

void CPopupBoxSingleKeyEntry::NoteKey(std::uint16_t virtualKey) {
    if (IsCommandKey(virtualKey))
        m_commandKeyTyped = true;
}

// While a command key is held, OK does nothing, so an Enter that is being captured does not end
// the popup.
void CPopupBoxSingleKeyEntry::OnOK() {
    if (!m_commandKeyTyped)
        Confirm();
}

void CPopupBoxSingleKeyEntry::OnCancel() {
    if (m_commandKeyTyped)
        return;
    // The caller's entry is reset to empty before the popup ends, so a cancelled popup hands back
    // no key.
    m_result = {};
    EndDialog(plat::IDCANCEL);
}

// A mouse click re-arms OK and cancel. The key is noted before the base class translates the
// message, so the flag is already set when Enter or Escape turns into an OK or cancel.
bool CPopupBoxSingleKeyEntry::PreTranslateMessage(plat::MSG& msg) {
    if (msg.message == plat::WM_LBUTTONDOWN)
        m_commandKeyTyped = false;
    else if (msg.message == plat::WM_KEYDOWN)
        NoteKey(static_cast<std::uint16_t>(msg.wParam));
    return CConfirmPopup::PreTranslateMessage(msg);
}

plat::LRESULT CPopupBoxSingleKeyEntry::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                  plat::LPARAM lParam) {
    // The field's change notifications carry its window handle in LPARAM, and notifications from
    // any other window fall through to the base class.
    const bool fromField = m_field && reinterpret_cast<plat::HWND>(lParam) == m_field->GetSafeHwnd();
    if ((message == WM_COLOR_CHANGED || message == WM_EDIT_CHANGED) && fromField) {
        // Noting the field's captured key here also catches an Enter or Escape that the field
        // reports as its value, before the subclass hook runs.
        NoteKey(FieldVirtualKey());
        OnKeyChanged(message);
        return 0;
    }
    return CConfirmPopup::WindowProc(message, wParam, lParam);
}
