// The manage profiles page: the list, its row notifications, its context menu and buttons.
#include "config/manage_profiles_page.h"

#include "config/assignment_references.h"
#include "config/i_page_host.h"
#include "config/profile_names.h"
#include "device/i_gen_device.h"
#include "model/corvantis_refresh_config.h"
#include "model/i_mouse_config.h"
#include "model/i_mouse_profile.h"
#include "platform/text/utf.h"
#include "platform/window/dialog_results.h"
#include "platform/window/file_dialog.h"
#include "skin/bitmap_btn.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/language_state.h"
#include "skin/list_column_names.h"
#include "skin/list_messages.h"
#include "skin/list_panel_item.h"
#include "skin/x_list_ctrl.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

using namespace skin;
namespace names = profile_names;

namespace {

// The popup skins this page passes to Warn as the skin argument. Each call site adds its own
// detail or replacement text.
constexpr char16_t kProfileLimitSkin[] = u"ProfileLimitReachedPopup.xml";
constexpr char16_t kDuplicateSkin[] = u"DuplicateProfileWarningPopup.xml";
constexpr char16_t kNameLengthSkin[] = u"ProfileNameLengthLimitReachedPopUp.xml";
constexpr char16_t kFileNameLengthSkin[] = u"FileNameLengthLimitReachedPopUp.xml";
constexpr char16_t kImportPathLengthSkin[] = u"ImportPathLengthLimitReachedPopUp.xml";
constexpr char16_t kConfirmDeleteSkin[] = u"ConfirmDeletePopup.xml";
constexpr char16_t kDisallowDeleteSkin[] = u"DisallowDeletePopup.xml";
constexpr char16_t kImportWarningSkin[] = u"ImportProfileWarningPopup.xml";
constexpr char16_t kExportWarningSkin[] = u"ExportProfileWarningPopup.xml";
constexpr char16_t kSelectApplicationSkin[] = u"SelectApplicationWarningPopup.xml";
constexpr char16_t kNameSkin[] = u"ProfileNamePopup.xml";
constexpr char16_t kRenameSkin[] = u"ProfileRenamePopup.xml";
constexpr char16_t kRestoreSkin[] = u"RestorePopup.xml";

// The context-menu entry text that UpdateMenuState enables or disables, depending on whether the
// selected profile has an application path.
constexpr char16_t kUnassignApplication[] = u"$UnassignApplication";
// AskRestore looks this key up in the current translation and uses the plain fallback below when
// the key is not found.
constexpr char16_t kRestoreTitleKey[] = u"$RestoreDefaults";
constexpr char16_t kRestoreTitleFallback[] = u"Restore Defaults";
// The device could not read or write the chosen file.
constexpr char16_t kImportFailedSkin[] = u"ImportProfileFailedPopup.xml";
// Shown only when a file was chosen and the device's ExportProfile returned false.
constexpr char16_t kExportFailedSkin[] = u"ExportProfileFailedPopup.xml";

// Pads a row number to at least two digits for the id column, so 1 shows "01" and 10 shows "10";
// three or more digits show in full. The 16-byte buffer holds any int in this format.
std::u16string TwoDigits(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", number);
    return plat::Utf8ToUtf16(text);
}

// The detail text that warning popups show after their heading: a profile named Work gives ":
// Work".
std::u16string NameDetail(const IMouseProfile& profile) {
    return u": " + profile.GetName();
}

// The file dialog both import and export use: "kvp" files in the save folder.
plat::CFileDialog ProfileFileDialog(bool open, plat::CWnd& parent, const std::u16string& folder) {
    // For an extension E, the filter reads "E Profile Files (*.E)|*.E||", one description and
    // pattern pair closed by the double bar.
    const std::u16string ext = CManageProfilesPage::kExtension;
    const std::u16string filter = ext + u" Profile Files (*." + ext + u")|*." + ext + u"||";
    // The dialog starts with "." plus the extension as its file name, which ChooseProfileFile
    // later reads as nothing typed. On save, OFN_OVERWRITEPROMPT asks before replacing an existing
    // file.
    plat::CFileDialog dialog(open, ext, u"." + ext, plat::OFN_HIDEREADONLY | plat::OFN_OVERWRITEPROMPT,
                             filter, &parent);
    dialog.SetInitialFolder(folder);
    return dialog;
}

// A chosen file whose name is more than the bare extension the dialog started with.
std::optional<std::u16string> ChooseProfileFile(bool open, plat::CWnd& parent, const std::u16string& folder) {
    plat::CFileDialog dialog = ProfileFileDialog(open, parent, folder);
    // A file name no longer than the initial "." plus extension means the user typed no name; with
    // a three-letter extension, 4 characters or fewer. Both that case and a cancelled dialog give
    // nullopt.
    const size_t initialLength = std::u16string_view(CManageProfilesPage::kExtension).size() + 1;
    if (dialog.DoModal() != plat::IDOK || dialog.GetFileName().size() <= initialLength)
        return std::nullopt;
    return dialog.GetPathName();
}

} // namespace

