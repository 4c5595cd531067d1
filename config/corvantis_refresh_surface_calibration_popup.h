// CCorvantisRefreshSurfaceCalibrationPopup: surface calibration on or off and the lift-off
// distance, automatic or a custom value chosen on a vertical slider in whole units of the
// record's scale. OK writes the choice into the record.
#pragma once

#include "skin/popup_box.h"

#include <cstdint>

class CBitmapBtn;
class CSliderTrack;
class CTextItem;
class CVertSlider;

struct SurfaceCalibrationRecord {
    bool calibration{false};
    bool automatic{true};
    // On the slider: the distance times the scale; after OK, the distance itself.
    double value{0.0};
    double scale{0.1};
};

class CCorvantisRefreshSurfaceCalibrationPopup : public CPopupBox {
public:
    // Where the slider rests while the custom distance is off.
    static constexpr double kRestingPosition = 2.0;

    CCorvantisRefreshSurfaceCalibrationPopup(plat::CWnd* parent, SurfaceCalibrationRecord& record,
                                             uint32_t liftOffMin, uint32_t liftOffMax);

    const SurfaceCalibrationRecord& Record() const { return m_record; }
    void InitItems() override;
    bool OnInitDialog() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    void Click(int itemId);
    // A committed slider value as the slider sends it (a float's bit pattern below scale 1).
    void OnSliderCommitted(plat::WPARAM value);

private:
    using Handler = void (CCorvantisRefreshSurfaceCalibrationPopup::*)();
    struct ClickRoute {
        int itemId;
        Handler handler;
    };
    static const ClickRoute kClicks[];

    void OnCalibrationOn();
    void OnCalibrationOff();
    void OnAutomatic();
    void OnCustom();
    void OnOkButton();
    void OnCancelButton();

    void SetCalibration(bool on);
    void SetCustom(bool on, double position);
    void Check(CBitmapBtn* button, bool checked);
    bool Checked(const CBitmapBtn* button) const;

    SurfaceCalibrationRecord& m_record;
    uint32_t m_liftOffMin;
    uint32_t m_liftOffMax;
    CBitmapBtn* m_on{nullptr};
    CBitmapBtn* m_off{nullptr};
    CBitmapBtn* m_custom{nullptr};
    CBitmapBtn* m_auto{nullptr};
    CTextItem* m_rangeText{nullptr};
    CTextItem* m_highText{nullptr};
    CTextItem* m_lowText{nullptr};
    CSliderTrack* m_track{nullptr};
    CVertSlider* m_slider{nullptr};
};
