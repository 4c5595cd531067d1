// The adjust performance page: sensitivity, acceleration, polling rate, the DPI on-screen
// display, and the two popups for the stages and for the sensor.
#include "config/adjust_performance_page.h"

#include "config/corvantis_refresh_dpi_stages_popup.h"
#include "config/item_steps.h"
#include "config/performance_item_ids.h"
#include "model/corvantis_refresh_config.h"
#include "model/i_mouse_config.h"
#include "platform/text/utf.h"
#include "platform/window/dialog_results.h"
#include "skin/bitmap_btn.h"
#include "skin/gui_item_type.h"
#include "skin/slider_h_multi.h"
#include "skin/slider_messages.h"
#include "skin/text_item.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace performance_items;

namespace {

// Shows the stages popup modally over parent. It returns true only when the popup ends with IDOK,
// the only case in which OnStages copies the record back.
bool RunStagesPopup(plat::CWnd& parent, const std::u16string& skinFile, DPIStagesRecord& record) {
    CCorvantisRefreshDPIStagesPopup popup(&parent, skinFile, record);
    return popup.DoModal() == plat::IDOK;
}

// Same as RunStagesPopup for calibration, also passing the lift-off bounds; OnCalibration writes
// back only when this returns true.
bool RunCalibrationPopup(plat::CWnd& parent, SurfaceCalibrationRecord& record, uint32_t liftOffMin,
                         uint32_t liftOffMax) {
    CCorvantisRefreshSurfaceCalibrationPopup popup(&parent, record, liftOffMin, liftOffMax);
    return popup.DoModal() == plat::IDOK;
}

// Returns 0 when the slider or its first thumb is missing, so text updates still work on skins
// without these sliders.
int ThumbValue(const CSliderHMulti* slider) {
    return slider && slider->Thumb(0) ? slider->Thumb(0)->GetValue().integer : 0;
}

void SetNumber(CTextItem* text, int value) {
    if (text)
        text->SetText(plat::Utf8ToUtf16(std::to_string(value)));
}

} // namespace

// Each route covers an inclusive range of ids. OnItemClick calls every route whose range holds the
// id, so kRate1 through kRate3 all reach OnRate with their own id.
const CAdjustPerformancePage::ClickRoute CAdjustPerformancePage::kClicks[] = {
    {kEnableXY, kEnableXY, &CAdjustPerformancePage::OnToggleSeparate},
    {kEnableAcceleration, kEnableAcceleration, &CAdjustPerformancePage::OnToggleAcceleration},
    {kRate1, kRate3, &CAdjustPerformancePage::OnRate},
    {kSensitivityStages, kSensitivityStages, &CAdjustPerformancePage::OnStages},
    {kEnableDpiOsd, kEnableDpiOsd, &CAdjustPerformancePage::OnDpiOsd},
    {kSurfaceCalibration, kSurfaceCalibration, &CAdjustPerformancePage::OnCalibration},
};

// Maps the thumb id that slider messages carry in lParam to the handler that takes the value.
const CAdjustPerformancePage::ThumbRoute CAdjustPerformancePage::kThumbs[] = {
    {kThumbXY, &CAdjustPerformancePage::OnCombined},
    {kThumbX, &CAdjustPerformancePage::OnX},
    {kThumbY, &CAdjustPerformancePage::OnY},
    {kThumbAccel, &CAdjustPerformancePage::OnAcceleration},
};

// The popup runners are kept in members, and OnStages and OnCalibration call the popups through
// them.
CAdjustPerformancePage::CAdjustPerformancePage(IPageHost& host)
    : m_host(host), m_runStages(RunStagesPopup), m_runCalibration(RunCalibrationPopup) {}

