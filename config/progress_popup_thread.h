// CProgressPopupThread: the user-interface thread of one progress popup. Its
// initialisation runs the panel modally; the panel's modal loop carries the owner's
// requests (below) to it. When the panel is destroyed the thread's loop ends and its exit
// step deletes the panel.
#pragma once

#include "config/progress_popup_dlg.h"
#include "platform/core/win_thread.h"

#include <memory>
#include <mutex>
#include <string>

// The requests the owner posts to the thread.
inline constexpr plat::UINT WM_PROGRESS_POPUP_CLOSE = plat::WM_APP + 8;
inline constexpr plat::UINT WM_PROGRESS_POPUP_SHOW = plat::WM_APP + 9;
inline constexpr plat::UINT WM_PROGRESS_POPUP_HIDE = plat::WM_APP + 10;
// Shows the text last handed over with SetTextBuffer.
inline constexpr plat::UINT WM_PROGRESS_POPUP_SET_TEXT = plat::WM_APP + 11;

class CProgressPopupThread : public plat::CWinThread {
public:
    explicit CProgressPopupThread(std::unique_ptr<CProgressPopupDlg> panel);

    // Hands a new detail line to the thread; the set-text request shows it.
    void SetTextBuffer(std::u16string text);

    // The panel while the thread runs; use it on the thread itself.
    CProgressPopupDlg* Panel() const { return m_panel.get(); }

    bool InitInstance() override;
    int ExitInstance() override;
    void OnThreadMessage(const plat::MSG& msg) override;

private:
    using Handler = void (CProgressPopupThread::*)();
    struct Route {
        plat::UINT message;
        Handler handler;
    };
    static const Route kRoutes[];

    void OnClose();
    void OnShow();
    void OnHide();
    void OnSetText();
    bool HasWindow() const { return m_panel && m_panel->GetSafeHwnd(); }

    std::unique_ptr<CProgressPopupDlg> m_panel;
    // The owner writes the buffer on its thread while this thread may read it.
    std::mutex m_textLock;
    std::u16string m_text;
};
