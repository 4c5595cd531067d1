// Posting, sending, retrieval and dispatch over the per-thread contexts.
#include "platform/core/message_queue.h"

#include "platform/core/handle_table.h"
#include "platform/core/thread_context.h"
#include "platform/core/timers.h"
#include "platform/core/win_thread.h"

#include <algorithm>

namespace plat {

namespace {

using detail::QueueFilter;
using detail::SentMessage;
using detail::ThreadContext;

// Appends a posted message and wakes every thread parked on this queue, under the owner's lock
// because that lock guards the waiter list too. It returns false once the owner is no longer
// alive, so nothing is queued for a thread that has ended.
bool Enqueue(ThreadContext& owner, const MSG& msg) {
    std::lock_guard lock(owner.mutex);
    if (!owner.alive) {
        return false;
    }
    owner.posted.push_back(msg);
    UnparkAll(owner.waiters);
    return true;
}

// Handles one message sent by another thread to a window of this one.
void Deliver(ThreadContext& self, SentMessage& sent) {
    const auto entry = HandleTable::Instance().Lookup(sent.hwnd);
    // The window is handled only if it still exists, belongs to this context and has a target.
    // Otherwise the result is 0 and the send is reported as not delivered.
    const bool ours = entry && entry->owner.get() == &self && entry->target;
    const LRESULT result = ours ? entry->target->WindowProc(sent.message, sent.wParam, sent.lParam) : 0;
    // A null sender marks a SendNotifyMessage. Nobody waits on it, so there is no completion to
    // report.
    if (sent.sender) {
        detail::CompleteSend(sent, ours, result);
    }
}

// Takes one message at a time under the lock and delivers it with the lock released, because the
// window procedure may itself send or post to this thread. Messages that arrive meanwhile are
// served by the same loop.
void ServeSentMessages(ThreadContext& self) {
    for (;;) {
        std::shared_ptr<SentMessage> next;
        {
            std::lock_guard lock(self.mutex);
            if (self.sent.empty()) {
                return;
            }
            next = std::move(self.sent.front());
            self.sent.pop_front();
        }
        Deliver(self, *next);
    }
}

// With the mutex held: the first matching posted message, or the quit request.
bool TakePosted(ThreadContext& self, const QueueFilter& filter, bool remove, MSG& out) {
    // The first matching posted message wins, in posting order. A quit request is reported only
    // when nothing posted matches, and only to filters without a window, so a loop filtered to one
    // window never sees WM_QUIT. Peeking without removal leaves the quit pending.
    const auto it = std::find_if(self.posted.begin(), self.posted.end(),
                                 [&](const MSG& m) { return filter.Matches(m.hwnd, m.message); });
    if (it != self.posted.end()) {
        out = *it;
        if (remove) {
            self.posted.erase(it);
        }
        return true;
    }
    if (self.quitPosted && !filter.hwnd && filter.Matches(nullptr, WM_QUIT)) {
        // The exit code travels in wParam, which RunMessageLoop returns.
        out = {nullptr, WM_QUIT, static_cast<WPARAM>(self.quitCode), 0, GetTickCount()};
        if (remove) {
            self.quitPosted = false;
        }
        return true;
    }
    return false;
}

// Priority order is: sent messages, then backend events, posted messages and the quit request,
// then paints, and timers last. It returns false when none of these matches.
bool Fetch(ThreadContext& self, const QueueFilter& filter, bool remove, MSG& out) {
    ServeSentMessages(self);
    if (self.hooks) {
        // Cleared before fetching: a wake that arrives while the hooks fetch stays set, so
        // the events behind it are fetched on the next pass instead of waiting for another.
        {
            std::lock_guard lock(self.mutex);
            self.woken = false;
        }
        self.hooks->FetchEvents();
        // Sent messages that arrived while the hooks fetched are served before any posted message
        // is taken.
        ServeSentMessages(self);
    }
    {
        std::lock_guard lock(self.mutex);
        // Without hooks, the wake flag is cleared under the same lock as the take that follows. A
        // wake consumed here therefore has its messages looked for right away.
        if (!self.hooks) {
            self.woken = false;
        }
        if (TakePosted(self, filter, remove, out)) {
            return true;
        }
    }
    // Paints are asked for only when the filter's range includes WM_PAINT; a null filter window
    // asks for any window.
    if (self.hooks && filter.Matches(filter.hwnd, WM_PAINT) && self.hooks->NextPaint(filter.hwnd, out)) {
        return true;
    }
    const TimePoint now = Now();
    std::lock_guard lock(self.mutex);
    return detail::TakeDueTimer(self, filter, now, remove, out);
}

// Blocks until the queue may hold something for `filter`: a sent message, a matching
// posted one, a quit request, a wake, or the next matching timer's due time.
void WaitForQueue(ThreadContext& self, const QueueFilter& filter) {
    // The next timer's due time is read once under the lock. When it passes, WaitUntil returns
    // false and the caller's next Fetch takes the timer.
    std::unique_lock lock(self.mutex);
    const Deadline timer = detail::NextTimerDue(self, filter);
    detail::WaitUntil(lock, self.waiters, timer, [&] {
        return self.woken || !self.sent.empty() || (self.quitPosted && !filter.hwnd) ||
               std::any_of(self.posted.begin(), self.posted.end(),
                           [&](const MSG& m) { return filter.Matches(m.hwnd, m.message); });
    });
}

} // namespace

// Sets both places: the context, read by Fetch, and the parker, so that every park calls
// BeforeWait. It applies to the calling thread only.
void SetQueueHooks(QueueHooks* hooks) {
    detail::CurrentContext()->hooks = hooks;
    detail::CurrentParker().hooks = hooks;
}

void SetWindowMessageFilter(MessageFilter* filter) {
    detail::CurrentContext()->windowFilter = filter;
}

DWORD GetCurrentThreadId() {
    return detail::CurrentContext()->id;
}

// A null window posts to the caller's own queue. Otherwise the message goes to the thread owning
// the window, and the call fails for an unknown handle or an ended owner.
bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!hwnd) {
        return Enqueue(*detail::CurrentContext(), {nullptr, message, wParam, lParam, GetTickCount()});
    }
    const auto entry = HandleTable::Instance().Lookup(hwnd);
    return entry && Enqueue(*entry->owner, {hwnd, message, wParam, lParam, GetTickCount()});
}

