// CCorvantisRefreshAppDlg: the configurator's main window. A skinned panel that hosts the
// five pages and the current-profile header, reads the mouse when it opens, keeps the
// changes-pending state, writes on Apply or OK while polling the device, notices the mouse
// being unplugged or replaced, and opens the manual and the web links. The pages plug in
// through IPage; without one a page only shows its skin.
#pragma once

#include "config/device_removal_watch.h"
#include "config/i_main_window.h"
#include "config/i_page.h"
#include "config/i_page_host.h"
#include "config/main_pages.h"
#include "config/main_window_args.h"
#include "config/model_code.h"
#include "config/profile_chooser.h"
#include "config/version_lines.h"
#include "platform/os/shell_function.h"
#include "skin/gui_panel.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CBitmapBtn;
class CGUIItem;

class CCorvantisRefreshAppDlg : public CGUIPanel, public IMainWindow, public IPageHost {
public:
    static constexpr char16_t kTitle[] = u"Kavox Corvantis Configurator";
    static constexpr plat::COLORREF kColourKey = 0xFF00FF;
    static constexpr uint32_t kReadMask = 0x3B7D;
    static constexpr uint32_t kWriteMask = 0x2FFF;
    static constexpr char16_t kNoMouseSkin[] = u"NoMousePopup.xml";
    static constexpr char16_t kChangeMouseSkin[] = u"ChangeMousePopup.xml";
    static constexpr char16_t kWriteCaption[] = u"$Writetodevice";
    static constexpr char16_t kWriteFailedPopup[] = u"WriteFailedPopup.xml";

    enum Timer : plat::UINT_PTR {
        kNoMouseTimer = 1,
        kAfterTransferTimer = 3,
        kCloseAfterWriteTimer = 4,
        kWriteTimer = 5,
        kWriteAndCloseTimer = 6,
    };
    static constexpr plat::UINT kStartDelayMs = 250;
    static constexpr plat::UINT kPollMs = 100;
    static constexpr plat::UINT kNoMouseAtOpeningMs = 500;
    static constexpr plat::UINT kNoMouseAfterRemovalMs = 5;

    // Shows a warning popup from a skin file with this window as parent; IDOK or IDCANCEL.
    using WarningRunner = std::function<plat::INT_PTR(plat::CWnd& parent, const std::u16string& skinFile)>;

    CCorvantisRefreshAppDlg(const MainWindowArgs& args, ShellFunction shell = PlatformShell());
    ~CCorvantisRefreshAppDlg() override;

    // IMainWindow.
    void RunModal() override;
    void OnDeviceArrival(IGenDevice* device) override;
    plat::HWND Window() const override { return GetSafeHwnd(); }

    void SetWarningRunner(WarningRunner runner) { m_warning = std::move(runner); }
    // Plugs a page object in (null unplugs); the window does not own it.
    void SetPage(PageSlot slot, IPage* page) { m_pageObjects[static_cast<size_t>(slot)] = page; }
    // Plugs a page object in and keeps it for the window's life.
    void AdoptPage(PageSlot slot, std::unique_ptr<IPage> page);

    // IPageHost.
    plat::CWnd& PopupParent() override { return *this; }
    IMouseConfig* Config() override { return m_args.config; }
    IGenDevice* CurrentDevice() override { return Device(); }
    CGUIItems& PageItems(PageSlot slot) override { return m_pages.Page(slot); }
    tModelCode ModelCode() const override { return m_model; }
    const std::string& ProgramDirectory() const override { return m_args.programDirectory; }
    plat::INT_PTR ShowWarning(const std::u16string& skinFile) override;
    IMouseProfile* SelectedProfile() override;
    void SetSelectedProfileSource(std::function<IMouseProfile*()> source) override {
        m_selectedProfile = std::move(source);
    }

