/*
 * Turns synthetic key messages and raw keyboard reports into KeyRecord values and checks each
 * field: virtual key, scan code, flags, press or release state, display name and whether the key
 * is swallowed. Param builds the message parameter word, and table-driven cases run through one
 * loop each, with a label to name the failing row. Two tests change process-wide state, the
 * keyboard layout and the key name source, and each resets it to nullptr before returning so later
 * tests see the default US naming again.
 */
#include "model/key_record.h"
#include "model/layout_key_name_source.h"
#include "platform/os/keyboard_layout.h"
#include "platform/os/virtual_keys.h"
#include "platform/os/xkb_keyboard_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace plat;

namespace {

// The parameter word of a key message.
uint64_t Param(uint16_t scanCode, bool extended = false, bool altHeld = false, bool repeat = false) {
    // Bit 0 holds a repeat count of one, bits 16 and up the scan code, bit 24 the extended flag,
    // bit 29 Alt held and bit 30 the repeat flag. For example Param(0x1D, true) is 0x00000001 |
    // 0x001D0000 | 0x01000000 = 0x011D0001.
    return 1u | uint64_t{scanCode} << 16 | (extended ? 1ull << 24 : 0) | (altHeld ? 1ull << 29 : 0) |
           (repeat ? 1ull << 30 : 0);
}

// One row of the message table; what labels the failing row in the test output.
struct MessageCase {
    const char* what;
    uint32_t message;
    uint16_t vk;
    uint64_t lParam;
    uint16_t expectVk;
    uint8_t expectFlags;
    uint8_t expectState;
    bool expectSwallow;
    const char16_t* expectName;
};

} // namespace

// VK_CONTROL, VK_SHIFT and VK_MENU must come back as their left or right variant, chosen by scan
// code and extended bit. Enter with the extended bit becomes VK_SEPARATOR. A shift with an unknown
// make code keeps VK_SHIFT and gets an empty name. Tab is swallowed only on a plain press; Alt+Tab
// and the release pass through.
TEST(KeyRecordFromKeyMessage, NormalisesModifiersAndKeypadEnter) {
    const MessageCase cases[] = {
        {"left ctrl", kKeyDownMessage, VK_CONTROL, Param(0x1D), VK_LCONTROL, 0, kKeyStatePress, false,
         u"Ctrl"},
        {"right ctrl", kKeyDownMessage, VK_CONTROL, Param(0x1D, true), VK_RCONTROL, kKeyFlagExtended,
         kKeyStatePress, false, u"Right Ctrl"},
        {"left shift", kKeyDownMessage, VK_SHIFT, Param(0x2A), VK_LSHIFT, 0, kKeyStatePress, false, u"Shift"},
        {"right shift up", kKeyUpMessage, VK_SHIFT, Param(0x36, false, false, true), VK_RSHIFT, 0,
         kKeyStateRelease, false, u"Right Shift"},
        {"shift of an odd make code", kKeyDownMessage, VK_SHIFT, Param(0x55), VK_SHIFT, 0, kKeyStatePress,
         false, u""},
        {"left alt", kSysKeyDownMessage, VK_MENU, Param(0x38, false, true), VK_LMENU, kKeyFlagAlt,
         kKeyStatePress, false, u"Alt"},
        {"right alt", kSysKeyDownMessage, VK_MENU, Param(0x38, true, true), VK_RMENU,
         kKeyFlagExtended | kKeyFlagAlt, kKeyStatePress, false, u"Right Alt"},
        {"main enter", kKeyDownMessage, VK_RETURN, Param(0x1C), VK_RETURN, 0, kKeyStatePress, false,
         u"Enter"},
        {"keypad enter", kKeyDownMessage, VK_RETURN, Param(0x1C, true), VK_SEPARATOR, kKeyFlagExtended,
         kKeyStatePress, false, u"Num Enter"},
        {"letter", kKeyDownMessage, 'A', Param(0x1E), 'A', 0, kKeyStatePress, false, u"A"},
        {"num lock named by its virtual key", kKeyDownMessage, VK_NUMLOCK, Param(0x45), VK_NUMLOCK, 0,
         kKeyStatePress, true, u"Num Lock"},
        {"tab is kept by the field", kKeyDownMessage, VK_TAB, Param(0x0F), VK_TAB, 0, kKeyStatePress, true,
         u"Tab"},
        {"tab while alt is held passes", kSysKeyDownMessage, VK_TAB, Param(0x0F, false, true), VK_TAB,
         kKeyFlagAlt, kKeyStatePress, false, u"Tab"},
        {"tab released passes", kKeyUpMessage, VK_TAB, Param(0x0F), VK_TAB, 0, kKeyStateRelease, false,
         u"Tab"},
        {"right arrow is kept", kKeyDownMessage, VK_RIGHT, Param(0x4D, true), VK_RIGHT, kKeyFlagExtended,
         kKeyStatePress, true, u"Right"},
        {"page up passes", kKeyDownMessage, VK_PRIOR, Param(0x49, true), VK_PRIOR, kKeyFlagExtended,
         kKeyStatePress, false, u"Page Up"},
    };
    // ASSERT_TRUE inside the loop returns from the whole test, so the first unrecorded row hides
    // every row after it.
    for (const MessageCase& c : cases) {
        KeyMessageResult result = KeyRecordFromKeyMessage(c.message, c.vk, c.lParam);
        ASSERT_TRUE(result.recorded) << c.what;
        EXPECT_EQ(result.key.virtualKey, c.expectVk) << c.what;
        EXPECT_EQ(result.key.flags, c.expectFlags) << c.what;
        EXPECT_EQ(result.key.state, c.expectState) << c.what;
        EXPECT_EQ(result.swallow, c.expectSwallow) << c.what;
        EXPECT_EQ(result.key.name, c.expectName) << c.what;
        // The expected scan code is bits 16 to 23 of lParam. The mask keeps the extended bit out,
        // so Param(0x1D, true) still expects 0x1D.
        EXPECT_EQ(result.key.scanCode, (c.lParam >> 16) & 0xFF) << c.what;
    }
}

