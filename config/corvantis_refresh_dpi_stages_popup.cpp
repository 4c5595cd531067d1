// The DPI stages popup: the count, the current stage, and the values of each stage.
#include "config/corvantis_refresh_dpi_stages_popup.h"

#include "config/item_steps.h"
#include "config/performance_item_ids.h"
#include "platform/text/utf.h"
#include "platform/window/dialog_results.h"
#include "skin/bitmap_btn.h"
#include "skin/dpi_stage_window.h"
#include "skin/field_and_key_messages.h"
#include "skin/gui_item_type.h"
#include "skin/slider_h_multi.h"
#include "skin/slider_messages.h"
#include "skin/slider_track.h"
#include "skin/text_item.h"

#include <algorithm>
#include <string>

using namespace performance_items;

// Each item id maps to one handler; OnItemClick runs every route whose id matches, so an id listed
// twice would run both handlers, and an id not listed does nothing.
const CCorvantisRefreshDPIStagesPopup::ClickRoute CCorvantisRefreshDPIStagesPopup::kClicks[] = {
    {kStagesDec, &CCorvantisRefreshDPIStagesPopup::OnDecrement},
    {kStagesInc, &CCorvantisRefreshDPIStagesPopup::OnIncrement},
    {kStagesOk, &CCorvantisRefreshDPIStagesPopup::Confirm},
    {kStagesCancel, &CCorvantisRefreshDPIStagesPopup::OnCancelButton},
    {kEnableXYPopup, &CCorvantisRefreshDPIStagesPopup::OnToggleSeparate},
};

CCorvantisRefreshDPIStagesPopup::CCorvantisRefreshDPIStagesPopup(plat::CWnd* parent, std::u16string skinFile,
                                                                 DPIStagesRecord& record)
    : CPopupBox(kTemplateLargePopup, std::move(skinFile), parent), m_record(record) {}

// Items are looked up by id and type, so any the skin lacks stay null and every user checks for
// that; the five stage windows have consecutive ids starting at kFirstStageWindow.
void CCorvantisRefreshDPIStagesPopup::InitItems() {
    const CGUIItems& items = Items();
    for (size_t i = 0; i < kStageWindows; ++i)
        m_windows[i] =
            items.Find<CDPIStageWindow>(kFirstStageWindow + static_cast<int>(i), GUI_DPISTAGEWINDOW);
    m_countText = items.Find<CTextItem>(kTextNumStages, GUI_TEXTITEM);
    m_textX = items.Find<CTextItem>(kTextDpiX, GUI_TEXTITEM);
    m_textY = items.Find<CTextItem>(kTextDpiY, GUI_TEXTITEM);
    m_separate = items.Find<CBitmapBtn>(kEnableXYPopup, GUI_BUTTON);
    m_sliderXY = items.Find<CSliderHMulti>(kPopupSliderXY, GUI_HSLIDERM);
    m_sliderX = items.Find<CSliderHMulti>(kPopupSliderX, GUI_HSLIDERM);
    m_sliderY = items.Find<CSliderHMulti>(kPopupSliderY, GUI_HSLIDERM);
    m_trackXY = items.FindById(kPopupTrackXY);
    m_trackX = items.FindById(kPopupTrackX);
    m_trackY = items.FindById(kPopupTrackY);
}

bool CCorvantisRefreshDPIStagesPopup::OnInitDialog() {
    CPopupBox::OnInitDialog();
    for (CSliderHMulti* slider : {m_sliderXY, m_sliderX, m_sliderY})
        if (slider) {
            // The popup becomes the track's owner; the slider messages it then receives are
            // handled in WindowProc.
            slider->Track().SetOwner(this);
            slider->SetRange(static_cast<int>(m_record.minDPI), static_cast<int>(m_record.maxDPI),
                             static_cast<float>(m_record.step));
        }
    UpdateCountText();
    // When no stage is marked current, the record's 1-based active number, clamped to the stage
    // count, picks one: with 5 stages, active 0 gives index 0 and active 9 gives index 4.
    if (m_record.CurrentIndex() < 0 && !m_record.stages.empty())
        m_record.MakeCurrent(std::clamp(m_record.active, 1, static_cast<int>(m_record.stages.size())) - 1);
    const DPIStage* current = Current();
    // With no current stage the popup opens in single-value mode.
    const bool separate = current && current->separate;
    if (m_separate)
        m_separate->SetCheck(separate);
    ShowSeparate(separate);
    UpdateStageWindows();
    PutSliders();
    return true;
}

