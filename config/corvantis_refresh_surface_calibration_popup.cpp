// The surface calibration popup: the calibration switch, automatic or custom lift-off, and
// the custom distance's slider.
#include "config/corvantis_refresh_surface_calibration_popup.h"

#include "config/performance_item_ids.h"
#include "platform/window/dialog_results.h"
#include "skin/bitmap_btn.h"
#include "skin/gui_item_type.h"
#include "skin/slider_messages.h"
#include "skin/slider_track.h"
#include "skin/text_item.h"
#include "skin/vert_slider.h"

#include <bit>
#include <cmath>

using namespace performance_items;

namespace {
constexpr char16_t kSkin[] = u"SensorCalibration_Popup.xml";
}

// Maps a clicked item id to its handler. Click runs every row whose id matches, and an id that is
// not listed does nothing.
const CCorvantisRefreshSurfaceCalibrationPopup::ClickRoute
    CCorvantisRefreshSurfaceCalibrationPopup::kClicks[] = {
        {kCalibrationOn, &CCorvantisRefreshSurfaceCalibrationPopup::OnCalibrationOn},
        {kCalibrationOff, &CCorvantisRefreshSurfaceCalibrationPopup::OnCalibrationOff},
        {kLiftOffAuto, &CCorvantisRefreshSurfaceCalibrationPopup::OnAutomatic},
        {kLiftOffCustom, &CCorvantisRefreshSurfaceCalibrationPopup::OnCustom},
        {kSensorOk, &CCorvantisRefreshSurfaceCalibrationPopup::OnOkButton},
        {kSensorCancel, &CCorvantisRefreshSurfaceCalibrationPopup::OnCancelButton},
};

CCorvantisRefreshSurfaceCalibrationPopup::CCorvantisRefreshSurfaceCalibrationPopup(
    plat::CWnd* parent, SurfaceCalibrationRecord& record, uint32_t liftOffMin, uint32_t liftOffMax)
    : CPopupBox(kTemplateLargePopup, kSkin, parent), m_record(record), m_liftOffMin(liftOffMin),
      m_liftOffMax(liftOffMax) {}

// Each pointer stays null when the skin lacks that item. Every later use goes through a null test
// or through Check and Checked.
void CCorvantisRefreshSurfaceCalibrationPopup::InitItems() {
    const CGUIItems& items = Items();
    m_on = items.Find<CBitmapBtn>(kCalibrationOn, GUI_BUTTON);
    m_off = items.Find<CBitmapBtn>(kCalibrationOff, GUI_BUTTON);
    m_custom = items.Find<CBitmapBtn>(kLiftOffCustom, GUI_BUTTON);
    m_auto = items.Find<CBitmapBtn>(kLiftOffAuto, GUI_BUTTON);
    m_rangeText = items.Find<CTextItem>(kTextLiftOffRange, GUI_TEXTITEM);
    m_highText = items.Find<CTextItem>(kTextLiftOffHigh, GUI_TEXTITEM);
    m_lowText = items.Find<CTextItem>(kTextLiftOffLow, GUI_TEXTITEM);
    m_track = items.Find<CSliderTrack>(kLiftOffTrack, GUI_SLIDERTRACK);
    m_slider = items.Find<CVertSlider>(kLiftOffSlider, GUI_VSLIDER);
}

bool CCorvantisRefreshSurfaceCalibrationPopup::OnInitDialog() {
    CPopupBox::OnInitDialog();
    if (m_slider) {
        const double scale = m_record.scale;
        // The slider works in units scaled by the record's scale. Example: scale 0.5 with lift-off
        // 3 to 7 gives floor(1.5) to ceil(3.5), which is 1 to 4.
        m_slider->SetRange(static_cast<int>(std::floor(scale * m_liftOffMin)),
                           static_cast<int>(std::ceil(scale * m_liftOffMax)), static_cast<float>(scale));
    }
    if (m_track)
        m_track->SetOwner(this);
    // SetCalibration runs first, because turning calibration off resets the lift-off controls.
    // Only when calibration is on are the automatic box and the slider then set: the slider rests
    // at kRestingPosition in automatic mode and takes the stored value otherwise.
    SetCalibration(m_record.calibration);
    if (m_record.calibration) {
        Check(m_auto, m_record.automatic);
        SetCustom(!m_record.automatic, m_record.automatic ? kRestingPosition : m_record.value);
    }
    return true;
}

