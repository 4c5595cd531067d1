// CDMarker: a simple gauge with a draggable level ("DMARKER", type 7). The base image
// fills the marker and the mark image covers it from the left as far as the value reaches;
// the user drags the level, and the marker tells its parent when the button is released.
#pragma once

#include "platform/gfx/bitmap.h"
#include "skin/item_window.h"

#include <memory>

struct ItemDef;
class CItemBuildContext;

class CDMarker : public CItemWindow<plat::CWnd> {
public:
    CDMarker() = default;
    ~CDMarker() override;

    bool CreateMarker(int id, const plat::Rect& rect, plat::CWnd* parent, std::unique_ptr<plat::Bitmap> base,
                      std::unique_ptr<plat::Bitmap> mark);

    void SetRange(int lowest, int highest);
    void SetValue(int value);
    int GetValue() const { return m_value; }
    void Enable(bool enable) { m_enabled = enable; }
    bool IsEnabled() const { return m_enabled; }

    // The value under a client x: lowest + range * x / width, clamped.
    int ValueAt(int x) const;
    // How far from the left the mark image covers the base.
    int MarkWidth() const;

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

protected:
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;
    void OnPaint(plat::Painter& painter) override;

private:
    static const MessageHandler<CDMarker> kHandlers[];

    std::optional<plat::LRESULT> OnPress(plat::WPARAM, plat::LPARAM point);
    std::optional<plat::LRESULT> OnMove(plat::WPARAM, plat::LPARAM point);
    std::optional<plat::LRESULT> OnRelease(plat::WPARAM, plat::LPARAM point);
    std::optional<plat::LRESULT> OnCaptureLost(plat::WPARAM, plat::LPARAM);
    void SetValueAt(plat::LPARAM point);
    void EndDrag();

    std::unique_ptr<plat::Bitmap> m_base;
    std::unique_ptr<plat::Bitmap> m_mark;
    plat::Rect m_rect;
    int m_lowest{0};
    int m_highest{10};
    int m_value{0};
    bool m_enabled{true};
    bool m_dragging{false};
    plat::Point m_pressPoint{0, 0};
    plat::CWnd* m_parentWindow{nullptr};
};
