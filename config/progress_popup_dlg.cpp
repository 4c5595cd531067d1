// The progress popup's panel.
#include "config/progress_popup_dlg.h"

#include "platform/core/message_queue.h"
#include "skin/bitmap_btn.h"
#include "skin/gui_item_type.h"
#include "skin/progress_panel_item.h"
#include "skin/text_item.h"

#include <algorithm>
#include <mutex>

namespace {

// Reported percents above this are shown as a full bar.
constexpr int kMaxPercent = 100;

} // namespace

// Routes that do not pass on end the message with 0. WM_DESTROY is handled here and then also by
// the panel base.
const CProgressPopupDlg::Route CProgressPopupDlg::kRoutes[] = {
    {WM_PROGRESS_PERCENT, &CProgressPopupDlg::OnPercent, false},
    {WM_PROGRESS_TEXT, &CProgressPopupDlg::OnText, false},
    {plat::WM_DESTROY, &CProgressPopupDlg::OnDestroyPopup, true},
};

CProgressPopupDlg::CProgressPopupDlg(std::u16string skinFile, plat::UINT templateId, ItemNumbers items,
                                     ProgressChannelList& channels, plat::CWnd* parent)
    : CPopupBox(templateId, std::move(skinFile), parent), m_numbers(items), m_channels(channels) {}

void CProgressPopupDlg::InitItems() {
    // Each lookup gives null when the skin has no item of that number and type, and the handlers
    // test for that.
    m_progress = Items().Find<CProgressPanelItem>(m_numbers.progress, GUI_PROGRESSPANEL);
    m_text = Items().Find<CTextItem>(m_numbers.text, GUI_TEXTITEM);
    m_button = Items().Find<CBitmapBtn>(m_numbers.button, GUI_BUTTON);
}

bool CProgressPopupDlg::OnInitDialog() {
    // The base runs first so that the window exists. Only then is the window published and added
    // as an observer to every channel registered before it.
    const bool result = CPopupBox::OnInitDialog();
    std::lock_guard guard(CProgressMessenger::ChannelLock());
    m_channels.window = GetSafeHwnd();
    for (CProgressMessenger* channel : m_channels.channels) {
        channel->AddObserver(GetSafeHwnd());
    }
    return result;
}

void CProgressPopupDlg::OnCancel() {
    // Enter and Escape come through here too, and they change nothing until the owner's close
    // request has set the flag.
    if (m_closeAllowed) {
        CPopupBox::OnCancel();
    }
}

plat::LRESULT CProgressPopupDlg::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    for (const Route& route : kRoutes) {
        // The first matching route wins, and any other message goes to the base unchanged.
        if (route.message == message) {
            (this->*route.handler)(wParam, lParam);
            return route.passOn ? CPopupBox::WindowProc(message, wParam, lParam) : 0;
        }
    }
    return CPopupBox::WindowProc(message, wParam, lParam);
}

bool CProgressPopupDlg::Watches(plat::WPARAM channel) const {
    std::lock_guard guard(CProgressMessenger::ChannelLock());
    // A report carries its channel's address in WPARAM. That address is compared against the list
    // under the lock before it is used, so a channel that was already dropped is never
    // dereferenced.
    return m_channels.Contains(reinterpret_cast<const CProgressMessenger*>(channel));
}

void CProgressPopupDlg::OnPercent(plat::WPARAM channel, plat::LPARAM percent) {
    if (m_progress && Watches(channel)) {
        // Only the upper end is capped, so a report of 150 shows as 100.
        m_progress->SetPercent(static_cast<int>(std::min<plat::LPARAM>(percent, kMaxPercent)));
    }
}

void CProgressPopupDlg::OnText(plat::WPARAM channel, plat::LPARAM text) {
    if (!m_progress || !Watches(channel)) {
        return;
    }
    const auto* source = reinterpret_cast<CProgressMessenger*>(channel);
    // LPARAM holds either a null-terminated text or zero, and zero clears the status line.
    m_progress->SetStatus(text ? std::u16string_view(reinterpret_cast<const char16_t*>(text))
                               : std::u16string_view());
    // The heading is refreshed with each text report, so it follows the channel that reported
    // last.
    m_progress->SetHeading(source->GetCaption());
}

void CProgressPopupDlg::OnDestroyPopup(plat::WPARAM, plat::LPARAM) {
    {
        // A window that is gone must not stay on a list that reports are sent to.
        std::lock_guard guard(CProgressMessenger::ChannelLock());
        for (CProgressMessenger* channel : m_channels.channels) {
            channel->RemoveObserver(GetSafeHwnd());
        }
        m_channels.window = nullptr;
    }
    // With the items null, any later report changes nothing.
    m_progress = nullptr;
    m_text = nullptr;
    m_button = nullptr;
    // Ends the thread's message loop. The flag lets InitInstance tell a destroyed window from one
    // that was never created.
    plat::PostQuitMessage(0);
    m_quitPosted = true;
}
