// The colour drop-down: its box, the palette run and what the page hears.
#include "skin/dropdown_color_button.h"

#include "platform/gfx/painter.h"
#include "platform/window/color_dialog.h"
#include "skin/color_messages.h"
#include "skin/gui_item_type.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/item_text.h"
#include "skin/skin_element.h"
#include "skin/state_images.h"
#include "skin/value_notation.h"

#include <algorithm>

namespace {

// Only the colour bits of a message parameter: a colour never carries more.
plat::COLORREF ColorOf(std::uintptr_t value) {
    // For example, 0x01FF8040 becomes 0xFF8040.
    return static_cast<plat::COLORREF>(value & 0xFFFFFF);
}

} // namespace

// The base list is built unsorted, with zero height and width and no scroll look. This class's own
// table catches presses, so the palette opens in place of the base list.
CDropdownColorButton::CDropdownColorButton(Colors colors, int borderWidth, int leftMargin, int rightMargin,
                                           bool hasArrow, std::shared_ptr<const plat::Font> font)
    : CDropdownListItem(colors, borderWidth, leftMargin, rightMargin, false, 0, 0, std::nullopt,
                        std::move(font)),
      m_hasArrow(hasArrow) {}

// Takes down a palette still open so that the pop-up does not outlive its button.
CDropdownColorButton::~CDropdownColorButton() {
    if (m_palette)
        m_palette->Dismiss();
}

// The handle check lets the colour be set while no window exists without trying to redraw.
void CDropdownColorButton::SetColor(plat::COLORREF color) {
    if (color == m_color)
        return;
    m_color = color;
    if (GetSafeHwnd())
        Redraw();
}

// Maps box colours onto the palette: the hover background becomes the hover cell frame, and the
// hover text colour becomes the selected cell frame.
PaletteLook CDropdownColorButton::LookOfPalette() const {
    const Colors& c = BoxColors();
    PaletteLook look;
    look.cellFrame = c.border;
    look.hoverFrame = c.backHover;
    look.selectedFrame = c.textHover;
    look.buttonText = c.text;
    look.buttonTextHover = c.textHover;
    look.buttonBack = c.back;
    look.buttonBackHover = c.backHover;
    look.buttonBorder = c.border;
    return look;
}

plat::CWnd* CDropdownColorButton::NotifyWindow() const {
    return m_notify ? m_notify : GetParent();
}

// Reopening first undoes any preview of the open palette, then closes it. The retired palette is
// freed here, outside its own call stack. m_beforeOpen records the colour that a cancel restores
// and that a choice is compared against. On failure nothing is redrawn and false is returned.
bool CDropdownColorButton::OpenPalette() {
    if (m_palette) {
        SetColor(m_beforeOpen);
        ClosePalette();
    }
    m_retired.reset();
    m_beforeOpen = m_color;
    m_palette = std::make_unique<CFOPopupColorPaletteWnd>(LookOfPalette());
    if (!m_palette->Open(*this, this, m_color, m_paletteSize)) {
        m_palette.reset();
        return false;
    }
    Redraw();
    return true;
}

void CDropdownColorButton::ClosePalette() {
    if (!m_palette)
        return;
    m_palette->Dismiss();
    m_retired = std::move(m_palette);
    // The redraw drops the hover background that OnPaint uses while the palette is open.
    if (GetSafeHwnd())
        Redraw();
}

// WM_COLOR_SELECTED is always posted, with wParam the code and lParam the colour. WM_COLOR_CHANGED
// is sent only against m_beforeOpen. For example, with red before opening and blue previewed,
// taking blue with Enter still counts as a change, because changed is computed before m_beforeOpen
// is updated.
void CDropdownColorButton::Choose(plat::COLORREF color, plat::LPARAM code) {
    ClosePalette();
    plat::CWnd* owner = NotifyWindow();
    if (owner)
        owner->PostMessage(WM_COLOR_SELECTED, static_cast<plat::WPARAM>(code),
                           static_cast<plat::LPARAM>(color));
    const bool changed = color != m_beforeOpen;
    SetColor(color);
    m_beforeOpen = color;
    if (changed && owner)
        owner->SendMessage(WM_COLOR_CHANGED, color, GetDlgCtrlID());
}

// The restored colour goes out with the control id, after the palette is closed.
void CDropdownColorButton::CancelChoice() {
    SetColor(m_beforeOpen);
    ClosePalette();
    if (plat::CWnd* owner = NotifyWindow())
        owner->SendMessage(WM_COLOR_CANCELLED, m_color, GetDlgCtrlID());
}

// A double-click also opens the palette. A disabled box ignores both.
std::optional<plat::LRESULT> CDropdownColorButton::OnLButtonDown(plat::WPARAM, plat::LPARAM) {
    if (!IsDisabled())
        OpenPalette();
    return 0;
}

// A preview only repaints the box and posts the preview code; m_beforeOpen is untouched, so a
// later cancel restores the colour. Any other code goes through Choose and closes the palette.
std::optional<plat::LRESULT> CDropdownColorButton::OnColorSelected(plat::WPARAM wParam, plat::LPARAM lParam) {
    const plat::COLORREF color = ColorOf(wParam);
    if (lParam != kColorPreview) {
        Choose(color, lParam);
        return 0;
    }
    SetColor(color);
    if (plat::CWnd* owner = NotifyWindow())
        owner->PostMessage(WM_COLOR_SELECTED, static_cast<plat::WPARAM>(lParam),
                           static_cast<plat::LPARAM>(color));
    return 0;
}

