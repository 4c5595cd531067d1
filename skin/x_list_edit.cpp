// In-place cell editing.
#include "skin/x_list_edit.h"

#include "platform/os/virtual_keys.h"
#include "platform/window/control_defs.h"

// Both the colors and the border flag are only stored here; the border takes effect when
// CreateEditor builds the window style.
CXListEdit::CXListEdit(Colors colors, bool border, Finished finished)
    : m_colors(colors), m_border(border), m_finished(std::move(finished)) {}

// The whole text starts selected and the field takes the focus, so typing replaces the cell's text
// at once; if Create fails, nothing is set and false is returned.
bool CXListEdit::CreateEditor(const plat::Rect& rect, plat::CWnd* parent, std::u16string_view text,
                              plat::DWORD extraStyle) {
    const plat::DWORD style = plat::WS_VISIBLE | (m_border ? plat::WS_BORDER : 0) | extraStyle;
    if (!Create(style, rect, parent, 0))
        return false;
    SetWindowText(text);
    SetSel(0, -1);
    SetFocus();
    return true;
}

void CXListEdit::Finish(End end) {
    // Enter followed by the focus leaving the field must not report twice.
    if (m_ended)
        return;
    // The flag is set before the callback runs, so a focus loss that the callback itself causes
    // comes back here and reports nothing.
    m_ended = true;
    if (m_finished)
        m_finished(end, GetWindowText());
}

plat::LRESULT CXListEdit::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    // Asking for all keys keeps a dialog from taking Enter and Escape for its default and cancel
    // buttons; the edit's own code bits are kept by the OR.
    if (message == plat::WM_GETDLGCODE)
        return plat::DLGC_WANTALLKEYS | plat::CEdit::WindowProc(message, wParam, lParam);
    if (message == plat::WM_KEYDOWN && (wParam == plat::VK_RETURN || wParam == plat::VK_ESCAPE)) {
        Finish(wParam == plat::VK_RETURN ? End::Commit : End::Cancel);
        // Returning 0 keeps both keys from the edit, which would otherwise handle them itself.
        return 0;
    }
    const plat::LRESULT result = plat::CEdit::WindowProc(message, wParam, lParam);
    // The base handling runs first; after Enter or Escape this Commit is ignored, so only the
    // first end reaches the list.
    if (message == plat::WM_KILLFOCUS)
        Finish(End::Commit);
    return result;
}
