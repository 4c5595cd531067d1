// CGenericPanel: a plain bordered panel that pages place behind groups of items: a fill
// colour or a picture, and an outline whose width is split evenly across its edge.
#pragma once

#include "platform/gfx/bitmap.h"
#include "skin/item_window.h"

#include <memory>

class CGenericPanel : public CItemWindow<plat::CWnd> {
public:
    static constexpr plat::COLORREF kDefaultBorder = 0xFFFFFF;

    bool CreatePanel(const plat::Rect& rect, plat::CWnd* parent, plat::UINT id = 0);
    void SetColors(plat::COLORREF back, plat::COLORREF border);
    void SetBitmap(std::shared_ptr<const plat::Bitmap> bitmap);
    void SetBorderWidth(int width);

protected:
    void OnPaint(plat::Painter& painter) override;

private:
    plat::COLORREF m_back{0};
    plat::COLORREF m_border{kDefaultBorder};
    std::shared_ptr<const plat::Bitmap> m_bitmap;
    int m_borderWidth{0};
};