plat::LRESULT CCorvantisRefreshDPIStagesPopup::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                          plat::LPARAM lParam) {
    // A button click carries the button's window in lParam; it is matched to an item and routed by
    // id, and a click from a window not among the items falls through to the base.
    if (message == plat::WM_COMMAND && plat::HIWORD(wParam) == plat::BN_CLICKED && lParam != 0) {
        if (const CGUIItem* item = Items().FindByWindow(reinterpret_cast<plat::HWND>(lParam))) {
            OnItemClick(item->Id());
            return 0;
        }
    }
    if (message == WM_DPISTAGE_CLICKED) {
        // wParam is a 1-based stage number; SelectStage rejects anything out of range.
        SelectStage(static_cast<int>(wParam) - 1);
        return 0;
    }
    if (message == WM_SLIDER_CHANGING || message == WM_SLIDER_COMMITTED) {
        // lParam is the slider id and wParam the value, cut to its low 32 bits.
        OnSliderValue(static_cast<int>(lParam), static_cast<int>(static_cast<uint32_t>(wParam)));
        return 0;
    }
    return CPopupBox::WindowProc(message, wParam, lParam);
}

void CCorvantisRefreshDPIStagesPopup::OnItemClick(int itemId) {
    for (const ClickRoute& route : kClicks)
        if (route.itemId == itemId)
            (this->*route.click)();
}

DPIStage* CCorvantisRefreshDPIStagesPopup::Current() {
    const int index = m_record.CurrentIndex();
    return index < 0 ? nullptr : &m_record.stages[static_cast<size_t>(index)];
}

// The count stays between 1 and the number of stages, and at least 1 even with none: with 5
// stages, 5 + 1 stays 5 and 1 - 1 stays 1.
void CCorvantisRefreshDPIStagesPopup::ChangeCount(int delta) {
    const int slots = std::max(1, static_cast<int>(m_record.stages.size()));
    m_record.count = std::clamp(m_record.count + delta, 1, slots);
    UpdateCountText();
    // UpdateStageWindows can move the current stage down to the last enabled one, so the index is
    // compared before and after to know whether the toggle and sliders must follow.
    const int before = m_record.CurrentIndex();
    UpdateStageWindows();
    if (m_record.CurrentIndex() != before) {
        // The current stage fell away: the toggle and the sliders show its successor.
        const DPIStage* current = Current();
        if (m_separate && current)
            m_separate->SetCheck(current->separate);
        ShowSeparate(current && current->separate);
        PutSliders();
    }
}

void CCorvantisRefreshDPIStagesPopup::SelectStage(int index) {
    // Only stages that exist and are enabled can be chosen: with a count of 3, index 3 is ignored.
    if (index < 0 || index >= static_cast<int>(m_record.stages.size()) || index >= m_record.count)
        return;
    m_record.MakeCurrent(index);
    const bool separate = m_record.stages[static_cast<size_t>(index)].separate;
    if (m_separate)
        m_separate->SetCheck(separate);
    ShowSeparate(separate);
    PutSliders();
    UpdateStageWindows();
}

void CCorvantisRefreshDPIStagesPopup::OnToggleSeparate() {
    // The button's check state is read after the click; without the button the stage becomes
    // single-valued.
    SetSeparate(m_separate && m_separate->GetCheck());
}

void CCorvantisRefreshDPIStagesPopup::SetSeparate(bool separate) {
    if (m_separate)
        m_separate->SetCheck(separate);
    if (DPIStage* stage = Current()) {
        // Turning separate on starts X and Y at the single value; turning it off keeps X as the
        // single value, so X 800 and Y 1600 become 800.
        if (separate)
            stage->dpiX = stage->dpiY = stage->dpi;
        else
            stage->dpi = stage->dpiX;
        stage->separate = separate;
    }
    ShowSeparate(separate);
    PutSliders();
    UpdateStageWindows();
}

