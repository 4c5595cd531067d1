// The main window: opening, messages, clicks, writes and the device's comings and goings.
#include "config/corvantis_refresh_app_dlg.h"

#include "config/corvantis_refresh_warning_dlg.h"
#include "config/frame_item_ids.h"
#include "config/transfer_progress.h"
#include "config/web_links.h"
#include "device/contract.h"
#include "device/i_gen_device.h"
#include "device/progress_messenger.h"
#include "model/corvantis_refresh_config.h"
#include "model/i_mouse_config.h"
#include "platform/core/message_queue.h"
#include "platform/core/show_commands.h"
#include "platform/text/utf.h"
#include "platform/window/dialog_results.h"
#include "platform/window/window_api.h"
#include "platform/window/window_defs.h"
#include "skin/bitmap_btn.h"
#include "skin/dropdown_list_item.h"
#include "skin/gui_item_type.h"
#include "skin/language_state.h"
#include "skin/popup_box.h"
#include "skin/text_item.h"

#include <utility>

namespace {

using namespace frame_items;

// OpenManual appends this straight to the program directory, with no separator inserted between
// them.
constexpr char16_t kManual[] = u"Manuals/index.html";
// The verb handed to the shell function for every document and link this window opens.
constexpr char16_t kOpen[] = u"OPEN";
// The model-dependent items and the model codes each shows for.
constexpr uint32_t kIconNullModels = MODEL_CODE_NO_MOUSE;

// The warning runner the constructor stores in m_warning: it shows the skin file as a modal
// warning over the main window and returns the dialog's result, which callers compare with IDOK.
plat::INT_PTR RunWarning(plat::CWnd& parent, const std::u16string& skinFile) {
    CCorvantisRefreshWarningDlg popup(&parent, skinFile);
    return popup.DoModal();
}

// A linear search by pointer identity: an item counts only if this very object is in the list, not
// merely one with the same id.
bool HasItem(const CGUIItems& items, const CGUIItem* item) {
    for (size_t i = 0; i < items.Size(); ++i)
        if (items.At(i) == item)
            return true;
    return false;
}

} // namespace

// WindowProc tries these in order. A handler that returns a value ends the message there; one that
// returns nothing lets it go on to the pages and then to the panel base.
const CCorvantisRefreshAppDlg::Route CCorvantisRefreshAppDlg::kRoutes[] = {
    {plat::WM_ERASEBKGND, &CCorvantisRefreshAppDlg::OnEraseBackground},
    {plat::WM_QUERYDRAGICON, &CCorvantisRefreshAppDlg::OnQueryDragIcon},
    {plat::WM_DESTROY, &CCorvantisRefreshAppDlg::OnDestroy},
    {plat::WM_TIMER, &CCorvantisRefreshAppDlg::OnTimer},
    {plat::WM_HELP, &CCorvantisRefreshAppDlg::OnHelp},
    {plat::WM_DEVICECHANGE, &CCorvantisRefreshAppDlg::OnDeviceChange},
    {plat::WM_COMMAND, &CCorvantisRefreshAppDlg::OnCommand},
    {WM_DROPDOWN_SELECTED, &CCorvantisRefreshAppDlg::OnDropdownSelected},
};

// Inclusive id ranges, and the first match wins. The first row sends every id from the
// assign-buttons tab to the lighting tab to OnTab, and an id inside a range that the handler's own
// table does not list does nothing.
const CCorvantisRefreshAppDlg::ClickRoute CCorvantisRefreshAppDlg::kClicks[] = {
    {kTabAssignButtons, kTabLightingMaintenance, &CCorvantisRefreshAppDlg::OnTab},
    {kTopViewText, kTopViewText, &CCorvantisRefreshAppDlg::OnTab},
    {kOk, kOk, &CCorvantisRefreshAppDlg::OnOkButton},
    {kApply, kApply, &CCorvantisRefreshAppDlg::OnApplyButton},
    {kCancel, kCancel, &CCorvantisRefreshAppDlg::OnCloseButton},
    {kExit, kExit, &CCorvantisRefreshAppDlg::OnCloseButton},
    {kHelp, kHelp, &CCorvantisRefreshAppDlg::OnHelpButton},
    {kUpdate, kUpdate, &CCorvantisRefreshAppDlg::OnWebLink},
    {kSocialFirst, kCommunity, &CCorvantisRefreshAppDlg::OnWebLink},
};

