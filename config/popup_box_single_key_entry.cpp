// The single-key popups' shared items, Enter and Escape capture, OK and cancel.
#include "config/popup_box_single_key_entry.h"

#include "config/frame_item_ids.h"
#include "platform/os/virtual_keys.h"
#include "platform/window/dialog_results.h"
#include "skin/edit_item_single_key_input.h"
#include "skin/field_and_key_messages.h"
#include "skin/gui_item_type.h"

namespace {

constexpr int kSingleKeyField = 342;

bool IsCommandKey(std::uint16_t virtualKey) {
    return virtualKey == plat::VK_ESCAPE || virtualKey == plat::VK_RETURN;
}

} // namespace

CPopupBoxSingleKeyEntry::CPopupBoxSingleKeyEntry(std::u16string skinFile, plat::CWnd* parent,
                                                 SingleKeyEntry& result)
    : CPopupBox(kTemplateSmallEntry, std::move(skinFile), parent), m_result(result) {}

void CPopupBoxSingleKeyEntry::InitItems() {
    m_field = Items().Find<CEditItemSingleKeyInput>(kSingleKeyField, GUI_EDITCTRLSK);
}

bool CPopupBoxSingleKeyEntry::OnInitDialog() {
    CPopupBox::OnInitDialog();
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

void CPopupBoxSingleKeyEntry::OnOK() {
    if (!m_commandKeyTyped)
        Confirm();
}

void CPopupBoxSingleKeyEntry::OnCancel() {
    if (m_commandKeyTyped)
        return;
    m_result = {};
    EndDialog(plat::IDCANCEL);
}

bool CPopupBoxSingleKeyEntry::PreTranslateMessage(plat::MSG& msg) {
    if (msg.message == plat::WM_LBUTTONDOWN)
        m_commandKeyTyped = false;
    else if (msg.message == plat::WM_KEYDOWN)
        NoteKey(static_cast<std::uint16_t>(msg.wParam));
    return CPopupBox::PreTranslateMessage(msg);
}

plat::LRESULT CPopupBoxSingleKeyEntry::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                  plat::LPARAM lParam) {
    const bool fromField = m_field && reinterpret_cast<plat::HWND>(lParam) == m_field->GetSafeHwnd();
    if ((message == WM_COLOR_CHANGED || message == WM_EDIT_CHANGED) && fromField) {
        NoteKey(FieldVirtualKey());
        OnKeyChanged(message);
        return 0;
    }
    if (message == plat::WM_COMMAND && plat::HIWORD(wParam) == plat::BN_CLICKED && lParam != 0) {
        const CGUIItem* item = Items().FindByWindow(reinterpret_cast<plat::HWND>(lParam));
        if (item && item->Id() == frame_items::kPopupOk) {
            OnOK();
            return 0;
        }
        if (item && item->Id() == frame_items::kPopupCancel) {
            OnCancel();
            return 0;
        }
    }
    return CPopupBox::WindowProc(message, wParam, lParam);
}
