// CCorvantisRefreshTempDPIPopUp: sets the sensitivity a button switches to while held, as
// one value or as separate X and Y values. It edits a working copy; only OK turns the
// caller's assignment into a temporary DPI assignment.
#pragma once

#include "model/model_types.h"
#include "skin/popup_box.h"

#include <cstdint>

class CBitmapBtn;
class CSliderHMulti;
class CTextItem;
class IMouseConfig;

class CCorvantisRefreshTempDPIPopUp : public CPopupBox {
public:
    static constexpr char16_t kSkin[] = u"TempDPIPopup.xml";
    // A stored temporary DPI of 0 means the mouse has none yet; the popup starts from this.
    static constexpr uint32_t kUnsetDpi = 1800;

    enum Item : int {
        kToggle = 108,
        kOk = 109,
        kCancel = 110,
        kValueText = 268,
        kValueYText = 269,
        kHeading = 270,
        kHeadingY = 271,
        kSliderX = 298,
        kSliderY = 299,
        kSliderCombined = 300,
        kThumbY = 301,
        kThumbX = 302,
        kThumbCombined = 303,
    };

    CCorvantisRefreshTempDPIPopUp(plat::CWnd* parent, IMouseConfig& config, AssignmentRecord& assignment);

    const StageRecord& Working() const { return m_working; }

    void InitItems() override;
    bool OnInitDialog() override;
    void OnOK() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    void ReadWorking();
    void SetSeparate(bool separate);
    void OnSlider(int thumbId, int value);
    void ShowValues();
    void PlaceThumbs();

    IMouseConfig& m_config;
    AssignmentRecord& m_assignment;
    StageRecord m_working;
    uint32_t m_min{0};
    uint32_t m_max{0};
    uint32_t m_step{1};
    CSliderHMulti* m_combined{nullptr};
    CSliderHMulti* m_sliderX{nullptr};
    CSliderHMulti* m_sliderY{nullptr};
    CTextItem* m_value{nullptr};
    CTextItem* m_valueY{nullptr};
    CTextItem* m_heading{nullptr};
    CTextItem* m_headingY{nullptr};
    CBitmapBtn* m_toggle{nullptr};
};
