// Creation, painting and dragging of skinned windows.
#include "skin/gui_panel.h"

#include "platform/window/paint_dc.h"
#include "skin/gui_item_type.h"
#include "skin/panel_bitmap.h"
#include "skin/skin_loader.h"

// The skin-file constructor leaves m_rect at its default; the panel gets its size only when
// WM_CREATE reaches LoadSkin and a background bitmap is found.
CGUIPanel::CGUIPanel(plat::UINT templateId, std::u16string skinFile, plat::CWnd* parent)
    : CDialog(templateId, parent), m_parentWindow(parent), m_skinFile(std::move(skinFile)) {}

// With no skin file, OnCreatePanel places the window using this rectangle's width and height, not
// its position.
CGUIPanel::CGUIPanel(plat::UINT templateId, const plat::Rect& rect, plat::CWnd* parent)
    : CDialog(templateId, parent), m_parentWindow(parent), m_rect(rect) {}

plat::LRESULT CGUIPanel::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    switch (message) {
    case plat::WM_CREATE:
        // The skin loads before the base class sees WM_CREATE, which still reaches
        // CDialog::WindowProc through the break.
        OnCreatePanel();
        break;
    case plat::WM_PAINT:
        OnPaintPanel();
        // Painting is handled entirely here; returning 0 keeps the base class from painting over
        // the background.
        return 0;
    case plat::WM_DESTROY:
        OnDestroyPanel();
        break;
    case plat::WM_NCHITTEST: {
        // The background is the panel's caption: frameless windows move by it.
        const plat::LRESULT hit = CDialog::WindowProc(message, wParam, lParam);
        // Only HTCLIENT is turned into HTCAPTION; border and other hit codes from the base pass
        // through unchanged.
        return hit == plat::HTCLIENT ? plat::HTCAPTION : hit;
    }
    default:
        break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CGUIPanel::OnCreatePanel() {
    if (!m_skinFile.empty())
        LoadSkin();
    else
        MoveToParentOrigin(m_rect.Width(), m_rect.Height());
    // Set only after loading and placing, so any paint that arrives earlier draws nothing.
    m_created = true;
}

void CGUIPanel::LoadSkin() {
    // A second creation of the same panel starts from an empty registry rather than
    // registering every item twice.
    m_items.Clear();
    // The pointers and shape are reset so that a skin without a background or mask keeps none from
    // an earlier load.
    m_background = m_mask = nullptr;
    m_shape.reset();
    LoadSkinFile(m_items, m_skinFile, this);
    m_background = m_items.Find<CPanelBitmap>(kBackgroundItemId, GUI_PANELBITMAP);
    if (!m_background)
        return; // no size to take: the template's size stays and nothing is painted
    const plat::Bitmap& background = m_background->Bitmap();
    // The panel rectangle starts at the origin with the bitmap's size; a 300x200 background gives
    // {0, 0, 300, 200}.
    m_rect = {0, 0, background.Width(), background.Height()};
    MoveToParentOrigin(background.Width(), background.Height());
    m_mask = m_items.Find<CPanelBitmap>(kMaskItemId, GUI_PANELBITMAP);
    if (m_mask) {
        // The region is kept in m_shape so that Shape() can report the outline the window was
        // given.
        m_shape = plat::Region::FromMask(m_mask->Bitmap());
        SetWindowRgn(m_shape, true);
    }
}

void CGUIPanel::MoveToParentOrigin(int width, int height) {
    plat::Point origin;
    // Without a parent, or before the parent's window exists, origin stays default-constructed.
    if (m_parentWindow && m_parentWindow->GetSafeHwnd())
        origin = m_parentWindow->ClientToScreen(plat::Point{0, 0});
    MoveWindow(origin.x, origin.y, width, height, true);
}

void CGUIPanel::OnPaintPanel() {
    // The paint DC is made before the early return, so every WM_PAINT still goes through it even
    // when nothing is drawn.
    plat::CPaintDC dc(*this);
    if (!m_created || !m_background)
        return;
    const plat::Bitmap& background = m_background->Bitmap();
    // The background is copied 1:1 to the top-left corner without scaling; LoadSkin sized the
    // window to the same bitmap.
    dc->BitBlt(0, 0, background.Width(), background.Height(), background, 0, 0, plat::SRCCOPY);
}

void CGUIPanel::OnDestroyPanel() {
    // The registry keeps its items until the next LoadSkin clears it; only the pointers and the
    // created flag are dropped here.
    m_background = m_mask = nullptr;
    m_created = false;
}
