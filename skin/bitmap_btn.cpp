// The skin button: picture choice, masked composition, caption, check-box clicks, blinking.
#include "skin/bitmap_btn.h"

#include "platform/gfx/painter.h"
#include "platform/window/window_api.h"
#include "skin/color_table.h"
#include "skin/gui_item_type.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/item_style.h"
#include "skin/item_text.h"

namespace {

using plat::LRESULT;
using plat::UINT;

// The caption colours sit on the state picture elements.
std::array<plat::COLORREF, 4> CaptionColors(const SkinElement& element) {
    // The colours start zero-initialised, so a state without a fontclr attribute keeps 0. Index i
    // is later looked up by state image.
    std::array<plat::COLORREF, 4> colors{};
    for (size_t i = 0; i < colors.size(); ++i)
        if (const SkinElement* state = element.Child(kStateImageTags[i]))
            if (const auto name = state->Attr(u"fontclr"))
                colors[i] = skin::ColorFromName(*name);
    return colors;
}

} // namespace

StateImage CBitmapBtn::ChooseImage(const ImageChoice& c) {
    // A blink overrides everything: its Down phase shows the pressed picture and its Normal phase
    // the normal one.
    if (c.blink != BlinkImage::None)
        return c.blink == BlinkImage::Down ? SBMD : SBMN;
    if (c.checkBox) {
        // For a check box, checked wins even over disabled. The mouse press is ignored, because
        // the check state itself flips on button-down.
        if (c.checked)
            return SBMD;
        if (c.disabled)
            return SBMDS;
        return c.hover || c.highlighted ? SBMO : SBMN;
    }
    // A plain button shows disabled first, then down when checked or pressed, then hover or
    // highlight.
    if (c.disabled)
        return SBMDS;
    if (c.checked || c.pressed)
        return SBMD;
    return c.hover || c.highlighted ? SBMO : SBMN;
}

CBitmapBtn::CBitmapBtn() : CItemWindow(HoverTracking::On) {}

bool CBitmapBtn::CreateButton(const plat::Rect& rect, plat::CWnd* parent, skin::Justify justify) {
    return plat::CButton::Create(u"", skin::ButtonStyle(justify), rect, parent, 0);
}

void CBitmapBtn::SetImages(CStateImages images) {
    m_images = std::move(images);
    // The window shape is taken from the mask once, and only when a mask exists and the window has
    // been made; later masks do not reshape it.
    if (!m_shaped && m_images.Get(SBMM) && GetSafeHwnd()) {
        m_images.ApplyShape(*this);
        m_shaped = true;
    }
    Redraw();
}

void CBitmapBtn::SetCheck(bool checked) {
    // No redraw happens when nothing changes.
    if (checked == m_checked)
        return;
    m_checked = checked;
    Redraw();
}

void CBitmapBtn::ToggleByClick() {
    if (m_toggleOnClick)
        m_checked = !m_checked;
    Redraw();
}

void CBitmapBtn::SetHighlighted(bool highlighted) {
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    Redraw();
}

void CBitmapBtn::SetCaption(std::u16string_view key, skin::Caps caps) {
    m_caption = skin::CaptionText(key, caps);
    Redraw();
}

void CBitmapBtn::StartBlinking(UINT periodMs, BlinkImage first) {
    m_blinkPeriod = periodMs;
    // A first phase of None is taken as Normal, so the timer always has a phase to flip.
    m_blink = first == BlinkImage::None ? BlinkImage::Normal : first;
    SetTimer(kBlinkTimer, periodMs);
    Redraw();
}

void CBitmapBtn::StopBlinking() {
    m_blink = BlinkImage::None;
    KillTimer(kBlinkTimer);
    Redraw();
}

StateImage CBitmapBtn::ImageFor(UINT drawState) const {
    return ChooseImage({m_checkBox, m_checked, (drawState & plat::ODS_DISABLED) != 0,
                        (drawState & plat::ODS_SELECTED) != 0, IsHovered(), m_highlighted, m_blink});
}

