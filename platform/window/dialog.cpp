// Creation, the modal run and the keyboard of dialogs.
#include "platform/window/dialog.h"

#include "platform/core/message_queue.h"
#include "platform/core/modal_loop.h"
#include "platform/os/virtual_keys.h"
#include "platform/window/window_api.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <vector>

namespace plat {

namespace {
constexpr std::array<UINT, 6> kTemplates{5, 102, 131, 135, 136, 139};
constexpr int kTemplateWidth = 360;
constexpr int kTemplateHeight = 200;
constexpr char16_t kDialogClass[] = u"KavoxDialog";

struct TemplateClasses {
    std::mutex lock;
    std::map<UINT, std::u16string> names;
};

// A function-local static built on first use; its mutex serialises SetTemplateClassName and
// TemplateClassName.
TemplateClasses& Classes() {
    static TemplateClasses classes;
    return classes;
}
} // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parentWnd(parent) {}

// Only template numbers listed in kTemplates can be made into frames; CreateFrame refuses any
// other.
bool CDialog::IsKnownTemplate(UINT templateId) {
    for (UINT known : kTemplates)
        if (known == templateId)
            return true;
    return false;
}

void CDialog::SetTemplateClassName(UINT templateId, std::u16string className) {
    std::lock_guard guard(Classes().lock);
    Classes().names[templateId] = std::move(className);
}

std::u16string CDialog::TemplateClassName(UINT templateId) {
    std::lock_guard guard(Classes().lock);
    const auto it = Classes().names.find(templateId);
    // Returns a copy taken under the lock; a template with no name set uses the shared dialog
    // class.
    return it != Classes().names.end() ? it->second : std::u16string(kDialogClass);
}

// Centres a 360 by 200 frame on the parent's window rectangle, or on the screen when there is no
// live parent: on a 1920 by 1080 screen it starts at (780, 440). A parent smaller than the frame
// gives a negative offset, so the frame overhangs it evenly.
Rect CDialog::InitialRect() const {
    Rect area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (m_parentWnd && m_parentWnd->GetSafeHwnd())
        area = m_parentWnd->GetWindowRect();
    const int x = area.left + (area.Width() - kTemplateWidth) / 2;
    const int y = area.top + (area.Height() - kTemplateHeight) / 2;
    return {x, y, x + kTemplateWidth, y + kTemplateHeight};
}

bool CDialog::CreateFrame(DWORD extraStyle) {
    // Refuses an unknown template and a dialog whose window already exists.
    if (!IsKnownTemplate(m_templateId) || GetSafeHwnd())
        return false;
    EnsureControlClasses();
    // The frame is owned by the parent's top-level window, not by the parent control itself.
    CWnd* owner = m_parentWnd ? m_parentWnd->GetTopLevelParent() : nullptr;
    // Reset so a dialog object run a second time does not keep the previous end state and result.
    m_ended = false;
    m_result = -1;
    return CreateEx(0, TemplateClassName(m_templateId), u"", WS_POPUP | WS_CLIPCHILDREN | extraStyle,
                    InitialRect(), owner);
}

void CDialog::Initialise() {
    SendMessage(WM_INITDIALOG, 0, 0);
}

bool CDialog::Create(UINT templateId, CWnd* parent) {
    m_templateId = templateId;
    m_parentWnd = parent;
    m_modal = false;
    if (!CreateFrame(0))
        return false;
    Initialise();
    // When OnInitDialog already called EndDialog, the frame is never shown.
    if (!m_ended && GetSafeHwnd())
        ShowWindow(SW_SHOW);
    return GetSafeHwnd() != nullptr;
}

INT_PTR CDialog::DoModal() {
    CWnd* owner = m_parentWnd ? m_parentWnd->GetTopLevelParent() : nullptr;
    m_modal = true;
    if (!CreateFrame(0)) {
        m_modal = false;
        return -1;
    }
    // The owner is disabled only if it was enabled, and only then re-enabled afterwards, so an
    // owner that was already disabled stays so.
    const bool disableOwner = owner && owner->IsWindowEnabled();
    if (disableOwner)
        owner->EnableWindow(false);
    Initialise();
    // If EndDialog ran inside OnInitDialog the loop is skipped and that result is returned
    // directly.
    int result = m_result;
    if (!m_ended && GetSafeHwnd()) {
        ShowWindow(SW_SHOW);
        result = RunModalLoop(GetSafeHwnd());
    }
    // The owner comes back before the dialog goes, so activation returns to it.
    if (disableOwner && owner->GetSafeHwnd()) {
        owner->EnableWindow(true);
        owner->SetActiveWindow();
    }
    // The window is destroyed here even after EndDialog, which only hid it.
    if (GetSafeHwnd())
        DestroyWindow();
    m_modal = false;
    return result;
}

void CDialog::EndDialog(int result) {
    // The end and result are recorded first, so a call from OnInitDialog, before the modal loop
    // starts, is still seen by DoModal.
    m_ended = true;
    m_result = result;
    if (!GetSafeHwnd())
        return;
    if (m_modal) {
        // The loop is told to stop before the window hides; DoModal destroys the window
        // afterwards.
        EndModalLoop(GetSafeHwnd(), result);
        ShowWindow(SW_HIDE);
    } else {
        ShowWindow(SW_HIDE);
    }
}

// Keys aimed at the dialog window itself are always the dialog's. Any other target is asked
// through WM_GETDLGCODE with a probe WM_KEYDOWN for this key, and only a control answering
// DLGC_WANTALLKEYS keeps Enter or Escape.
bool CDialog::DialogOwnsKey(HWND target, WPARAM key) const {
    if (target == GetSafeHwnd())
        return true;
    MSG probe{};
    probe.hwnd = target;
    probe.message = WM_KEYDOWN;
    probe.wParam = key;
    const LRESULT code = plat::SendMessage(target, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&probe));
    return (code & DLGC_WANTALLKEYS) == 0;
}

