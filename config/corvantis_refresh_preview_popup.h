// CCorvantisRefreshPreviewPopup: shows one profile without changing it: the mouse picture
// of the model, the lights, what each button does and the DPI stages.
#pragma once

#include "config/confirm_popup.h"
#include "config/model_code.h"

#include <array>
#include <string>

class CDPIStageWindow;
class CTextItem;
class IMouseConfig;
class IMouseProfile;

class CCorvantisRefreshPreviewPopup : public CConfirmPopup {
public:
    static constexpr char16_t kSkin[] = u"PreviewPopup.xml";
    static constexpr int kStageWindows = 5;
    // The two light lines.
    static constexpr int kLogoLightLine = 205;   // TEXT_LOGO_PREVIEW
    static constexpr int kScrollLightLine = 202; // TEXT_SCROLLWHEEL_PREVIEW

    CCorvantisRefreshPreviewPopup(plat::CWnd* parent, IMouseProfile& profile, const IMouseConfig& config,
                                  tModelCode model);

    static const char16_t* PictureSkin(tModelCode model);
    const CGUIItems& Picture() const { return m_picture; }

    void InitItems() override;

private:
    void FillLights();
    void FillButtons();
    void FillStages();

    IMouseProfile& m_profile;
    const IMouseConfig& m_config;
    tModelCode m_model;
    CGUIItems m_picture;
};
