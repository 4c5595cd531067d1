// The temporary DPI popup: the working record, its sliders and texts, and OK.
#include "config/corvantis_refresh_temp_dpi_popup.h"

#include "config/item_steps.h"
#include "model/assign_type.h"
#include "model/assignment_payload.h"
#include "model/i_mouse_config.h"
#include "platform/window/dialog_results.h"
#include "skin/bitmap_btn.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/slider_h_multi.h"
#include "skin/slider_messages.h"
#include "skin/text_item.h"

#include <algorithm>
#include <string>

namespace {

// A stored 0 becomes kUnsetDpi. Any other value passes through unchanged, even one outside the DPI
// range.
uint32_t OrUnset(uint32_t dpi) {
    return dpi == 0 ? CCorvantisRefreshTempDPIPopUp::kUnsetDpi : dpi;
}

// Decimal digits are plain ASCII, so widening each char gives the same text in UTF-16.
std::u16string Number(uint32_t value) {
    const std::string text = std::to_string(value);
    return {text.begin(), text.end()};
}

constexpr char16_t kHeadingBoth[] = u"$TempDPIHeadingXY";
constexpr char16_t kHeadingX[] = u"$TempDPIHeadingX";

} // namespace

CCorvantisRefreshTempDPIPopUp::CCorvantisRefreshTempDPIPopUp(plat::CWnd* parent, IMouseConfig& config,
                                                             AssignmentRecord& assignment)
    : CPopupBox(kTemplateLargePopup, kSkin, parent), m_config(config), m_assignment(assignment) {
    // The working copy is read here, before any item exists, so InitItems and OnInitDialog already
    // have the range and the values.
    ReadWorking();
}

void CCorvantisRefreshTempDPIPopUp::ReadWorking() {
    // If the range cannot be read, or its maximum is below its minimum, the range becomes 100 to
    // 16000 in steps of 50.
    if (!m_config.GetDPIRange(m_min, m_max, m_step) || m_max < m_min) {
        m_min = 100;
        m_max = 16000;
        m_step = 50;
    }
    m_step = std::max<uint32_t>(m_step, 1); // the sliders divide the range by it
    // An assignment that already is a temporary DPI edits its own values. Any other kind starts
    // from the config's stored temporary DPI, with each 0 replaced by kUnsetDpi.
    if (m_assignment.kind == AT_TEMPORARY_DPI) {
        m_working = GetTempDpi(m_assignment);
        return;
    }
    m_working = {OrUnset(m_config.GetTempDPI()), OrUnset(m_config.GetTempDPIX()),
                 OrUnset(m_config.GetTempDPIY()),
                 static_cast<uint8_t>(m_config.GetTempSeparateAxes() ? 1 : 0)};
}

void CCorvantisRefreshTempDPIPopUp::InitItems() {
    CGUIItems& items = Items();
    m_combined = items.Find<CSliderHMulti>(kSliderCombined, GUI_HSLIDERM);
    m_sliderX = items.Find<CSliderHMulti>(kSliderX, GUI_HSLIDERM);
    m_sliderY = items.Find<CSliderHMulti>(kSliderY, GUI_HSLIDERM);
    m_value = items.Find<CTextItem>(kValueText, GUI_TEXTITEM);
    m_valueY = items.Find<CTextItem>(kValueYText, GUI_TEXTITEM);
    m_heading = items.Find<CTextItem>(kHeading, GUI_TEXTITEM);
    m_headingY = items.Find<CTextItem>(kHeadingY, GUI_TEXTITEM);
    m_toggle = items.Find<CBitmapBtn>(kToggle, GUI_BUTTON);
    if (m_toggle)
        m_toggle->SetToggleOnClick(false); // the popup decides what the box shows
}

bool CCorvantisRefreshTempDPIPopUp::OnInitDialog() {
    CPopupBox::OnInitDialog();
    // All three sliders get the same range before the thumbs are placed. SetSeparate then chooses
    // which sliders are visible and writes the value texts.
    for (CSliderHMulti* slider : {m_combined, m_sliderX, m_sliderY})
        if (slider)
            slider->SetRange(static_cast<int>(m_min), static_cast<int>(m_max), static_cast<float>(m_step));
    PlaceThumbs();
    SetSeparate(m_working.separateAxes != 0);
    return true;
}

