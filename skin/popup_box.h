// CPopupBox: the base of the skinned popups. Its items are looked up before the dialog
// initialises, so a popup's initialisation can already use them.
#pragma once

#include "skin/gui_panel.h"

// Panel templates of the popups and main windows.
constexpr plat::UINT kTemplateWarning = 5;
constexpr plat::UINT kTemplateMainWindow = 102;
constexpr plat::UINT kTemplateSmallEntry = 131;
constexpr plat::UINT kTemplateLargePopup = 135;
constexpr plat::UINT kTemplatePreview = 136;
constexpr plat::UINT kTemplateProgress = 139;

class CPopupBox : public CGUIPanel {
public:
    using CGUIPanel::CGUIPanel;

    void InitItems() override {}
    bool OnInitDialog() override;
};
