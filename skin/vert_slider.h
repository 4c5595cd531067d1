// CVertSlider: a vertical slider thumb ("VSLIDER", type 5). Its position table runs
// upwards: the lowest position rests at the bottom of the skin rectangle.
#pragma once

#include "skin/slider_base.h"

#include <memory>

struct ItemDef;
class CItemBuildContext;

class CVertSlider : public CSliderBase {
public:
    // A thumb on the track "trackid" names; without that track there is no thumb.
    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

    void BuildPositionTable() override;
    void DragTo(plat::Point thumbPoint) override;
    int PixelToPosition(int x, int y) const override;
    // Returns whenever the position is unchanged.
    void SetPosition(int position, Move move) override;

protected:
    // While dragged the track learns the thumb's bottom edge, else its top edge.
    void MoveThumb(int edge, bool dragging) override;
};