// A repeated press and a message that is neither key down nor key up are both swallowed yet yield
// no record.
TEST(KeyRecordFromKeyMessage, RepeatsAndOtherMessagesAreSwallowedUnrecorded) {
    KeyMessageResult repeat = KeyRecordFromKeyMessage(kKeyDownMessage, 'A', Param(0x1E, false, false, true));
    EXPECT_FALSE(repeat.recorded);
    EXPECT_TRUE(repeat.swallow);
    KeyMessageResult character = KeyRecordFromKeyMessage(0x0102, 'a', Param(0x1E));
    EXPECT_FALSE(character.recorded);
    EXPECT_TRUE(character.swallow);
}

// The map is keyed by scan code and lists four characters per key, the first unmodified and the
// third behind AltGr. Scan 2 types '1' only with Shift, so the virtual key '1' gains
// kKeyFlagShift. The letter on scan 30 is expected to carry no flag.
TEST(KeyRecordFromKeyMessage, AddsTheModifiersTheLayoutNeedsForTheKeysCharacter) {
    // A top row that types digits only with Shift, and '=' behind AltGr.
    std::map<uint16_t, KeyboardLayout::Characters> keys;
    keys[2] = {U'&', U'1', 0, 0};
    keys[13] = {0, 0, U'=', 0};
    keys[30] = {U'a', U'A', 0, 0};
    // Installs the layout for the whole process; every later KeyRecordFromKeyMessage call reads it
    // until it is replaced.
    SetKeyboardLayout(std::make_shared<const KeyboardLayout>("test", std::move(keys)));
    EXPECT_EQ(KeyRecordFromKeyMessage(kKeyDownMessage, '1', Param(0x02)).key.flags, kKeyFlagShift);
    EXPECT_EQ(KeyRecordFromKeyMessage(kKeyDownMessage, 'A', Param(0x1E)).key.flags, 0);
    // Resetting to nullptr matters: without it the test layout would leak into the tests after
    // this one.
    SetKeyboardLayout(nullptr);
    // On the US layout every key types its own character unmodified.
    EXPECT_EQ(KeyRecordFromKeyMessage(kKeyDownMessage, '1', Param(0x02)).key.flags, 0);
}

