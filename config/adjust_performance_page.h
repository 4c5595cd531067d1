// CAdjustPerformancePage: how the mouse tracks. The sensitivity of the active profile (one
// value, or X and Y apart), its DPI stages through a popup, acceleration, the polling rate,
// the DPI on-screen display and, through another popup, surface calibration and lift-off.
// Every change goes into the configuration and marks the window modified.
#pragma once

#include "config/corvantis_refresh_surface_calibration_popup.h"
#include "config/dpi_stages_record.h"
#include "config/i_page.h"
#include "config/i_page_host.h"

#include <array>
#include <functional>
#include <string>

class CBitmapBtn;
class CGUIItem;
class CSliderHMulti;
class CTextItem;
class IMouseConfig;

class CAdjustPerformancePage : public IPage {
public:
    static constexpr char16_t kStagesSkinRefresh[] = u"DPIStagesPopup_Refresh.xml";
    static constexpr char16_t kStagesSkinLegacy[] = u"DPIStagesPopup_Legacy.xml";

    // Show a popup modally over `parent` on a working record; true when the user confirmed.
    using StagesRunner =
        std::function<bool(plat::CWnd& parent, const std::u16string& skinFile, DPIStagesRecord& record)>;
    using CalibrationRunner = std::function<bool(plat::CWnd& parent, SurfaceCalibrationRecord& record,
                                                 uint32_t liftOffMin, uint32_t liftOffMax)>;

    explicit CAdjustPerformancePage(IPageHost& host);

    void SetStagesRunner(StagesRunner runner) { m_runStages = std::move(runner); }
    void SetCalibrationRunner(CalibrationRunner runner) { m_runCalibration = std::move(runner); }

    // IPage.
    void OnSkinLoaded() override;
    void Refresh() override;
    void OnShown(bool current) override;
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;
    void OnItemClick(int itemId) override;

    // The working record the DPI stages popup opens on; slots past the enabled count start
    // again from the model's defaults.
    DPIStagesRecord StagesRecord(IMouseConfig& config) const;

private:
    using Click = void (CAdjustPerformancePage::*)(int itemId);
    struct ClickRoute {
        int first;
        int last;
        Click click;
    };
    using ThumbAction = void (CAdjustPerformancePage::*)(int value, bool committed);
    struct ThumbRoute {
        int thumbId;
        ThumbAction action;
    };
    static const ClickRoute kClicks[];
    static const ThumbRoute kThumbs[];

    void OnToggleSeparate(int);
    void OnToggleAcceleration(int);
    void OnRate(int itemId);
    void OnStages(int);
    void OnDpiOsd(int);
    void OnCalibration(int);

    void OnCombined(int value, bool committed);
    void OnX(int value, bool committed);
    void OnY(int value, bool committed);
    void OnAcceleration(int value, bool committed);

    void ApplySeparateMode(bool wanted);
    void ApplyAccelerationMode(bool wanted);
    void SetRangesOnce(IMouseConfig& config);
    void ShowRates(IMouseConfig& config);
    void UpdateTexts();
    uint32_t SnapDPI(int value) const;
    void CopyBack(IMouseConfig& config, const DPIStagesRecord& record);

    IPageHost& m_host;
    StagesRunner m_runStages;
    CalibrationRunner m_runCalibration;
    bool m_current{false};
    bool m_rangesSet{false};
    uint32_t m_minDPI{100};
    uint32_t m_maxDPI{6400};
    uint32_t m_stepDPI{100};

    CBitmapBtn* m_separate{nullptr};
    CBitmapBtn* m_acceleration{nullptr};
    CBitmapBtn* m_dpiOsd{nullptr};
    std::array<CBitmapBtn*, 3> m_rates{};
    CSliderHMulti* m_sliderXY{nullptr};
    CSliderHMulti* m_sliderX{nullptr};
    CSliderHMulti* m_sliderY{nullptr};
    CSliderHMulti* m_accel{nullptr};
    CSliderHMulti* m_accelDisabled{nullptr};
    CGUIItem* m_trackXY{nullptr};
    CGUIItem* m_trackX{nullptr};
    CGUIItem* m_trackY{nullptr};
    CGUIItem* m_accelTrack{nullptr};
    CGUIItem* m_accelTrackDisabled{nullptr};
    CGUIItem* m_sensWindow2{nullptr};
    CTextItem* m_textDpi1{nullptr};
    CTextItem* m_textDpi2{nullptr};
    CTextItem* m_value1{nullptr};
    CTextItem* m_value2{nullptr};
    CTextItem* m_headingX{nullptr};
    CTextItem* m_headingY{nullptr};
};