// OnTimer consults this table only while no no-mouse timer is pending.
const CCorvantisRefreshAppDlg::TimerRoute CCorvantisRefreshAppDlg::kTimers[] = {
    {kWriteTimer, &CCorvantisRefreshAppDlg::OnWriteTimer},
    {kWriteAndCloseTimer, &CCorvantisRefreshAppDlg::OnWriteAndCloseTimer},
    {kAfterTransferTimer, &CCorvantisRefreshAppDlg::OnAfterTransferTimer},
    {kCloseAfterWriteTimer, &CCorvantisRefreshAppDlg::OnCloseAfterWriteTimer},
};

// Opens with the main-window template and the skin named in args; the warning runner starts as
// RunWarning.
CCorvantisRefreshAppDlg::CCorvantisRefreshAppDlg(const MainWindowArgs& args, ShellFunction shell)
    : CGUIPanel(kTemplateMainWindow, args.skinFile, nullptr), m_args(args), m_shell(std::move(shell)),
      m_warning(RunWarning) {}

CCorvantisRefreshAppDlg::~CCorvantisRefreshAppDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

// Read through the holder on every call, so a device object the application swaps in later is seen
// here; null when there is no holder.
IGenDevice* CCorvantisRefreshAppDlg::Device() const {
    return m_args.deviceHolder ? *m_args.deviceHolder : nullptr;
}

void CCorvantisRefreshAppDlg::RunModal() {
    DoModal();
}

// Opening.

bool CCorvantisRefreshAppDlg::OnInitDialog() {
    CGUIPanel::OnInitDialog();
    m_closed = false;
    m_removalWatch.Start(GetSafeHwnd());
    // Pure magenta in the skin is where the desktop shows through.
    if (ModifyStyleEx(0, plat::WS_EX_LAYERED))
        SetLayeredWindowAttributes(kColourKey, 255, plat::LWA_COLORKEY);
    IGenDevice* device = Device();
    // 0 when there is no device; the read check below refuses a product of 0 as well.
    const uint32_t product = device ? device->GetProductId() : 0;
    SetWindowText(kTitle);
    // m_model decides which model items show and which removals and arrivals concern this window.
    m_model = ModelCodeFromProduct(product);
    const bool refresh = m_model == MODEL_CODE_REFRESH;
    // The configuration picks its DPI range and default stages by the model.
    if (auto* config = dynamic_cast<CCorvantisRefreshConfig*>(m_args.config))
        config->SetModel(refresh ? tCorvantisModel::Refresh : tCorvantisModel::Legacy);
    // Cleared before the pages load: a page reported by the load callback gets OnSkinLoaded but
    // waits for RefreshAll before its first Refresh.
    m_pagesRefreshed = false;
    m_pages.Load(refresh, this, [this](PageSlot slot) { OnPageLoaded(slot); });
    // Runs after the load, because the profile chooser is looked up in the pages' header.
    FindItems();
    ShowPage(PAGE_ASSIGN_BUTTONS);
    // The configuration is read only with a device, a configuration, a connection and a non-zero
    // product. Otherwise the no-mouse timer runs, which ends with the warning and the window
    // closing.
    if (device && m_args.config && device->IsConnected() && product != 0)
        ReadAtOpening(*device, *m_args.config);
    else
        StartNoMouse(kNoMouseAtOpeningMs);
    return true;
}

void CCorvantisRefreshAppDlg::FindItems() {
    const CGUIItems& main = Items();
    m_apply = main.Find<CBitmapBtn>(kApply, GUI_BUTTON);
    m_pages.FindTabs(main);
    m_chooser = CProfileChooser(m_pages.Header().Find<CDropdownListItem>(kProfileChooser, GUI_COMBO));
    m_versionLines.emplace(main.Find<CTextItem>(kDriverVersion, GUI_TEXTITEM),
                           main.Find<CTextItem>(kFirmwareVersion, GUI_TEXTITEM));
    if (CGUIItem* firmware = main.Find<CTextItem>(kFirmwareVersion, GUI_TEXTITEM))
        firmware->Show(false);
}

