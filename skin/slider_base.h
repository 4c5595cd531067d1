// CSliderBase: a slider thumb, a small window that the user drags along the track it sits
// on, with the value model behind it. Values run from the lowest to the highest value in
// steps; positions count the steps from 0. A position table gives the thumb's edge for each
// position, so the thumb always rests on a step. The thumb reports to its track by
// messages (slider_messages.h); the track relays them to the page. CPHSlider and
// CVertSlider give the two directions.
#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/gfx/rect.h"
#include "skin/item_window.h"
#include "skin/slider_value.h"
#include "skin/value_notation.h"

#include <memory>
#include <string>
#include <vector>

class CSliderBase;

// What a thumb needs of the track it sits on: its window (the thumb's parent and the
// receiver of its messages), the hover and leave of the pointer, and the value tip.
class ISliderTrack {
public:
    virtual ~ISliderTrack() = default;
    virtual plat::CWnd& TrackWindow() = 0;
    virtual void OnThumbHover(CSliderBase& thumb) = 0;
    virtual void OnThumbLeave(CSliderBase& thumb) = 0;
    virtual void EnsureValueTip() = 0;
};

enum class Rebuild { No, Yes };
enum class Move { No, Yes };

class CSliderBase : public CItemWindow<plat::CWnd> {
public:
    struct Images {
        std::unique_ptr<plat::Bitmap> normal;
        std::unique_ptr<plat::Bitmap> over;
    };

    CSliderBase();
    ~CSliderBase() override;

    // Creates the thumb as a child of the track's window, at the top-left corner of
    // `skinRect` and as large as the normal image, then builds the position table and
    // rests the thumb on the lowest position.
    bool CreateThumb(const plat::Rect& skinRect, ISliderTrack& track, Images images, plat::DWORD style,
                     plat::DWORD exStyle, plat::UINT controlId);

    // Value model.
    void SetRange(int lowest, int highest, float step, Rebuild rebuild = Rebuild::Yes);
    void SetValue(int value) { SetValue(static_cast<double>(value)); }
    void SetValue(double value);
    SliderValue GetValue() const { return ValueOf(m_position); }
    SliderValue ValueOf(int position) const;
    int Position() const { return m_position; }
    int LowestPosition() const { return m_lowestPosition; }
    int HighestPosition() const { return m_highestPosition; }
    int LowestValue() const { return m_lowestValue; }
    int HighestValue() const { return m_highestValue; }
    float Step() const { return m_step; }
    void SetCapRange(int lowest, int highest);
    int CapLow() const { return m_capLow; }
    int CapHigh() const { return m_capHigh; }

    // Geometry, in the track's client coordinates.
    virtual void BuildPositionTable() = 0;
    virtual void DragTo(plat::Point thumbPoint) = 0;
    virtual int PixelToPosition(int x, int y) const = 0;
    virtual void SetPosition(int position, Move move) = 0;
    // The thumb's left (or top) edge for a position; the low pixel when there is no table.
    int EdgeOf(int position) const;
    int LowPixel() const { return m_lowPixel; }
    int HighPixel() const { return m_highPixel; }
    double PixelsPerPosition() const { return m_pixelsPerPosition; }
    const plat::Rect& SkinRect() const { return m_skinRect; }

    // The value tip: prefix and value, anchored at the offset on the chosen side.
    void SetTooltip(std::u16string_view text, std::u16string_view prefix, skin::TipSide side);
    const std::u16string& ValueText() const { return m_valueText; }
    const std::u16string& TipPrefix() const { return m_tipPrefix; }
    const std::u16string& TooltipText() const { return m_tooltipText; }
    plat::Point TipOffset() const { return m_tipOffset; }
    skin::TipSide TipSide() const { return m_tipSide; }
    bool TipEnabled() const { return m_tipEnabled; }
    void SetTipEnabled(bool enabled) { m_tipEnabled = enabled; }

    // A thumb that is not enabled ignores all mouse input.
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    bool IsDragging() const { return m_dragging; }
    bool IsHover() const { return m_hover; }
    // Lights the thumb as the pointer over it does, until the pointer next leaves it.
    void ShowHover(bool hover);
    ISliderTrack* Track() const { return m_track; }

    // A click on the track outside the thumb: the position under it (the point less half
    // the thumb) is taken and committed.
    void ClickAt(plat::Point trackPoint);

protected:
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;
    void OnPaint(plat::Painter& painter) override;

    int HalfWidth() const { return m_halfWidth; }
    int HalfHeight() const { return m_halfHeight; }
    void SetPixels(int low, int high, double perPosition);
    void SetEdges(std::vector<int> edges) { m_edges = std::move(edges); }
    int ClampPosition(int position) const;
    // Stores the clamped position, moves the thumb to its edge when asked and rebuilds the
    // value text.
    void StorePosition(int position, Move move);
    // A dragged thumb's new position: stored and announced when it changed.
    void DraggedTo(int position);
    plat::Point ToTrack(plat::Point thumbPoint) const;
    // Moves the thumb window to an edge and tells the track; `dragging` chooses which edge
    // the vertical thumb reports.
    virtual void MoveThumb(int edge, bool dragging) = 0;
    void SendToTrack(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    void PostToTrack(plat::UINT message);

private:
    static const MessageHandler<CSliderBase> kHandlers[];

    std::optional<plat::LRESULT> OnPress(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnMove(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnRelease(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnCaptureLost(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnHover(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnLeave(plat::WPARAM, plat::LPARAM);
    void EndDrag();
    void RebuildValueText();
    void ComputeTipOffset();

    int m_positionCount{0};
    double m_pixelsPerPosition{0.0};
    int m_lowPixel{0};
    int m_highPixel{0};
    int m_halfWidth{0};
    int m_halfHeight{0};
    int m_position{-1};
    float m_step{1.0f};
    plat::Point m_pressPoint{0, 0};
    int m_lowestValue{0};
    int m_highestValue{1};
    int m_lowestPosition{0};
    int m_highestPosition{0};
    std::vector<int> m_edges;
    ISliderTrack* m_track{nullptr};
    std::u16string m_tipPrefix;
    std::u16string m_valueText;
    std::u16string m_tooltipText;
    Images m_images;
    bool m_dragging{false};
    bool m_enabled{true};
    bool m_hover{false};
    bool m_mouseInside{false};
    plat::Rect m_skinRect;
    plat::Point m_tipOffset{0, 0};
    skin::TipSide m_tipSide{skin::TipSide::Left};
    bool m_tipEnabled{true};
    int m_capLow{1};
    int m_capHigh{32};
};
