// CCorvantisRefreshPopupBoxMacroSingleKeyEntry: the macro editor's key entry. It takes the
// key the field shows when OK is pressed, empty or not; cancel leaves an empty result.
#pragma once

#include "config/popup_box_single_key_entry.h"

class CCorvantisRefreshPopupBoxMacroSingleKeyEntry : public CPopupBoxSingleKeyEntry {
public:
    static constexpr char16_t kSkin[] = u"EditSingleKeyPopup.xml";

    CCorvantisRefreshPopupBoxMacroSingleKeyEntry(plat::CWnd* parent, SingleKeyEntry& result);

protected:
    void Confirm() override;
};

struct MacroSingleKeyAnswer {
    SingleKeyEntry key;
    bool confirmed{false};
};

// Runs the popup modally over `parent`.
MacroSingleKeyAnswer RunMacroSingleKeyEntry(plat::CWnd& parent);
