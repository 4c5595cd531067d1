// Skin text fields: colours, change notifications and number mode.
#include "skin/edit_item.h"

#include "platform/gfx/painter.h"
#include "platform/os/virtual_keys.h"
#include "skin/field_and_key_messages.h"
#include "skin/gui_item_type.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/value_notation.h"

#include <algorithm>

namespace {

using plat::UINT;

// The keys number mode lets through as key presses.
bool NumberModeKey(plat::WPARAM key) {
    // Backspace, the arrows and Delete pass whatever the text; any other key must be a top-row
    // digit or one of the ten keypad digits from VK_NUMPAD0 to VK_NUMPAD0 + 9.
    constexpr plat::WPARAM kEditing[] = {plat::VK_BACK, plat::VK_LEFT, plat::VK_RIGHT, plat::VK_DELETE};
    if (std::find(std::begin(kEditing), std::end(kEditing), key) != std::end(kEditing))
        return true;
    return (key >= '0' && key <= '9') || (key >= plat::VK_NUMPAD0 && key <= plat::VK_NUMPAD0 + 9u);
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

bool CEditItem::CreateField(const plat::Rect& rect, plat::CWnd* parent, int controlId, bool centred) {
    // The field is always a visible child window; ES_CENTER is added only when centred is true.
    const plat::DWORD style = plat::WS_CHILD | plat::WS_VISIBLE | (centred ? plat::ES_CENTER : 0);
    return plat::CEdit::Create(style, rect, parent, static_cast<UINT>(controlId));
}

// Repaints without erasing, so the next paint picks up the new colours.
void CEditItem::SetColors(const Colors& colors) {
    m_colors = colors;
    Invalidate(false);
}

// GetParent is asked on every call, so a field with no notify window always reports to its current
// parent.
plat::CWnd* CEditItem::NotifyWindow() const {
    return m_notify ? m_notify : GetParent();
}

// The message is sent synchronously, with the field's own handle in lParam so that one owner can
// tell several fields apart; with no owner nothing is sent.
void CEditItem::OnTextChanged() {
    if (plat::CWnd* owner = NotifyWindow())
        owner->SendMessage(WM_EDIT_CHANGED, 0, reinterpret_cast<plat::LPARAM>(GetSafeHwnd()));
}

// Picks the normal or the disabled text and background pair from the enabled state, so a disabled
// field draws disabledText on disabledBackground, and returns the background it set.
std::optional<plat::COLORREF> CEditItem::OwnColors(plat::Painter& painter) {
    const bool enabled = IsWindowEnabled();
    painter.SetTextColor(enabled ? m_colors.text : m_colors.disabledText);
    const plat::COLORREF background = enabled ? m_colors.background : m_colors.disabledBackground;
    painter.SetBkColor(background);
    return background;
}

// The colours change with the enabled state.
std::optional<plat::LRESULT> CEditItem::OnEnable(plat::WPARAM, plat::LPARAM) {
    // Redraws on every change of the enabled state and yields no result, so the message is not
    // marked as handled here.
    Invalidate(false);
    return std::nullopt;
}

std::optional<plat::LRESULT> CEditItem::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                  plat::LPARAM lParam) {
    // WM_ENABLE is the only message handled here; the single-key field tries its own table before
    // this one.
    static constexpr MessageHandler<CEditItem> handlers[] = {
        {plat::WM_ENABLE, &CEditItem::OnEnable},
    };
    return DispatchFromTable<CEditItem>(*this, handlers, message, wParam, lParam);
}

// Builds the text as it would be once the digit replaces the current selection, then reads its
// digits as one number. Example: with text 42, the caret at the end and digit 7, the result is
// 427, accepted for a range of 0 to 500 and refused for 0 to 400.
bool CEditItem::AcceptsDigit(char16_t digit) const {
    int start = 0;
    int end = 0;
    GetSel(start, end);
    std::u16string text = GetWindowText();
    // The selection is clamped to the text, with end never before start, so replace never gets an
    // offset past the end.
    start = std::clamp(start, 0, static_cast<int>(text.size()));
    end = std::clamp(end, start, static_cast<int>(text.size()));
    text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), 1, digit);
    // Leading zeros add nothing; anything past ten digits is beyond 32 bits already.
    std::uint64_t value = 0;
    for (char16_t c : text) {
        if (!IsDigit(c))
            continue;
        value = value * 10 + static_cast<std::uint64_t>(c - u'0');
        // Checking after every digit keeps the value at or below high, at most 2^32 - 1, before
        // the next multiply, so the 64-bit value cannot overflow.
        if (value > m_range.high)
            return false;
    }
    // Characters other than digits were skipped above, so text with no digits counts as 0.
    return value >= m_range.low;
}

// Key-downs are filtered by NumberModeKey and typed characters by digit and range; the context
// menu is always refused, and every other message passes.
bool CEditItem::RefusedInNumberMode(const plat::MSG& msg) const {
    switch (msg.message) {
    case plat::WM_KEYDOWN:
        return !NumberModeKey(msg.wParam);
    case plat::WM_CHAR: {
        const auto c = static_cast<char16_t>(msg.wParam);
        // Backspace also arrives as a character and must pass here, or it would fail the digit
        // test below.
        if (c == u'\b')
            return false;
        return !IsDigit(c) || !AcceptsDigit(c);
    }
    case plat::WM_CONTEXTMENU:
        return true;
    default:
        return false;
    }
}

// Outside number mode nothing is refused; the single-key field replaces this test instead of
// adding to it.
bool CEditItem::Refuses(const plat::MSG& msg) const {
    return m_numberMode && RefusedInNumberMode(msg);
}

bool CEditItem::PreTranslateMessage(plat::MSG& msg) {
    // Only messages aimed at this field's own window are filtered; returning true stops a refused
    // message here, before it is translated or dispatched.
    if (msg.hwnd == GetSafeHwnd() && Refuses(msg))
        return true;
    return CItemWindow::PreTranslateMessage(msg);
}

void CEditItem::Configure(CEditItem& field, const ItemDef& def, CItemBuildContext& context) {
    if (auto font = context.FontFor(def))
        field.SetFont(std::move(font), true);
    const ItemColors& c = def.colors;
    // A colour that the skin leaves out becomes 0. The values follow the order of Colors, so
    // fontHi becomes textHighlight and disabledFont becomes disabledText.
    field.SetColors({c.font.value_or(0), c.fontHi.value_or(0), c.back.value_or(0), c.backHi.value_or(0),
                     c.border.value_or(0), c.disabledBack.value_or(0), c.disabledBorder.value_or(0),
                     c.disabledFont.value_or(0)});
    field.SetBorderWidth(def.borderWidth);
    if (const auto max = def.element->Attr(u"max"))
        field.SetLimitText(skin::ParseNonNegative(*max));
    // From here on, the build context's owner receives WM_EDIT_CHANGED instead of the parent.
    field.SetNotifyWindow(context.Owner());
    if (def.tooltip)
        field.SetTooltip(*def.tooltip);
}

// Returns null when the window cannot be created. SetItemBase runs after Configure, once the
// window handle exists.
std::unique_ptr<CGUIItem> CEditItem::Create(const ItemDef& def, CItemBuildContext& context) {
    auto field = std::make_unique<CEditItem>();
    plat::CWnd* parent = context.ParentFor(def);
    if (!field->CreateField(def.rect, parent, def.id, def.justify == skin::Justify::Centre))
        return nullptr;
    Configure(*field, def, context);
    field->SetItemBase(def.id, GUI_EDITCTRL, field->GetSafeHwnd(), parent);
    return field;
}
