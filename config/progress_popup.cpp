// The progress popup's owner.
#include "config/progress_popup.h"

#include "platform/core/clock.h"

#include <mutex>

CProgressPopup::~CProgressPopup() {
    // Close returns at once when there is no thread, so channels registered without a thread are
    // dropped only by the second step.
    Close();
    std::lock_guard guard(CProgressMessenger::ChannelLock());
    DropChannelsExcept(nullptr);
}

// Under the channel lock. The channels dropped stay alive; they only stop naming the list.
void CProgressPopup::DropChannelsExcept(const CProgressMessenger* kept) {
    // Each dropped channel loses the panel's window as an observer, if a window exists, and stops
    // naming the list. Only `kept` stays on it; null keeps none.
    std::erase_if(m_channels.channels, [this, kept](CProgressMessenger* channel) {
        if (channel == kept) {
            return false;
        }
        if (m_channels.window) {
            channel->RemoveObserver(m_channels.window);
        }
        channel->Delist(m_channels.channels);
        return true;
    });
}

void CProgressPopup::Show(std::u16string skinFile, plat::UINT templateId, int progressItem, int textItem,
                          int buttonItem, plat::CWnd* parent) {
    // A second Show while the thread runs keeps the running panel and ignores the new skin and
    // items.
    if (m_thread) {
        return;
    }
    // The panel gets a reference to m_channels, so it sees channels registered both before and
    // after its window exists.
    auto panel = std::make_unique<CProgressPopupDlg>(
        std::move(skinFile), templateId, CProgressPopupDlg::ItemNumbers{progressItem, textItem, buttonItem},
        m_channels, parent);
    auto thread = std::make_unique<CProgressPopupThread>(std::move(panel));
    // If the thread cannot be created, the thread and its panel are destroyed here and m_thread
    // stays empty.
    if (thread->CreateThread()) {
        m_thread = std::move(thread);
    }
}

void CProgressPopup::Close() {
    if (!m_thread) {
        return;
    }
    {
        std::lock_guard guard(CProgressMessenger::ChannelLock());
        // The channels are dropped before the close request, so no report is sent to a window that
        // is closing.
        DropChannelsExcept(nullptr);
    }
    Post(WM_PROGRESS_POPUP_CLOSE);
    // Blocks until the thread has ended. Its exit step has then deleted the panel, so only the
    // thread object is left to reset.
    m_thread->Wait(plat::INFINITE);
    m_thread.reset();
}

void CProgressPopup::RegisterChannel(CProgressMessenger* channel, const std::u16string& caption) {
    if (!channel) {
        return;
    }
    std::lock_guard guard(CProgressMessenger::ChannelLock());
    // A channel registered again is not added a second time, but it still gets a new non-empty
    // caption.
    if (!m_channels.Contains(channel)) {
        m_channels.channels.push_back(channel);
        channel->Enlist(m_channels.channels);
    }
    if (!caption.empty()) {
        channel->SetCaption(caption);
    }
    // When there is no window yet, the panel's OnInitDialog adds the observer for every listed
    // channel instead.
    if (m_channels.window) {
        channel->AddObserver(m_channels.window);
    }
}

void CProgressPopup::ForgetChannelsExcept(const CProgressMessenger* live) {
    std::lock_guard guard(CProgressMessenger::ChannelLock());
    DropChannelsExcept(live);
}

void CProgressPopup::SetDetailLine(const std::u16string& text) {
    if (!m_thread) {
        return;
    }
    // The text goes into the thread's buffer first, and the posted request only tells the thread
    // to show it. Without a thread the text is dropped.
    m_thread->SetTextBuffer(text);
    Post(WM_PROGRESS_POPUP_SET_TEXT);
}

void CProgressPopup::ShowWindow() {
    Post(WM_PROGRESS_POPUP_SHOW);
}

void CProgressPopup::HideWindow() {
    Post(WM_PROGRESS_POPUP_HIDE);
}

plat::HWND CProgressPopup::Window() const {
    // The panel thread writes the window, so the window is read under the same lock.
    std::lock_guard guard(CProgressMessenger::ChannelLock());
    return m_channels.window;
}

bool CProgressPopup::IsWatching(const CProgressMessenger* channel) const {
    std::lock_guard guard(CProgressMessenger::ChannelLock());
    return m_channels.Contains(channel);
}

std::size_t CProgressPopup::ChannelCount() const {
    std::lock_guard guard(CProgressMessenger::ChannelLock());
    return m_channels.channels.size();
}

bool CProgressPopup::Post(plat::UINT request, plat::WPARAM wParam) {
    // False when there is no thread or when posting fails.
    return m_thread && m_thread->PostThreadMessage(request, wParam, 0);
}
