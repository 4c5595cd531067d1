// Registrations and reports live in one process-wide store under one lock. Reports are
// kept until read, but only the newest few hundred: a target that never reads its
// messages must not make the store grow without end.
#include "platform/os/raw_input.h"

#include "platform/core/message_queue.h"
#include "platform/os/keyboard_codes.h"

#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace plat {
namespace {

// At most this many reports are kept; the oldest is dropped first, and a WM_INPUT whose report is
// gone makes GetRawInputData fail.
constexpr std::size_t kKeptReports = 256;
constexpr UINT kFailed = static_cast<UINT>(-1);

struct Registration {
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;
    DWORD flags = 0;
    HWND target = nullptr;
};

// id is the value posted as the message's LPARAM and later passed back as the HRAWINPUT.
struct StoredReport {
    std::uintptr_t id = 0;
    RAWINPUT report;
};

class RawInputStore {
public:
    static RawInputStore& Instance() {
        static RawInputStore store;
        return store;
    }

    // Every entry is checked before any is applied, so one bad entry leaves all registrations
    // unchanged. A removal naming a target, or an input sink without a target, is refused.
    bool Register(const RAWINPUTDEVICE* devices, UINT count, UINT size) {
        if (devices == nullptr || count == 0 || size != sizeof(RAWINPUTDEVICE)) {
            return false;
        }
        for (UINT i = 0; i < count; ++i) {
            const RAWINPUTDEVICE& d = devices[i];
            const bool remove = (d.dwFlags & RIDEV_REMOVE) != 0;
            if (remove && d.hwndTarget != nullptr) {
                return false;
            }
            if (!remove && (d.dwFlags & RIDEV_INPUTSINK) != 0 && d.hwndTarget == nullptr) {
                return false;
            }
        }
        // The hook and the wishes are copied under the lock, and the hook runs after it is
        // released, so a hook that calls back into the store cannot deadlock on the non-recursive
        // mutex.
        RawInputWishes hook;
        std::pair<bool, bool> wishes;
        {
            std::lock_guard lock(m_mutex);
            for (UINT i = 0; i < count; ++i) {
                Apply(devices[i]);
            }
            hook = m_hook;
            wishes = WishesLocked();
        }
        if (hook) {
            hook(wishes.first, wishes.second);
        }
        return true;
    }

    // One source listens at a time: the one replaced is told to stop listening, so two
    // display connections never report the same input twice.
    void SetHook(const void* owner, RawInputWishes hook) {
        std::pair<bool, bool> wishes;
        RawInputWishes replaced;
        {
            std::lock_guard lock(m_mutex);
            // When the same owner installs a new hook, the old one is not told to stop; only a
            // different owner's hook receives (false, false).
            if (m_hookOwner != owner) {
                replaced = std::move(m_hook);
            }
            m_hook = hook;
            m_hookOwner = owner;
            wishes = WishesLocked();
        }
        if (replaced) {
            replaced(false, false);
        }
        if (hook) {
            hook(wishes.first, wishes.second);
        }
    }

    void RemoveHook(const void* owner) {
        std::lock_guard lock(m_mutex);
        // Only the owner that installed the hook can remove it, and the removed hook is not
        // called.
        if (m_hookOwner == owner) {
            m_hook = nullptr;
            m_hookOwner = nullptr;
        }
    }

    void Deliver(std::uint16_t usage, const RAWINPUT& report) {
        HWND target = nullptr;
        WPARAM code = RIM_INPUT;
        std::uintptr_t id = 0;
        {
            std::lock_guard lock(m_mutex);
            const Registration* r = Find(usage);
            // Input for a usage with no registration, or one registered without a target window,
            // is dropped and never stored.
            if (r == nullptr || r->target == nullptr) {
                return;
            }
            target = r->target;
            code = (r->flags & RIDEV_INPUTSINK) != 0 ? RIM_INPUTSINK : RIM_INPUT;
            // Ids start at 1, so 0 never names a stored report.
            id = ++m_lastId;
            m_reports.push_back({id, report});
            m_reports.back().report.header.wParam = code;
            if (m_reports.size() > kKeptReports) {
                m_reports.pop_front();
            }
        }
        // Posted after the lock is released; the target reads the report later through
        // GetRawInputData.
        PostMessage(target, WM_INPUT, code, static_cast<LPARAM>(id));
    }

    bool Copy(std::uintptr_t id, RAWINPUT* out) {
        std::lock_guard lock(m_mutex);
        for (const StoredReport& s : m_reports) {
            if (s.id == id) {
                *out = s.report;
                return true;
            }
        }
        return false;
    }

private:
    void Apply(const RAWINPUTDEVICE& d) {
        // A later entry for the same page and usage replaces an earlier one; a removal only
        // erases.
        std::erase_if(m_registrations, [&](const Registration& r) {
            return r.usagePage == d.usUsagePage && r.usage == d.usUsage;
        });
        if ((d.dwFlags & RIDEV_REMOVE) == 0) {
            m_registrations.push_back({d.usUsagePage, d.usUsage, d.dwFlags, d.hwndTarget});
        }
    }

    const Registration* Find(std::uint16_t usage) const {
        for (const Registration& r : m_registrations) {
            // Only the generic desktop page is looked up, for the usages Deliver and WishesLocked
            // ask about.
            if (r.usagePage == kUsagePageGeneric && r.usage == usage) {
                return &r;
            }
        }
        return nullptr;
    }