// Context-menu routes keyed by entry text. OnMenuChosen runs the first entry whose key equals the
// chosen text, passing the clicked row. Texts not listed here, such as the unassign entry, run
// nothing.
const CManageProfilesPage::MenuRoute CManageProfilesPage::kMenuRoutes[] = {
    {u"$SetActive", &CManageProfilesPage::SetActiveRow},
    {u"$Rename", &CManageProfilesPage::RenameRow},
    {u"$New", &CManageProfilesPage::CreateRow},
    {u"$Preview", &CManageProfilesPage::PreviewRow},
    {u"$Delete", &CManageProfilesPage::DeleteRow},
    {u"$Copy", &CManageProfilesPage::CopyRow},
    {u"$Import", &CManageProfilesPage::ImportRow},
    {u"$Export", &CManageProfilesPage::ExportRow},
    {u"$RestoreDefault", &CManageProfilesPage::RestoreRow},
};

// Button routes by item id; the export and save buttons both export the selected profile.
// OnItemClick runs every matching entry, not just the first.
const CManageProfilesPage::ClickRoute CManageProfilesPage::kClickRoutes[] = {
    {kNew, &CManageProfilesPage::Create},
    {kImport, &CManageProfilesPage::Import},
    {kExport, &CManageProfilesPage::ExportSelected},
    {kSave, &CManageProfilesPage::ExportSelected},
    {kDelete, &CManageProfilesPage::DeleteSelected},
    {kReset, &CManageProfilesPage::RestoreActive},
    {kProfileOsd, &CManageProfilesPage::ToggleProfileOsd},
};

// List notifications this page answers. Each handler gets the lParam record pointer, and OnMessage
// returns 0 once a handler has run.
const CManageProfilesPage::MessageRoute CManageProfilesPage::kMessageRoutes[] = {
    {WM_LIST_CELLTEXT, &CManageProfilesPage::OnCellText},
    {WM_LIST_CHECKCHANGED, &CManageProfilesPage::OnCheckChanged},
    {WM_LIST_CELLDBLCLICKED, &CManageProfilesPage::OnDoubleClick},
    {WM_LIST_MENUOPENING, &CManageProfilesPage::OnMenuOpening},
    {WM_LIST_MENUCHOSEN, &CManageProfilesPage::OnMenuChosen},
};

// Any runner in m_popups may be empty; the matching action then behaves as if the popup was
// cancelled.
CManageProfilesPage::CManageProfilesPage(IPageHost& host, ProfilePagePopups popups)
    : m_host(host), m_popups(std::move(popups)) {}

// Plugging in.

void CManageProfilesPage::OnSkinLoaded() {
    // Items are found by id and expected type; a missing or mistyped item stays null, and later
    // uses check for that. The context menu is attached only when both the list and the panel
    // exist. The host gets a callback, capturing this, so other code can ask for the selected
    // profile.
    const CGUIItems& items = m_host.PageItems(PageSlot::ManageProfiles);
    m_list = items.Find<CXListCtrl>(kList, GUI_LISTCTRL);
    m_options = items.Find<CListPanelItem>(kOptions, GUI_LISTPANEL);
    m_profileOsd = items.Find<CBitmapBtn>(kProfileOsd, GUI_BUTTON);
    if (m_list && m_options)
        m_list->SetContextMenu(m_options);
    m_host.SetSelectedProfileSource([this] { return SelectedProfile(); });
}