void CCorvantisRefreshAppDlg::ReadAtOpening(IGenDevice& device, IMouseConfig& config) {
    // Started before the timer, so kAfterTransferTimer, which waits while the device is busy,
    // follows this read. With m_writeAttempted unset, that timer reports nothing.
    device.Transfer(&config, kTransferRead, kReadMask);
    SetTimer(kAfterTransferTimer, kStartDelayMs);
    m_chooser.Fill(config);
    // Without an active profile the first one becomes active; if there is no first profile either,
    // the window takes the no-mouse path.
    if (!config.GetActiveProfile())
        config.SetActiveProfile(config.GetProfile(0));
    if (!config.GetActiveProfile()) {
        StartNoMouse(kNoMouseAtOpeningMs);
        return;
    }
    m_chooser.Fill(config);
    // Rebuilt on every read. Only the null icon is listed, and only when it is a bitmap item,
    // shown for the models in kIconNullModels.
    m_modelItems.clear();
    if (CGUIItem* icon = Items().FindById(kIconNull); icon && icon->Type() == GUI_BITMAPITEM)
        m_modelItems.push_back({icon, kIconNullModels});
    RefreshAll();
    UpdateModelItems();
    // What was just read has nothing to send, so the window starts unmodified with Apply disabled.
    m_modified = false;
    if (m_apply)
        m_apply->EnableWindow(false);
}

void CCorvantisRefreshAppDlg::StartNoMouse(plat::UINT delayMs) {
    if (m_args.transferPopup)
        m_args.transferPopup->HideWindow();
    // The id is kept because a non-zero m_noMouseTimer makes OnTimer ignore every other timer and
    // stops OnDeviceChange from starting the countdown again.
    m_noMouseTimer = SetTimer(kNoMouseTimer, delayMs);
}

// Pages.

void CCorvantisRefreshAppDlg::AdoptPage(PageSlot slot, std::unique_ptr<IPage> page) {
    // The raw pointer is taken before the move, which would leave page null; storing into the slot
    // destroys any page owned there before.
    SetPage(slot, page.get());
    m_ownedPages[static_cast<size_t>(slot)] = std::move(page);
}

plat::INT_PTR CCorvantisRefreshAppDlg::ShowWarning(const std::u16string& skinFile) {
    // Without a runner, the answer is as if OK had been pressed.
    return m_warning ? m_warning(*this, skinFile) : plat::IDOK;
}

IMouseProfile* CCorvantisRefreshAppDlg::SelectedProfile() {
    // The selection callback wins when it yields a profile. A null result falls back to the active
    // profile, and without a configuration the answer is null.
    if (m_selectedProfile)
        if (IMouseProfile* profile = m_selectedProfile())
            return profile;
    return m_args.config ? m_args.config->GetActiveProfile() : nullptr;
}

void CCorvantisRefreshAppDlg::ShowPage(unsigned flags) {
    if (!m_pages.Show(flags))
        return;
    // The current page changed, so model items on it may now be in view; each page object then
    // learns whether it is the current one.
    UpdateModelItems();
    for (size_t i = 0; i < m_pageObjects.size(); ++i)
        if (m_pageObjects[i])
            m_pageObjects[i]->OnShown(m_pages.IsCurrent(static_cast<PageSlot>(i)));
}

// A page built after the window was filled catches up with the configuration at once.
void CCorvantisRefreshAppDlg::OnPageLoaded(PageSlot slot) {
    IPage* page = PageObject(slot);
    if (!page)
        return;
    page->OnSkinLoaded();
    // Only RefreshAll sets m_pagesRefreshed, so a page loaded before the first read gets its
    // Refresh from RefreshAll instead.
    if (m_pagesRefreshed)
        page->Refresh();
}

