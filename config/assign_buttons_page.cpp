// The assign buttons page: its lists, the submenus and the choices.
#include "config/assign_buttons_page.h"

#include "config/assignment_references.h"
#include "config/corvantis_refresh_popup_box_single_key_entry.h"
#include "config/corvantis_refresh_temp_dpi_popup.h"
#include "config/i_page_host.h"
#include "config/macro_assignment_popup.h"
#include "device/contract.h"
#include "model/assign_type.h"
#include "model/assignment_detail_text.h"
#include "model/assignment_menu.h"
#include "model/assignment_payload.h"
#include "model/assignment_vocabulary.h"
#include "model/config_name_lookups.h"
#include "model/i_mouse_config.h"
#include "model/i_mouse_profile.h"
#include "model/macro.h"
#include "platform/os/virtual_keys.h"
#include "platform/window/dialog_results.h"
#include "skin/dropdown_list_item.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/list_panel_item.h"

#include <algorithm>
#include <bit>

namespace {

// The skin item of each button's drop-down; the constructor copies these pairs into m_slots in
// this order, so the count must stay equal to the nine slots the page holds.
constexpr std::array<std::pair<tMouseButton, int>, 9> kButtonItems{{
    {MB_LEFT, 43},
    {MB_RIGHT, 44},
    {MB_WHEEL, 45},
    {MB_BUTTON4, 46},
    {MB_BUTTON5, 47},
    {MB_CENTER_FRONT, 55},
    {MB_CENTER_REAR, 56},
    {MB_SCROLL_UP, 57},
    {MB_SCROLL_DOWN, 58},
}};

// A modifier pressed and released alone is assigned as that key.
struct ModifierKey {
    // One of the modifier bits that SingleKeyEntry::modifiers can carry.
    uint8_t flag;
    uint16_t scanCode;
    uint16_t virtualKey;
};
// A modifier captured alone is always stored as the left-hand key listed here, whichever side the
// entry came from.
constexpr ModifierKey kModifierKeys[] = {
    {kKeyModShift, 42, plat::VK_LSHIFT},
    {kKeyModCtrl, 29, plat::VK_LCONTROL},
    {kKeyModAlt, 56, plat::VK_LMENU},
};
// Mask of the three modifier flags; any other bits in an entry's modifiers are ignored by the
// checks that use it.
constexpr uint8_t kModifierBits = kKeyModShift | kKeyModCtrl | kKeyModAlt;

// By-name kinds show on the entry of their by-id twin.
tAssignType EntryKind(tAssignType kind) {
    // Lets RefreshSlot select the Profile or Macro entry for a by-name assignment, since the menus
    // list only the by-id kinds.
    if (kind == AT_PROFILE_BY_NAME)
        return AT_PROFILE;
    if (kind == AT_MACRO_BY_NAME)
        return AT_MACRO;
    return kind;
}

// A lone modifier becomes a plain key: scanCode 0 with only Ctrl set gives popcount 1, so the key
// is scan 29, VK_LCONTROL, no modifiers. With Ctrl and Shift the popcount is 2, and the entry is
// stored as it is, modifiers included.
AssignmentRecord KeyAssignment(const SingleKeyEntry& entry) {
    if (entry.scanCode == 0 && std::popcount(static_cast<unsigned>(entry.modifiers & kModifierBits)) == 1)
        for (const ModifierKey& key : kModifierKeys)
            if (entry.modifiers & key.flag)
                return MakeSingleKeyAssignment(key.scanCode, key.virtualKey, 0);
    return MakeSingleKeyAssignment(entry.scanCode, entry.virtualKey, entry.modifiers);
}

// Default single-key runner: the popup writes into result and only IDOK counts as confirmed.
bool RunSingleKeyPopup(plat::CWnd& parent, SingleKeyEntry& result) {
    CCorvantisRefreshPopupBoxSingleKeyEntry popup(&parent, result);
    return popup.DoModal() == plat::IDOK;
}

// Default temporary DPI runner; without a configuration it reports a cancel, so ChooseThroughPopup
// stores nothing.
bool RunTempDpiPopup(IPageHost& host, AssignmentRecord& assignment, tMouseButton) {
    IMouseConfig* config = host.Config();
    if (!config)
        return false;
    CCorvantisRefreshTempDPIPopUp popup(&host.PopupParent(), *config, assignment);
    return popup.DoModal() == plat::IDOK;
}

// Over the button's name, level with its box: the lists sit at the page's right edge.
int RunSubmenu(CListPanelItem& submenu, CDropdownListItem& owner) {
    return submenu.ShowPopup(0, &owner, -submenu.Width(), 0);
}

} // namespace

