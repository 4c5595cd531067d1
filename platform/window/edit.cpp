// Editing, selection, clipboard, scrolling and painting of the single-line text field.
#include "platform/window/edit.h"

#include "platform/backend/window_system.h"
#include "platform/gfx/painter.h"
#include "platform/gfx/painter_state_guard.h"
#include "platform/os/virtual_keys.h"
#include "platform/window/control_palette.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

#include <algorithm>

namespace plat {

namespace {
constexpr UINT_PTR kBlinkTimer = 0x4B43;
constexpr int kPadding = 3;

// ASCII letters and digits, the underscore, and every unit at or above 0x80 count as word
// characters, so non-ASCII text, surrogates included, always joins a word.
bool IsWordChar(char16_t c) {
    return c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
           c >= 0x80;
}
// A low surrogate is the second half of a pair; caret steps, hits and cuts never stop just before
// one.
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
// GetKeyState's value is negative while the key is down.
bool KeyHeld(int key) {
    return GetKeyState(key) < 0;
}
} // namespace

bool CEdit::Create(DWORD style, const Rect& rect, CWnd* parent, UINT id) {
    EnsureControlClasses();
    return CWnd::Create(u"Edit", u"", style | WS_CHILD, rect, parent, id);
}

// ---- Text changes ----

void CEdit::Commit(std::u16string text, int caret) {
    m_value = std::move(text);
    // The window's own text follows, so GetWindowText from any thread sees it.
    CWnd::WindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_value.c_str()));
    // Every change collapses the selection to the caret, clamped into the new text.
    m_caret = m_anchor = std::clamp(caret, 0, static_cast<int>(m_value.size()));
    ScrollToCaret();
    RestartBlink();
    Invalidate();
    // The virtual hook runs before the parent hears EN_CHANGE.
    OnTextChanged();
    NotifyParent(*this, EN_CHANGE);
}

// Replaces the selection with text. Typed input keeps only what comes before the first CR or LF,
// keeps only digits under ES_NUMBER, and is cut to fit m_limit; untyped input, such as Clear's
// empty string, skips all three.
bool CEdit::Insert(std::u16string_view text, bool typed) {
    std::u16string piece(text);
    if (typed) {
        // A single line keeps what comes before the first line break.
        const auto lineEnd = piece.find_first_of(u"\r\n");
        if (lineEnd != std::u16string::npos)
            piece.resize(lineEnd);
        if (GetStyle() & ES_NUMBER)
            std::erase_if(piece, [](char16_t c) { return c < u'0' || c > u'9'; });
        // Room counts the selection as already gone: limit 10 and 8 characters with 2 selected
        // leave 6 kept and room for 4, so a pasted 6-character piece is cut to 4 and the parent
        // gets EN_MAXTEXT.
        const int kept = static_cast<int>(m_value.size()) - (SelEnd() - SelStart());
        const int room = std::max(0, m_limit - kept);
        if (static_cast<int>(piece.size()) > room) {
            int cut = room;
            // Never split a surrogate pair at the limit.
            if (cut > 0 && IsLowSurrogate(piece[static_cast<size_t>(cut)]))
                --cut;
            piece.resize(static_cast<size_t>(cut));
            NotifyParent(*this, EN_MAXTEXT);
        }
        // Input that leaves nothing after filtering is refused and keeps the selection.
        if (piece.empty() && !text.empty())
            return false;
    }
    // With nothing to insert and nothing selected no change is made; the call still succeeds when
    // the input itself was empty.
    if (piece.empty() && !HasSelection())
        return text.empty();
    std::u16string next = m_value;
    next.replace(static_cast<size_t>(SelStart()), static_cast<size_t>(SelEnd() - SelStart()), piece);
    // The caret lands just after the inserted piece: selection 2 to 5 of "abcdefg" replaced by
    // "XY" gives "abXYfg" with the caret at 4.
    Commit(std::move(next), SelStart() + static_cast<int>(piece.size()));
    return true;
}

bool CEdit::ReplaceSel(std::u16string_view text) {
    return Insert(text, true);
}

