// Filling the profile preview.
#include "config/corvantis_refresh_preview_popup.h"

#include "config/frame_item_ids.h"
#include "config/preview_lines.h"
#include "model/config_name_lookups.h"
#include "model/i_mouse_config.h"
#include "model/i_mouse_profile.h"
#include "skin/dpi_stage_window.h"
#include "skin/gui_item_type.h"
#include "skin/skin_loader.h"
#include "skin/text_item.h"

CCorvantisRefreshPreviewPopup::CCorvantisRefreshPreviewPopup(plat::CWnd* parent, IMouseProfile& profile,
                                                             const IMouseConfig& config, tModelCode model)
    : CConfirmPopup(kTemplatePreview, kSkin, parent), m_profile(profile), m_config(config), m_model(model) {}

// Only MODEL_CODE_REFRESH has its own picture; every other model code gets the legacy picture.
const char16_t* CCorvantisRefreshPreviewPopup::PictureSkin(tModelCode model) {
    return model == MODEL_CODE_REFRESH ? u"PreviewPopup_MouseRefresh.xml" : u"PreviewPopup_MouseLegacy.xml";
}

// The picture is cleared before loading, so a repeated InitItems starts from an empty picture.
// Each fill then writes only into items that the skin provides.
void CCorvantisRefreshPreviewPopup::InitItems() {
    m_picture.Clear();
    LoadSkinFile(m_picture, PictureSkin(m_model), this);
    FillLights();
    FillButtons();
    FillStages();
}

// Each light line is filled only if the skin has it. The text is built from a language key and the
// profile's LED state.
void CCorvantisRefreshPreviewPopup::FillLights() {
    if (auto* logo = Items().Find<CTextItem>(kLogoLightLine, GUI_TEXTITEM))
        logo->SetText(preview_lines::LightLine(u"$KavoxLogo", m_profile.GetLedState(LED_LOGO)));
    if (auto* scroll = Items().Find<CTextItem>(kScrollLightLine, GUI_TEXTITEM))
        scroll->SetText(preview_lines::LightLine(u"$ScrollButton", m_profile.GetLedState(LED_SCROLLWHEEL)));
}

// Text lines use consecutive ids from kPreviewFirstLine, one for each entry of
// preview_lines::kButtons in that order. The name lookups are built once from the config and
// shared by every line.
void CCorvantisRefreshPreviewPopup::FillButtons() {
    const AssignmentNameLookups lookups = ConfigNameLookups(m_config);
    for (size_t i = 0; i < preview_lines::kButtons.size(); ++i) {
        auto* line =
            Items().Find<CTextItem>(frame_items::kPreviewFirstLine + static_cast<int>(i), GUI_TEXTITEM);
        if (line)
            line->SetText(preview_lines::ButtonLine(m_profile, preview_lines::kButtons[i], lookups));
    }
}

// Profile stages are 1-based; stage s maps to window kPreviewStageFirst + s - 1. A profile with
// more than kStageWindows stages shows only the first five.
void CCorvantisRefreshPreviewPopup::FillStages() {
    const int count = static_cast<int>(m_profile.GetDPIStageCount());
    for (int stage = 1; stage <= kStageWindows; ++stage) {
        auto* window =
            Items().Find<CDPIStageWindow>(frame_items::kPreviewStageFirst + stage - 1, GUI_DPISTAGEWINDOW);
        if (!window)
            continue;
        // Every window is made unselected and unclickable, because the preview must not edit.
        // Windows past the profile's count are hidden; with 3 stages, the windows for stages 4 and
        // 5 are hidden.
        window->SetSelected(false);
        window->SetClickable(false);
        if (stage > count) {
            window->Show(false);
            continue;
        }
        // A stage with separate axes shows its X and Y values; any other stage shows its single
        // DPI.
        const bool separate = m_profile.GetStageSeparateAxes(stage);
        window->SetSeparateXY(separate);
        if (separate)
            window->SetValues(static_cast<int>(m_profile.GetStageDPIX(stage)),
                              static_cast<int>(m_profile.GetStageDPIY(stage)));
        else
            window->SetValue(static_cast<int>(m_profile.GetStageDPI(stage)));
    }
}