    std::pair<bool, bool> WishesLocked() const {
        // first: some registration wants keyboard input; second: some wants mouse input.
        return {Find(kUsageKeyboard) != nullptr, Find(kUsageMouse) != nullptr};
    }

    std::mutex m_mutex;
    std::vector<Registration> m_registrations;
    std::deque<StoredReport> m_reports;
    std::uintptr_t m_lastId = 0;
    RawInputWishes m_hook;
    const void* m_hookOwner = nullptr;
};

} // namespace

bool RegisterRawInputDevices(const RAWINPUTDEVICE* devices, UINT count, UINT size) {
    return RawInputStore::Instance().Register(devices, count, size);
}

// With data null, the call only reports the size needed and returns 0. With a buffer smaller than
// needed, it stores the size needed and fails. Otherwise it copies and returns the byte count.
UINT GetRawInputData(HRAWINPUT input, UINT command, void* data, UINT* size, UINT headerSize) {
    if (size == nullptr || headerSize != sizeof(RAWINPUTHEADER) ||
        (command != RID_INPUT && command != RID_HEADER)) {
        return kFailed;
    }
    RAWINPUT report;
    if (!RawInputStore::Instance().Copy(reinterpret_cast<std::uintptr_t>(input), &report)) {
        return kFailed;
    }
    // Example: RID_INPUT for a key report needs sizeof(RAWINPUTHEADER) + sizeof(RAWKEYBOARD),
    // while RID_HEADER copies only the header at the start of the report.
    const UINT needed = command == RID_INPUT ? report.header.dwSize : sizeof(RAWINPUTHEADER);
    if (data == nullptr) {
        *size = needed;
        return 0;
    }
    if (*size < needed) {
        *size = needed;
        return kFailed;
    }
    std::memcpy(data, &report, needed);
    return needed;
}

void DeliverRawKey(std::uint32_t evdevCode, bool release) {
    RAWINPUT report;
    report.header.dwType = RIM_TYPEKEYBOARD;
    report.header.dwSize = sizeof(RAWINPUTHEADER) + sizeof(RAWKEYBOARD);
    RAWKEYBOARD& k = report.data.keyboard;
    k.Flags = release ? RI_KEY_BREAK : RI_KEY_MAKE;
    k.VKey = VK_NONE;
    // Only a known evdev code fills in the scan code and the E0 and E1 flags; a zero virtual key
    // is reported as VK_NONE.
    if (const KeyCode* key = KeyCodeFromEvdev(evdevCode)) {
        k.MakeCode = key->scanCode;
        k.VKey = key->virtualKey != 0 ? key->virtualKey : VK_NONE;
        k.Flags |= key->extended ? RI_KEY_E0 : 0;
        k.Flags |= key->e1Prefix ? RI_KEY_E1 : 0;
    }
    // Key messages, not used by raw readers, still name the transition.
    k.Message = release ? WM_KEYUP : WM_KEYDOWN;
    RawInputStore::Instance().Deliver(kUsageKeyboard, report);
}

std::uint16_t RawButtonFlags(unsigned xButton, bool release) {
    std::uint16_t down = 0;
    // X button numbers: 1 left, 2 middle, 3 right, 8 and 9 the two extra buttons; any other
    // button, a wheel step for instance, gives 0.
    switch (xButton) {
    case 1:
        down = RI_MOUSE_LEFT_BUTTON_DOWN;
        break;
    case 3:
        down = RI_MOUSE_RIGHT_BUTTON_DOWN;
        break;
    case 2:
        down = RI_MOUSE_MIDDLE_BUTTON_DOWN;
        break;
    case 8:
        down = RI_MOUSE_BUTTON_4_DOWN;
        break;
    case 9:
        down = RI_MOUSE_BUTTON_5_DOWN;
        break;
    default:
        return 0;
    }
    // Each release flag is the bit above its press flag.
    return release ? static_cast<std::uint16_t>(down << 1) : down;
}

void DeliverRawButton(unsigned xButton, bool release) {
    const std::uint16_t flags = RawButtonFlags(xButton, release);
    // A button with no raw flag produces no report.
    if (flags == 0) {
        return;
    }
    RAWINPUT report;
    report.header.dwType = RIM_TYPEMOUSE;
    report.header.dwSize = sizeof(RAWINPUTHEADER) + sizeof(RAWMOUSE);
    report.data.mouse.usButtonFlags = flags;
    RawInputStore::Instance().Deliver(kUsageMouse, report);
}

namespace {
// Counts live LegacyKeyHold objects: each constructor adds one, each destructor takes one away,
// and LegacyKeysHeld is true while any exist.
std::atomic<int> g_legacyKeyHolds{0};
} // namespace

LegacyKeyHold::LegacyKeyHold() {
    ++g_legacyKeyHolds;
}

LegacyKeyHold::~LegacyKeyHold() {
    --g_legacyKeyHolds;
}

bool LegacyKeysHeld() {
    return g_legacyKeyHolds.load() > 0;
}

void SetRawInputSourceHook(const void* owner, RawInputWishes hook) {
    // The new hook is called at once with the current keyboard and mouse wishes, and a hook of
    // another owner is told to stop.
    RawInputStore::Instance().SetHook(owner, std::move(hook));
}

void RemoveRawInputSourceHook(const void* owner) {
    RawInputStore::Instance().RemoveHook(owner);
}

} // namespace plat