void CEdit::SetLimitText(int limit) {
    // Zero or a negative limit restores kDefaultLimit, so EM_LIMITTEXT 0 does the same.
    m_limit = limit <= 0 ? kDefaultLimit : limit;
}

void CEdit::Copy() {
    if (!HasSelection())
        return;
    // Copies only the selected units; with no selection nothing is copied.
    CurrentWindowSystem().SetClipboardText(
        m_value.substr(static_cast<size_t>(SelStart()), static_cast<size_t>(SelEnd() - SelStart())));
}

void CEdit::Cut() {
    // Cut needs an editable field, while Copy alone also works on a read-only one.
    if (!HasSelection() || !Editable())
        return;
    Copy();
    Clear();
}

void CEdit::Clear() {
    // Deletes the selection through the untyped path, so no limit or filter applies.
    if (HasSelection() && Editable())
        Insert(u"", false);
}

void CEdit::Paste() {
    if (!Editable())
        return;
    const std::u16string text = CurrentWindowSystem().ClipboardText();
    // Pasted text goes through the typed path: only its first line is kept, then only digits under
    // ES_NUMBER, then whatever fits the limit.
    if (!text.empty())
        Insert(text, true);
}

void CEdit::SetReadOnly(bool readOnly) {
    // Sets ES_READONLY when readOnly is true and clears it otherwise, then repaints.
    ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
    Invalidate();
}

// ---- Caret and selection ----

void CEdit::SetSel(int start, int end, bool noScroll) {
    const int length = static_cast<int>(m_value.size());
    // A negative start drops the selection and keeps the caret. Otherwise an end below zero or
    // past the text means the end, so SetSel(0, -1) selects all. The anchor takes start and the
    // caret takes end, so start above end leaves the caret on the left.
    if (start < 0) {
        m_anchor = m_caret;
    } else {
        if (end < 0 || end > length)
            end = length;
        m_anchor = std::clamp(start, 0, length);
        m_caret = std::clamp(end, 0, length);
    }
    if (!noScroll)
        ScrollToCaret();
    RestartBlink();
    Invalidate();
}

void CEdit::GetSel(int& start, int& end) const {
    start = SelStart();
    end = SelEnd();
}

void CEdit::MoveCaret(int position, bool extend) {
    m_caret = std::clamp(position, 0, static_cast<int>(m_value.size()));
    // Without extend the selection collapses to the caret; with it the anchor stays and the
    // selection grows or shrinks from there.
    if (!extend)
        m_anchor = m_caret;
    ScrollToCaret();
    RestartBlink();
    Invalidate();
}

// One step moves back one unit, or two over a surrogate pair. A word step then skips non-word
// characters and goes to the start of the word: in "foo bar", from 7 it reaches 4, and from 4 it
// skips the space and reaches 0.
int CEdit::PrevStop(int position, bool word) const {
    if (position <= 0)
        return 0;
    int p = position - 1;
    if (p > 0 && IsLowSurrogate(m_value[static_cast<size_t>(p)]))
        --p;
    if (!word)
        return p;
    while (p > 0 && !IsWordChar(m_value[static_cast<size_t>(p)]))
        --p;
    while (p > 0 && IsWordChar(m_value[static_cast<size_t>(p - 1)]))
        --p;
    return p;
}

// A word step goes to the end of the current word and then past the following non-word characters,
// landing on the next word's start: in "foo bar", from 0 it reaches 4.
int CEdit::NextStop(int position, bool word) const {
    const int length = static_cast<int>(m_value.size());
    if (position >= length)
        return length;
    int p = position + 1;
    if (p < length && IsLowSurrogate(m_value[static_cast<size_t>(p)]))
        ++p;
    if (!word)
        return p;
    while (p < length && IsWordChar(m_value[static_cast<size_t>(p)]))
        ++p;
    while (p < length && !IsWordChar(m_value[static_cast<size_t>(p)]))
        ++p;
    return p;
}