void CCorvantisRefreshAppDlg::RefreshAll() {
    for (IPage* page : m_pageObjects)
        if (page)
            page->Refresh();
    m_pagesRefreshed = true;
    if (m_versionLines) {
        CFileVersions versions;
        versions.SetPathToRunningExecutable();
        versions.Read();
        m_versionLines->Fill(versions, Device());
    }
}

void CCorvantisRefreshAppDlg::RefreshProfilePages() {
    // Profiles may have come, gone or been renamed: the header lists them again.
    if (m_args.config)
        m_chooser.Fill(*m_args.config);
    // Only these four pages are refreshed; the macro page keeps what it shows.
    for (PageSlot slot :
         {PageSlot::AssignButtons, PageSlot::AdjustPerformance, PageSlot::Lighting, PageSlot::ManageProfiles})
        if (IPage* page = PageObject(slot))
            page->Refresh();
}

bool CCorvantisRefreshAppDlg::PageHoldsFrame() const {
    const IPage* macros = PageObject(PageSlot::ManageMacros);
    // True only while the macro page is current and says it holds the window. This blocks help,
    // the dialog's own OK and Cancel, and every click except record-stop.
    return macros && m_pages.CurrentFlag() == PAGE_MANAGE_MACROS && macros->HoldsFrame();
}

bool CCorvantisRefreshAppDlg::InMainOrCurrentPage(const CGUIItem* item) {
    const CGUIItems* current = m_pages.Current();
    return HasItem(Items(), item) || (current && HasItem(*current, item));
}

void CCorvantisRefreshAppDlg::UpdateModelItems() {
    for (const ModelItem& row : m_modelItems)
        if (InMainOrCurrentPage(row.item))
            row.item->Show((m_model & row.mask) != 0);
}

void CCorvantisRefreshAppDlg::MarkModified() {
    m_modified = true;
    if (m_apply)
        m_apply->EnableWindow(true);
}

// Messages.

plat::LRESULT CCorvantisRefreshAppDlg::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                  plat::LPARAM lParam) {
    for (const Route& route : kRoutes)
        if (route.message == message)
            if (const auto result = (this->*route.handler)(wParam, lParam))
                return *result;
    // A message no route answered goes to the page PageForMessage names. The lambda lets it map a
    // control window to an item id, or -1 when no item owns it.
    if (const auto slot =
            PageForMessage(message, wParam, lParam, [this](plat::HWND w) { return ItemIdOfWindow(w); }))
        if (IPage* page = PageObject(*slot))
            if (const auto result = page->OnMessage(message, wParam, lParam))
                return *result;
    return CGUIPanel::WindowProc(message, wParam, lParam);
}

std::optional<plat::LRESULT> CCorvantisRefreshAppDlg::OnDestroy(plat::WPARAM, plat::LPARAM) {
    m_removalWatch.Stop();
    if (IGenDevice* device = Device())
        device->RemoveProgressObserver(GetSafeHwnd());
    return std::nullopt; // the panel base lets go of its bitmaps
}

std::optional<plat::LRESULT> CCorvantisRefreshAppDlg::OnHelp(plat::WPARAM, plat::LPARAM) {
    if (!PageHoldsFrame())
        OpenManual();
    // Answered with 1 whether or not the manual opened, so the panel base never handles help.
    return 1;
}

std::optional<plat::LRESULT> CCorvantisRefreshAppDlg::OnDeviceChange(plat::WPARAM event,
                                                                     plat::LPARAM broadcast) {
    // Only the removal of the product matching the current model counts: a legacy mouse removed
    // while the window shows the refresh model is ignored.
    const uint32_t product = CDeviceRemovalWatch::RemovedProduct(event, broadcast);
    const bool current = (product == kProductRefresh && m_model == MODEL_CODE_REFRESH) ||
                         (product == kProductLegacy && m_model == MODEL_CODE_LEGACY);
    if (current && m_noMouseTimer == 0)
        StartNoMouse(kNoMouseAfterRemovalMs);
    return 1;
}

CGUIItem* CCorvantisRefreshAppDlg::ItemOfWindow(plat::HWND window) {
    if (!window)
        return nullptr;
    // Searched in order: the main window's items, the current page's items, then the pages'
    // header. The first owner found wins.
    if (CGUIItem* item = Items().FindByWindow(window))
        return item;
    if (CGUIItems* current = m_pages.Current())
        if (CGUIItem* item = current->FindByWindow(window))
            return item;
    return m_pages.Header().FindByWindow(window);
}

