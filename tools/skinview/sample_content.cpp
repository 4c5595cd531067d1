// Sample rows and choices, a table of what each column kind shows.
#include "tools/skinview/sample_content.h"

#include "skin/dropdown_color_button.h"
#include "skin/fo_drop_color_palette_control.h"
#include "skin/gui_items.h"
#include "skin/list_column_names.h"
#include "skin/macro_display_item.h"
#include "skin/x_list_ctrl.h"

#include <string>

namespace skinview {

namespace {

// As many profiles as the refresh model stores.
constexpr int kSampleRows = 7;
// Column numbers 0 to 6 are tried in every row; a number for which the list has no column is
// skipped, so lists with fewer columns still fill.
constexpr int kColumnNumbers = 7;
// A light green from the palette's third row: plainly not the box's own background.
constexpr int kSampleColorCell = 20;

// Indexed by row % kSampleRows, so row 3 shows "Office work" in every plain text column.
const char16_t* const kNames[] = {u"Default", u"Shooter", u"Strategy", u"Office work",
                                  u"Racing",  u"Photo",   u"Video",    u"Night"};
// Only rows 1, 3 and 4 get a program name; the other rows show an empty program cell.
const char16_t* const kPrograms[] = {u"", u"game.exe", u"", u"office.exe", u"racer.exe", u"", u"", u""};

// Icon columns keep what they have, the check box column checks row 1 only, the id column gets a
// digit, the program column a program, and any other column the row's name.
void FillCell(CXListCtrl& list, int row, const XListColumn& column) {
    if (column.type == skin::LCTYPE_ICON)
        return;
    if (column.type == skin::LCTYPE_CHECKBOX) {
        list.SetCellCheck(row, column.number, row == 1 ? 1 : 0);
        return;
    }
    if (column.number == skin::LCITEM_PROFILEID) {
        // The row wraps at kSampleRows, so the digit stays between '1' and '7': row 2 gives "3".
        list.SetCellText(row, column.number, std::u16string(1, char16_t(u'1' + row % kSampleRows)));
        return;
    }
    if (column.number == skin::LCITEM_PROFILEEXE) {
        list.SetCellText(row, column.number, kPrograms[row % kSampleRows]);
        return;
    }
    list.SetCellText(row, column.number, kNames[row % kSampleRows]);
}

void FillList(CXListCtrl& list) {
    // A list that already has rows keeps them; sample rows go only into empty lists, so a second
    // call adds nothing.
    if (list.RowCount() > 0)
        return;
    for (int row = 0; row < kSampleRows; ++row) {
        list.InsertRow(row);
        for (int number = 0; number < kColumnNumbers; ++number)
            if (const XListColumn* column = list.Column(number))
                FillCell(list, row, *column);
    }
    // Selecting row 2 ("Strategy") makes the selected-row look appear in the screenshot.
    list.SelectRow(2);
}

// Copy with Ctrl+C, a pause, then a click: every kind of row, a delay selected.
void FillMacro(CMacroDisplayItem& display) {
    // As with lists, a display that already holds events is left as it is.
    if (display.GetItemCount() > 0)
        return;
    // Each key value packs one code into the upper 16 bits and another into the lower 16 bits.
    constexpr int32_t kCtrl = 0xA2 << 16 | 0x1D;
    constexpr int32_t kC = 'C' << 16 | 0x2E;
    // For a delay, the second field holds the pause and the third is 0; keys and buttons carry
    // their press or release state in the third.
    display.LoadEvents({{MET_KEY, kCtrl, kMacroStatePress},
                        {MET_DELAY, 50, 0},
                        {MET_KEY, kC, kMacroStatePress},
                        {MET_DELAY, 80, 0},
                        {MET_KEY, kC, kMacroStateRelease},
                        {MET_DELAY, 50, 0},
                        {MET_KEY, kCtrl, kMacroStateRelease},
                        {MET_DELAY, 1500, 0},
                        {MET_MOUSE, MB_LEFT, kMacroStatePress},
                        {MET_DELAY, 120, 0},
                        {MET_MOUSE, MB_LEFT, kMacroStateRelease}});
    display.SelectFirstRow();
    // Index 3 is the 80 pause between pressing and releasing C, so a delay row shows the selected
    // look.
    display.SelectItem(3);
}

} // namespace

void FillSampleContent(const CGUIItems& items) {
    CDropdownColorButton* firstColor = nullptr;
    for (std::size_t i = 0; i < items.Size(); ++i) {
        CGUIItem* item = items.At(i);
        if (auto* list = dynamic_cast<CXListCtrl*>(item))
            FillList(*list);
        // A read-only display is not filled.
        if (auto* display = dynamic_cast<CMacroDisplayItem*>(item); display && !display->IsReadOnly())
            FillMacro(*display);
        // A colour button is handled here, and the else keeps the plain drop-down branch from also
        // giving it a first choice.
        if (auto* color = dynamic_cast<CDropdownColorButton*>(item)) {
            color->SetColor(CFODropColorPaletteControl::kColors[kSampleColorCell]);
            if (!firstColor)
                firstColor = color;
        } else if (auto* dropdown = dynamic_cast<CDropdownListItem*>(item);
                   dropdown && dropdown->SelectedIndex() < 0) {
            dropdown->Select(0);
        }
    }
    // The palette is opened after the loop and only for the first colour button, so at most one
    // palette is open when OpenPaletteArea looks for it.
    if (firstColor)
        firstColor->OpenPalette();
}

// Returns the window rectangle of the first colour button that has a palette, which after
// FillSampleContent is the first one.
std::optional<plat::Rect> OpenPaletteArea(const CGUIItems& items) {
    for (std::size_t i = 0; i < items.Size(); ++i)
        if (auto* color = dynamic_cast<CDropdownColorButton*>(items.At(i)); color && color->Palette())
            return color->Palette()->GetWindowRect();
    return std::nullopt;
}

} // namespace skinview
