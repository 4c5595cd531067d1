// CPHSlider: a horizontal slider thumb. Its position table runs left to right across the
// skin rectangle; one thumb of a multi-thumb group is one of these (type 6).
#pragma once

#include "skin/slider_base.h"

class CPHSlider : public CSliderBase {
public:
    void BuildPositionTable() override;
    void DragTo(plat::Point thumbPoint) override;
    int PixelToPosition(int x, int y) const override;
    // Returns at once only when the position is unchanged and no move is asked.
    void SetPosition(int position, Move move) override;

protected:
    void MoveThumb(int edge, bool dragging) override;
};