int CCorvantisRefreshAppDlg::ItemIdOfWindow(plat::HWND window) {
    const CGUIItem* item = ItemOfWindow(window);
    return item ? item->Id() : -1;
}

std::optional<plat::LRESULT> CCorvantisRefreshAppDlg::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    // The macro page's default delay follows its field as it is typed.
    if (plat::HIWORD(wParam) == plat::EN_CHANGE && plat::LOWORD(wParam) == kInsertDelay) {
        IPage* macros = PageObject(PageSlot::ManageMacros);
        return macros ? macros->OnMessage(plat::WM_COMMAND, wParam, lParam) : std::nullopt;
    }
    const CGUIItem* item = ItemOfWindow(reinterpret_cast<plat::HWND>(lParam));
    // Returning nothing leaves other controls and notifications to the page routing and the panel
    // base in WindowProc.
    if (!item || (item->Type() != GUI_BUTTON && item->Type() != GUI_TEXTITEM))
        return std::nullopt;
    if (plat::HIWORD(wParam) != plat::BN_CLICKED)
        return std::nullopt;
    const int id = item->Id();
    if (PageHoldsFrame() && id != kMacroRecordStop)
        return std::nullopt;
    // A click caught by a range is handled here and never reaches a page.
    for (const ClickRoute& route : kClicks)
        if (id >= route.first && id <= route.last) {
            (this->*route.click)(id);
            return 0;
        }
    const auto slot = PageForClick(id);
    // The profile page's own buttons only act while that page is shown.
    if (slot == PageSlot::ManageProfiles && id != 60 && m_pages.CurrentFlag() != PAGE_MANAGE_PROFILES)
        return std::nullopt;
    if (slot)
        if (IPage* page = PageObject(*slot)) {
            page->OnItemClick(id);
            return 0;
        }
    return std::nullopt;
}

std::optional<plat::LRESULT> CCorvantisRefreshAppDlg::OnDropdownSelected(plat::WPARAM index,
                                                                         plat::LPARAM list) {
    CDropdownListItem* chooser = m_chooser.List();
    // Only a selection from the chooser's own window is taken, and only with a configuration;
    // wParam carries the index.
    if (!chooser || reinterpret_cast<plat::HWND>(list) != chooser->GetSafeHwnd() || !m_args.config)
        return std::nullopt;
    // Pages are refreshed and changes marked only when the chooser reports a change; the message
    // counts as handled either way.
    if (m_chooser.OnSelected(static_cast<int>(index), *m_args.config)) {
        RefreshProfilePages();
        MarkModified();
    }
    return 0;
}

// Clicks.

void CCorvantisRefreshAppDlg::OnTab(int itemId) {
    // The top view text opens the same page as the assign-buttons tab.
    static constexpr std::pair<int, unsigned> kTabPages[] = {
        {kTabAssignButtons, PAGE_ASSIGN_BUTTONS},         {kTopViewText, PAGE_ASSIGN_BUTTONS},
        {kTabAdjustPerformance, PAGE_ADJUST_PERFORMANCE}, {kTabManageProfiles, PAGE_MANAGE_PROFILES},
        {kTabManageMacros, PAGE_MANAGE_MACROS},           {kTabLightingMaintenance, PAGE_LIGHTING},
    };
    for (const auto& [tab, flag] : kTabPages)
        if (tab == itemId)
            ShowPage(flag);
}

void CCorvantisRefreshAppDlg::OnOkButton(int) {
    // With nothing modified and no write under way, the run ends at once. Otherwise Write is asked
    // to write and then close, which it declines while a write is running.
    if (m_modified || m_writing)
        Write(true);
    else
        EndRun(plat::IDOK);
}