// Kinds that need more than a plain record; any kind not listed here goes through ChoosePlain in
// Apply.
const CAssignButtonsPage::ChoiceRoute CAssignButtonsPage::kChoices[] = {
    {AT_DEFAULTKEY, &CAssignButtonsPage::ChooseDefault},
    {AT_SINGLE_KEY, &CAssignButtonsPage::ChooseSingleKey},
    {AT_MACRO, &CAssignButtonsPage::ChooseMacro},
    {AT_TEMPORARY_DPI, &CAssignButtonsPage::ChooseTempDpi},
    {AT_PROFILE, &CAssignButtonsPage::ChooseProfile},
};

// The default runners open real modal popups; the setters replace them.
CAssignButtonsPage::CAssignButtonsPage(IPageHost& host)
    : m_host(host), m_singleKey(RunSingleKeyPopup), m_tempDpi(RunTempDpiPopup),
      m_macro(RunMacroAssignmentPopup), m_submenu(RunSubmenu) {
    // Lists stay null until OnSkinLoaded and menus stay empty until RefreshSlot runs.
    for (size_t i = 0; i < kButtonItems.size(); ++i)
        m_slots[i] = {kButtonItems[i].first, kButtonItems[i].second, nullptr, {}};
}

CDropdownListItem* CAssignButtonsPage::ButtonList(tMouseButton button) const {
    for (const ButtonSlot& slot : m_slots)
        if (slot.button == button)
            return slot.list;
    return nullptr;
}

void CAssignButtonsPage::OnSkinLoaded() {
    // Slots whose item the skin lacks keep a null list; Refresh and SlotOfWindow skip them.
    CGUIItems& items = m_host.PageItems(PageSlot::AssignButtons);
    for (ButtonSlot& slot : m_slots)
        slot.list = items.Find<CDropdownListItem>(slot.item, GUI_COMBO);
    m_profileMenu = items.Find<CListPanelItem>(kProfileSubmenu, GUI_LISTPANEL);
    m_macroMenu = items.Find<CListPanelItem>(kMacroSubmenu, GUI_LISTPANEL);
}

void CAssignButtonsPage::Refresh() {
    IMouseConfig* config = m_host.Config();
    if (!config)
        return;
    for (ButtonSlot& slot : m_slots)
        if (slot.list)
            RefreshSlot(slot, *config);
}

void CAssignButtonsPage::RefreshSlot(ButtonSlot& slot, IMouseConfig& config) {
    // The model code picks which assignment menu the button gets.
    const int deviceType = m_host.ModelCode() == MODEL_CODE_REFRESH ? kRefreshDeviceType : kProductLegacy;
    const auto menu = AssignmentMenuForButton(slot.button, deviceType);
    // Kept so that a drop-down index maps back to its kind in Apply; its order must match the
    // AddEntry order below.
    slot.menu.assign(menu.begin(), menu.end());
    CDropdownListItem& list = *slot.list;
    list.Clear();
    for (tAssignType kind : slot.menu)
        list.AddEntry(std::u16string(AssignTypeDisplayKey(kind)), std::u16string(AssignTypeHelpKey(kind)));

    const AssignmentRecord current = config.GetButtonAssignment(slot.button);
    // If the current kind is not on this menu or Select fails, the list is left without detail
    // text.
    const auto entry = std::ranges::find(slot.menu, EntryKind(current.kind));
    if (entry == slot.menu.end() || !list.Select(static_cast<int>(entry - slot.menu.begin())))
        return;
    const std::u16string detail =
        AssignmentDetailText(current, DetailStyle::AssignButtons, ConfigNameLookups(config));
    if (!detail.empty())
        list.SetSelectionText(detail);
}