void CManageProfilesPage::Refresh() {
    // FillList runs before UpdateMenuState because the menu state reads the selected row, which
    // FillList sets to the active profile.
    FillList();
    UpdateMenuState();
    if (m_profileOsd && Config())
        m_profileOsd->SetCheck(Config()->GetProfileOSD(nullptr));
}

std::optional<plat::LRESULT> CManageProfilesPage::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                            plat::LPARAM lParam) {
    // Only this page's list speaks here; another page's list is not ours to answer.
    if (!m_list || !Config() || reinterpret_cast<plat::HWND>(wParam) != m_list->GetSafeHwnd() || lParam == 0)
        return std::nullopt;
    for (const MessageRoute& route : kMessageRoutes)
        if (route.message == message) {
            (this->*route.action)(lParam);
            return 0;
        }
    return std::nullopt;
}

void CManageProfilesPage::OnItemClick(int itemId) {
    // With no configuration loaded, no button does anything.
    if (!Config())
        return;
    for (const ClickRoute& route : kClickRoutes)
        if (route.itemId == itemId)
            (this->*route.action)();
}

// Lookups.

IMouseConfig* CManageProfilesPage::Config() const {
    return m_host.Config();
}

IMouseProfile* CManageProfilesPage::ProfileOfRow(int rowId) const {
    // Row ids map directly to profile indices. Any id outside 0 to count-1, including a negative
    // id for no selection, gives null.
    IMouseConfig* config = Config();
    return config && rowId >= 0 && rowId < config->GetProfileCount() ? config->GetProfile(rowId) : nullptr;
}

IMouseProfile* CManageProfilesPage::SelectedProfile() const {
    return m_list ? ProfileOfRow(m_list->SelectedRowId()) : nullptr;
}

int CManageProfilesPage::ProfileLimit() const {
    // Only the Refresh model code gets the Refresh limit; every other model gets the other limit.
    return m_host.ModelCode() == MODEL_CODE_REFRESH ? kRefreshModelLimit : kOtherModelLimit;
}

std::u16string CManageProfilesPage::SaveFolder() const {
    // Only a Refresh configuration knows a save folder. Any other configuration gives an empty
    // folder, which the file dialog receives as its initial folder.
    const auto* config = dynamic_cast<const CCorvantisRefreshConfig*>(Config());
    return config ? config->GetSaveFolder() : std::u16string{};
}

// Popups.

plat::INT_PTR CManageProfilesPage::Warn(std::u16string skin, std::u16string detail,
                                        std::u16string replacement) {
    // Without a warning runner every popup answers IDCANCEL, so confirmations such as delete and
    // restore count as declined.
    if (!m_popups.warning)
        return plat::IDCANCEL;
    return m_popups.warning(m_host.PopupParent(),
                            {std::move(skin), std::move(detail), std::move(replacement)});
}

plat::INT_PTR CManageProfilesPage::WarnWithName(std::u16string skin, const IMouseProfile& profile) {
    return Warn(std::move(skin), NameDetail(profile));
}

bool CManageProfilesPage::LimitReached(std::u16string_view replacement) {
    // At or above the model's limit, the limit popup is shown with `replacement` as its text and
    // true is returned, so the caller stops. With a limit of 5 and 5 profiles, Create stops here.
    if (Config()->GetProfileCount() < ProfileLimit())
        return false;
    Warn(kProfileLimitSkin, {}, std::u16string(replacement));
    return true;
}

