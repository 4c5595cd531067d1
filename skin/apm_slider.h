// CAPMSlider: the stage slider ("HSLIDERMAPM", type 9). A track that carries several
// horizontal thumbs and colours the segments between them in grey levels, over the picture
// of the bitmap item "trackid" names. Pages choose the number of thumbs, spread them
// evenly, and may limit each thumb to the room between its neighbours.
#pragma once

#include "skin/ph_slider.h"
#include "skin/slider_track.h"

#include <memory>
#include <vector>

class CAPMSlider : public CSliderTrack {
public:
    CAPMSlider();
    ~CAPMSlider() override;

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

    // The thumbs' pictures, the rectangle they move in and the tip text they show.
    void SetThumbSetup(CSliderBase::Images images, const plat::Rect& drawRect, std::u16string tipText);
    // Makes `count` thumbs (replacing any), thumb i carrying the identifier i, all on the
    // current value range.
    void SetStageCount(size_t count);
    void SetRange(int lowest, int highest);
    int LowestValue() const { return m_lowest; }
    int HighestValue() const { return m_highest; }

    // Spreads the thumbs evenly over the range and gives the segments their greys.
    void SetDefaultStages();
    // Limits each thumb's cap range to the positions between its neighbours.
    void SetTickerCapRanges();
    // Gives every thumb the whole range again.
    void RemoveTickerCapRanges();
    bool AreThumbsLimited() const { return m_limited; }

    size_t Count() const { return m_thumbs.size(); }
    const std::vector<std::unique_ptr<CPHSlider>>& Thumbs() const { return m_thumbs; }
    const std::vector<plat::COLORREF>& SegmentColors() const { return m_colors; }
    const plat::Rect& DrawRect() const { return m_drawRect; }

    // Thumb i's value when `count` thumbs are spread evenly over lowest..highest.
    static std::vector<int> EvenStageValues(size_t count, int lowest, int highest);
    // The greys of the count + 1 segments: black first, each lighter by
    // (count + 1) * 255 / (highest - lowest), kept in 8 bits.
    static std::vector<plat::COLORREF> SegmentGreys(size_t count, int lowest, int highest);

protected:
    void OnPaint(plat::Painter& painter) override;

private:
    // The thumbs' middles, left to right, in track coordinates.
    std::vector<int> ThumbMiddles() const;

    std::vector<std::unique_ptr<CPHSlider>> m_thumbs;
    std::vector<plat::COLORREF> m_colors;
    plat::Rect m_drawRect;
    int m_lowest{1};
    int m_highest{32};
    std::unique_ptr<plat::Bitmap> m_thumbNormal;
    std::unique_ptr<plat::Bitmap> m_thumbOver;
    std::u16string m_tipText;
    bool m_limited{false};
};
