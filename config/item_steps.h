// Small steps the pages and popups take on items they may not have: a skin without the item
// leaves the step undone.
#pragma once

#include "skin/gui_item.h"
#include "skin/slider_h_multi.h"

#include <cstdint>

inline void ShowItem(CGUIItem* item, bool show) {
    if (item)
        item->Show(show);
}

// The first thumb of a slider to `value`.
inline void PutThumb(CSliderHMulti* slider, uint32_t value) {
    if (slider && slider->Thumb(0))
        slider->Thumb(0)->SetValue(static_cast<int>(value));
}
