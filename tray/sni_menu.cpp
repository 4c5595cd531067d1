// The tray menu in the bus menu's terms.
#include "tray/sni_menu.h"

#include "platform/text/utf.h"

// Separators are numbered 1, 2, 3… in order, while commands keep their command number. The
// check-box range is inclusive at both ends.
CSniMenu CSniMenu::FromMenu(const plat::CMenu& menu, plat::UINT checkableFirst, plat::UINT checkableLast) {
    CSniMenu result;
    int32_t separators = 0;
    for (const plat::CMenu::Item& item : menu.Items()) {
        Entry entry;
        entry.separator = item.IsSeparator();
        entry.id = entry.separator ? ++separators : static_cast<int32_t>(item.id);
        if (!entry.separator) {
            entry.label = DbusMenuLabel(item.text);
            entry.enabled = item.IsEnabled();
            entry.checkable = item.id >= checkableFirst && item.id <= checkableLast;
            entry.checked = item.IsChecked();
        }
        result.m_entries.push_back(std::move(entry));
    }
    return result;
}

const CSniMenu::Entry* CSniMenu::Find(int32_t id) const {
    for (const Entry& entry : m_entries) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

std::optional<plat::UINT> CSniMenu::CommandOf(int32_t id) const {
    const Entry* entry = Find(id);
    if (id == kRootId || !entry || entry->separator || !entry->enabled) {
        return std::nullopt;
    }
    // A command's entry id is its command number, so it is returned as is.
    return static_cast<plat::UINT>(entry->id);
}

// Traced: u"&File_A&&B" becomes "_File__A&B". "&F" gives "_F", "_" gives "__", "&&" gives "&". A
// trailing lone "&" is dropped.
std::string DbusMenuLabel(std::u16string_view text) {
    std::u16string label;
    label.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'_') {
            label += u"__";
        } else if (c == u'&' && i + 1 < text.size()) {
            // "&&" is a plain "&"; "&x" marks x.
            ++i;
            label += text[i] == u'&' ? u"&" : u"_";
            if (text[i] != u'&') {
                label += text[i] == u'_' ? u"__" : std::u16string(1, text[i]);
            }
        } else if (c != u'&') {
            label += c;
        }
    }
    return plat::Utf16ToUtf8(label);
}