// Looks up each control by id and type after a skin load. Any of them can be null when the skin
// lacks it, and later uses check for that. Rate buttons are taken as consecutive ids from kRate1.
// Clearing m_rangesSet makes the next Refresh apply ranges and captions to the new items.
void CAdjustPerformancePage::OnSkinLoaded() {
    const CGUIItems& items = m_host.PageItems(PageSlot::AdjustPerformance);
    m_separate = items.Find<CBitmapBtn>(kEnableXY, GUI_BUTTON);
    m_acceleration = items.Find<CBitmapBtn>(kEnableAcceleration, GUI_BUTTON);
    m_dpiOsd = items.Find<CBitmapBtn>(kEnableDpiOsd, GUI_BUTTON);
    for (size_t i = 0; i < m_rates.size(); ++i)
        m_rates[i] = items.Find<CBitmapBtn>(kRate1 + static_cast<int>(i), GUI_BUTTON);
    m_sliderXY = items.Find<CSliderHMulti>(kSliderXY, GUI_HSLIDERM);
    m_sliderX = items.Find<CSliderHMulti>(kSliderX, GUI_HSLIDERM);
    m_sliderY = items.Find<CSliderHMulti>(kSliderY, GUI_HSLIDERM);
    m_accel = items.Find<CSliderHMulti>(kSliderAccel, GUI_HSLIDERM);
    m_accelDisabled = items.Find<CSliderHMulti>(kSliderAccelDisabled, GUI_HSLIDERM);
    m_trackXY = items.FindById(kTrackXY);
    m_trackX = items.FindById(kTrackX);
    m_trackY = items.FindById(kTrackY);
    m_accelTrack = items.FindById(kAccelTrack);
    m_accelTrackDisabled = items.FindById(kAccelTrackDisabled);
    m_sensWindow2 = items.FindById(kSensWindow2);
    m_textDpi1 = items.Find<CTextItem>(kTextDpi1, GUI_TEXTITEM);
    m_textDpi2 = items.Find<CTextItem>(kTextDpi2, GUI_TEXTITEM);
    m_value1 = items.Find<CTextItem>(kTextDpiValue1, GUI_TEXTITEM);
    m_value2 = items.Find<CTextItem>(kTextDpiValue2, GUI_TEXTITEM);
    m_headingX = items.Find<CTextItem>(kTextHeadingX, GUI_TEXTITEM);
    m_headingY = items.Find<CTextItem>(kTextHeadingY, GUI_TEXTITEM);
    m_rangesSet = false;
}

// Pushes config into the controls in order: modes, then ranges, then thumbs, then texts. The
// thumbs must land inside the ranges, and the texts read the thumb values. The Apply calls receive
// the config's own flags, so here they change no setting, only visibility and thumbs.
void CAdjustPerformancePage::Refresh() {
    IMouseConfig* config = m_host.Config();
    if (!config)
        return;
    const bool separate = config->GetSensitivitySeparateAxes();
    if (m_separate)
        m_separate->SetCheck(separate);
    ApplySeparateMode(separate);
    if (m_dpiOsd)
        m_dpiOsd->SetCheck(config->GetDPIOSD());
    SetRangesOnce(*config);
    PutThumb(m_sliderXY, config->GetSensitivityDPI());
    PutThumb(m_sliderX, config->GetSensitivityDPIX());
    PutThumb(m_sliderY, config->GetSensitivityDPIY());
    UpdateTexts();
    const bool accelerationOn = config->GetAccelerationOn();
    if (m_acceleration)
        m_acceleration->SetCheck(accelerationOn);
    ApplyAccelerationMode(accelerationOn);
    PutThumb(m_accel, config->GetAcceleration());
    PutThumb(m_accelDisabled, config->GetAcceleration());
    ShowRates(*config);
}

// The Apply functions touch visibility only while m_current is set, so a page that becomes current
// gets its items shown or hidden for the config's modes.
void CAdjustPerformancePage::OnShown(bool current) {
    m_current = current;
    IMouseConfig* config = m_host.Config();
    if (!current || !config)
        return;
    ApplySeparateMode(config->GetSensitivitySeparateAxes());
    ApplyAccelerationMode(config->GetAccelerationOn());
}

// The ranges, and the rate captions formed from the skin's own, are set once per window.
void CAdjustPerformancePage::SetRangesOnce(IMouseConfig& config) {
    // Stays unset when the config has no DPI range, so the next Refresh tries again.
    if (m_rangesSet)
        return;
    uint32_t lowest = 0;
    uint32_t highest = 0;
    uint32_t step = 0;
    if (!config.GetDPIRange(lowest, highest, step))
        return;
    m_rangesSet = true;
    m_minDPI = lowest;
    // The max keeps the top at or above the bottom, and a step of at least 1 keeps SnapDPI from
    // dividing by zero.
    m_maxDPI = std::max(lowest, highest);
    m_stepDPI = std::max<uint32_t>(1, step);
    for (CSliderHMulti* slider : {m_sliderXY, m_sliderX, m_sliderY})
        if (slider)
            slider->SetRange(static_cast<int>(m_minDPI), static_cast<int>(m_maxDPI),
                             static_cast<float>(m_stepDPI));
    for (CSliderHMulti* slider : {m_accel, m_accelDisabled})
        if (slider)
            slider->SetRange(static_cast<int>(config.GetAccelerationMin()),
                             static_cast<int>(config.GetAccelerationMax()), 1.0f);
    // Each caption is the rate prefixed to the skin's caption, so a second pass would prefix it
    // again. Button i takes the value at index size-1-i: with three buttons, button 0 shows the
    // value at index 2 and button 2 the value at index 0.
    const int count = config.GetPollingRateCount();
    for (int i = 0; i < static_cast<int>(m_rates.size()) && i < count; ++i)
        if (CBitmapBtn* button = m_rates[static_cast<size_t>(i)]) {
            const uint32_t rate = config.GetPollingRateValue(static_cast<int>(m_rates.size()) - 1 - i);
            button->SetCaption(plat::Utf8ToUtf16(std::to_string(rate)) + button->Caption());
        }
}