std::optional<std::u16string> CManageProfilesPage::AskName(const std::u16string& skin, std::u16string initial,
                                                           NameMatch duplicates) {
    // The name runner edits `typed` in place, starting from `initial`.
    std::u16string typed = std::move(initial);
    if (!m_popups.nameEntry || !m_popups.nameEntry(m_host.PopupParent(), skin, typed))
        return std::nullopt;
    // Surrounding space is trimmed first, so a name of only spaces is treated as a cancel and
    // shows no popup.
    std::u16string name = names::Trimmed(typed);
    if (name.empty())
        return std::nullopt;
    // The field stops at the limit; a longer name can only come from elsewhere.
    if (name.size() > names::kNameLimit) {
        Warn(kNameLengthSkin);
        return std::nullopt;
    }
    // Create and Copy refuse a name that differs from an existing profile only in case; Rename
    // refuses only an exact match.
    const IMouseProfile* same = duplicates == NameMatch::IgnoringCase
                                    ? names::FindIgnoringCase(*Config(), name)
                                    : names::FindExactly(*Config(), name);
    if (same) {
        WarnWithName(kDuplicateSkin, *same);
        return std::nullopt;
    }
    return name;
}

// The list.

void CManageProfilesPage::FillList() {
    IMouseConfig* config = Config();
    if (!m_list || !config)
        return;
    // The row count is matched to the profile count by deleting from the end or appending, so row
    // k always shows profile k.
    const int count = config->GetProfileCount();
    while (m_list->RowCount() > count)
        m_list->DeleteRow(m_list->RowCount() - 1);
    while (m_list->RowCount() < count)
        m_list->InsertRow(m_list->RowCount());
    const IMouseProfile* active = config->GetActiveProfile();
    // If no profile equals the active one, row 0 is selected and marked. A null profile leaves its
    // row's old texts in place.
    int activeRow = 0;
    for (int k = 0; k < count; ++k)
        if (const IMouseProfile* profile = config->GetProfile(k)) {
            FillRow(k, *profile);
            if (profile == active)
                activeRow = k;
        }
    // With no profiles there is no row to select or mark.
    if (count == 0)
        return;
    m_list->SelectRow(activeRow);
    // FillRow has cleared every row's current check and colours, so only the active row ends up
    // checked and coloured, across the columns from the current check to auto-switch.
    m_list->SetCellCheck(activeRow, LCITEM_PROFILECURRENT, 1);
    for (int column = LCITEM_PROFILECURRENT; column <= LCITEM_AUTOSWITCH; ++column)
        m_list->SetCellColors(activeRow, column, kActiveRowColour, XListCell::kUnset, kActiveRowColour,
                              XListCell::kUnset);
}

void CManageProfilesPage::FillRow(int rowId, const IMouseProfile& profile) {
    // Clearing the check and colours here undoes the highlight that an earlier active row got in
    // FillList.
    m_list->SetCellCheck(rowId, LCITEM_PROFILECURRENT, 0);
    // Shown ids are 1-based: row 0 shows "01".
    m_list->SetCellText(rowId, LCITEM_PROFILEID, TwoDigits(rowId + 1));
    m_list->SetCellText(rowId, LCITEM_PROFILENAME, profile.GetName());
    m_list->SetCellText(rowId, LCITEM_PROFILEEXE, profile.GetApplicationName());
    m_list->SetCellCheck(rowId, LCITEM_AUTOSWITCH, profile.GetApplicationLink() ? 1 : 0);
    for (int column = LCITEM_PROFILECURRENT; column <= LCITEM_AUTOSWITCH; ++column)
        m_list->SetCellColors(rowId, column, XListCell::kUnset, XListCell::kUnset, XListCell::kUnset,
                              XListCell::kUnset);
}

void CManageProfilesPage::UpdateMenuState() {
    if (!m_options)
        return;
    const IMouseProfile* profile = SelectedProfile();
    // A profile counts as linked when it has an application path. The unassign entry is disabled
    // otherwise, including when no row is selected.
    const bool linked = profile && !profile->GetApplicationPath().empty();
    for (int i = 0; i < m_options->EntryCount(); ++i)
        if (m_options->EntryText(i) == kUnassignApplication)
            m_options->SetEntryDisabled(i, !linked);
}

void CManageProfilesPage::MakeActive(IMouseProfile* profile) {
    // A null profile changes nothing. Otherwise every profile page is refreshed before the
    // configuration is marked modified.
    if (!profile)
        return;
    Config()->SetActiveProfile(profile);
    m_host.RefreshProfilePages();
    m_host.MarkModified();
}