plat::LRESULT CCorvantisRefreshSurfaceCalibrationPopup::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                                   plat::LPARAM lParam) {
    // A button click arrives as WM_COMMAND with BN_CLICKED and the button's window in lParam. Any
    // window that is one of the popup's items is handled here, even one with no route; other
    // windows go to the base procedure.
    if (message == plat::WM_COMMAND && plat::HIWORD(wParam) == plat::BN_CLICKED && lParam != 0) {
        if (const CGUIItem* item = Items().FindByWindow(reinterpret_cast<plat::HWND>(lParam))) {
            Click(item->Id());
            return 0;
        }
    }
    // The slider is identified by its item id in lParam, and the value comes in wParam.
    if (message == WM_SLIDER_COMMITTED && static_cast<int>(lParam) == kLiftOffSlider) {
        OnSliderCommitted(wParam);
        return 0;
    }
    return CPopupBox::WindowProc(message, wParam, lParam);
}

void CCorvantisRefreshSurfaceCalibrationPopup::Click(int itemId) {
    for (const ClickRoute& route : kClicks)
        if (route.itemId == itemId)
            (this->*route.handler)();
}

// Below scale 1, wParam carries a float's bits, which are reinterpreted and rounded half up;
// otherwise the low 32 bits are the integer itself. Example: the bits of 2.6f give floor(3.1) = 3,
// and the slider is set back to 3 so the thumb snaps there.
void CCorvantisRefreshSurfaceCalibrationPopup::OnSliderCommitted(plat::WPARAM value) {
    double reported = static_cast<double>(static_cast<int>(static_cast<uint32_t>(value)));
    if (m_record.scale < 1.0)
        reported = std::floor(std::bit_cast<float>(static_cast<uint32_t>(value)) + 0.5);
    m_record.value = reported;
    if (m_slider)
        m_slider->SetValue(reported);
}

// Turning calibration on always starts in automatic mode with the slider at rest, whatever the
// record held.
void CCorvantisRefreshSurfaceCalibrationPopup::OnCalibrationOn() {
    SetCalibration(true);
    Check(m_auto, true);
    SetCustom(false, kRestingPosition);
}

void CCorvantisRefreshSurfaceCalibrationPopup::OnCalibrationOff() {
    SetCalibration(false);
}

void CCorvantisRefreshSurfaceCalibrationPopup::OnAutomatic() {
    Check(m_auto, true);
    SetCustom(false, kRestingPosition);
}

// Choosing custom resets the record's value to the resting position. The custom distance is
// therefore whatever the slider commits afterwards, or the resting position if the slider never
// moves.
void CCorvantisRefreshSurfaceCalibrationPopup::OnCustom() {
    Check(m_auto, false);
    SetCustom(true, kRestingPosition);
    m_record.value = kRestingPosition;
}

void CCorvantisRefreshSurfaceCalibrationPopup::OnOkButton() {
    m_record.calibration = Checked(m_on);
    if (Checked(m_auto)) {
        m_record.automatic = true;
        m_record.value = kRestingPosition;
    } else {
        m_record.automatic = false;
        m_record.value = m_record.value / m_record.scale;
    }
    EndDialog(plat::IDOK);
}

void CCorvantisRefreshSurfaceCalibrationPopup::OnCancelButton() {
    EndDialog(plat::IDCANCEL);
}

// Keeps on and off as a pair of exclusive boxes and enables the two mode buttons only while
// calibration is on. Turning it off also clears both mode boxes and parks the disabled slider at
// rest.
void CCorvantisRefreshSurfaceCalibrationPopup::SetCalibration(bool on) {
    Check(m_on, on);
    Check(m_off, !on);
    for (CBitmapBtn* button : {m_custom, m_auto})
        if (button)
            button->EnableWindow(on);
    if (m_rangeText)
        m_rangeText->SetInactive(!on);
    if (!on) {
        Check(m_auto, false);
        SetCustom(false, kRestingPosition);
    }
}

// The slider has two switches, the skin item's enabled state and its window's enabled state, and
// both are set together. The thumb moves to the given position even when the slider is disabled.
void CCorvantisRefreshSurfaceCalibrationPopup::SetCustom(bool on, double position) {
    Check(m_custom, on);
    for (CTextItem* text : {m_highText, m_lowText})
        if (text)
            text->SetInactive(!on);
    if (m_slider) {
        m_slider->SetEnabled(on);
        m_slider->EnableWindow(on);
        m_slider->SetValue(position);
    }
    if (m_track)
        m_track->SetDisabledLook(!on);
}

void CCorvantisRefreshSurfaceCalibrationPopup::Check(CBitmapBtn* button, bool checked) {
    if (button)
        button->SetCheck(checked);
}

// A missing button counts as unchecked.
bool CCorvantisRefreshSurfaceCalibrationPopup::Checked(const CBitmapBtn* button) const {
    return button && button->GetCheck();
}