// Stops are the visible, enabled children with WS_TABSTOP, in Children() order, wrapping at both
// ends: with three stops and focus on the first, Shift+Tab gives the third. If the focus is on
// none of them, Tab goes to the first and Shift+Tab to the last.
void CDialog::NextTabStop(bool backwards) {
    std::vector<CWnd*> stops;
    for (CWnd* child : Children())
        if (child->IsVisibleFlag() && child->IsWindowEnabled() && (child->GetStyle() & WS_TABSTOP))
            stops.push_back(child);
    if (stops.empty())
        return;
    const HWND focus = GetFocus();
    auto at = std::find_if(stops.begin(), stops.end(), [&](CWnd* w) { return w->GetSafeHwnd() == focus; });
    size_t index = 0;
    if (at != stops.end()) {
        const size_t current = static_cast<size_t>(at - stops.begin());
        index = backwards ? (current + stops.size() - 1) % stops.size() : (current + 1) % stops.size();
    } else if (backwards) {
        index = stops.size() - 1;
    }
    stops[index]->SetFocus();
}

bool CDialog::DialogOwnsTab(HWND target) const {
    if (target == GetSafeHwnd())
        return true;
    const LRESULT code = plat::SendMessage(target, WM_GETDLGCODE, VK_TAB, 0);
    // A control keeps Tab if it reports DLGC_WANTTAB or DLGC_WANTALLKEYS.
    return (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) == 0;
}

bool CDialog::PreTranslateMessage(MSG& msg) {
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && DialogOwnsTab(msg.hwnd)) {
        NextTabStop(GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    // The WM_CHAR that follows a Tab key is swallowed too, so no tab character reaches the control
    // that now has the focus.
    if (msg.message == WM_CHAR && msg.wParam == u'\t' && DialogOwnsTab(msg.hwnd))
        return true;
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE))
        return CWnd::PreTranslateMessage(msg);
    // Enter or Escape kept by a control is left for normal dispatch.
    if (!DialogOwnsKey(msg.hwnd, msg.wParam))
        return false;
    if (msg.wParam == VK_ESCAPE) {
        // Escape takes the same path as a Cancel button click: WindowProc turns it into OnCancel.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
    }
    // Enter on a focused push button presses that button; elsewhere it means OK.
    const HWND focus = GetFocus();
    // DLGC_BUTTON marks the focused control as a button; its own ID goes out with BN_CLICKED and
    // its window as lParam.
    if (focus && focus != GetSafeHwnd() && (plat::SendMessage(focus, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) {
        SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<std::uint16_t>(plat::GetDlgCtrlID(focus)), BN_CLICKED),
                    reinterpret_cast<LPARAM>(focus));
        return true;
    }
    SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return true;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        // The first-focus step is skipped when OnInitDialog returns false or ends the dialog.
        if (OnInitDialog() && !m_ended) {
            // Focus goes to the first control that takes it.
            for (CWnd* child : Children())
                if (child->IsVisibleFlag() && child->IsWindowEnabled() && (child->GetStyle() & WS_TABSTOP)) {
                    child->SetFocus();
                    break;
                }
        }
        return 1;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDOK) {
            OnOK();
            return 0;
        }
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDCANCEL) {
            OnCancel();
            return 0;
        }
        // Other commands, including clicks on other buttons, go to the base window procedure.
        return CWnd::WindowProc(message, wParam, lParam);
    // Closing the window counts as Cancel.
    case WM_CLOSE:
        OnCancel();
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

} // namespace plat