void CManageProfilesPage::ChangedProfileList(IMouseProfile* newActive) {
    // newActive is a profile just created or copied and becomes active. Pages refresh and the
    // configuration is marked modified even when it is null.
    if (newActive)
        Config()->SetActiveProfile(newActive);
    m_host.RefreshProfilePages();
    m_host.MarkModified();
}

// Row notifications.

void CManageProfilesPage::OnCellText(plat::LPARAM record) {
    // The record is read as a ListCellRecord. Only an edit to the application column of a row that
    // has a profile is taken.
    const auto& cell = *reinterpret_cast<const ListCellRecord*>(record);
    IMouseProfile* profile = ProfileOfRow(cell.rowId);
    if (!profile || cell.column != LCITEM_PROFILEEXE)
        return;
    // The file name part must be shorter than the limit, so a name exactly at the limit is also
    // refused. The cell is cleared so the list does not show a path the profile never took.
    if (names::FileNameOfPath(cell.text).size() >= names::kProgramFileNameLimit) {
        m_list->SetCellText(cell.rowId, LCITEM_PROFILEEXE, u"");
        Warn(kFileNameLengthSkin, {}, u"$AssignApplication");
        return;
    }
    Config()->SetApplicationPath(profile, cell.text);
    // The menu state follows the new path, since the unassign entry depends on whether a path is
    // set.
    UpdateMenuState();
    m_host.MarkModified();
}

void CManageProfilesPage::OnCheckChanged(plat::LPARAM record) {
    const auto& check = *reinterpret_cast<const ListCheckRecord*>(record);
    IMouseProfile* profile = ProfileOfRow(check.rowId);
    // A record without a state pointer is ignored. Unchecking the current column does nothing: a
    // profile stops being active only when another is made active.
    if (!profile || !check.state)
        return;
    const bool on = *check.state != 0;
    if (check.column == LCITEM_PROFILECURRENT) {
        if (on)
            MakeActive(profile);
        return;
    }
    if (check.column == LCITEM_AUTOSWITCH) {
        // Turning auto-switch on needs an application path. Without one, a popup names the
        // profile, the box is cleared again, and nothing is marked modified.
        if (on && profile->GetApplicationPath().empty()) {
            WarnWithName(kSelectApplicationSkin, *profile);
            m_list->SetCellCheck(check.rowId, LCITEM_AUTOSWITCH, 0);
            return;
        }
        // Turning auto-switch off always goes through, with or without a path.
        Config()->SetApplicationLink(profile, on);
    }
    // Also reached for a check in any other column; the configuration is marked modified there
    // without the profile changing.
    m_host.MarkModified();
}

void CManageProfilesPage::OnDoubleClick(plat::LPARAM record) {
    const auto& cell = *reinterpret_cast<const ListCellRecord*>(record);
    IMouseProfile* profile = ProfileOfRow(cell.rowId);
    // Double-clicking the active row does nothing, so the configuration is not marked modified.
    if (profile && profile != Config()->GetActiveProfile())
        MakeActive(profile);
}

void CManageProfilesPage::OnMenuOpening(plat::LPARAM) {
    // Re-evaluated on each opening, because the selected row may have changed since the last
    // refresh.
    UpdateMenuState();
}

void CManageProfilesPage::OnMenuChosen(plat::LPARAM record) {
    const auto& cell = *reinterpret_cast<const ListCellRecord*>(record);
    // The record's text carries the chosen entry's text. A row with no profile runs nothing.
    if (!ProfileOfRow(cell.rowId))
        return;
    for (const MenuRoute& route : kMenuRoutes)
        if (route.key == cell.text) {
            (this->*route.action)(cell.rowId);
            return;
        }
}

// Actions.

void CManageProfilesPage::SetActiveRow(int rowId) {
    MakeActive(ProfileOfRow(rowId));
}

void CManageProfilesPage::Create() {
    // The limit is checked before the name popup, so the user is never asked for a name that
    // cannot be used.
    if (LimitReached(u"$CreateProfile"))
        return;
    const std::optional<std::u16string> name = AskName(kNameSkin, {}, NameMatch::IgnoringCase);
    // A cancelled or refused name still refreshes the profile pages. If CreateProfile returns
    // null, nothing else changes.
    if (!name) {
        m_host.RefreshProfilePages();
        return;
    }
    if (IMouseProfile* created = Config()->CreateProfile(*name))
        ChangedProfileList(created);
}

