// The tray menu as the bus menu reads it: the same entries as the pop-up menu, labels in the
// bus menu's mnemonic markup, check boxes on the profiles only, and which ids are commands.
#include "tray/sni_menu.h"
#include "tray/tray_menu.h"

#include <gtest/gtest.h>

namespace {

// Each case goes through DbusMenuLabel on its own: a single '&' becomes '_', '&&' becomes a plain
// '&', every '_' is doubled, a trailing '&' is dropped and other characters pass unchanged, so
// "&_x" gives '_' for the mnemonic plus '__' for the underscore, "___x".
TEST(SniMenuTest, LabelsTurnPopupMnemonicsIntoBusMenuOnes) {
    const struct {
        std::u16string text;
        std::string label;
    } cases[] = {
        {u"Close Tray Icon", "Close Tray Icon"},
        {u"&Load", "_Load"},
        {u"R&&D", "R&D"},
        {u"my_profile", "my__profile"},
        {u"&_x", "___x"},
        {u"trailing&", "trailing"},
        {u"Grüße", "Grüße"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DbusMenuLabel(c.text), c.label);
    }
}

// Nine names are given, but only ID_PROFILE_FIRST to ID_PROFILE_LAST get entries, so the count is
// the load entry, a separator, seven profiles, a separator and the close entry: 11, the same as
// the pop-up menu's items.
TEST(SniMenuTest, TheEntriesAreThePopupMenusWithTheActiveProfileChecked) {
    const std::vector<std::u16string> names = {u"P1", u"P2", u"P3", u"P4", u"P5", u"P6", u"P7", u"P8", u"P9"};
    plat::CMenu menu;
    tray::BuildTrayMenu(menu, {.profileNames = names, .activeProfile = u"P3"});
    const CSniMenu bus = CSniMenu::FromMenu(menu, tray::ID_PROFILE_FIRST, tray::ID_PROFILE_LAST);

    ASSERT_EQ(bus.Entries().size(), menu.Items().size());
    ASSERT_EQ(bus.Entries().size(), 1u + 1u + 7u + 1u + 1u) << "seven of the nine profiles";
    EXPECT_EQ(bus.Entries().front().id, int32_t(tray::ID_LOAD_CONFIGURATOR));
    EXPECT_FALSE(bus.Entries().front().checkable);
    EXPECT_EQ(bus.Entries().back().id, int32_t(tray::ID_CLOSE_TRAY));
    // Separators have ids of their own, none a command's or the root's.
    EXPECT_EQ(bus.Entries()[1].id, 1);
    EXPECT_TRUE(bus.Entries()[1].separator);
    EXPECT_EQ(bus.Entries()[9].id, 2);
    // Every profile entry is checkable, and P3, at i == 2, is the only checked one.
    for (size_t i = 0; i < 7; ++i) {
        const CSniMenu::Entry& entry = bus.Entries()[2 + i];
        EXPECT_EQ(entry.id, int32_t(tray::ID_PROFILE_FIRST + i));
        EXPECT_TRUE(entry.checkable);
        EXPECT_EQ(entry.checked, i == 2) << i;
    }
}

// The pop-up shows each name unchanged, while the bus label keeps a literal '&' and still doubles
// an underscore.
TEST(SniMenuTest, AnAmpersandInAProfileNameIsShownAsItIs) {
    const std::vector<std::u16string> names = {u"R&D", u"Tom & Jerry", u"snake_case"};
    plat::CMenu menu;
    tray::BuildTrayMenu(menu, {.profileNames = names, .activeProfile = u"R&D"});
    const CSniMenu bus = CSniMenu::FromMenu(menu, tray::ID_PROFILE_FIRST, tray::ID_PROFILE_LAST);
    const std::string labels[] = {"R&D", "Tom & Jerry", "snake__case"};
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(menu.Items()[2 + i].ShownText(), names[i]);
        EXPECT_EQ(bus.Entries()[2 + i].label, labels[i]);
    }
    EXPECT_TRUE(bus.Entries()[2].checked);
}

// 32771 to 32778 is handed in as the profile range. 32770 is the only enabled item, so it alone
// maps to a command; the root, separator id 1, the greyed 32771, the absent 32772 and -1 all give
// nullopt.
TEST(SniMenuTest, OnlyEnabledCommandsTheMenuHoldsAreCommands) {
    plat::CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(plat::MF_STRING, 32770, u"Load");
    menu.AppendMenu(plat::MF_SEPARATOR);
    menu.AppendMenu(plat::MF_STRING | plat::MF_GRAYED, 32771, u"Greyed");
    const CSniMenu bus = CSniMenu::FromMenu(menu, 32771, 32778);
    const struct {
        int32_t id;
        std::optional<plat::UINT> command;
    } cases[] = {{32770, 32770},        {CSniMenu::kRootId, std::nullopt},
                 {1, std::nullopt},     {32771, std::nullopt},
                 {32772, std::nullopt}, {-1, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(bus.CommandOf(c.id), c.command) << c.id;
    }
}

} // namespace
