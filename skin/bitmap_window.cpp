// The framed picture with icon and caption.
#include "skin/bitmap_window.h"

#include "platform/gfx/painter.h"
#include "skin/gui_item_type.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/item_style.h"
#include "skin/item_text.h"
#include "skin/mem_dc2.h"

namespace {

// What shows where the picture does not reach.
constexpr plat::COLORREF kBackdrop = plat::RGB(0, 0, 0);
// FittedCaption appends this text to a caption that has been cut short.
constexpr std::u16string_view kEllipsis = u"...";

// Draws `part` of a picture centred in `area`, cut to it.
void DrawCentred(plat::Painter& painter, const plat::Bitmap& picture, plat::Rect part,
                 const plat::Rect& area) {
    // An empty `part` means the whole picture.
    if (part.IsEmpty())
        part = picture.Bounds();
    // With an area 100 wide and a part 60 wide, x = left + 20. With a part 140 wide, x = left -
    // 20: the centres still line up and the clip cuts off the overflow.
    const int x = area.left + (area.Width() - part.Width()) / 2;
    const int y = area.top + (area.Height() - part.Height()) / 2;
    // The clip is saved and restored, so the cut to `area` does not carry over to the label drawn
    // later.
    const int saved = painter.SaveDC();
    painter.IntersectClipRect(area);
    painter.BitBlt(x, y, part.Width(), part.Height(), picture, part.left, part.top, plat::SRCCOPY);
    painter.RestoreDC(saved);
}

} // namespace

// Hover tracking is on because ChosenImage reads IsHovered.
CBitmapWindow::CBitmapWindow() : CItemWindow(HoverTracking::On, CommandForwarding::ToParent) {}

bool CBitmapWindow::CreateItem(const plat::Rect& rect, plat::CWnd* parent) {
    return CreateEx(0, u"", u"", plat::WS_CHILD | plat::WS_VISIBLE, rect, parent,
                    static_cast<plat::UINT>(-1));
}

void CBitmapWindow::SetImages(CStateImages images) {
    m_images = std::move(images);
    // The shape is applied on every call, unlike the button, which is shaped only the first time.
    m_images.ApplyShape(*this);
    Redraw();
}

void CBitmapWindow::SetIcon(int assignmentKind, std::shared_ptr<const plat::Bitmap> icon) {
    // Each assignment kind has one icon; setting a kind again replaces its icon.
    m_icons[assignmentKind] = std::move(icon);
    Redraw();
}

void CBitmapWindow::SetAssignment(int assignmentKind) {
    m_assignment = assignmentKind;
    Redraw();
}

void CBitmapWindow::SetCaption(std::u16string_view key) {
    m_caption = skin::CaptionText(key, m_caps);
    Redraw();
}

void CBitmapWindow::ShowCaption(bool show) {
    m_captionOn = show;
    Redraw();
}

void CBitmapWindow::AttachSource(BitmapWindowSource source) {
    m_source = std::move(source);
    Redraw();
}

void CBitmapWindow::DetachSource() {
    m_source.reset();
    Redraw();
}

void CBitmapWindow::SetPressed(bool pressed) {
    m_pressed = pressed;
    Redraw();
}

void CBitmapWindow::SetActive(bool active) {
    m_active = active;
    Redraw();
}

StateImage CBitmapWindow::ChosenImage() const {
    // The order of checks decides the picture: pressed or active gives down; otherwise hover or
    // any non-empty caption gives over, even while the caption is hidden; otherwise normal.
    if (m_pressed || m_active)
        return SBMD;
    if ((IsHovered() && !m_pressed) || !m_caption.empty())
        return SBMO;
    return SBMN;
}

int CBitmapWindow::IconWidth() const {
    const auto icon = m_icons.find(m_assignment);
    // The width is 0 when the current kind has no entry or a null one, as with the starting kind
    // -1 unless an icon was set for it.
    return icon != m_icons.end() && icon->second ? icon->second->Width() : 0;
}

void CBitmapWindow::SelectTextFont(plat::Painter& painter) const {
    const auto font = GetFont();
    // Without a font of its own, the window uses the default item font.
    painter.SelectFont(font ? font : skin::DefaultItemFont());
}

std::u16string CBitmapWindow::FittedCaption(const plat::Painter& painter) const {
    const int room = GetClientRect().Width() - IconWidth();
    if (painter.GetTextExtent(m_caption).cx <= room)
        return m_caption;
    std::u16string shortened = m_caption;
    // Characters are dropped from the end one at a time until the rest plus "..." fits the room;
    // if nothing fits, only "..." is left.
    while (!shortened.empty()) {
        shortened.pop_back();
        if (painter.GetTextExtent(shortened + std::u16string(kEllipsis)).cx <= room)
            break;
    }
    return shortened + std::u16string(kEllipsis);
}