void CManageProfilesPage::CopyRow(int rowId) {
    IMouseProfile* source = ProfileOfRow(rowId);
    if (!source || LimitReached(u"$Copy"))
        return;
    // The copy name is built from the source's base name. An empty result drops the copy without
    // any popup.
    const std::u16string base = names::CopyBase(source->GetName());
    std::u16string name = names::CopyName(*Config(), base);
    if (name.empty())
        return;
    // An over-long generated name is explained first. The user is then asked for a name prefilled
    // with the base, and AskName applies its own length and duplicate checks.
    if (name.size() > names::kNameLimit) {
        Warn(kNameLengthSkin);
        const std::optional<std::u16string> answered = AskName(kRenameSkin, base, NameMatch::IgnoringCase);
        if (!answered)
            return;
        name = *answered;
    }
    if (IMouseProfile* copy = Config()->CopyProfileAs(source, name))
        ChangedProfileList(copy);
}

void CManageProfilesPage::RenameRow(int rowId) {
    IMouseProfile* profile = ProfileOfRow(rowId);
    if (!profile)
        return;
    // The pages refresh whether or not the rename happened; the configuration is marked modified
    // only when RenameProfile succeeds.
    if (const std::optional<std::u16string> name = AskName(kRenameSkin, {}, NameMatch::Exactly))
        if (Config()->RenameProfile(profile, *name))
            m_host.MarkModified();
    m_host.RefreshProfilePages();
}

void CManageProfilesPage::PreviewRow(int rowId) {
    // Nothing happens without a preview runner.
    if (IMouseProfile* profile = ProfileOfRow(rowId); profile && m_popups.preview)
        m_popups.preview(m_host.PopupParent(), *profile, *Config(), m_host.ModelCode());
}

void CManageProfilesPage::DeleteRow(int rowId) {
    Delete(ProfileOfRow(rowId));
}

void CManageProfilesPage::DeleteSelected() {
    Delete(SelectedProfile());
}

void CManageProfilesPage::Delete(IMouseProfile* profile) {
    IMouseConfig& config = *Config();
    // With no profile at index 0, nothing is deleted.
    const IMouseProfile* first = config.GetProfile(0);
    if (!profile || !first)
        return;
    // Profiles the mouse does not hold yet all share the null id; that is no kinship.
    const bool isFirst =
        profile == first || (!first->GetGUID().IsNull() && profile->GetGUID() == first->GetGUID());
    if (isFirst) {
        WarnWithName(kDisallowDeleteSkin, *profile);
        return;
    }
    // Only IDOK deletes; without a warning runner the answer is IDCANCEL and nothing changes.
    if (WarnWithName(kConfirmDeleteSkin, *profile) != plat::IDOK)
        return;
    if (profile->HasFilePath()) {
        // The profile's file is removed first and any error is ignored, so a missing or locked
        // file does not stop the delete.
        std::error_code ignored;
        std::filesystem::remove(std::filesystem::path(plat::Utf16ToUtf8(profile->GetFilePath())), ignored);
    }
    // References to the profile are reset while it still exists, before DeleteProfile removes it.
    ResetProfileReferences(config, *profile);
    config.DeleteProfile(profile);
    m_host.MarkModified();
    // The list then selects the active row, the first one when the active profile went.
    if (!config.GetActiveProfile())
        config.SetActiveProfile(config.GetProfile(0));
    // RefreshAll is used here rather than only the profile pages, which Delete's other steps use.
    m_host.RefreshAll();
}

void CManageProfilesPage::ExportRow(int rowId) {
    Export(ProfileOfRow(rowId));
}

void CManageProfilesPage::ExportSelected() {
    Export(SelectedProfile());
}

