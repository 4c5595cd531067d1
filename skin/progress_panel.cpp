// The progress panel: texts, percentage and bar.
#include "skin/progress_panel.h"

#include "platform/gfx/painter.h"
#include "skin/item_text.h"
#include "skin/mem_dc2.h"

#include <algorithm>
#include <string>

namespace {
// Names the setters write to. When the skin gives no text record of one of these names, that
// setter only repaints.
constexpr std::u16string_view kHeading = u"PP_HEADING";
constexpr std::u16string_view kPercent = u"PP_PERCENT";
constexpr std::u16string_view kStatus = u"PP_STATUS";
} // namespace

bool CProgressPanel::CreatePanel(const plat::Rect& rect, plat::CWnd* parent, plat::UINT controlId,
                                 const std::optional<Bar>& bar) {
    // An owner-drawn static with an empty caption, so DrawItem paints everything. On failure no
    // bar is made.
    if (!plat::CStatic::Create(u"", plat::WS_VISIBLE | plat::SS_OWNERDRAW, rect, parent, controlId))
        return false;
    // The bar is created as a child of the panel, so it needs the panel's window first. If its
    // creation fails, its colours are not set, FillBar() returns null and CreatePanel still
    // returns true.
    if (bar && m_bar.CreateBar(bar->rect, this))
        m_bar.SetColors(bar->fill, bar->background);
    return true;
}

void CProgressPanel::SetColors(const Colors& colors, int borderWidth) {
    m_colors = colors;
    m_borderWidth = borderWidth;
    // Repaints without erasing, since DrawItem fills the whole client area itself.
    Invalidate(false);
}

void CProgressPanel::SetPercent(int percent) {
    // The bar is resized only when its window exists, from the clamped value: 150 gives the width
    // for 100.
    m_percent = std::clamp(percent, 0, 100);
    if (m_bar.GetSafeHwnd())
        m_bar.SetFilledWidth(m_bar.WidthFor(m_percent));
    // Digits and "%" are ASCII, so widening them char by char gives the UTF-16 text: 42 becomes
    // u"42%".
    const std::string digits = std::to_string(m_percent) + "%";
    SetNamedText(kPercent, {digits.begin(), digits.end()});
}

void CProgressPanel::SetStatus(std::u16string_view text) {
    SetNamedText(kStatus, std::u16string(text));
}

void CProgressPanel::SetHeading(std::u16string_view text) {
    SetNamedText(kHeading, std::u16string(text));
}

// A linear search that returns the first record of that name.
const CProgressPanel::TextRecord* CProgressPanel::Text(std::u16string_view name) const {
    const auto found = std::find_if(m_texts.begin(), m_texts.end(),
                                    [name](const TextRecord& record) { return record.name == name; });
    return found == m_texts.end() ? nullptr : &*found;
}

void CProgressPanel::SetNamedText(std::u16string_view name, std::u16string text) {
    // Every record of that name gets the text, unlike Text(), which returns only the first. The
    // panel is repainted even when nothing matched.
    for (TextRecord& record : m_texts)
        if (record.name == name)
            record.text = text;
    Invalidate(false);
}

void CProgressPanel::DrawItem(plat::DRAWITEMSTRUCT& item) {
    const plat::Rect client = GetClientRect();
    // All drawing goes through memory, which is built on the item's DC over the client rectangle.
    CMemDC2 memory(*item.pDC, client);
    memory.FillRect(client, m_colors.background);
    // A border width of 0 or less draws no frame.
    if (m_borderWidth > 0)
        memory.FrameRect(client, m_colors.border, m_borderWidth);
    // Transparent text lets a record without its own background show the panel fill behind it.
    memory.SetBkMode(plat::TRANSPARENT);
    for (const TextRecord& record : m_texts) {
        // Records are drawn in the order they were added, so a later one that overlaps covers an
        // earlier one.
        if (record.background)
            memory.FillRect(record.rect, *record.background);
        memory.SetTextColor(skin::ShownColor(record.textColor));
        // A record without its own font uses the default item font.
        memory.SelectFont(record.font ? record.font : skin::DefaultItemFont());
        // A copy, because record is const and DrawText is given a rectangle it may change.
        plat::Rect rect = record.rect;
        memory.DrawText(record.text, rect, plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE);
    }
}
