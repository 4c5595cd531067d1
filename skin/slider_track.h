// CSliderTrack: the bitmap a slider thumb sits on ("SLIDERTRACK", type 25). It fills the
// part of the bar behind the thumb, shows the value tip while the thumb is dragged or the
// pointer rests on it, and relays the thumb's notifications to its owner, the page. A click
// on the bar outside the thumb moves the thumb there. Its registry entry carries no window
// handle: thumbs name it by "trackid", pages reach it through its identifier.
#pragma once

#include "platform/gfx/color.h"
#include "skin/bitmap_item.h"
#include "skin/slider_base.h"

#include <memory>
#include <optional>
#include <string>

namespace plat {
class CToolTipCtrl;
}

class CSliderTrack : public CBitmapItem, public ISliderTrack {
public:
    // The longest text the drag tip shows. The hover tip is sized for 11 units, but a
    // longer text is shown whole rather than cut in the middle of its number.
    static constexpr size_t kTipUnits = 119;

    CSliderTrack();
    ~CSliderTrack() override;

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

    // Builds the window from the element's images and fill; `owner` hears the notifications.
    bool BuildTrack(const ItemDef& def, CItemBuildContext& context);
    void SetOwner(plat::CWnd* owner) { m_owner = owner; }
    // The window notifications go to: the recorded owner, else the parent.
    plat::CWnd* NotifyWindow() const;

    // The thumb a click on the bar moves; thumbs of a multi-thumb group leave it empty.
    void SetSlider(CSliderBase* slider) { m_slider = slider; }
    CSliderBase* Slider() const { return m_slider; }

    struct Fill {
        plat::Rect rect;
        plat::COLORREF color{0xFFFFFF};
        plat::COLORREF background{0x000000};
    };
    void SetFill(std::optional<Fill> fill) { m_fill = std::move(fill); }
    const std::optional<Fill>& GetFill() const { return m_fill; }

    void SetDisabledImage(std::optional<plat::Bitmap> image) { m_disabledImage = std::move(image); }
    // Draws the disabled-look image instead of the normal one (when there is one).
    void SetDisabledLook(bool disabled);
    bool HasDisabledLook() const { return m_useDisabledLook; }

    void SetTipEnabled(bool enabled) { m_tipEnabled = enabled; }
    bool IsTipShown() const { return m_tipShown; }
    plat::CToolTipCtrl* ValueTip() const { return m_tip.get(); }

    // Shows or hides the track, which then redraws whole at the next thumb message.
    void Show(bool show) override;

    // ISliderTrack.
    plat::CWnd& TrackWindow() override { return *this; }
    void OnThumbHover(CSliderBase& thumb) override;
    void OnThumbLeave(CSliderBase& thumb) override;
    void EnsureValueTip() override;

protected:
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;
    void OnPaint(plat::Painter& painter) override;

private:
    enum class Axis { None, X, Y };
    static const MessageHandler<CSliderTrack> kHandlers[];

    std::optional<plat::LRESULT> OnChanging(plat::WPARAM value, plat::LPARAM id);
    std::optional<plat::LRESULT> OnCommitted(plat::WPARAM value, plat::LPARAM id);
    std::optional<plat::LRESULT> OnThumbMovedX(plat::WPARAM, plat::LPARAM edge);
    std::optional<plat::LRESULT> OnThumbMovedY(plat::WPARAM, plat::LPARAM edge);
    std::optional<plat::LRESULT> OnPress(plat::WPARAM, plat::LPARAM point);

    // The thumb on this track with that item identifier, else the track's slider.
    CSliderBase* ThumbWithId(int id) const;
    void ShowTip(CSliderBase& thumb);
    void HideTip();
    void PlaceTip(const CSliderBase& thumb);
    void PostToOwner(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) const;
    void RedrawNow();
    void UpdateFillRect();

    bool m_fullRedrawPending{false};
    std::optional<Fill> m_fill;
    int m_lastX{0};
    int m_lastY{0};
    Axis m_lastMoved{Axis::None};
    CSliderBase* m_slider{nullptr};
    std::optional<plat::Bitmap> m_disabledImage;
    bool m_useDisabledLook{false};
    std::unique_ptr<plat::CToolTipCtrl> m_tip;
    std::optional<plat::Point> m_lastPlaced; // the thumb's screen position the tip was placed for
    bool m_tipShown{false};
    bool m_tipEnabled{true};
    plat::CWnd* m_owner{nullptr};
};