void CManageProfilesPage::Export(IMouseProfile* profile) {
    if (!profile)
        return;
    IGenDevice* device = m_host.CurrentDevice();
    // Export needs a connected device that holds this profile and a configuration with no unsaved
    // changes. Otherwise a popup names the profile and no dialog opens.
    if (!device || !device->HasProfileOnDevice(profile) || m_host.IsModified()) {
        WarnWithName(kExportWarningSkin, *profile);
        return;
    }
    const std::optional<std::u16string> path = ChooseProfileFile(false, m_host.PopupParent(), SaveFolder());
    // A cancelled dialog shows nothing; only a device failure brings up the failure popup.
    if (path && !device->ExportProfile(*path, profile))
        Warn(kExportFailedSkin);
}

void CManageProfilesPage::Import() {
    // Checks run in order: limit, unsaved changes, chosen file, path length. Each stops with its
    // own popup, except a cancelled dialog.
    if (LimitReached(u"$ImportProfile"))
        return;
    if (m_host.IsModified()) {
        Warn(kImportWarningSkin, {}, u"$ImportProfile");
        return;
    }
    const std::optional<std::u16string> path = ChooseProfileFile(true, m_host.PopupParent(), SaveFolder());
    if (!path)
        return;
    // Only paths longer than the limit are refused; a path exactly at the limit passes.
    if (path->size() > names::kImportPathLimit) {
        Warn(kImportPathLengthSkin);
        return;
    }
    IMouseConfig& config = *Config();
    // The profiles present before the import are recorded, so a failed import can remove only what
    // it added.
    std::set<IMouseProfile*> before;
    for (int i = 0; i < config.GetProfileCount(); ++i)
        before.insert(config.GetProfile(i));
    IGenDevice* device = m_host.CurrentDevice();
    // A missing device counts as a failure and goes through the same cleanup and popup.
    if (device && device->ImportProfile(*path, &config)) {
        m_host.RefreshProfilePages();
        m_host.MarkModified();
        return;
    }
    // A device that fails half-way may have added the profile already: take it out again.
    for (int i = config.GetProfileCount() - 1; i >= 0; --i)
        if (IMouseProfile* profile = config.GetProfile(i); !before.contains(profile))
            config.DeleteProfile(profile);
    m_host.RefreshProfilePages();
    Warn(kImportFailedSkin);
}

bool CManageProfilesPage::AskRestore(const IMouseProfile& profile) {
    // The popup text is a question built from the translated title and the profile name; only IDOK
    // confirms.
    const Translation title = TranslateText(kRestoreTitleKey);
    const std::u16string shownTitle = title.found ? title.text : std::u16string(kRestoreTitleFallback);
    return Warn(kRestoreSkin, {}, names::RestoreQuestion(shownTitle, profile.GetName())) == plat::IDOK;
}

void CManageProfilesPage::RestoreActive() {
    IMouseProfile* active = Config()->GetActiveProfile();
    // A missing active profile or a declined popup leaves the profile unchanged. After the reset,
    // every profile page refreshes.
    if (!active || !AskRestore(*active))
        return;
    Config()->ResetProfile(active);
    m_host.RefreshProfilePages();
    m_host.MarkModified();
}

void CManageProfilesPage::RestoreRow(int rowId) {
    IMouseProfile* profile = ProfileOfRow(rowId);
    if (!profile || !AskRestore(*profile))
        return;
    Config()->ResetProfile(profile);
    // The profile pages refresh only when the reset profile is the active one. In every case this
    // row's application cell and auto-switch box are cleared directly.
    if (profile == Config()->GetActiveProfile())
        m_host.RefreshProfilePages();
    if (m_list) {
        m_list->SetCellText(rowId, LCITEM_PROFILEEXE, u"");
        m_list->SetCellCheck(rowId, LCITEM_AUTOSWITCH, 0);
    }
    m_host.MarkModified();
}

void CManageProfilesPage::ToggleProfileOsd() {
    // The box has turned itself over by the time its click arrives.
    if (!m_profileOsd)
        return;
    // The box's new state goes to every profile at once, while Refresh reads it back through
    // GetProfileOSD with a null profile.
    Config()->SetProfileOSDAll(m_profileOsd->GetCheck());
    m_host.MarkModified();
}
