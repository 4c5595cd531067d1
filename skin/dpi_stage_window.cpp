// DPI stage windows: parts, texts, selection by click.
#include "skin/dpi_stage_window.h"

#include "platform/gfx/painter.h"
#include "skin/element_parts.h"
#include "skin/field_and_key_messages.h"
#include "skin/gui_item_type.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/item_text.h"
#include "skin/mem_dc2.h"
#include "skin/value_notation.h"

#include <string>

namespace {

// Names of the bitmap parts that DrawItem looks up in m_parts. IsPartName accepts exactly these
// five names.
constexpr std::u16string_view kFrame = u"DPIFRAME";
constexpr std::u16string_view kFrameSelected = u"DPIFRAMESELECTED";
constexpr std::u16string_view kValueWindow = u"DPIWIN";
constexpr std::u16string_view kValueWindowX = u"DPIWINX";
constexpr std::u16string_view kValueWindowY = u"DPIWINY";
constexpr std::u16string_view kSelectedPicture = u"stageSelected.bmp";

// The areas that show values, each shown as "0" until the page sets it.
constexpr std::u16string_view kValueAreas[] = {u"DPI", u"DPIX", u"DPIY"};

// Each char of the decimal string is widened one by one to char16_t. This works because
// std::to_string yields only ASCII digits and '-'; for example 800 becomes u"800" and -5 becomes
// u"-5".
std::u16string Number(int value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

// The image and mask are set only when their child elements exist. A part with no BMPDATA keeps a
// null image, and DrawPart then skips it. The rectangle is always read.
CDPIStageWindow::Part ReadPart(const SkinElement& info, const CItemBuildContext& context) {
    CDPIStageWindow::Part part;
    if (const SkinElement* data = info.Child(u"BMPDATA"))
        part.image = context.Picture(skin::Trimmed(data->text));
    if (const SkinElement* mask = info.Child(u"BMPMASK"))
        part.mask = context.Picture(skin::Trimmed(mask->text));
    part.rect = skin::ChildRect(info);
    return part;
}

} // namespace

// Seeding the three value areas with "0" before the skin is read lets Create tell value areas
// (non-empty text) from others, so their textkey never overwrites the number.
CDPIStageWindow::CDPIStageWindow(int stage) : m_stage(stage) {
    for (std::u16string_view area : kValueAreas)
        m_texts[std::u16string(area)].text.assign(1, u'0');
}

// Owner-draw routes painting to DrawItem. SS_NOTIFY makes the static control receive the clicks
// that OnLButtonUp handles.
bool CDPIStageWindow::CreateStage(const plat::Rect& rect, plat::CWnd* parent) {
    return plat::CStatic::Create(u"", plat::WS_VISIBLE | plat::SS_OWNERDRAW | plat::SS_NOTIFY, rect, parent,
                                 0);
}

// Only the combined area changes; DPIX and DPIY keep their last values, so SetSeparateXY switches
// between whichever texts were set last.
void CDPIStageWindow::SetValue(int value) {
    SetAreaText(u"DPI", Number(value));
    Redraw();
}

void CDPIStageWindow::SetValues(int x, int y) {
    SetAreaText(u"DPIX", Number(x));
    SetAreaText(u"DPIY", Number(y));
    Redraw();
}

void CDPIStageWindow::SetSeparateXY(bool separate) {
    m_separate = separate;
    Redraw();
}

void CDPIStageWindow::SetSelected(bool selected) {
    m_selected = selected;
    Redraw();
}

std::u16string CDPIStageWindow::AreaText(std::u16string_view name) const {
    const auto found = m_texts.find(name);
    return found == m_texts.end() ? std::u16string() : found->second.text;
}

// operator[] creates a missing area with an empty rectangle, and DrawArea skips such an area.
void CDPIStageWindow::SetAreaText(std::u16string_view name, std::u16string text) {
    m_texts[std::u16string(name)].text = std::move(text);
}

// Layers go from back to front: the frame, then the selected backdrop, then the value-window
// bitmaps over it, then all texts last so they sit above every bitmap. The window's font is used
// if set, else the skin default.
void CDPIStageWindow::DrawItem(plat::DRAWITEMSTRUCT& item) {
    CMemDC2 memory(*item.pDC, GetClientRect());
    DrawPart(memory, m_selected ? kFrameSelected : kFrame);
    memory.SetBkMode(plat::TRANSPARENT);
    memory.SetTextColor(skin::kDefaultTextColor);
    const auto font = GetFont();
    memory.SelectFont(font ? font : skin::DefaultItemFont());
    DrawArea(memory, u"HEADING");
    if (m_separate) {
        DrawSelectedPicture(memory, kValueWindowX);
        DrawSelectedPicture(memory, kValueWindowY);
        DrawPart(memory, kValueWindowX);
        DrawPart(memory, kValueWindowY);
        // In separate mode the combined "DPI" area is not drawn; only the axis labels and the two
        // values are.
        for (std::u16string_view area : {u"X", u"Y", u"DPIX", u"DPIY"})
            DrawArea(memory, area);
    } else {
        DrawSelectedPicture(memory, kValueWindow);
        DrawPart(memory, kValueWindow);
        DrawArea(memory, u"DPI");
    }
}

void CDPIStageWindow::DrawPart(plat::Painter& painter, std::u16string_view name) const {
    const auto found = m_parts.find(name);
    if (found == m_parts.end() || !found->second.image)
        return;
    const Part& part = found->second;
    skin::DrawMasked(painter, part.rect, *part.image, part.mask.get());
}

// Copies the top-left of the selected picture, sized to the named part's rectangle, to that
// rectangle. This needs selection, a loaded picture and the part entry (even one without an
// image).
void CDPIStageWindow::DrawSelectedPicture(plat::Painter& painter, std::u16string_view under) const {
    const auto found = m_parts.find(under);
    if (!m_selected || !m_selectedPicture || found == m_parts.end())
        return;
    const plat::Rect& rect = found->second.rect;
    painter.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), *m_selectedPicture, 0, 0, plat::SRCCOPY);
}