void CBitmapWindow::OnPaint(plat::Painter& screen) {
    const plat::Rect area = GetClientRect();
    CMemDC2 painter(screen, area);
    // The backdrop is filled first, so whatever the state picture does not cover shows black.
    painter.FillRect(area, kBackdrop);
    if (const plat::Bitmap* image = m_images.Get(ChosenImage()))
        painter.BitBlt(0, 0, image->Width(), image->Height(), *image, 0, 0, plat::SRCCOPY);
    if (CaptionShown()) {
        // The line sits kCaptionStrip above the bottom: in a window 120 high it is at y = 83.
        const int y = area.bottom - kCaptionStrip;
        painter.DrawLine({area.left, y}, {area.right, y}, skin::ShownColor(m_textColor));
    }
    // The source is drawn after the line and before the label, so the icon and caption stay on top
    // of it.
    if (m_source)
        DrawSource(painter, area);
    if (CaptionShown())
        DrawLabel(painter, area);
}

void CBitmapWindow::DrawSource(plat::Painter& painter, const plat::Rect& area) const {
    if (m_source->bitmap)
        DrawCentred(painter, *m_source->bitmap, m_source->source, area);
    // The second picture is always drawn whole, centred over the first.
    if (m_source->second)
        DrawCentred(painter, *m_source->second, {}, area);
}

// Icon and caption side by side, centred as a pair in the strip below the line.
void CBitmapWindow::DrawLabel(plat::Painter& painter, const plat::Rect& area) const {
    SelectTextFont(painter);
    painter.SetBkMode(plat::TRANSPARENT);
    painter.SetTextColor(skin::ShownColor(m_textColor));
    const std::u16string text = FittedCaption(painter);
    const int iconWidth = IconWidth();
    // The width is capped because even "..." may be wider than the room.
    const int textWidth = std::min(painter.GetTextExtent(text).cx, area.Width() - iconWidth);
    // The strip's top is held at the area's top for windows shorter than kCaptionStrip.
    const plat::Rect strip{area.left, std::max(area.top, area.bottom - kCaptionStrip), area.right,
                           area.bottom};
    // The icon and text are centred as a pair: width 200, icon 24 and text 100 give left = 38, the
    // icon at 38 to 62 and the text at 62 to 162.
    const int left = strip.left + (strip.Width() - iconWidth - textWidth) / 2;
    if (iconWidth > 0) {
        // at() finds the entry, because IconWidth is above 0 only when the entry exists and is
        // non-null.
        const plat::Bitmap& icon = *m_icons.at(m_assignment);
        const int top = strip.top + (strip.Height() - icon.Height()) / 2;
        painter.BitBlt(left, top, icon.Width(), icon.Height(), icon, 0, 0, plat::SRCCOPY);
    }
    plat::Rect textRect{left + iconWidth, strip.top, left + iconWidth + textWidth, strip.bottom};
    // DT_END_ELLIPSIS lets DrawText shorten text that still does not fit in textRect.
    painter.DrawText(text, textRect, m_format | plat::DT_END_ELLIPSIS);
}

std::unique_ptr<CGUIItem> CBitmapWindow::Create(const ItemDef& def, CItemBuildContext& context) {
    auto window = std::make_unique<CBitmapWindow>();
    plat::CWnd* parent = context.ParentFor(def);
    if (!window->CreateItem(def.rect, parent))
        return nullptr;
    if (auto font = context.FontFor(def))
        window->SetFont(std::move(font), true);
    window->SetImages(CStateImages(def, context, {def.rect.Width(), def.rect.Height()}));
    if (def.tooltip)
        window->SetTooltip(*def.tooltip);
    // The caps are read by SetCaption, so they must be set before any caption for the case
    // conversion to apply.
    window->SetCaps(def.caps);
    window->SetTextFormat(skin::PlainTextFormat(def.justify, def.multiline));
    // With no font colour in the skin, the text colour is 0.
    window->SetTextColor(def.colors.font.value_or(0));
    for (const SkinElement& child : def.element->children) {
        // Child BITMAPITEM elements serve only as icon sources: their SBMN picture is stored under
        // their "assntype" number.
        if (child.tag != u"BITMAPITEM")
            continue;
        const SkinElement* picture = child.Child(u"SBMN");
        // Children with no SBMN, or whose picture the context does not supply, are skipped.
        if (auto icon = picture ? context.Picture(skin::Trimmed(picture->text)) : nullptr)
            window->SetIcon(skin::ParseInteger(child.AttrOr(u"assntype")), std::move(icon));
    }
    window->SetItemBase(def.id, GUI_BITMAPWINDOW, window->GetSafeHwnd(), parent);
    return window;
}