// Checks only the button whose index equals the config's rate index and clears the others.
void CAdjustPerformancePage::ShowRates(IMouseConfig& config) {
    const int count = config.GetPollingRateCount();
    const int rate = config.GetPollingRate();
    for (int i = 0; i < static_cast<int>(m_rates.size()) && i < count; ++i)
        if (CBitmapBtn* button = m_rates[static_cast<size_t>(i)])
            button->SetCheck(rate == i);
}

// WM_TRACK_CLICKED refreshes the texts and counts as handled. Slider messages are handled only
// when lParam names a thumb in kThumbs. wParam is cut to 32 bits and read as an int. The bool
// tells the handler whether the message was a commit. nullopt leaves the message to the caller.
std::optional<plat::LRESULT> CAdjustPerformancePage::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                               plat::LPARAM lParam) {
    if (message == WM_TRACK_CLICKED) {
        UpdateTexts();
        return 0;
    }
    if (message != WM_SLIDER_CHANGING && message != WM_SLIDER_COMMITTED)
        return std::nullopt;
    for (const ThumbRoute& route : kThumbs)
        if (route.thumbId == static_cast<int>(lParam)) {
            (this->*route.action)(static_cast<int>(static_cast<uint32_t>(wParam)),
                                  message == WM_SLIDER_COMMITTED);
            return 0;
        }
    return std::nullopt;
}

void CAdjustPerformancePage::OnItemClick(int itemId) {
    for (const ClickRoute& route : kClicks)
        if (itemId >= route.first && itemId <= route.last)
            (this->*route.click)(itemId);
}

// Sliders.

uint32_t CAdjustPerformancePage::SnapDPI(int value) const {
    // Clamps into [min, max], rounds to the nearest step from min with halves going up, and caps
    // at max. With min 100 and step 50: 124 gives (24 + 25) / 50 = 0, so 100; 125 gives 1, so 150.
    // With max 1030, 1030 gives 19 steps, which is 1050, capped to 1030. The 64-bit sums cannot
    // overflow for 32-bit DPI values.
    const int64_t lowest = m_minDPI;
    const int64_t clamped = std::clamp<int64_t>(value, lowest, m_maxDPI);
    const int64_t steps = (clamped - lowest + m_stepDPI / 2) / m_stepDPI;
    return static_cast<uint32_t>(std::min<int64_t>(lowest + steps * m_stepDPI, m_maxDPI));
}

// Changing and committed messages alike store the snapped DPI and mark the page modified. Putting
// the thumb back at the snapped value makes it jump along the step grid while dragged. OnX and OnY
// do the same for one axis.
void CAdjustPerformancePage::OnCombined(int value, bool) {
    const uint32_t dpi = SnapDPI(value);
    PutThumb(m_sliderXY, dpi);
    if (IMouseConfig* config = m_host.Config())
        config->SetSensitivityDPI(dpi);
    m_host.MarkModified();
    UpdateTexts();
}

void CAdjustPerformancePage::OnX(int value, bool) {
    const uint32_t dpi = SnapDPI(value);
    PutThumb(m_sliderX, dpi);
    if (IMouseConfig* config = m_host.Config())
        config->SetSensitivityDPIX(dpi);
    m_host.MarkModified();
    UpdateTexts();
}

void CAdjustPerformancePage::OnY(int value, bool) {
    const uint32_t dpi = SnapDPI(value);
    PutThumb(m_sliderY, dpi);
    if (IMouseConfig* config = m_host.Config())
        config->SetSensitivityDPIY(dpi);
    m_host.MarkModified();
    UpdateTexts();
}

// The level is clamped to the config's bounds and stored on every message, but the thumb is moved
// to it only on commit. The disabled slider's thumb is left as it is.
void CAdjustPerformancePage::OnAcceleration(int value, bool committed) {
    IMouseConfig* config = m_host.Config();
    if (!config)
        return;
    const int level = std::clamp(value, static_cast<int>(config->GetAccelerationMin()),
                                 static_cast<int>(config->GetAccelerationMax()));
    config->SetAcceleration(static_cast<uint32_t>(level));
    m_host.MarkModified();
    if (committed)
        PutThumb(m_accel, static_cast<uint32_t>(level));
}

