// CManageProfilesPage: the manage profiles page. Lists the profiles (active mark, position,
// name, linked program, automatic switching) and creates, copies, renames, deletes, imports,
// exports, previews and restores them, links them to programs and makes one active. Every
// change goes into the configuration and marks the window modified; a refusal shows its
// warning and changes nothing.
#pragma once

#include "config/i_page.h"
#include "config/profile_page_popups.h"
#include "platform/gfx/color.h"

#include <optional>
#include <string>
#include <string_view>

class CBitmapBtn;
class CListPanelItem;
class CXListCtrl;
class IPageHost;
class IMouseConfig;
class IMouseProfile;
struct ListCellRecord;
struct ListCheckRecord;

class CManageProfilesPage : public IPage {
public:
    static constexpr int kList = 310;    // LIST_PROFILELIST
    static constexpr int kOptions = 318; // LISTPANEL_PROFILEOPTIONS
    static constexpr int kReset = 60;
    static constexpr int kNew = 92;
    static constexpr int kImport = 93;
    static constexpr int kExport = 94;
    static constexpr int kSave = 95;
    static constexpr int kDelete = 96;
    static constexpr int kProfileOsd = 97;
    static constexpr plat::COLORREF kActiveRowColour = 0x00FF00;
    static constexpr int kRefreshModelLimit = 7;
    static constexpr int kOtherModelLimit = 5;
    static constexpr char16_t kExtension[] = u"kvp";

    explicit CManageProfilesPage(IPageHost& host, ProfilePagePopups popups = {});

    ProfilePagePopups& Popups() { return m_popups; }
    CXListCtrl* List() const { return m_list; }
    // The profile of the selected row, or null.
    IMouseProfile* SelectedProfile() const;

    void OnSkinLoaded() override;
    void Refresh() override;
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;
    void OnItemClick(int itemId) override;

private:
    using RowAction = void (CManageProfilesPage::*)(int rowId);
    struct MenuRoute {
        std::u16string_view key;
        RowAction action;
    };
    using ClickAction = void (CManageProfilesPage::*)();
    struct ClickRoute {
        int itemId;
        ClickAction action;
    };
    using MessageAction = void (CManageProfilesPage::*)(plat::LPARAM record);
    struct MessageRoute {
        plat::UINT message;
        MessageAction action;
    };
    static const MenuRoute kMenuRoutes[];
    static const ClickRoute kClickRoutes[];
    static const MessageRoute kMessageRoutes[];

    IMouseConfig* Config() const;
    IMouseProfile* ProfileOfRow(int rowId) const;
    int ProfileLimit() const;
    bool LimitReached(std::u16string_view replacement);
    plat::INT_PTR Warn(std::u16string skin, std::u16string detail = {}, std::u16string replacement = {});
    plat::INT_PTR WarnWithName(std::u16string skin, const IMouseProfile& profile);
    // How a new name is compared with the names already there.
    enum class NameMatch { IgnoringCase, Exactly };
    // A name from the name entry popup, cleaned and checked; nullopt when there is none to use.
    std::optional<std::u16string> AskName(const std::u16string& skin, std::u16string initial,
                                          NameMatch duplicates);

    void FillList();
    void FillRow(int rowId, const IMouseProfile& profile);
    void UpdateMenuState();
    void MakeActive(IMouseProfile* profile);
    void ChangedProfileList(IMouseProfile* newActive);

    // Row notifications.
    void OnCellText(plat::LPARAM record);
    void OnCheckChanged(plat::LPARAM record);
    void OnDoubleClick(plat::LPARAM record);
    void OnMenuOpening(plat::LPARAM record);
    void OnMenuChosen(plat::LPARAM record);

    // Actions on a row's profile.
    void SetActiveRow(int rowId);
    void RenameRow(int rowId);
    void CreateRow(int) { Create(); }
    void PreviewRow(int rowId);
    void DeleteRow(int rowId);
    void CopyRow(int rowId);
    void ImportRow(int) { Import(); }
    void ExportRow(int rowId);
    void RestoreRow(int rowId);

    // Buttons.
    void Create();
    void Import();
    void ExportSelected();
    void DeleteSelected();
    void RestoreActive();
    void ToggleProfileOsd();

    void Delete(IMouseProfile* profile);
    void Export(IMouseProfile* profile);
    bool AskRestore(const IMouseProfile& profile);
    std::u16string SaveFolder() const;

    IPageHost& m_host;
    ProfilePagePopups m_popups;
    CXListCtrl* m_list{nullptr};
    CListPanelItem* m_options{nullptr};
    CBitmapBtn* m_profileOsd{nullptr};
};
