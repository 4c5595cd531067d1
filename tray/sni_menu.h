// The tray menu as desktops that draw menus themselves read it over the bus (the
// com.canonical.dbusmenu layout): the same entries as the pop-up menu the tray shows itself,
// each with a stable id, a label in that format's mnemonic markup and its check mark. Made
// from the built menu, so both icons always offer the same choices.
#pragma once

#include "platform/window/menu.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CSniMenu {
public:
    struct Entry {
        // A command's id is its command number; separators get small numbers of their own.
        int32_t id = 0;
        std::string label;
        bool separator = false;
        bool enabled = true;
        // Shown with a check box; `checked` is its state.
        bool checkable = false;
        bool checked = false;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    // The root's id; it holds every entry.
    static constexpr int32_t kRootId = 0;

    CSniMenu() = default;
    // The entries of `menu`; commands from `checkableFirst` to `checkableLast` carry a check box.
    static CSniMenu FromMenu(const plat::CMenu& menu, plat::UINT checkableFirst, plat::UINT checkableLast);

    const std::vector<Entry>& Entries() const { return m_entries; }
    const Entry* Find(int32_t id) const;
    // The command a click on `id` gives the tray window; none for the root, separators,
    // disabled entries and ids the menu does not hold.
    std::optional<plat::UINT> CommandOf(int32_t id) const;

    friend bool operator==(const CSniMenu&, const CSniMenu&) = default;

private:
    std::vector<Entry> m_entries;
};

// `text` with the pop-up menu's "&" mnemonics ("&&" for "&") turned into the bus menu's "_"
// ones ("__" for "_"), in UTF-8.
std::string DbusMenuLabel(std::u16string_view text);