bool PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto owner = detail::FindContext(threadId);
    return owner && Enqueue(*owner, {nullptr, message, wParam, lParam, GetTickCount()});
}

// This is only a flag and a code, not a queue entry: a second call replaces the code, and
// WaitForQueue is not woken by it.
void PostQuitMessage(int exitCode) {
    const auto self = detail::CurrentContext();
    std::lock_guard lock(self->mutex);
    self->quitPosted = true;
    self->quitCode = exitCode;
}

// On the window's own thread the procedure runs directly. Otherwise the message is queued to the
// owner, and the sender serves messages sent to itself while waiting, so two threads sending to
// each other do not both block.
bool TrySendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto entry = HandleTable::Instance().Lookup(hwnd);
    if (!entry) {
        return false;
    }
    const auto self = detail::CurrentContext();
    if (entry->owner == self) {
        const LRESULT r = entry->target ? entry->target->WindowProc(message, wParam, lParam) : 0;
        if (result) {
            *result = r;
        }
        return true;
    }
    // Shared by the receiver's queue and this waiting sender, which reads the result after the
    // receiver completes it.
    auto sent = std::make_shared<SentMessage>();
    *sent = {hwnd, message, wParam, lParam, self};
    {
        std::lock_guard lock(entry->owner->mutex);
        // Liveness is checked under the owner's lock, so a message is never queued to a context
        // that has shut down.
        if (!entry->owner->alive) {
            return false;
        }
        entry->owner->sent.push_back(sent);
        UnparkAll(entry->owner->waiters);
    }
    for (;;) {
        ServeSentMessages(*self);
        std::unique_lock lock(self->mutex);
        // Wakes either when this send completes or when another thread sends to this one, which
        // the next pass serves.
        detail::WaitUntil(lock, self->waiters, std::nullopt,
                          [&] { return sent->done || !self->sent.empty(); });
        if (sent->done) {
            // The result is written only when delivered; Deliver completes an undeliverable send
            // with 0 and delivered false.
            if (sent->delivered && result) {
                *result = sent->result;
            }
            return sent->delivered;
        }
    }
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // A failed send also yields 0, so callers cannot tell it from a procedure returning 0.
    return TrySendMessage(hwnd, message, wParam, lParam, &result) ? result : 0;
}

