// PC codes of X keys from the keyboard layer's table (platform/os/keyboard_codes.h). The
// keypad's double meaning lives here: that table gives its Num Lock meaning, and with
// Num Lock off the same keys are the cursor keys, without the E0 of the cursor block.
#include "platform/backend/x11/x11_key_table.h"

#include "platform/os/keyboard_codes.h"
#include "platform/os/virtual_keys.h"

namespace plat::x11 {

namespace {

struct CursorMeaning {
    std::uint16_t evdev;
    std::uint16_t virtualKey;
};

constexpr CursorMeaning kKeypadCursorKeys[] = {
    {71, VK_HOME},   // 7
    {72, VK_UP},     // 8
    {73, VK_PRIOR},  // 9
    {75, VK_LEFT},   // 4
    {76, VK_CLEAR},  // 5
    {77, VK_RIGHT},  // 6
    {79, VK_END},    // 1
    {80, VK_DOWN},   // 2
    {81, VK_NEXT},   // 3
    {82, VK_INSERT}, // 0
    {83, VK_DELETE}, // .
};

bool IsSided(std::uint16_t vk) {
    return vk >= VK_LSHIFT && vk <= VK_RMENU;
}

} // namespace

std::optional<PcKey> PcKeyFromEvdev(unsigned evdevCode, bool numeric) {
    const KeyCode* code = KeyCodeFromEvdev(evdevCode);
    if (!code)
        return std::nullopt;
    // Key messages name a modifier without its side (VK_SHIFT, not VK_LSHIFT).
    constexpr std::uint16_t kGeneric[] = {VK_SHIFT, VK_SHIFT, VK_CONTROL, VK_CONTROL, VK_MENU, VK_MENU};
    const std::uint16_t vk =
        IsSided(code->virtualKey) ? kGeneric[code->virtualKey - VK_LSHIFT] : code->virtualKey;
    PcKey key{code->scanCode, ExtendedInKeyMessages(*code), vk};
    if (!numeric)
        for (const CursorMeaning& m : kKeypadCursorKeys)
            if (m.evdev == evdevCode)
                key.virtualKey = m.virtualKey;
    return key;
}

std::uint16_t SidedVirtualKey(unsigned evdevCode) {
    const KeyCode* code = KeyCodeFromEvdev(evdevCode);
    return code && IsSided(code->virtualKey) ? code->virtualKey : 0;
}

} // namespace plat::x11