// Grows both ways over word characters from the position; between two non-word characters the
// selection is empty.
void CEdit::SelectWordAt(int position) {
    const int length = static_cast<int>(m_value.size());
    int start = std::clamp(position, 0, length);
    int end = start;
    while (start > 0 && IsWordChar(m_value[static_cast<size_t>(start - 1)]))
        --start;
    while (end < length && IsWordChar(m_value[static_cast<size_t>(end)]))
        ++end;
    SetSel(start, end);
}

void CEdit::OnKeyDown(WPARAM key) {
    const bool shift = KeyHeld(VK_SHIFT);
    const bool ctrl = KeyHeld(VK_CONTROL);
    switch (key) {
    case VK_LEFT:
        // Left or Right without Shift collapses an existing selection to its start or end instead
        // of moving.
        if (!shift && HasSelection())
            MoveCaret(SelStart(), false);
        else
            MoveCaret(PrevStop(m_caret, ctrl), shift);
        break;
    case VK_RIGHT:
        if (!shift && HasSelection())
            MoveCaret(SelEnd(), false);
        else
            MoveCaret(NextStop(m_caret, ctrl), shift);
        break;
    case VK_HOME:
        MoveCaret(0, shift);
        break;
    case VK_END:
        MoveCaret(static_cast<int>(m_value.size()), shift);
        break;
    case VK_DELETE:
        // Shift+Delete cuts. Plain Delete with no selection first selects the next character, or
        // the next word with Ctrl, by moving the caret while the anchor stays, and then clears it.
        if (shift) {
            Cut();
        } else if (Editable()) {
            if (!HasSelection())
                m_caret = NextStop(m_caret, ctrl);
            Clear();
        }
        break;
    case VK_INSERT:
        // Ctrl+Insert copies and Shift+Insert pastes, alongside the Ctrl letter shortcuts below.
        if (ctrl)
            Copy();
        else if (shift)
            Paste();
        break;
    default:
        if (!ctrl)
            break;
        if (key == 'A')
            SetSel(0, -1);
        else if (key == 'C')
            Copy();
        else if (key == 'X')
            Cut();
        else if (key == 'V')
            Paste();
        break;
    }
}

void CEdit::OnChar(char16_t ch) {
    if (!Editable())
        return;
    // Backspace moves the anchor one stop back, over a whole surrogate pair when there is one, and
    // clears that selection; at the start of the text there is nothing to delete.
    if (ch == 0x08) {
        if (!HasSelection())
            m_anchor = PrevStop(m_caret, false);
        Clear();
        return;
    }
    // Control characters (Enter, Escape, Tab, the Ctrl letters) are not text.
    if (ch < 0x20 || ch == 0x7F)
        return;
    // Each character goes through the typed path, so the limit and ES_NUMBER apply.
    Insert(std::u16string_view(&ch, 1), true);
}

// ---- Geometry ----

// Held by the window or by the default font, either of which outlives the caller's use.
const Font& CEdit::TextFont() const {
    return *GetFontOrDefault();
}

Rect CEdit::TextArea() const {
    // Text runs the full client height between side insets of 3 pixels, plus 1 when WS_BORDER
    // draws a frame.
    const int inset = kPadding + ((GetStyle() & WS_BORDER) ? 1 : 0);
    const Rect r = GetClientRect();
    return {r.left + inset, r.top, r.right - inset, r.bottom};
}

// Width in pixels of the first count UTF-16 units in the field's font; a count of zero or less
// measures nothing.
int CEdit::Measure(int count) const {
    if (count <= 0)
        return 0;
    return TextFont().MeasureText(std::u16string_view(m_value).substr(0, static_cast<size_t>(count))).cx;
}

int CEdit::TextLeft() const {
    const Rect area = TextArea();
    const int width = Measure(static_cast<int>(m_value.size()));
    const DWORD align = GetStyle() & (ES_CENTER | ES_RIGHT);
    // ES_CENTER and ES_RIGHT apply only while the text fits: 40 pixels of text in a 100-pixel area
    // start at area.left + 30 when centred. Wider text is left-aligned and shifted by m_scroll.
    if (width < area.Width()) {
        if (align == ES_CENTER)
            return area.left + (area.Width() - width) / 2;
        if (align == ES_RIGHT)
            return area.right - width;
    }
    return area.left - m_scroll;
}