void CCorvantisRefreshAppDlg::OnWebLink(int itemId) {
    static constexpr std::pair<int, const char*> kLinks[] = {
        {kUpdate, web_links::kDriverDownload},
        {kSocialFirst, web_links::kSocialFirst},
        {kSocialSecond, web_links::kSocialSecond},
        {kCommunity, web_links::kCommunity},
    };
    // Addresses are UTF-8 and converted for the shell; an id missing from the table opens nothing.
    for (const auto& [id, address] : kLinks)
        if (id == itemId)
            OpenDocument(plat::Utf8ToUtf16(address));
}

void CCorvantisRefreshAppDlg::OpenManual() {
    OpenDocument(plat::Utf8ToUtf16(m_args.programDirectory) + kManual);
}

void CCorvantisRefreshAppDlg::OpenDocument(std::u16string_view file) {
    if (m_shell)
        m_shell(kOpen, file, u"", u"", plat::SW_SHOWNORMAL);
}

// Closing. The dialog's own OK and Cancel (Enter, Escape, WM_CLOSE) end the run too, but
// never while the macro recorder holds the window, and never write.

void CCorvantisRefreshAppDlg::OnOK() {
    if (!PageHoldsFrame())
        EndRun(plat::IDOK);
}

void CCorvantisRefreshAppDlg::OnCancel() {
    if (!PageHoldsFrame())
        EndRun(plat::IDCANCEL);
}

void CCorvantisRefreshAppDlg::EndRun(int result) {
    // Set before EndDialog; OnInitDialog clears it for a new run.
    m_closed = true;
    EndDialog(result);
}

// Writing.

void CCorvantisRefreshAppDlg::Write(bool closeAfterwards) {
    IGenDevice* device = Device();
    // A write already under way counts as busy, from the click that started it: a second
    // click inside the start delay would otherwise start a second write.
    if (!device || m_writing || device->IsBusy())
        return;
    // Modified is cleared and Apply disabled at the click; ReportFailedWrite marks the changes
    // pending again if the write fails.
    m_writing = true;
    m_modified = false;
    if (m_apply)
        m_apply->EnableWindow(false);
    const std::u16string caption = TranslateText(kWriteCaption).text;
    if (m_args.transferPopup) {
        m_args.transferPopup->RegisterChannel(device->GetProgressChannel(), caption);
        m_args.transferPopup->SetDetailLine(caption);
    }
    // The transfer itself starts when this timer fires, in StartBackgroundWrite; the timer chosen
    // decides whether the window closes afterwards.
    SetTimer(closeAfterwards ? kWriteAndCloseTimer : kWriteTimer, kStartDelayMs);
}

std::optional<plat::LRESULT> CCorvantisRefreshAppDlg::OnTimer(plat::WPARAM id, plat::LPARAM) {
    // While the no-mouse countdown runs, every timer message is swallowed and only the no-mouse
    // timer itself acts.
    if (m_noMouseTimer != 0) {
        if (id == kNoMouseTimer)
            OnNoMouseTimer();
        return 0;
    }
    for (const TimerRoute& route : kTimers)
        if (route.id == id) {
            (this->*route.action)();
            return 0;
        }
    return std::nullopt;
}

void CCorvantisRefreshAppDlg::OnWriteTimer() {
    // A plain write is followed by the same timer as the opening read, which leaves the window
    // open.
    StartBackgroundWrite(kWriteTimer, kAfterTransferTimer);
}

void CCorvantisRefreshAppDlg::OnWriteAndCloseTimer() {
    StartBackgroundWrite(kWriteAndCloseTimer, kCloseAfterWriteTimer);
}

void CCorvantisRefreshAppDlg::StartBackgroundWrite(plat::UINT_PTR startTimer, plat::UINT_PTR pollTimer) {
    if (m_args.transferPopup)
        m_args.transferPopup->ShowWindow();
    // Killed first, so each click starts the write once.
    KillTimer(startTimer);
    // No page may change the configuration while the worker writes it.
    EnableWindow(false);
    IGenDevice* device = Device();
    // Set even when nothing could be started; with m_writeStarted false, ReportFailedWrite then
    // warns.
    m_writeAttempted = true;
    m_writeStarted = device && m_args.config && device->Transfer(m_args.config, kTransferWrite, kWriteMask);
    SetTimer(pollTimer, kPollMs);
}