// The first value follows the X slider in separate mode and the combined slider otherwise; with no
// config, the mode counts as combined.
void CAdjustPerformancePage::UpdateTexts() {
    const IMouseConfig* config = m_host.Config();
    const bool separate = config && config->GetSensitivitySeparateAxes();
    if (m_value1)
        SetNumber(m_value1, ThumbValue(separate ? m_sliderX : m_sliderXY));
    if (m_value2)
        SetNumber(m_value2, ThumbValue(m_sliderY));
}

// Modes.

void CAdjustPerformancePage::ApplySeparateMode(bool wanted) {
    // The flag is written to config whenever it differs, even while the page is not current.
    // Syncing the DPI values, visibility and thumbs happens only for the current page. Marking the
    // page modified is left to the caller.
    IMouseConfig* config = m_host.Config();
    if (!config)
        return;
    const bool changed = config->GetSensitivitySeparateAxes() != wanted;
    if (changed)
        config->SetSensitivitySeparateAxes(wanted);
    uint32_t combined = config->GetSensitivityDPI();
    uint32_t x = config->GetSensitivityDPIX();
    uint32_t y = config->GetSensitivityDPIY();
    if (!m_current)
        return;
    // The second value only means something beside the Y slider.
    for (CGUIItem* item :
         {static_cast<CGUIItem*>(m_sliderX), static_cast<CGUIItem*>(m_sliderY), m_trackX, m_trackY,
          static_cast<CGUIItem*>(m_headingX), static_cast<CGUIItem*>(m_headingY), m_sensWindow2,
          static_cast<CGUIItem*>(m_textDpi2), static_cast<CGUIItem*>(m_value2)})
        ShowItem(item, wanted);
    for (CGUIItem* item : {static_cast<CGUIItem*>(m_sliderXY), m_trackXY, static_cast<CGUIItem*>(m_textDpi1)})
        ShowItem(item, !wanted);
    // Turning separate on copies the combined DPI to both axes; turning it off takes the combined
    // DPI from X. With combined 800, X 1200 and Y 1600, switching on gives 800 for all three.
    // Switching off gives a combined value of 1200 and leaves X and Y as they were.
    if (changed) {
        if (wanted)
            x = y = combined;
        else
            combined = x;
        config->SetSensitivityDPI(combined);
        config->SetSensitivityDPIX(x);
        config->SetSensitivityDPIY(y);
    }
    PutThumb(m_sliderXY, combined);
    PutThumb(m_sliderX, x);
    PutThumb(m_sliderY, y);
    UpdateTexts();
}

// Unlike ApplySeparateMode, this marks the page modified itself when the flag changes.
void CAdjustPerformancePage::ApplyAccelerationMode(bool wanted) {
    IMouseConfig* config = m_host.Config();
    if (!config)
        return;
    const bool changed = config->GetAccelerationOn() != wanted;
    if (changed) {
        config->SetAccelerationOn(wanted);
        m_host.MarkModified();
    }
    if (!m_current)
        return;
    ShowItem(m_accel, wanted);
    ShowItem(m_accelTrack, wanted);
    ShowItem(m_accelDisabled, !wanted);
    ShowItem(m_accelTrackDisabled, !wanted);
    // On a change, the stored level is taken from the enabled slider's thumb, with negatives
    // raised to 0; both thumbs then show the stored level.
    if (changed && m_accel && m_accel->Thumb(0))
        config->SetAcceleration(static_cast<uint32_t>(std::max(0, ThumbValue(m_accel))));
    PutThumb(m_accel, config->GetAcceleration());
    PutThumb(m_accelDisabled, config->GetAcceleration());
}

// Clicks.

void CAdjustPerformancePage::OnToggleSeparate(int) {
    // The button's check state after the click is the wanted mode; a missing button means separate
    // off.
    ApplySeparateMode(m_separate && m_separate->GetCheck());
    m_host.MarkModified();
}

void CAdjustPerformancePage::OnToggleAcceleration(int) {
    ApplyAccelerationMode(m_acceleration && m_acceleration->GetCheck());
}

void CAdjustPerformancePage::OnRate(int itemId) {
    IMouseConfig* config = m_host.Config();
    if (!config)
        return;
    // The id's offset from kRate1 is the rate index, 0 to 2 for the routed ids; only that button
    // ends up checked.
    const int index = itemId - kRate1;
    config->SetPollingRate(static_cast<tPollingRate>(index));
    for (size_t i = 0; i < m_rates.size(); ++i)
        if (m_rates[i])
            m_rates[i]->SetCheck(static_cast<int>(i) == index);
    m_host.MarkModified();
}