// Rebuilt each time a drop-down opens, so the submenus list the macros and profiles present at
// that moment; the selected profile is left out of the profile list.
void CAssignButtonsPage::FillSubmenus() {
    IMouseConfig* config = m_host.Config();
    if (!config)
        return;
    if (m_macroMenu) {
        m_macroMenu->ClearEntries();
        // Null macros and profiles are skipped, so submenu positions need not match config
        // indices; ChooseProfile maps a choice back by its text for this reason.
        for (int i = 0; i < config->GetMacroCount(); ++i)
            if (const CMacro* macro = config->GetMacro(i))
                m_macroMenu->AddEntry(macro->GetName());
    }
    if (m_profileMenu) {
        m_profileMenu->ClearEntries();
        const IMouseProfile* selected = m_host.SelectedProfile();
        for (int i = 0; i < config->GetProfileCount(); ++i)
            if (const IMouseProfile* profile = config->GetProfile(i); profile && profile != selected)
                m_profileMenu->AddEntry(profile->GetName());
    }
}

// Drop-down notifications carry the sending window's handle in lParam; it is matched against each
// slot's list.
CAssignButtonsPage::ButtonSlot* CAssignButtonsPage::SlotOfWindow(plat::LPARAM window) {
    for (ButtonSlot& slot : m_slots)
        if (slot.list && reinterpret_cast<plat::HWND>(window) == slot.list->GetSafeHwnd())
            return &slot;
    return nullptr;
}

std::optional<plat::LRESULT> CAssignButtonsPage::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                           plat::LPARAM lParam) {
    // Returning nullopt tells the caller the page did not handle the message.
    ButtonSlot* slot = SlotOfWindow(lParam);
    if (!slot)
        return std::nullopt;
    if (message == WM_DROPDOWN_OPENING)
        FillSubmenus();
    else if (message == WM_DROPDOWN_SELECTED)
        Apply(*slot, static_cast<int>(wParam));
    else
        return std::nullopt;
    // Zero is the result for a handled notification.
    return 0;
}

void CAssignButtonsPage::Apply(ButtonSlot& slot, int index) {
    IMouseConfig* config = m_host.Config();
    // An index of -1 or past the menu does nothing.
    if (!config || index < 0 || index >= static_cast<int>(slot.menu.size()))
        return;
    const tAssignType kind = slot.menu[static_cast<size_t>(index)];
    Choice choice = &CAssignButtonsPage::ChoosePlain;
    // The loop does not stop at a match, so the last route for a kind wins.
    for (const ChoiceRoute& route : kChoices)
        if (route.kind == kind)
            choice = route.choice;
    (this->*choice)(slot, *config, kind);
    // Every path, including refusals and cancels, redraws all lists so each shows what is actually
    // stored.
    Refresh();
}

void CAssignButtonsPage::ChooseDefault(ButtonSlot& slot, IMouseConfig& config, tAssignType) {
    // A button whose default is AT_NONE keeps its current assignment.
    const AssignmentRecord fallback = config.GetDefaultButtonAssignment(slot.button);
    if (fallback.kind != AT_NONE)
        Store(slot, config, fallback);
}

void CAssignButtonsPage::ChoosePlain(ButtonSlot& slot, IMouseConfig& config, tAssignType kind) {
    Store(slot, config, MakeAssignment(kind));
}

