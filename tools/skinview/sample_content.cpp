// Sample rows and choices, a table of what each column kind shows.
#include "tools/skinview/sample_content.h"

#include "skin/dropdown_color_button.h"
#include "skin/fo_drop_color_palette_control.h"
#include "skin/gui_items.h"
#include "skin/list_column_names.h"
#include "skin/x_list_ctrl.h"

namespace skinview {

namespace {

constexpr int kSampleRows = 8;
constexpr int kColumnNumbers = 7;
// A light green from the palette's third row: plainly not the box's own background.
constexpr int kSampleColorCell = 20;

const char16_t* const kNames[] = {u"Default", u"Shooter", u"Strategy", u"Office work",
                                  u"Racing",  u"Photo",   u"Video",    u"Night"};
const char16_t* const kPrograms[] = {u"", u"game.exe", u"", u"office.exe", u"racer.exe", u"", u"", u""};

void FillCell(CXListCtrl& list, int row, const XListColumn& column) {
    if (column.type == skin::LCTYPE_ICON)
        return;
    if (column.type == skin::LCTYPE_CHECKBOX) {
        list.SetCellCheck(row, column.number, row == 1 ? 1 : 0);
        return;
    }
    if (column.number == skin::LCITEM_PROFILEEXE) {
        list.SetCellText(row, column.number, kPrograms[row % kSampleRows]);
        return;
    }
    list.SetCellText(row, column.number, kNames[row % kSampleRows]);
}

void FillList(CXListCtrl& list) {
    if (list.RowCount() > 0)
        return;
    for (int row = 0; row < kSampleRows; ++row) {
        list.InsertRow(row);
        for (int number = 0; number < kColumnNumbers; ++number)
            if (const XListColumn* column = list.Column(number))
                FillCell(list, row, *column);
    }
    list.SelectRow(2);
}

} // namespace

void FillSampleContent(const CGUIItems& items) {
    CDropdownColorButton* firstColor = nullptr;
    for (std::size_t i = 0; i < items.Size(); ++i) {
        CGUIItem* item = items.At(i);
        if (auto* list = dynamic_cast<CXListCtrl*>(item))
            FillList(*list);
        if (auto* color = dynamic_cast<CDropdownColorButton*>(item)) {
            color->SetColor(CFODropColorPaletteControl::kColors[kSampleColorCell]);
            if (!firstColor)
                firstColor = color;
        } else if (auto* dropdown = dynamic_cast<CDropdownListItem*>(item);
                   dropdown && dropdown->SelectedIndex() < 0) {
            dropdown->Select(0);
        }
    }
    if (firstColor)
        firstColor->OpenPalette();
}

std::optional<plat::Rect> OpenPaletteArea(const CGUIItems& items) {
    for (std::size_t i = 0; i < items.Size(); ++i)
        if (auto* color = dynamic_cast<CDropdownColorButton*>(items.At(i)); color && color->Palette())
            return color->Palette()->GetWindowRect();
    return std::nullopt;
}

} // namespace skinview