void CAdjustPerformancePage::OnDpiOsd(int) {
    if (IMouseConfig* config = m_host.Config())
        config->SetDPIOSD(m_dpiOsd && m_dpiOsd->GetCheck());
    // The page is marked modified even when there is no config.
    m_host.MarkModified();
}

// Slots run from 1 to the maximum stage count; those up to the configured count are enabled, and
// the active slot is marked current. Disabled slots get the model's default DPI for all three
// values. With 5 slots, count 3 and active 2, slots 1 to 3 carry config values, slot 2 is current,
// and slots 4 and 5 hold defaults.
DPIStagesRecord CAdjustPerformancePage::StagesRecord(IMouseConfig& config) const {
    DPIStagesRecord record;
    config.GetDPIRange(record.minDPI, record.maxDPI, record.step);
    record.count = static_cast<int>(config.GetDPIStageCount());
    record.active = config.GetActiveStage();
    const tCorvantisModel model =
        m_host.ModelCode() == MODEL_CODE_REFRESH ? tCorvantisModel::Refresh : tCorvantisModel::Legacy;
    const int slots = static_cast<int>(config.GetMaxDPIStages());
    for (int slot = 1; slot <= slots; ++slot) {
        DPIStage stage;
        stage.current = slot == record.active;
        stage.enabled = slot <= record.count;
        if (stage.enabled) {
            stage.dpi = config.GetStageDPI(slot);
            stage.dpiX = config.GetStageDPIX(slot);
            stage.dpiY = config.GetStageDPIY(slot);
            stage.separate = config.GetStageSeparateAxes(slot);
        } else {
            stage.dpi = stage.dpiX = stage.dpiY = CCorvantisRefreshConfig::DefaultStageDPI(model, slot);
        }
        record.stages.push_back(stage);
    }
    return record;
}

// Writes the count and every stage, enabled or not, to 1-based slots. The stage marked current
// also becomes the active stage and sets the live sensitivity values and the separate flag. With
// no stage marked current, the active stage is left as it was.
void CAdjustPerformancePage::CopyBack(IMouseConfig& config, const DPIStagesRecord& record) {
    config.SetDPIStageCount(static_cast<uint32_t>(record.count));
    for (size_t i = 0; i < record.stages.size(); ++i) {
        const DPIStage& stage = record.stages[i];
        const int slot = static_cast<int>(i) + 1;
        config.SetStageDPI(slot, stage.dpi);
        config.SetStageDPIX(slot, stage.dpiX);
        config.SetStageDPIY(slot, stage.dpiY);
        config.SetStageSeparateAxes(slot, stage.separate);
        if (stage.current) {
            config.SetActiveStage(slot);
            config.SetSensitivityDPI(stage.dpi);
            config.SetSensitivityDPIX(stage.dpiX);
            config.SetSensitivityDPIY(stage.dpiY);
            config.SetSensitivitySeparateAxes(stage.separate);
        }
    }
}

// Needs an active profile, and the stages skin follows the model code. Cancel leaves config
// untouched. On OK the record is copied back, and Refresh redraws the page from the new values.
void CAdjustPerformancePage::OnStages(int) {
    IMouseConfig* config = m_host.Config();
    if (!config || !config->GetActiveProfile())
        return;
    DPIStagesRecord record = StagesRecord(*config);
    const std::u16string skin =
        m_host.ModelCode() == MODEL_CODE_REFRESH ? kStagesSkinRefresh : kStagesSkinLegacy;
    if (!m_runStages(m_host.PopupParent(), skin, record))
        return;
    m_host.MarkModified();
    CopyBack(*config, record);
    Refresh();
}

void CAdjustPerformancePage::OnCalibration(int) {
    IMouseConfig* config = m_host.Config();
    if (!config)
        return;
    SurfaceCalibrationRecord record;
    record.calibration = config->GetSurfaceCalibration();
    record.automatic = config->GetLiftOffAutomatic();
    record.value = config->GetLiftOffDistance() / 10.0;
    // Nothing is written to config unless the popup ends with OK.
    if (!m_runCalibration(m_host.PopupParent(), record, config->GetLiftOffMin(), config->GetLiftOffMax()))
        return;
    config->SetLiftOffDistance(static_cast<uint32_t>(std::max(0.0, std::trunc(record.value))));
    config->SetSurfaceCalibration(record.calibration);
    config->SetLiftOffAutomatic(record.automatic);
    m_host.MarkModified();
}