// Returns the boundary nearest x by comparing x with the midpoint of each character: with 10-pixel
// characters from 0, x = 14 lies left of the second character's midpoint 15 and gives position 1.
// Boundaries inside a surrogate pair are skipped, and x past every midpoint gives the end.
int CEdit::HitPosition(int x) const {
    const int left = TextLeft();
    const int length = static_cast<int>(m_value.size());
    int previous = left;
    for (int i = 1; i <= length; ++i) {
        if (i < length && IsLowSurrogate(m_value[static_cast<size_t>(i)]))
            continue;
        const int edge = left + Measure(i);
        if (x < (previous + edge) / 2)
            return PrevStop(i, false);
        previous = edge;
    }
    return length;
}

// Keeps the caret in view. Text narrower than the area never scrolls. A caret left of the view is
// placed a third of the way in; one right of it ends up on the last visible pixel: with 90 visible
// pixels, a caret at 250 and scroll 0 give scroll 161.
void CEdit::ScrollToCaret() {
    const Rect area = TextArea();
    const int visible = std::max(1, area.Width());
    const int total = Measure(static_cast<int>(m_value.size()));
    if (total < visible) {
        m_scroll = 0;
        return;
    }
    const int caretX = Measure(m_caret);
    if (caretX < m_scroll)
        m_scroll = std::max(0, caretX - visible / 3);
    else if (caretX >= m_scroll + visible)
        m_scroll = caretX - visible + 1;
    // The limit total - visible + 1 leaves one pixel after the text for the caret at the end.
    m_scroll = std::clamp(m_scroll, 0, total - visible + 1);
}

// Each edit or caret move shows the caret at once and restarts the blink period; an unfocused
// field runs no blink timer.
void CEdit::RestartBlink() {
    if (!m_focused)
        return;
    m_caretOn = true;
    SetTimer(kBlinkTimer, kBlinkMs);
}

// ---- Messages ----