void CCorvantisRefreshTempDPIPopUp::PlaceThumbs() {
    PutThumb(m_combined, m_working.dpi);
    PutThumb(m_sliderX, m_working.dpiX);
    PutThumb(m_sliderY, m_working.dpiY);
}

// Records the mode in the working copy and shows either the combined slider or the X and Y pair,
// along with the Y heading and value. The main heading switches between the both-axes key and the
// X key.
void CCorvantisRefreshTempDPIPopUp::SetSeparate(bool separate) {
    m_working.separateAxes = separate ? 1 : 0;
    if (m_toggle)
        m_toggle->SetCheck(separate);
    ShowItem(m_combined, !separate);
    ShowItem(m_sliderX, separate);
    ShowItem(m_sliderY, separate);
    ShowItem(m_valueY, separate);
    ShowItem(m_headingY, separate);
    if (m_heading)
        m_heading->SetText(separate ? kHeadingX : kHeadingBoth);
    ShowValues();
}

// In separate mode the first text shows X and the second shows Y. In combined mode the first text
// shows the single DPI, and the hidden Y text still receives dpiY.
void CCorvantisRefreshTempDPIPopUp::ShowValues() {
    const bool separate = m_working.separateAxes != 0;
    if (m_value)
        m_value->SetText(Number(separate ? m_working.dpiX : m_working.dpi));
    if (m_valueY)
        m_valueY->SetText(Number(m_working.dpiY));
}

// A negative value becomes 0 before the unsigned cast and is then clamped into the range; -5 with
// a minimum of 100 gives 100. The thumb id chooses the field to write, and an unknown id writes
// none but still refreshes the texts.
void CCorvantisRefreshTempDPIPopUp::OnSlider(int thumbId, int value) {
    const uint32_t dpi = std::clamp(static_cast<uint32_t>(std::max(value, 0)), m_min, m_max);
    const std::pair<int, uint32_t StageRecord::*> kTargets[] = {
        {kThumbCombined, &StageRecord::dpi}, {kThumbX, &StageRecord::dpiX}, {kThumbY, &StageRecord::dpiY}};
    for (const auto& [thumb, field] : kTargets)
        if (thumb == thumbId)
            m_working.*field = dpi;
    ShowValues();
}

// Separate axes with equal X and Y are stored as a single DPI with no separation, so X = Y = 800
// becomes {800, 0, 0, 0}. Only here is the caller's assignment replaced.
void CCorvantisRefreshTempDPIPopUp::OnOK() {
    StageRecord stored = m_working;
    if (stored.separateAxes && stored.dpiX == stored.dpiY)
        stored = {stored.dpiX, 0, 0, 0};
    m_assignment = MakeTempDpiAssignment(stored);
    EndDialog(plat::IDOK);
}

plat::LRESULT CCorvantisRefreshTempDPIPopUp::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                        plat::LPARAM lParam) {
    // Both a moving slider and a committed slider update the working value and the texts at once.
    // The thumb id comes in lParam and the value in wParam.
    if (message == WM_SLIDER_CHANGING || message == WM_SLIDER_COMMITTED) {
        OnSlider(static_cast<int>(lParam), static_cast<int>(wParam));
        return 0;
    }
    if (message == plat::WM_COMMAND && plat::HIWORD(wParam) == plat::BN_CLICKED && lParam != 0) {
        const CGUIItem* item = Items().FindByWindow(reinterpret_cast<plat::HWND>(lParam));
        // A click from a window that is not one of the items gets id 0. That id matches none of
        // these, so the click goes to the base procedure.
        const int id = item ? item->Id() : 0;
        if (id == kOk) {
            OnOK();
            return 0;
        }
        if (id == kCancel) {
            OnCancel();
            return 0;
        }
        if (id == kToggle) {
            // Switching to separate copies the single DPI into both axes, so 1200 becomes X = Y =
            // 1200. Switching back keeps X, so X = 900 and Y = 1500 become 900. The thumbs move
            // before SetSeparate shows the sliders.
            const bool separate = m_working.separateAxes == 0;
            if (separate)
                m_working.dpiX = m_working.dpiY = m_working.dpi;
            else
                m_working.dpi = m_working.dpiX;
            PlaceThumbs();
            SetSeparate(separate);
            return 0;
        }
    }
    return CPopupBox::WindowProc(message, wParam, lParam);
}