void CAssignButtonsPage::ChooseMacro(ButtonSlot& slot, IMouseConfig& config, tAssignType) {
    ChooseThroughPopup(slot, config, m_macro);
}

void CAssignButtonsPage::ChooseTempDpi(ButtonSlot& slot, IMouseConfig& config, tAssignType) {
    ChooseThroughPopup(slot, config, m_tempDpi);
}

// A cancelled popup leaves the button as it was and the window without pending changes.
void CAssignButtonsPage::ChooseThroughPopup(ButtonSlot& slot, IMouseConfig& config,
                                            const AssignmentRunner& runner) {
    // The popup opens on the current assignment and changes it only when confirmed.
    AssignmentRecord assignment = config.GetButtonAssignment(slot.button);
    if (runner && runner(m_host, assignment, slot.button))
        Store(slot, config, assignment);
}

void CAssignButtonsPage::ChooseProfile(ButtonSlot& slot, IMouseConfig& config, tAssignType) {
    if (!m_profileMenu || !m_submenu || !slot.list)
        return;
    const int chosen = m_submenu(*m_profileMenu, *slot.list);
    // An empty entry text stores nothing; otherwise the profile is looked up by name, and a name
    // with no match also stores nothing.
    const std::u16string name = m_profileMenu->EntryText(chosen);
    const IMouseProfile* profile = name.empty() ? nullptr : config.FindProfileByName(name);
    if (profile)
        Store(slot, config, MakeProfileAssignment(profile->GetGUID(), profile->GetName()));
}

void CAssignButtonsPage::ChooseSingleKey(ButtonSlot& slot, IMouseConfig& config, tAssignType) {
    // The single-key kind is written before the popup so the no-click rule can be tested on it;
    // the earlier assignment is put back on a refusal, a cancel, or an entry with no text and no
    // modifier.
    const AssignmentRecord before = config.GetButtonAssignment(slot.button);
    config.SetButtonAssignment(slot.button, MakeAssignment(AT_SINGLE_KEY));
    if (!config.HasClickAssignment()) {
        m_host.ShowWarning(kNoClickSkin);
        config.SetButtonAssignment(slot.button, before);
        return;
    }
    SingleKeyEntry entry;
    const bool confirmed = m_singleKey && m_singleKey(m_host.PopupParent(), entry);
    // An entry with no text but a modifier is accepted; KeyAssignment turns a lone modifier into
    // its key.
    if (!confirmed || (entry.text.empty() && (entry.modifiers & kModifierBits) == 0)) {
        config.SetButtonAssignment(slot.button, before);
        return;
    }
    config.SetButtonAssignment(slot.button, KeyAssignment(entry));
    m_host.MarkModified();
}

// Runs after the new assignment is written, so the count includes it: one other button holding
// on-the-fly sensitivity makes two holders and returns the warning.
const char16_t* CAssignButtonsPage::BrokenRule(IMouseConfig& config, tAssignType newKind) {
    if (!config.HasClickAssignment())
        return kNoClickSkin;
    if (newKind != AT_ON_THE_FLY_SENSITIVITY)
        return nullptr;
    const auto holders = std::ranges::count_if(kAssignableButtons, [&](tMouseButton button) {
        return config.GetButtonAssignment(button).kind == AT_ON_THE_FLY_SENSITIVITY;
    });
    return holders > 1 ? kOnlyOneOtfsSkin : nullptr;
}

// Writes first so BrokenRule sees the profile as it would be, then restores the earlier assignment
// if a rule is broken.
void CAssignButtonsPage::Store(ButtonSlot& slot, IMouseConfig& config, const AssignmentRecord& assignment) {
    const AssignmentRecord before = config.GetButtonAssignment(slot.button);
    config.SetButtonAssignment(slot.button, assignment);
    if (const char16_t* warning = BrokenRule(config, assignment.kind)) {
        m_host.ShowWarning(warning);
        config.SetButtonAssignment(slot.button, before);
        return;
    }
    m_host.MarkModified();
}
