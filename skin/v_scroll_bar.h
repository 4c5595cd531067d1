// CVScrollBar: the skinned vertical scroll bar that stands beside a list and drives it. The
// list keeps its own scrolling; the bar only reads the list's scroll information, draws its
// pictures with the thumb where the list stands, and posts the list WM_VSCROLL requests.
// It acts on release, not on press, and settles the thumb a moment after each step.
#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/window/common_controls.h"
#include "platform/window/list_ctrl.h"
#include "skin/item_window.h"

#include <memory>
#include <optional>

struct SkinElement;
class CItemBuildContext;

// What a "VSCROLL" element describes.
struct VScrollLook {
    std::shared_ptr<const plat::Bitmap> top, bottom, up, down, middle, thumb;
    int borderWidth{0};
    plat::COLORREF back{0};
    plat::COLORREF border{0};

    // Null element or missing thumb picture: there is no bar.
    static std::optional<VScrollLook> Read(const SkinElement* element, const CItemBuildContext& context);
    int Width() const;
};

class CVScrollBar : public CItemWindow<plat::CWnd> {
public:
    static constexpr plat::UINT_PTR kSettleTimer = 0; // after a step: thumb follows the list
    static constexpr plat::UINT_PTR kLastPageTimer = 1;
    static constexpr plat::UINT kSettleMs = 5;
    static constexpr plat::UINT kLastPageMs = 20;

    explicit CVScrollBar(VScrollLook look);

    // `rect` is in the parent's client coordinates; the bar is as wide as its look says.
    bool CreateBar(const plat::Rect& rect, plat::CWnd* parent, plat::CListCtrl& list);
    // Puts the thumb where the list stands now.
    void Sync();
    int ThumbTop() const { return m_thumbTop; }
    plat::Rect ThumbRect() const;
    const VScrollLook& Look() const { return m_look; }
    void SetBorderColor(plat::COLORREF color);

protected:
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;
    void OnPaint(plat::Painter& painter) override;

private:
    enum class Part { None, Up, Down, Track, Thumb };

    int TrackStart() const;
    int TrackEnd() const;
    int Travel() const;
    plat::SCROLLINFO Info() const;
    Part PartAt(plat::Point client) const;
    void PostScroll(plat::UINT request, int position = 0);
    void StartOnce(plat::UINT_PTR timer, plat::UINT ms);
    void OnRelease(plat::Point client);

    std::optional<plat::LRESULT> OnLButtonDown(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnMouseMove(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnLButtonUp(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnTimer(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnKillFocus(plat::WPARAM, plat::LPARAM);

    VScrollLook m_look;
    plat::CListCtrl* m_list{nullptr};
    int m_thumbTop{0};
    Part m_pressed{Part::None};
    bool m_dragging{false};
    int m_grab{0};
    int m_lastPosition{-1};
    int m_pendingLastPage{-1};
    bool m_pending[2]{false, false};
};

// The highest top row the list can scroll to; 0 when everything fits.
int MaxScrollPosition(const plat::SCROLLINFO& info);
