// CCorvantisRefreshDPIStagesPopup: edits the sensitivity stages of the active profile on a
// working record: how many stages are enabled, which one is current, and each stage's value
// (one value, or separate X and Y). OK closes it confirmed with the record changed; cancel
// leaves the caller to throw the record away.
#pragma once

#include "config/dpi_stages_record.h"
#include "skin/popup_box.h"

#include <array>

class CBitmapBtn;
class CDPIStageWindow;
class CSliderHMulti;
class CTextItem;

class CCorvantisRefreshDPIStagesPopup : public CPopupBox {
public:
    static constexpr size_t kStageWindows = 5;

    CCorvantisRefreshDPIStagesPopup(plat::CWnd* parent, std::u16string skinFile, DPIStagesRecord& record);

    const DPIStagesRecord& Record() const { return m_record; }
    void InitItems() override;
    bool OnInitDialog() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    // What the items do, callable without a pointer.
    void ChangeCount(int delta);
    void SelectStage(int index);
    void SetSeparate(bool separate);
    void OnSliderValue(int sliderId, int value);
    void Confirm();

private:
    using Click = void (CCorvantisRefreshDPIStagesPopup::*)();
    struct ClickRoute {
        int itemId;
        Click click;
    };
    static const ClickRoute kClicks[];

    void OnDecrement() { ChangeCount(-1); }
    void OnIncrement() { ChangeCount(+1); }
    void OnToggleSeparate();
    void OnCancelButton();
    void OnItemClick(int itemId);

    DPIStage* Current();
    void ShowSeparate(bool separate);
    void PutSliders();
    void UpdateCountText();
    void UpdateStageWindows();

    DPIStagesRecord& m_record;
    std::array<CDPIStageWindow*, kStageWindows> m_windows{};
    CTextItem* m_countText{nullptr};
    CTextItem* m_textX{nullptr};
    CTextItem* m_textY{nullptr};
    CBitmapBtn* m_separate{nullptr};
    CSliderHMulti* m_sliderXY{nullptr};
    CSliderHMulti* m_sliderX{nullptr};
    CSliderHMulti* m_sliderY{nullptr};
    CGUIItem* m_trackXY{nullptr};
    CGUIItem* m_trackX{nullptr};
    CGUIItem* m_trackY{nullptr};
};
