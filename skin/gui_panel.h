// CGUIPanel: the base of every skinned window. A frameless dialog that, when its window is
// created, loads its skin file into its own registry, takes its size from the skin's
// background bitmap and its outline from the mask, paints the background, and is dragged by
// any point of it that no item covers.
#pragma once

#include "platform/gfx/rect.h"
#include "platform/gfx/region.h"
#include "platform/window/dialog.h"
#include "skin/gui_items.h"

#include <optional>
#include <string>

class CPanelBitmap;

class CGUIPanel : public plat::CDialog {
public:
    CGUIPanel(plat::UINT templateId, std::u16string skinFile, plat::CWnd* parent);
    // A panel without a skin file, sized and placed by `rect`.
    CGUIPanel(plat::UINT templateId, const plat::Rect& rect, plat::CWnd* parent);

    CGUIItems& Items() { return m_items; }
    const CGUIItems& Items() const { return m_items; }
    // Each concrete panel finds the items it works with here, by identifier.
    virtual void InitItems() {}

    const std::u16string& SkinFile() const { return m_skinFile; }
    const plat::Rect& PanelRect() const { return m_rect; }
    bool IsCreated() const { return m_created; }
    // The outline cut from the mask; none when the window is rectangular.
    const std::optional<plat::Region>& Shape() const { return m_shape; }

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    void OnCreatePanel();
    void LoadSkin();
    void OnPaintPanel();
    void OnDestroyPanel();
    void MoveToParentOrigin(int width, int height);

    plat::CWnd* m_parentWindow;
    std::u16string m_skinFile;
    CPanelBitmap* m_background{nullptr};
    CPanelBitmap* m_mask{nullptr};
    std::optional<plat::Region> m_shape;
    CGUIItems m_items;
    plat::Rect m_rect;
    bool m_created{false};
};