plat::COLORREF CBitmapBtn::CaptionColorFor(UINT drawState) const {
    StateImage state = SBMN;
    // This order differs from ChooseImage: hover wins over disabled, and the check-box rule is not
    // applied.
    if (m_checked || (drawState & plat::ODS_SELECTED))
        state = SBMD;
    else if (IsHovered())
        state = SBMO;
    else if (drawState & plat::ODS_DISABLED)
        state = SBMDS;
    return skin::ShownColor(m_captionColors[state]);
}

void CBitmapBtn::DrawItem(plat::DRAWITEMSTRUCT& item) {
    plat::Painter& screen = *item.pDC;
    const plat::Rect client = GetClientRect();
    // The picture starts as what the window shows now, so that a missing image leaves
    // its part unpainted and the mask lets the background through.
    plat::Bitmap picture = screen.Target().Copy(screen.LogicalToDevice(client));
    plat::Painter memory(picture);
    ComposeImage(memory, ImageFor(item.itemState));
    if (!m_caption.empty())
        DrawCaption(memory, CaptionColorFor(item.itemState));
    // The finished picture reaches the screen in one copy.
    screen.BitBlt(client.left, client.top, client.Width(), client.Height(), picture, 0, 0, plat::SRCCOPY);
}

void CBitmapBtn::ComposeImage(plat::Painter& memory, StateImage state) const {
    const plat::Bitmap* image = m_images.Get(state);
    if (!image)
        return;
    const plat::Bitmap& target = memory.Target();
    const int width = target.Width();
    const int height = target.Height();
    const plat::Bitmap* mask = m_images.Get(SBMM);
    if (!mask) {
        // Without a mask, the image simply replaces the area.
        memory.BitBlt(0, 0, width, height, *image, 0, 0, plat::SRCCOPY);
        return;
    }
    // Black mask pixels take the image, white ones keep what was there.
    memory.BitBlt(0, 0, width, height, *image, 0, 0, plat::SRCINVERT);
    memory.BitBlt(0, 0, width, height, *mask, 0, 0, plat::SRCAND);
    memory.BitBlt(0, 0, width, height, *image, 0, 0, plat::SRCINVERT);
}

void CBitmapBtn::DrawCaption(plat::Painter& memory, plat::COLORREF color) const {
    memory.SetBkMode(plat::TRANSPARENT);
    memory.SetTextColor(color);
    const auto font = GetFont();
    // The window's font is used, or the skin's default when the window has none.
    memory.SelectFont(font ? font : skin::DefaultItemFont());
    const plat::Rect client = memory.Target().Bounds();
    plat::Rect rect = client;
    if (!(m_format & plat::DT_SINGLELINE)) {
        // Wrapped text is centred as a block both ways.
        plat::Rect measured = client;
        // DT_CALCRECT only measures the wrapped text into measured.
        memory.DrawText(m_caption, measured, plat::DT_CALCRECT | plat::DT_WORDBREAK);
        const int dx = (client.Width() - measured.Width()) / 2;
        const int dy = (client.Height() - measured.Height()) / 2;
        // For a 100 by 40 area with text measuring 60 by 16, dx is 20 and dy is 12, giving the
        // rectangle 20, 12, 80, 28.
        rect = {client.left + dx, client.top + dy, client.right - dx, client.bottom - dy};
    }
    // The margin shifts only the left edge, after any centring.
    rect.left += m_leftMargin;
    memory.DrawText(m_caption, rect, m_format);
}

void CBitmapBtn::ActivateOwner() {
    // The window parent is used if there is one, otherwise the item's own parent.
    plat::CWnd* owner = GetParent() ? GetParent() : Parent();
    plat::CWnd* top = owner ? owner->GetTopLevelParent() : nullptr;
    // The top-level window is activated only when it is not already active.
    if (top && plat::GetActiveWindow() != top->GetSafeHwnd())
        top->SetActiveWindow();
}

