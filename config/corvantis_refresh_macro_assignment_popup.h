// CCorvantisRefreshMacroAssignmentPopup: the popup in which the user picks a macro and how a
// button plays it (once, a number of times, while held, until pressed again). It only
// records the choice; what becomes of the button's assignment is decided by its caller.
#pragma once

#include "config/confirm_popup.h"
#include "model/model_types.h"

#include <array>

class CBitmapBtn;
class CDropdownListItem;
class IMouseConfig;

class CCorvantisRefreshMacroAssignmentPopup : public CConfirmPopup {
public:
    static constexpr char16_t kSkin[] = u"SelectMacroPopup.xml";

    struct Choice {
        int macroIndex{-1};
        tMacroPlayMode mode{MPM_ONCE};
    };

    CCorvantisRefreshMacroAssignmentPopup(plat::CWnd* parent, const IMouseConfig& config,
                                          const AssignmentRecord& current, tMouseButton button);

    // The macro and mode shown now; after OK, what the user confirmed.
    const Choice& GetChoice() const { return m_choice; }
    void ChooseMode(tMacroPlayMode mode);
    CDropdownListItem* MacroList() const { return m_list; }
    CBitmapBtn* ModeButton(tMacroPlayMode mode) const;

    void InitItems() override;
    bool OnInitDialog() override;
    void OnOK() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    void PresetFromAssignment();

    const IMouseConfig& m_config;
    AssignmentRecord m_current;
    tMouseButton m_button;
    Choice m_choice;
    CDropdownListItem* m_list{nullptr};
    std::array<CBitmapBtn*, 4> m_modes{};
};