LRESULT CEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    // Paint fills the whole client area, so background erasing is skipped.
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        // The field takes characters and arrows but not Enter, Escape or Tab, so a dialog keeps
        // those keys.
        return DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<const char16_t*>(lParam);
        // Setting the text puts the caret at the start and sends EN_CHANGE like any other edit;
        // scrolling is then reset to the left.
        Commit(text ? std::u16string(text) : std::u16string(), 0);
        m_scroll = 0;
        return 1;
    }
    case WM_KEYDOWN:
        OnKeyDown(wParam);
        return 0;
    case WM_CHAR:
        OnChar(static_cast<char16_t>(wParam));
        return 0;
    case WM_LBUTTONDOWN: {
        SetFocus();
        // Shift-click extends from the anchor; the capture keeps drag selection going when the
        // pointer leaves the field.
        MoveCaret(HitPosition(GET_X_LPARAM(lParam)), (wParam & MK_SHIFT) != 0);
        m_dragging = true;
        SetCapture();
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_dragging)
            MoveCaret(HitPosition(GET_X_LPARAM(lParam)), true);
        return 0;
    case WM_LBUTTONUP:
        if (m_dragging) {
            m_dragging = false;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture ends any drag, so later mouse moves stop selecting.
        m_dragging = false;
        return 0;
    case WM_LBUTTONDBLCLK:
        SelectWordAt(HitPosition(GET_X_LPARAM(lParam)));
        return 0;
    case WM_SETFOCUS:
        m_focused = true;
        RestartBlink();
        Invalidate();
        NotifyParent(*this, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_focused = false;
        m_caretOn = false;
        KillTimer(kBlinkTimer);
        Invalidate();
        NotifyParent(*this, EN_KILLFOCUS);
        return 0;
    case WM_TIMER:
        // The blink timer toggles the caret; other timers go to the base procedure.
        if (wParam == kBlinkTimer) {
            m_caretOn = !m_caretOn;
            Invalidate(false);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    case EM_SETSEL:
        // wParam goes through intptr_t, so a -1 sent as WPARAM arrives as -1 and drops the
        // selection.
        SetSel(static_cast<int>(static_cast<std::intptr_t>(wParam)), static_cast<int>(lParam));
        return 0;
    case EM_GETSEL:
        // Start is packed into the low 16 bits and end into the high 16 bits.
        return static_cast<LRESULT>(
            MAKELPARAM(static_cast<std::uint16_t>(SelStart()), static_cast<std::uint16_t>(SelEnd())));
    case EM_REPLACESEL:
        // A null string replaces the selection with nothing, which deletes it.
        ReplaceSel(lParam ? std::u16string_view(reinterpret_cast<const char16_t*>(lParam)) : u"");
        return 0;
    case EM_LIMITTEXT:
        SetLimitText(static_cast<int>(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        return m_limit;
    case WM_COPY:
        Copy();
        return 0;
    case WM_CUT:
        Cut();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CLEAR:
        Clear();
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CEdit::Paint() {
    CPaintDC dc(*this);
    Painter& painter = *dc;
    const Rect client = GetClientRect();
    const bool enabled = IsWindowEnabled();
    painter.SetTextColor(enabled ? palette::kText : palette::kEditDisabledText);
    painter.SetBkColor(enabled && Editable() ? palette::kWhite : palette::kFace);
    // The fill comes from the field's own colours first and only then from the parent's
    // WM_CTLCOLOREDIT answer; the text colour is read after this, so changes the parent makes to
    // the painter take effect.
    std::optional<COLORREF> brush = OwnColors(painter);
    if (CWnd* parent = GetParent(); !brush && parent)
        brush = BrushFromResult(parent->SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(&painter),
                                                    reinterpret_cast<LPARAM>(GetSafeHwnd())));
    const COLORREF text = painter.GetTextColor();
    // Without a brush the background colour chosen above fills the field: white when enabled and
    // editable, the face colour otherwise.
    painter.FillRect(client, brush ? *brush : painter.GetBkColor());
    if (GetStyle() & WS_BORDER)
        painter.FrameRect(client, m_focused ? palette::kAccent : palette::kEditBorder);

    const Font& font = TextFont();
    painter.SelectFont(GetFontOrDefault());
    painter.SetBkMode(TRANSPARENT);
    const Rect area = TextArea();
    // The guard restores the painter's state when it leaves scope, so only the text is clipped to
    // the inset area.
    PainterStateGuard textOnly(painter);
    painter.IntersectClipRect(area);
    const int height = font.Metrics().height;
    const int top = (client.Height() - height) / 2;
    const int left = TextLeft();
    const std::u16string_view all(m_value);
    // A selection is shown while focused, or always with ES_NOHIDESEL; unfocused it uses a grey
    // fill and the normal text colour.
    const bool showSelection = HasSelection() && (m_focused || (GetStyle() & ES_NOHIDESEL));
    if (showSelection) {
        const int x0 = left + Measure(SelStart());
        const int x1 = left + Measure(SelEnd());
        painter.FillRect({x0, top, x1, top + height},
                         m_focused ? palette::kAccent : palette::kEditInactiveSelection);
        painter.SetTextColor(text);
        // The text is drawn in three runs, so the selected part can take white text on the accent
        // fill while the rest keeps the field's colour.
        painter.TextOut(left, top, all.substr(0, static_cast<size_t>(SelStart())));
        painter.SetTextColor(m_focused ? palette::kWhite : text);
        painter.TextOut(
            x0, top, all.substr(static_cast<size_t>(SelStart()), static_cast<size_t>(SelEnd() - SelStart())));
        painter.SetTextColor(text);
        painter.TextOut(x1, top, all.substr(static_cast<size_t>(SelEnd())));
    } else {
        painter.SetTextColor(text);
        painter.TextOut(left, top, all);
    }
    if (CaretShown()) {
        // The caret is held one pixel inside the text area's right edge, so it stays visible at
        // the end of long text.
        const int x = std::min(left + Measure(m_caret), area.right - 1);
        painter.FillRect({x, top, x + 1, top + height}, text);
    }
}

} // namespace plat