// Does not wait. The null sender tells Deliver that no completion is expected.
bool SendNotifyMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto entry = HandleTable::Instance().Lookup(hwnd);
    if (!entry) {
        return false;
    }
    if (entry->owner == detail::CurrentContext()) {
        if (entry->target) {
            entry->target->WindowProc(message, wParam, lParam);
        }
        return true;
    }
    auto sent = std::make_shared<SentMessage>();
    *sent = {hwnd, message, wParam, lParam, nullptr};
    std::lock_guard lock(entry->owner->mutex);
    if (!entry->owner->alive) {
        return false;
    }
    entry->owner->sent.push_back(std::move(sent));
    UnparkAll(entry->owner->waiters);
    return true;
}

bool GetMessage(MSG* msg, HWND filter, UINT min, UINT max) {
    const auto self = detail::CurrentContext();
    const QueueFilter f{filter, min, max};
    // WaitForQueue can return on a wake or a timer deadline with nothing taken, so fetching
    // repeats until a message comes.
    while (!Fetch(*self, f, true, *msg)) {
        WaitForQueue(*self, f);
    }
    // Returns false only for WM_QUIT.
    return msg->message != WM_QUIT;
}

bool PeekMessage(MSG* msg, HWND filter, UINT min, UINT max, UINT removeFlags) {
    // Never blocks. Without PM_REMOVE the message, or the quit request, stays queued.
    return Fetch(*detail::CurrentContext(), {filter, min, max}, (removeFlags & PM_REMOVE) != 0, *msg);
}

void WaitMessage() {
    WaitForQueue(*detail::CurrentContext(), {});
}

LRESULT DispatchMessage(const MSG* msg) {
    // Thread messages have no window and are not dispatched. The target is looked up at dispatch
    // time, so a window destroyed since posting gets nothing.
    if (!msg->hwnd) {
        return 0;
    }
    MessageTarget* target = GetWindowTarget(msg->hwnd);
    return target ? target->WindowProc(msg->message, msg->wParam, msg->lParam) : 0;
}

bool PreTranslateWindowMessage(MSG& msg) {
    MessageFilter* filter = detail::CurrentContext()->windowFilter;
    return filter && filter->PreTranslateMessage(msg);
}

void PumpMessage(MSG& msg) {
    CWinThread* thread = detail::CurrentContext()->winThread;
    // A thread with a CWinThread pretranslates through it; other threads use the window filter. A
    // consumed message is not dispatched.
    const bool consumed = thread ? thread->PreTranslateMessage(msg) : PreTranslateWindowMessage(msg);
    if (!consumed) {
        DispatchMessage(&msg);
    }
}

int RunMessageLoop() {
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        PumpMessage(msg);
    }
    // After the loop, msg holds WM_QUIT, whose wParam is the code given to PostQuitMessage.
    return static_cast<int>(msg.wParam);
}

// Returns false when no context exists for the id; otherwise Wake runs under the owner's lock.
bool WakeThread(DWORD threadId) {
    const auto owner = detail::FindContext(threadId);
    if (!owner) {
        return false;
    }
    std::lock_guard lock(owner->mutex);
    owner->Wake();
    return true;
}

} // namespace plat
