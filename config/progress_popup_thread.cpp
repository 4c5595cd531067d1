// The progress popup's thread.
#include "config/progress_popup_thread.h"

#include "platform/core/show_commands.h"
#include "skin/text_item.h"

// OnThreadMessage ignores any request that has no route here.
const CProgressPopupThread::Route CProgressPopupThread::kRoutes[] = {
    {WM_PROGRESS_POPUP_CLOSE, &CProgressPopupThread::OnClose},
    {WM_PROGRESS_POPUP_SHOW, &CProgressPopupThread::OnShow},
    {WM_PROGRESS_POPUP_HIDE, &CProgressPopupThread::OnHide},
    {WM_PROGRESS_POPUP_SET_TEXT, &CProgressPopupThread::OnSetText},
};

CProgressPopupThread::CProgressPopupThread(std::unique_ptr<CProgressPopupDlg> panel)
    : m_panel(std::move(panel)) {}

void CProgressPopupThread::SetTextBuffer(std::u16string text) {
    // Runs on the owner's thread. Only the newest text is kept, so when several requests arrive
    // close together, one line may be shown more than once.
    std::lock_guard guard(m_textLock);
    m_text = std::move(text);
}

bool CProgressPopupThread::InitInstance() {
    // Blocks on this thread until the panel's window is destroyed.
    m_panel->DoModal();
    // A panel that never got its window posted no quit request: end the thread at once
    // rather than leave its loop waiting for one, and its owner with it.
    return m_panel->QuitPosted();
}

int CProgressPopupThread::ExitInstance() {
    // The panel is deleted on its own thread, after its loop has ended.
    m_panel.reset();
    return CWinThread::ExitInstance();
}

void CProgressPopupThread::OnThreadMessage(const plat::MSG& msg) {
    for (const Route& route : kRoutes) {
        if (route.message == msg.message) {
            (this->*route.handler)();
            return;
        }
    }
}

void CProgressPopupThread::OnClose() {
    if (HasWindow()) {
        // The flag is set first, because the panel turns WM_CLOSE away until the owner has allowed
        // it.
        m_panel->AllowClose();
        m_panel->PostMessage(plat::WM_CLOSE);
    }
}

void CProgressPopupThread::OnShow() {
    if (HasWindow()) {
        m_panel->ShowWindow(plat::SW_SHOWNORMAL);
    }
}

void CProgressPopupThread::OnHide() {
    if (HasWindow()) {
        m_panel->ShowWindow(plat::SW_HIDE);
    }
}

void CProgressPopupThread::OnSetText() {
    // Without a window or a text item the request is dropped, and the buffer keeps its text.
    if (!HasWindow() || !m_panel->TextItem()) {
        return;
    }
    std::u16string text;
    {
        std::lock_guard guard(m_textLock);
        // Only the copy is made under the lock, so the owner is not held up while the item's text
        // is set.
        text = m_text;
    }
    m_panel->TextItem()->SetText(text);
}
