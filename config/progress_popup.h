// CProgressPopup: the owner of one progress popup, which runs on a user-interface thread
// of its own so it keeps painting while the main thread or a transfer is busy. The owner
// keeps the list of channels the popup watches, starts and ends the thread, and posts its
// requests; the popup itself is made anew at each Show.
#pragma once

#include "config/progress_channel_list.h"
#include "config/progress_popup_thread.h"
#include "config/transfer_progress.h"

#include <memory>
#include <string>

namespace plat {
class CWnd;
}

class CProgressPopup : public ITransferProgress {
public:
    CProgressPopup() = default;
    ~CProgressPopup() override;
    CProgressPopup(const CProgressPopup&) = delete;
    CProgressPopup& operator=(const CProgressPopup&) = delete;

    // Starts the popup's thread with a new panel from `skinFile`; nothing happens while a
    // thread exists.
    virtual void Show(std::u16string skinFile, plat::UINT templateId, int progressItem, int textItem,
                      int buttonItem, plat::CWnd* parent);
    // Stops watching every channel, closes the panel and waits for its thread to end.
    // Returns at once when no thread exists.
    void Close();

    void RegisterChannel(CProgressMessenger* channel, const std::u16string& caption) override;
    // Stops watching every channel but `live`. A channel whose device object was destroyed
    // has already left the list by itself. Called when the device object is replaced.
    void ForgetChannelsExcept(const CProgressMessenger* live);
    void SetDetailLine(const std::u16string& text) override;
    void ShowWindow() override;
    void HideWindow() override;

    bool HasThread() const { return m_thread != nullptr; }
    // The panel's window while it exists.
    plat::HWND Window() const;
    // The thread while it exists; its panel is for use on that thread.
    CProgressPopupThread* Thread() const { return m_thread.get(); }
    bool IsWatching(const CProgressMessenger* channel) const;
    std::size_t ChannelCount() const;

private:
    void DropChannelsExcept(const CProgressMessenger* kept);
    bool Post(plat::UINT request, plat::WPARAM wParam = 0);

    ProgressChannelList m_channels;
    std::unique_ptr<CProgressPopupThread> m_thread;
};
