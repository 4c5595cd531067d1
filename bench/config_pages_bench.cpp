// The configurator's main window on the headless screen with the shipped skins and pages:
// each page tab is clicked in turn and the thread's processor time is measured from the
// click to the end of the loop run that painted the page. Printed per page and model as the
// median and the largest of a number of switches; nothing is asserted.
#include "config/corvantis_refresh_app_dlg.h"
#include "config/frame_item_ids.h"
#include "config/page_set.h"
#include "config/transfer_progress.h"
#include "device/contract.h"
#include "device/i_gen_device.h"
#include "device/progress_messenger.h"
#include "model/corvantis_refresh_config.h"
#include "platform/backend/headless/headless_window_system.h"
#include "platform/backend/window_system.h"
#include "platform/core/message_queue.h"
#include "platform/text/utf.h"
#include "skin/gui_item.h"
#include "skin/popup_box.h"
#include "skin/resource_cache.h"
#include "tests/config/idle_device.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// Each tab is clicked this many rounds, so a tab collects at most 40 samples. A click on the page
// already shown adds no sample.
constexpr int kSwitches = 40;

// A connected mouse that answers every transfer at once.
class StillDevice final : public config_test::IdleDevice {
public:
    // The product id is passed through to the idle device. The firmware query always succeeds with
    // fixed text.
    explicit StillDevice(uint32_t productId) : IdleDevice(productId, u"Bench", 5) {}
    bool GetFirmwareVersion(std::u16string& text) override {
        text = u"1.00";
        return true;
    }
};

// Every progress hook is empty, so a transfer opens no window and posts nothing that the pump
// would then time.
struct QuietProgress final : ITransferProgress {
    void RegisterChannel(CProgressMessenger*, const std::u16string&) override {}
    void SetDetailLine(const std::u16string&) override {}
    void ShowWindow() override {}
    void HideWindow() override {}
};

// Only this thread's processor time is counted, so time spent blocked and work on other threads
// stay out of the figure. For example, 2 s and 500000 ns gives 2000.5 ms.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Takes messages without blocking until the queue is empty. The work a click posts to the queue is
// therefore handled before this returns.
void Pump() {
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        plat::PumpMessage(msg);
}

void MeasureModel(const char* name, uint32_t product, plat::HeadlessWindowSystem& screen) {
    // Both models save into the same temporary folder. The call does nothing if the folder already
    // exists.
    const auto save = std::filesystem::temp_directory_path() / "kavox-bench-pages/";
    std::filesystem::create_directories(save);
    // Any product other than kProductRefresh builds the Legacy model.
    CCorvantisRefreshConfig config(product == kProductRefresh ? tCorvantisModel::Refresh
                                                              : tCorvantisModel::Legacy,
                                   plat::Utf8ToUtf16(save.string()));
    config.CreateProfile(u"Bench");
    StillDevice device(product);
    // The window gets the address of this pointer, so the pointer and the device must outlive the
    // window. All three are locals of this function.
    IGenDevice* holder = &device;
    QuietProgress progress;
    MainWindowArgs args;
    args.deviceHolder = &holder;
    args.config = &config;
    args.skinFile = product == kProductRefresh ? u"MainPage.xml" : u"MainPage_MouseLegacy.xml";
    args.transferPopup = &progress;
    args.programDirectory = KAVOX_DATA_DIR;
    CCorvantisRefreshAppDlg window(args);
    AddPages(window);
    // Answers every warning with 1 at once, so no modal loop stalls the run.
    window.SetWarningRunner([](plat::CWnd&, const std::u16string&) { return plat::INT_PTR{1}; });
    if (!window.Create(kTemplateMainWindow, nullptr)) {
        std::printf("%s: the main window did not open\n", name);
        return;
    }
    // Drains the messages left from creation, so the first timed click does not pay for opening
    // the window.
    Pump();
    static constexpr std::pair<int, const char*> kTabs[] = {
        {frame_items::kTabAssignButtons, "assign buttons"},
        {frame_items::kTabAdjustPerformance, "adjust performance"},
        {frame_items::kTabManageProfiles, "manage profiles"},
        {frame_items::kTabManageMacros, "manage macros"},
        {frame_items::kTabLightingMaintenance, "lighting"},
    };
    // One sample list per tab, indexed like kTabs.
    std::vector<std::vector<double>> times(std::size(kTabs));
    for (int round = 0; round < kSwitches; ++round)
        for (size_t i = 0; i < std::size(kTabs); ++i) {
            // The tab is looked up again on every click. A tab with no item or no window is
            // skipped for this round.
            const CGUIItem* tab = window.Items().FindById(kTabs[i].first);
            plat::CWnd* tabWindow = tab ? plat::CWnd::FromHandle(tab->Window()) : nullptr;
            if (!tabWindow)
                continue;
            const plat::Rect r = tabWindow->GetClientRect();
            const unsigned shownBefore = window.CurrentPage();
            const double start = ThreadCpuMs();
            // Clicks the tab's centre: a 120×30 client rect gives the client point (60, 15), which
            // is converted to screen coordinates.
            screen.Click(tabWindow->ClientToScreen(plat::Point{r.Width() / 2, r.Height() / 2}));
            Pump();
            const double spent = ThreadCpuMs() - start;
            // A click that did not reach the tab (the page already shown) is not a switch.
            if (window.CurrentPage() != shownBefore)
                times[i].push_back(spent);
        }
    for (size_t i = 0; i < std::size(kTabs); ++i) {
        auto& t = times[i];
        if (t.empty())
            continue;
        // After sorting, t[size/2] is the median: index 20 of 40 samples (the upper middle), or
        // index 19 of 39. t.back() is the largest.
        std::sort(t.begin(), t.end());
        std::printf("%-8s %-20s median %6.2f ms  max %6.2f ms  (%zu switches)\n", name, kTabs[i].second,
                    t[t.size() / 2], t.back(), t.size());
    }
    // The destruction messages are drained while the config, device and progress objects the
    // window points to are still alive.
    window.DestroyWindow();
    Pump();
}

} // namespace

int main() {
    auto owned = std::make_unique<plat::HeadlessWindowSystem>();
    // The reference is taken before ownership moves into the platform, so clicks can still be sent
    // to this screen.
    plat::HeadlessWindowSystem& screen = *owned;
    // The window system that was installed before is returned here and put back before exit.
    auto previous = plat::InstallWindowSystem(std::move(owned));
    // Set before any window loads its skin files.
    CResourceCache::Global().SetBaseDirectory(plat::Utf8ToUtf16(KAVOX_DATA_DIR));
    std::printf("CPU from a tab click to the painted page (headless, shipped skins)\n");
    MeasureModel("refresh", kProductRefresh, screen);
    MeasureModel("legacy", kProductLegacy, screen);
    CResourceCache::Global().Release();
    plat::InstallWindowSystem(std::move(previous));
    return 0;
}