std::optional<plat::LRESULT> CDropdownColorButton::OnColorCancelled(plat::WPARAM, plat::LPARAM) {
    CancelChoice();
    return 0;
}

// The palette is closed before the modal dialog, which starts at the current colour. Cancelling
// the dialog restores m_beforeOpen; ClosePalette is already a no-op then.
std::optional<plat::LRESULT> CDropdownColorButton::OnColorCustom(plat::WPARAM, plat::LPARAM) {
    ClosePalette();
    plat::CColorDialog dialog(m_color, this);
    if (dialog.DoModal() == plat::IDOK)
        Choose(ColorOf(dialog.GetColor()), kColorChosen);
    else
        CancelChoice();
    return 0;
}

// Returns nullopt so default destroy handling continues after the palette is retired.
std::optional<plat::LRESULT> CDropdownColorButton::OnDestroy(plat::WPARAM, plat::LPARAM) {
    if (m_palette) {
        m_palette->Dismiss();
        m_retired = std::move(m_palette);
    }
    return std::nullopt;
}

void CDropdownColorButton::OnPaint(plat::Painter& painter) {
    const Colors& c = BoxColors();
    const bool disabled = IsDisabled();
    const plat::Rect client = GetClientRect();
    const int border = BorderWidth();
    const plat::COLORREF text = skin::ShownColor(disabled ? c.disabledText : c.text);
    painter.FillRect(client, disabled ? c.disabledBack : (IsPaletteOpen() ? c.backHover : c.back));
    if (border > 0)
        painter.FrameRect(client, disabled ? c.disabledBorder : c.border, border);
    const int arrow = m_hasArrow ? kArrowWidth : 0;
    // For example, a client of 0..100 by 0..20 with border 1, margins 0 and an arrow gives the
    // swatch {3,3,85,17}. Margins below 2 are raised to 2.
    const plat::Rect swatch{client.left + border + std::max(LeftMargin(), 2), client.top + border + 2,
                            client.right - border - std::max(RightMargin(), 2) - arrow,
                            client.bottom - border - 2};
    if (!swatch.IsEmpty()) {
        painter.FillRect(swatch, m_color);
        painter.FrameRect(swatch, text, 1);
    }
    if (m_hasArrow)
        DrawArrow(painter, client, text);
}

std::optional<plat::LRESULT> CDropdownColorButton::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                             plat::LPARAM lParam) {
    static constexpr MessageHandler<CDropdownColorButton> handlers[] = {
        {plat::WM_LBUTTONDOWN, &CDropdownColorButton::OnLButtonDown},
        {plat::WM_LBUTTONDBLCLK, &CDropdownColorButton::OnLButtonDown},
        {WM_COLOR_SELECTED, &CDropdownColorButton::OnColorSelected},
        {WM_COLOR_CANCELLED, &CDropdownColorButton::OnColorCancelled},
        {WM_COLOR_CUSTOM, &CDropdownColorButton::OnColorCustom},
        {plat::WM_DESTROY, &CDropdownColorButton::OnDestroy},
    };
    return DispatchFromTable<CDropdownColorButton>(*this, handlers, message, wParam, lParam);
}

// Without a CLIST child nothing is built, as for the plain drop-down. An SBMM picture is cut to
// the box size and shapes the window. Notifications go to the context owner when there is one,
// else to the parent.
std::unique_ptr<CGUIItem> CDropdownColorButton::Create(const ItemDef& def, CItemBuildContext& context) {
    const SkinElement& element = *def.element;
    if (!element.Child(u"CLIST"))
        return nullptr;
    auto font = context.FontFor(def);
    auto button = std::make_unique<CDropdownColorButton>(
        ReadColors(def), def.borderWidth, def.leftMargin, def.rightMargin,
        skin::ParseBoolean(element.Attr(u"hasarrow"), true), font);
    plat::CWnd* parent = context.ParentFor(def);
    if (!button->CreateBox(ReadBox(def), parent, def.id))
        return nullptr;
    if (font)
        button->SetFont(std::move(font), false);
    if (const std::u16string* file = def.Image(SBMM))
        if (const auto mask = context.Picture(*file)) {
            const plat::Rect box = button->GetClientRect();
            CStateImages::ShapeWindow(*button, CStateImages::Cut(*mask, {box.Width(), box.Height()}));
        }
    if (const SkinElement* items = element.Child(u"COMBOITEMS"))
        for (const SkinElement* item : items->ChildrenNamed(u"COMBOITEM"))
            button->AddEntry(std::u16string(skin::Trimmed(item->text)));
    if (def.tooltip)
        button->SetTooltip(*def.tooltip);
    button->SetNotifyWindow(context.Owner() ? context.Owner() : parent);
    button->SetItemBase(def.id, GUI_COMBOCOLOR, button->GetSafeHwnd(), parent);
    return button;
}