    void MarkModified() override;
    bool IsModified() const override { return m_modified; }
    void ShowPage(unsigned flags);
    unsigned CurrentPage() const { return m_pages.CurrentFlag(); }
    CMainPages& Pages() { return m_pages; }
    // Starts a write unless the device is busy or a write is under way.
    void Write(bool closeAfterwards);
    void RefreshAll() override;
    void RefreshProfilePages() override;
    // True once the window has ended its run (OK, Cancel, Exit, WM_CLOSE).
    bool HasClosed() const { return m_closed; }
    const std::optional<CVersionLines>& VersionLines() const { return m_versionLines; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    using Handler = std::optional<plat::LRESULT> (CCorvantisRefreshAppDlg::*)(plat::WPARAM, plat::LPARAM);
    struct Route {
        plat::UINT message;
        Handler handler;
    };
    using Click = void (CCorvantisRefreshAppDlg::*)(int itemId);
    struct ClickRoute {
        int first;
        int last;
        Click click;
    };
    using TimerAction = void (CCorvantisRefreshAppDlg::*)();
    struct TimerRoute {
        plat::UINT_PTR id;
        TimerAction action;
    };
    struct ModelItem {
        CGUIItem* item;
        uint32_t mask;
    };

    IGenDevice* Device() const;
    IPage* PageObject(PageSlot slot) const { return m_pageObjects[static_cast<size_t>(slot)]; }
    bool PageHoldsFrame() const;
    void OnPageLoaded(PageSlot slot);
    void FindItems();
    void ReadAtOpening(IGenDevice& device, IMouseConfig& config);
    void StartNoMouse(plat::UINT delayMs);
    void UpdateModelItems();
    bool InMainOrCurrentPage(const CGUIItem* item);
    CGUIItem* ItemOfWindow(plat::HWND window);
    int ItemIdOfWindow(plat::HWND window);
    void OpenDocument(std::u16string_view file);
    void EndRun(int result);

    std::optional<plat::LRESULT> OnEraseBackground(plat::WPARAM, plat::LPARAM) { return 1; }
    std::optional<plat::LRESULT> OnQueryDragIcon(plat::WPARAM, plat::LPARAM) { return 0; }
    std::optional<plat::LRESULT> OnDestroy(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnTimer(plat::WPARAM id, plat::LPARAM);
    std::optional<plat::LRESULT> OnHelp(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnDeviceChange(plat::WPARAM event, plat::LPARAM broadcast);
    std::optional<plat::LRESULT> OnCommand(plat::WPARAM wParam, plat::LPARAM lParam);
    std::optional<plat::LRESULT> OnDropdownSelected(plat::WPARAM index, plat::LPARAM list);

    void OnTab(int itemId);
    void OnOkButton(int);
    void OnApplyButton(int) { Write(false); }
    void OnCloseButton(int) { EndRun(plat::IDCANCEL); }
    void OnHelpButton(int) { OpenManual(); }
    void OnWebLink(int itemId);
    void OpenManual();

    void OnNoMouseTimer();
    void OnWriteTimer();
    void OnWriteAndCloseTimer();
    void OnAfterTransferTimer();
    void OnCloseAfterWriteTimer();
    void StartBackgroundWrite(plat::UINT_PTR startTimer, plat::UINT_PTR pollTimer);
    void ResetTransferPopup();
    // After a write: true, with the changes pending again and the user told, when the
    // write could not start or did not reach the mouse whole.
    bool ReportFailedWrite();

    static const Route kRoutes[];
    static const ClickRoute kClicks[];
    static const TimerRoute kTimers[];

    MainWindowArgs m_args;
    ShellFunction m_shell;
    WarningRunner m_warning;
    CMainPages m_pages;
    std::array<IPage*, CMainPages::kPageCount> m_pageObjects{};
    std::array<std::unique_ptr<IPage>, CMainPages::kPageCount> m_ownedPages;
    std::function<IMouseProfile*()> m_selectedProfile;
    CDeviceRemovalWatch m_removalWatch;
    CProfileChooser m_chooser;
    std::optional<CVersionLines> m_versionLines;
    std::vector<ModelItem> m_modelItems;
    CBitmapBtn* m_apply{nullptr};
    tModelCode m_model{MODEL_CODE_OTHER};
    plat::UINT_PTR m_noMouseTimer{0};
    bool m_modified{false};
    bool m_writing{false};
    bool m_writeAttempted{false};
    bool m_writeStarted{false};
    bool m_closed{false};
    // Set once every page has been refreshed from the configuration.
    bool m_pagesRefreshed{false};
};
