// CAssignButtonsPage: one drop-down per assignable mouse button. Each list offers the kinds
// the button may take on this model and shows the current one, with the key, macro, profile
// or sensitivity it names. A choice goes into the active profile unless it would leave the
// mouse without a clicking button or with a second on-the-fly sensitivity button; three
// kinds ask for more through popups, which sit behind replaceable runners so tests can
// answer them without a modal loop.
#pragma once

#include "config/i_page.h"
#include "config/popup_box_single_key_entry.h"
#include "model/model_types.h"

#include <array>
#include <functional>
#include <vector>

namespace plat {
class CWnd;
}
class CDropdownListItem;
class CListPanelItem;
class IMouseConfig;
class IPageHost;

class CAssignButtonsPage final : public IPage {
public:
    static constexpr int kProfileSubmenu = 312;
    static constexpr int kMacroSubmenu = 313;
    static constexpr char16_t kNoClickSkin[] = u"NoClickPopup.xml";
    static constexpr char16_t kOnlyOneOtfsSkin[] = u"OnlyOneOTFSPopup.xml";

    // Fills `result`; true when the user confirmed.
    using SingleKeyRunner = std::function<bool(plat::CWnd& parent, SingleKeyEntry& result)>;
    // Edits `assignment` in place, changing it only when confirmed; true when confirmed.
    using AssignmentRunner =
        std::function<bool(IPageHost& host, AssignmentRecord& assignment, tMouseButton button)>;
    // Shows a submenu beside the drop-down it belongs to; the chosen entry or -1.
    using SubmenuRunner = std::function<int(CListPanelItem& submenu, CDropdownListItem& owner)>;

    explicit CAssignButtonsPage(IPageHost& host);

    void SetSingleKeyRunner(SingleKeyRunner runner) { m_singleKey = std::move(runner); }
    void SetTempDpiRunner(AssignmentRunner runner) { m_tempDpi = std::move(runner); }
    void SetMacroRunner(AssignmentRunner runner) { m_macro = std::move(runner); }
    void SetSubmenuRunner(SubmenuRunner runner) { m_submenu = std::move(runner); }

    // The drop-down of a button; null when the skin has none.
    CDropdownListItem* ButtonList(tMouseButton button) const;
    CListPanelItem* ProfileSubmenu() const { return m_profileMenu; }
    CListPanelItem* MacroSubmenu() const { return m_macroMenu; }

    void OnSkinLoaded() override;
    void Refresh() override;
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;
    void OnItemClick(int) override {}

private:
    struct ButtonSlot {
        tMouseButton button;
        int item;
        CDropdownListItem* list{nullptr};
        std::vector<tAssignType> menu;
    };
    using Choice = void (CAssignButtonsPage::*)(ButtonSlot& slot, IMouseConfig& config, tAssignType kind);
    struct ChoiceRoute {
        tAssignType kind;
        Choice choice;
    };

    ButtonSlot* SlotOfWindow(plat::LPARAM window);
    void RefreshSlot(ButtonSlot& slot, IMouseConfig& config);
    void FillSubmenus();
    void Apply(ButtonSlot& slot, int index);

    void ChooseDefault(ButtonSlot& slot, IMouseConfig& config, tAssignType kind);
    void ChooseSingleKey(ButtonSlot& slot, IMouseConfig& config, tAssignType kind);
    void ChooseMacro(ButtonSlot& slot, IMouseConfig& config, tAssignType kind);
    void ChooseTempDpi(ButtonSlot& slot, IMouseConfig& config, tAssignType kind);
    void ChooseProfile(ButtonSlot& slot, IMouseConfig& config, tAssignType kind);
    void ChoosePlain(ButtonSlot& slot, IMouseConfig& config, tAssignType kind);
    void ChooseThroughPopup(ButtonSlot& slot, IMouseConfig& config, const AssignmentRunner& runner);

    // Stores the assignment unless a rule refuses it; the refused one is put back.
    void Store(ButtonSlot& slot, IMouseConfig& config, const AssignmentRecord& assignment);
    // The warning skin of the first rule the active profile breaks, or null.
    const char16_t* BrokenRule(IMouseConfig& config, tAssignType newKind);

    static const ChoiceRoute kChoices[];

    IPageHost& m_host;
    std::array<ButtonSlot, 9> m_slots;
    CListPanelItem* m_profileMenu{nullptr};
    CListPanelItem* m_macroMenu{nullptr};
    SingleKeyRunner m_singleKey;
    AssignmentRunner m_tempDpi;
    AssignmentRunner m_macro;
    SubmenuRunner m_submenu;
};