void CCorvantisRefreshDPIStagesPopup::OnSliderValue(int sliderId, int value) {
    DPIStage* stage = Current();
    if (!stage)
        return;
    // The clamp runs in 64 bits so a negative value and unsigned limits compare correctly: -5 with
    // a minimum of 100 gives 100.
    const auto clamped = static_cast<uint32_t>(std::clamp<int64_t>(
        value, static_cast<int64_t>(m_record.minDPI), static_cast<int64_t>(m_record.maxDPI)));
    if (sliderId == kPopupSliderXY)
        stage->dpi = clamped;
    else if (sliderId == kPopupSliderX)
        stage->dpiX = clamped;
    else if (sliderId == kPopupSliderY)
        stage->dpiY = clamped;
    else
        return;
    UpdateStageWindows();
}

void CCorvantisRefreshDPIStagesPopup::Confirm() {
    // A selected stage window within the enabled count becomes current; if several are selected,
    // the last in window order wins.
    for (const CDPIStageWindow* window : m_windows)
        if (window && window->IsSelected() && window->Stage() <= m_record.count)
            m_record.MakeCurrent(window->Stage() - 1);
    EndDialog(plat::IDOK);
}

void CCorvantisRefreshDPIStagesPopup::OnCancelButton() {
    EndDialog(plat::IDCANCEL);
}

void CCorvantisRefreshDPIStagesPopup::ShowSeparate(bool separate) {
    // Separate mode shows the X and Y sliders, tracks and labels; single mode shows only the
    // combined slider and track.
    for (CGUIItem* item : {static_cast<CGUIItem*>(m_sliderX), static_cast<CGUIItem*>(m_sliderY), m_trackX,
                           m_trackY, static_cast<CGUIItem*>(m_textX), static_cast<CGUIItem*>(m_textY)})
        ShowItem(item, separate);
    ShowItem(m_sliderXY, !separate);
    ShowItem(m_trackXY, !separate);
}

void CCorvantisRefreshDPIStagesPopup::PutSliders() {
    // All three thumbs move, hidden ones too, so switching modes shows the stage's stored values;
    // with no current stage nothing moves.
    if (const DPIStage* stage = Current()) {
        PutThumb(m_sliderXY, stage->dpi);
        PutThumb(m_sliderX, stage->dpiX);
        PutThumb(m_sliderY, stage->dpiY);
    }
}

void CCorvantisRefreshDPIStagesPopup::UpdateCountText() {
    if (m_countText)
        m_countText->SetText(plat::Utf8ToUtf16(std::to_string(m_record.count)));
}

void CCorvantisRefreshDPIStagesPopup::UpdateStageWindows() {
    const int count = m_record.count;
    // The current stage is kept among the enabled ones: with a count of 2 and current index 4,
    // index 1 becomes current.
    if (m_record.CurrentIndex() >= count)
        m_record.MakeCurrent(count - 1);
    for (size_t i = 0; i < m_record.stages.size(); ++i)
        m_record.stages[i].enabled = static_cast<int>(i) < count;
    for (size_t i = 0; i < kStageWindows; ++i) {
        CDPIStageWindow* window = m_windows[i];
        if (!window)
            continue;
        // A window is shown only for an existing, enabled stage; windows beyond the stage list are
        // hidden and get no values.
        const bool shown = i < m_record.stages.size() && static_cast<int>(i) < count;
        window->Show(shown);
        if (i >= m_record.stages.size())
            continue;
        const DPIStage& stage = m_record.stages[i];
        window->SetSeparateXY(stage.separate);
        if (stage.separate)
            window->SetValues(static_cast<int>(stage.dpiX), static_cast<int>(stage.dpiY));
        else
            window->SetValue(static_cast<int>(stage.dpi));
        window->SetSelected(stage.current);
    }
}
