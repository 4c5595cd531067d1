// The shared raw keyboard registration.
#include "skin/raw_keyboard_registration.h"

#include "platform/os/raw_input.h"

#include <mutex>

namespace {

// One record for the process; the mutex guards every read and write of target.
struct Record {
    std::mutex mutex;
    plat::HWND target{nullptr};
};

Record& Shared() {
    // A function-local static, built on the first call; C++ makes its construction thread-safe.
    static Record record;
    return record;
}

} // namespace

bool CRawKeyboardRegistration::Register(plat::HWND target) {
    Record& record = Shared();
    std::lock_guard lock(record.mutex);
    // Any standing registration refuses a new one, even for the same window.
    if (record.target)
        return false;
    // Registered as an input sink, so reports arrive whichever window has the focus; the no-legacy
    // flag keeps the keyboard from also producing legacy key messages.
    const plat::RAWINPUTDEVICE device{plat::kUsagePageGeneric, plat::kUsageKeyboard,
                                      plat::RIDEV_INPUTSINK | plat::RIDEV_NOLEGACY, target};
    // The target is recorded only after the platform accepts it, so a refusal leaves no
    // registration standing.
    if (!plat::RegisterRawInputDevices(&device, 1, sizeof(device)))
        return false;
    record.target = target;
    return true;
}

void CRawKeyboardRegistration::Remove(plat::HWND target) {
    Record& record = Shared();
    std::lock_guard lock(record.mutex);
    // Calls from a window that does not hold the registration, or with null, change nothing.
    if (!target || record.target != target)
        return;
    // A removal names no window. Its result is not checked, and the record is cleared either way.
    const plat::RAWINPUTDEVICE device{plat::kUsagePageGeneric, plat::kUsageKeyboard, plat::RIDEV_REMOVE,
                                      nullptr};
    plat::RegisterRawInputDevices(&device, 1, sizeof(device));
    record.target = nullptr;
}

bool CRawKeyboardRegistration::Stands() {
    // Goes through Target(), so it takes the lock; the answer can change as soon as the lock is
    // released.
    return Target() != nullptr;
}

plat::HWND CRawKeyboardRegistration::Target() {
    Record& record = Shared();
    std::lock_guard lock(record.mutex);
    return record.target;
}