// Areas the skin never placed keep an empty rectangle and are not drawn, including the
// constructor's "0" value areas.
void CDPIStageWindow::DrawArea(plat::Painter& painter, std::u16string_view name) const {
    const auto found = m_texts.find(name);
    if (found == m_texts.end() || found->second.rect.IsEmpty())
        return;
    plat::Rect rect = found->second.rect;
    painter.DrawText(found->second.text, rect, m_format);
}

// A click only ever selects; a selected or non-clickable stage ignores it. m_selected is set
// before the send, so the parent already sees IsSelected() true. wParam carries the stage number
// and lParam carries Id().
std::optional<plat::LRESULT> CDPIStageWindow::OnLButtonUp(plat::WPARAM, plat::LPARAM) {
    if (!m_clickable || m_selected)
        return 0;
    m_selected = true;
    if (plat::CWnd* parent = GetParent())
        parent->SendMessage(WM_DPISTAGE_CLICKED, static_cast<plat::WPARAM>(m_stage), Id());
    SetFocus();
    Redraw();
    return 0;
}

// Returns nullopt so default kill-focus handling still runs after the redraw.
std::optional<plat::LRESULT> CDPIStageWindow::OnKillFocus(plat::WPARAM, plat::LPARAM) {
    Redraw();
    return std::nullopt;
}

std::optional<plat::LRESULT> CDPIStageWindow::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                        plat::LPARAM lParam) {
    static constexpr MessageHandler<CDPIStageWindow> handlers[] = {
        {plat::WM_LBUTTONUP, &CDPIStageWindow::OnLButtonUp},
        {plat::WM_KILLFOCUS, &CDPIStageWindow::OnKillFocus},
    };
    return DispatchFromTable<CDPIStageWindow>(*this, handlers, message, wParam, lParam);
}

// 1-based position among same-tag siblings up to this element. For example, children STAGE, OTHER,
// STAGE(this) give 2. With no list the result is 1; if the element is not found, the count plus 1.
int CDPIStageWindow::StageNumberOf(const ItemDef& def) {
    if (!def.list)
        return 1;
    int number = 0;
    for (const SkinElement& element : def.list->children) {
        if (element.tag != def.tag)
            continue;
        ++number;
        if (&element == def.element)
            return number;
    }
    return number + 1;
}

bool CDPIStageWindow::IsPartName(std::u16string_view name) {
    for (const std::u16string_view part :
         {kFrame, kFrameSelected, kValueWindow, kValueWindowX, kValueWindowY})
        if (part == name)
            return true;
    return false;
}

// The stage number is fixed before the window exists, and a failed creation returns nullptr. Parts
// are keyed by their name attribute, so a repeated name replaces the earlier part. SetItemBase
// comes last because it needs the created handle.
std::unique_ptr<CGUIItem> CDPIStageWindow::Create(const ItemDef& def, CItemBuildContext& context) {
    auto stage = std::make_unique<CDPIStageWindow>(StageNumberOf(def));
    plat::CWnd* parent = context.ParentFor(def);
    if (!stage->CreateStage(def.rect, parent))
        return nullptr;
    if (auto font = context.FontFor(def))
        stage->SetFont(std::move(font), true);
    for (const SkinElement* info : def.element->ChildrenNamed(u"BMPINFO"))
        stage->SetPart(std::u16string(info->AttrOr(u"name")), ReadPart(*info, context));
    for (const SkinElement* area : def.element->ChildrenNamed(u"TEXTAREA")) {
        std::u16string name(area->AttrOr(u"name"));
        const auto key = area->Attr(u"textkey");
        // Value areas keep their "0" until the page sets a value.
        std::u16string text = stage->AreaText(name);
        // For example, TEXTAREA "DPIX" keeps "0" whatever its textkey says, while "HEADING" with a
        // textkey gets that key's text in def.caps. An area without a textkey that is not a value
        // area stays empty.
        if (key && text.empty())
            text = skin::ItemText(*key, def.caps);
        stage->SetTextArea(std::move(name), {std::move(text), skin::ChildRect(*area)});
    }
    stage->SetSelectedPicture(context.Picture(kSelectedPicture));
    if (def.tooltip)
        stage->SetTooltip(*def.tooltip);
    stage->SetItemBase(def.id, GUI_DPISTAGEWINDOW, stage->GetSafeHwnd(), parent);
    return stage;
}
