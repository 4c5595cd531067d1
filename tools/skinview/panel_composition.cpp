// The composition is applied in the order the main window builds itself: item sets first,
// then the looks of items by name, which may belong to any of them.
#include "tools/skinview/panel_composition.h"

#include "platform/text/utf.h"
#include "platform/window/wnd.h"
#include "skin/bitmap_btn.h"
#include "skin/dpi_stage_window.h"
#include "skin/dropdown_color_button.h"
#include "skin/dropdown_list_item.h"
#include "skin/gui_panel.h"
#include "skin/item_id_table.h"
#include "skin/skin_loader.h"
#include "skin/text_item.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Every item of the panel with that name; false when there is none.
template <typename Apply> bool ForEachNamed(const CGUIItems& items, const std::string& name, Apply apply) {
    const int id = skin::ItemIdFromName(plat::Utf8ToUtf16(name));
    bool found = false;
    for (std::size_t i = 0; id != skin::kUnknownItemId && i < items.Size(); ++i)
        if (items.At(i)->Id() == id) {
            apply(*items.At(i));
            found = true;
        }
    if (!found)
        std::fprintf(stderr, "no item named %s\n", name.c_str());
    return found;
}

// A checked stage is the selected one.
void Check(CGUIItem& item) {
    if (auto* button = dynamic_cast<CBitmapBtn*>(&item))
        button->SetCheck(true);
    else if (auto* stage = dynamic_cast<CDPIStageWindow*>(&item))
        stage->SetSelected(true);
}

// "#RRGGBB"; black when it is not one.
plat::COLORREF ParseColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#')
        return plat::RGB(0, 0, 0);
    const unsigned long rgb = std::strtoul(text.c_str() + 1, nullptr, 16);
    return plat::RGB(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb));
}

// A text is shown as given; a "$KEY" is translated as in a skin file. A drop-down shows it
// as its choice, a colour drop-down as its colour ("#RRGGBB"), a DPI stage as its value, any other window (a
// field) as its window text.
void SetText(CGUIItem& item, const std::string& text) {
    const std::u16string wide = plat::Utf8ToUtf16(text);
    if (auto* textItem = dynamic_cast<CTextItem*>(&item))
        textItem->SetText(wide);
    else if (auto* button = dynamic_cast<CBitmapBtn*>(&item))
        button->SetCaption(wide);
    else if (auto* color = dynamic_cast<CDropdownColorButton*>(&item))
        color->SetColor(ParseColor(text));
    else if (auto* dropdown = dynamic_cast<CDropdownListItem*>(&item))
        dropdown->SetSelectionText(wide);
    else if (auto* stage = dynamic_cast<CDPIStageWindow*>(&item))
        stage->SetValue(std::atoi(text.c_str()));
    else if (auto* window = dynamic_cast<plat::CWnd*>(&item))
        window->SetWindowText(wide);
}

void Hide(CGUIItem& item) {
    item.Show(false);
}

} // namespace

bool CPanelComposition::AddText(const std::string& assignment) {
    const auto cut = assignment.find('=');
    if (cut == std::string::npos)
        return false;
    m_texts.emplace_back(assignment.substr(0, cut), assignment.substr(cut + 1));
    return true;
}

bool CPanelComposition::ApplyTo(CGUIPanel& panel) const {
    bool applied = true;
    for (const std::string& file : m_itemSets)
        if (!LoadSkinFile(panel.Items(), plat::Utf8ToUtf16(file), &panel)) {
            std::fprintf(stderr, "cannot load %s into the panel\n", file.c_str());
            applied = false;
        }
    for (const std::string& name : m_checked)
        applied = ForEachNamed(panel.Items(), name, Check) && applied;
    for (const std::string& name : m_hidden)
        applied = ForEachNamed(panel.Items(), name, Hide) && applied;
    for (const auto& [name, text] : m_texts)
        applied = ForEachNamed(panel.Items(), name, [&](CGUIItem& item) { SetText(item, text); }) && applied;
    return applied;
}
