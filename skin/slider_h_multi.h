// CSliderHMulti: a group of horizontal thumbs on one track ("HSLIDERM", type 8), one per
// sensitivity stage. Only the group is registered; its window is the track's, and pages
// reach the thumbs (type 6) through it.
#pragma once

#include "skin/gui_item.h"
#include "skin/ph_slider.h"

#include <memory>
#include <string_view>
#include <vector>

struct ItemDef;
class CItemBuildContext;
class CSliderTrack;

class CSliderHMulti : public CGUIItem {
public:
    explicit CSliderHMulti(CSliderTrack& track);
    ~CSliderHMulti() override;

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

    // A thumb for one stage: value range 1 to 32 in steps of 1, shaped by the colour of its
    // normal image's top-left pixel.
    CPHSlider* AddThumb(int stageId, const plat::Rect& skinRect, CSliderBase::Images images,
                        plat::CWnd* owner);

    void SetRange(int lowest, int highest, float step);
    // Enables or disables every thumb and its window.
    void SetInteractive(bool interactive);
    bool IsInteractive() const { return m_interactive; }
    // The translated tip text of one thumb; an index out of range is ignored.
    void SetThumbText(size_t index, std::u16string_view text);
    void Show(bool show) override;

    size_t Count() const { return m_thumbs.size(); }
    CPHSlider* Thumb(size_t index) const { return index < m_thumbs.size() ? m_thumbs[index].get() : nullptr; }
    const std::vector<std::unique_ptr<CPHSlider>>& Thumbs() const { return m_thumbs; }
    CSliderTrack& Track() const { return m_track; }

private:
    bool m_interactive{true};
    CSliderTrack& m_track;
    std::vector<std::unique_ptr<CPHSlider>> m_thumbs;
};