void CCorvantisRefreshAppDlg::OnAfterTransferTimer() {
    IGenDevice* device = Device();
    // Polled every kPollMs until the device is no longer busy; a missing device counts as
    // finished.
    if (device && device->IsBusy())
        return;
    if (m_args.transferPopup)
        m_args.transferPopup->HideWindow();
    EnableWindow(true);
    // Puts the write caption back and zeroes the channel's progress and text, so the next
    // transfer's popup starts empty.
    ResetTransferPopup();
    KillTimer(kAfterTransferTimer);
    m_writing = false;
    SetActiveWindow();
    ReportFailedWrite();
}

bool CCorvantisRefreshAppDlg::ReportFailedWrite() {
    // The same timer follows the read at opening; only a write has anything to report.
    if (!std::exchange(m_writeAttempted, false))
        return false;
    IGenDevice* device = Device();
    // No report when the write started and the device is gone or says it succeeded. A write that
    // started but failed, or never started, marks the changes pending again and shows the warning.
    if (m_writeStarted && (!device || device->LastWriteSucceeded()))
        return false;
    // The changes stay pending, so Apply can send them again once the mouse or the service
    // is back; the user is told instead of seeing a write that looks done.
    MarkModified();
    ShowWarning(kWriteFailedPopup);
    return true;
}

void CCorvantisRefreshAppDlg::ResetTransferPopup() {
    IGenDevice* device = Device();
    if (!device)
        return;
    CProgressMessenger* channel = device->GetProgressChannel();
    const std::u16string caption = TranslateText(kWriteCaption).text;
    if (m_args.transferPopup) {
        m_args.transferPopup->RegisterChannel(channel, caption);
        m_args.transferPopup->SetDetailLine(caption);
    }
    if (channel) {
        channel->ReportProgress(0);
        channel->ReportText(u"");
    }
}

void CCorvantisRefreshAppDlg::OnCloseAfterWriteTimer() {
    IGenDevice* device = Device();
    // Polled like OnAfterTransferTimer, but the window is closed rather than reactivated.
    if (device && device->IsBusy())
        return;
    if (m_args.transferPopup)
        m_args.transferPopup->HideWindow();
    EnableWindow(true);
    KillTimer(kCloseAfterWriteTimer);
    m_writing = false;
    // Closing now would throw away what the mouse never received.
    if (ReportFailedWrite())
        return;
    PostMessage(plat::WM_CLOSE);
}

// The mouse going away or being replaced.

void CCorvantisRefreshAppDlg::OnNoMouseTimer() {
    KillTimer(kNoMouseTimer);
    // Taken before the warning, which becomes active itself; any other window that was active is
    // closed along with the main window.
    const plat::HWND active = plat::GetActiveWindow();
    m_warning(*this, kNoMouseSkin);
    if (active && active != GetSafeHwnd())
        plat::PostMessage(active, plat::WM_CLOSE, 0, 0);
    PostMessage(plat::WM_CLOSE);
}

void CCorvantisRefreshAppDlg::OnDeviceArrival(IGenDevice* device) {
    const tModelCode next = ModelCodeOfArrival(device != nullptr, device ? device->GetProductId() : 0);
    if (next == MODEL_CODE_NO_MOUSE) {
        m_warning(*this, kNoMouseSkin);
        PostMessage(plat::WM_CLOSE);
        return;
    }
    // The mouse changed from one real model to another, so the configuration is written to the new
    // mouse. This happens at once when neither model is the legacy one, and only after OK on the
    // change warning when one is. Coming from no mouse writes nothing.
    if (m_model != MODEL_CODE_NO_MOUSE && next != m_model) {
        const bool legacyInvolved = next == MODEL_CODE_LEGACY || m_model == MODEL_CODE_LEGACY;
        if (!legacyInvolved || m_warning(*this, kChangeMouseSkin) == plat::IDOK)
            if (m_args.config)
                device->Transfer(m_args.config, kTransferWrite, kWriteMask);
    }
    // Adopted even when the write was declined, so model items and later removals follow the mouse
    // now attached.
    m_model = next;
    UpdateModelItems();
}