// Reports are written as make code, flag bits, virtual key. A make code of 0 and an E1 sequence
// are invalid, and so is an E0 report without a virtual key. A non-E0 report without a virtual key
// is valid and takes the remembered one.
TEST(KeyRecordFromRawReport, ValidityAndFields) {
    struct Case {
        const char* what;
        RawKeyReport report;
        bool valid;
        uint16_t vk;
        uint8_t state;
        uint8_t flags;
        const char16_t* name;
    };
    const Case cases[] = {
        {"press", {0x1E, 0, 'A'}, true, 'A', kKeyStatePress, 0, u"A"},
        {"release", {0x1E, kRawKeyBreak, 'A'}, true, 'A', kKeyStateRelease, 0, u"A"},
        {"extended",
         {0x1D, kRawKeyE0, VK_CONTROL},
         true,
         VK_CONTROL,
         kKeyStatePress,
         kKeyFlagExtended,
         u"Right Ctrl"},
        {"num lock", {0x45, 0, VK_NUMLOCK}, true, VK_NUMLOCK, kKeyStatePress, 0, u"Num Lock"},
        {"make code 0", {0, 0, 'A'}, false, 'A', kKeyStatePress, 0, u""},
        {"E1 sequence", {0x1D, kRawKeyE1, VK_PAUSE}, false, VK_PAUSE, kKeyStatePress, 0, u"Ctrl"},
        {"synthetic shift", {0x2A, kRawKeyE0, VK_NONE}, false, 0x42, kKeyStatePress, kKeyFlagExtended, u""},
        {"no virtual key, not E0", {0x1E, 0, VK_NONE}, true, 0x42, kKeyStatePress, 0, u"A"},
    };
    for (const Case& c : cases) {
        // Set fresh for every row, so a row that updates the remembered key cannot change the
        // expectation of the next row.
        uint16_t last = 0x42;
        RawKeyResult result = KeyRecordFromRawReport(c.report, last);
        EXPECT_EQ(result.valid, c.valid) << c.what;
        EXPECT_EQ(result.key.scanCode, c.report.makeCode) << c.what;
        EXPECT_EQ(result.key.virtualKey, c.vk) << c.what;
        EXPECT_EQ(result.key.state, c.state) << c.what;
        EXPECT_EQ(result.key.flags, c.flags) << c.what;
        EXPECT_EQ(result.key.name, c.name) << c.what;
    }
}

// The first call stores 'B' in last; the release that follows reports VK_NONE and inherits 'B'.
TEST(KeyRecordFromRawReport, ReportsWithoutVirtualKeyTakeTheLastOne) {
    uint16_t last = 0;
    KeyRecordFromRawReport({0x30, 0, 'B'}, last);
    EXPECT_EQ(KeyRecordFromRawReport({0x30, kRawKeyBreak, VK_NONE}, last).key.virtualKey, 'B');
}

// Packing puts the virtual key in the high 16 bits and the scan code in the low 16: 0xA3 << 16 |
// 0x1D = 0x00A3001D.
TEST(KeyRecord, PackedKeyIsVirtualKeyOverScanCode) {
    KeyRecord key{0x1D, VK_RCONTROL, kKeyStatePress, kKeyFlagExtended, u"Right Ctrl"};
    EXPECT_EQ(key.PackedKey(), 0x00A3001Du);
    EXPECT_TRUE(key.Extended());
}

// Scan 0x45 is named by its virtual key unless extended is true, which names it Num Lock even with
// VK_PAUSE.
TEST(KeyDisplayName, AsksForTheExtendedNameOfNumLock) {
    EXPECT_EQ(KeyDisplayName(0x45, VK_PAUSE, false), u"Pause");
    EXPECT_EQ(KeyDisplayName(0x45, VK_NUMLOCK, false), u"Num Lock");
    EXPECT_EQ(KeyDisplayName(0x45, VK_PAUSE, true), u"Num Lock");
    EXPECT_EQ(KeyDisplayName(0x7E, VK_ABNT_C2, false), u"Num ,");
}

// The headless platform makes LoadSystemKeyboardLayout give the US default, so the names are
// predictable. SetKeyNameSource(nullptr) at the end uninstalls the source for later tests.
TEST(LayoutKeyNameSource, InstalledSourceNamesKeysWithTheUsDefaultWhenHeadless) {
    setenv("KAVOX_PLATFORM", "headless", 1);
    InstallKeyNameSource(plat::LoadSystemKeyboardLayout());
    EXPECT_EQ(GetKeyNameSource().KeyName(VK_RCONTROL, 0x1D, true), u"Right Ctrl");
    EXPECT_EQ(GetKeyNameSource().KeyName('Z', 0x2C, false), u"Z");
    SetKeyNameSource(nullptr);
}