std::optional<LRESULT> CBitmapBtn::OnLButtonDown(plat::WPARAM, plat::LPARAM) {
    ActivateOwner();
    // Plain buttons leave the press to the platform button.
    if (!m_checkBox)
        return std::nullopt;
    ToggleByClick();
    // The check box reports its own click to the parent as WM_COMMAND with its control identifier
    // and a zero notification code. It then returns 0, so the platform button does not handle the
    // press.
    if (plat::CWnd* parent = GetParent())
        parent->SendMessage(plat::WM_COMMAND, plat::MAKEWPARAM(static_cast<std::uint16_t>(GetDlgCtrlID()), 0),
                            reinterpret_cast<plat::LPARAM>(GetSafeHwnd()));
    return 0;
}

std::optional<LRESULT> CBitmapBtn::OnLButtonUp(plat::WPARAM, plat::LPARAM) {
    // A check box swallows the release, having reported its click on the press.
    if (m_checkBox)
        return 0;
    // Before the platform button reports the click, which may close the page.
    Redraw();
    return std::nullopt;
}

std::optional<LRESULT> CBitmapBtn::OnDoubleClick(plat::WPARAM, plat::LPARAM) {
    // Double clicks are swallowed rather than passed on to the platform button.
    return 0;
}

std::optional<LRESULT> CBitmapBtn::OnTimer(plat::WPARAM id, plat::LPARAM) {
    if (id != kBlinkTimer)
        return std::nullopt;
    if (m_blink != BlinkImage::None) {
        // Each tick flips between the normal and the down picture.
        m_blink = m_blink == BlinkImage::Normal ? BlinkImage::Down : BlinkImage::Normal;
        Redraw();
    }
    return 0;
}

std::optional<LRESULT> CBitmapBtn::OnMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    static constexpr MessageHandler<CBitmapBtn> handlers[] = {
        {plat::WM_LBUTTONDOWN, &CBitmapBtn::OnLButtonDown},
        {plat::WM_LBUTTONUP, &CBitmapBtn::OnLButtonUp},
        {plat::WM_LBUTTONDBLCLK, &CBitmapBtn::OnDoubleClick},
        {plat::WM_TIMER, &CBitmapBtn::OnTimer},
    };
    return DispatchFromTable<CBitmapBtn>(*this, handlers, message, wParam, lParam);
}

void CBitmapBtn::OnHoverChanged(bool hovered) {
    // A hovered button is raised above overlapping windows.
    if (hovered)
        BringWindowToTop();
}

std::unique_ptr<CGUIItem> CBitmapBtn::Create(const ItemDef& def, CItemBuildContext& context) {
    auto button = std::make_unique<CBitmapBtn>();
    plat::CWnd* parent = context.ParentFor(def);
    if (!button->CreateButton(def.rect, parent, def.justify))
        return nullptr;
    if (auto font = context.FontFor(def))
        button->SetFont(std::move(font), true);
    button->SetImages(CStateImages(def, context, {def.rect.Width(), def.rect.Height()}));
    if (def.tooltip)
        button->SetTooltip(*def.tooltip);
    // Check-box behaviour is off unless ischeckbox says otherwise.
    button->SetCheckBox(skin::ParseBoolean(def.element->Attr(u"ischeckbox"), false));
    button->SetTextFormat(skin::ButtonTextFormat(def.justify, def.multiline));
    if (def.caption) {
        // Caption colours are read only when the item has a caption.
        button->SetCaptionColors(CaptionColors(*def.element));
        button->SetCaption(*def.caption, def.caps);
    }
    button->SetLeftMargin(def.leftMargin);
    button->SetItemBase(def.id, GUI_BUTTON, button->GetSafeHwnd(), parent);
    return button;
}
