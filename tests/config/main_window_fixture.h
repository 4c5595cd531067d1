// The main window and the shared popups on the headless screen and the manual clock: the
// small skins of tests/config/xml/ copied into a scratch program folder with plain pictures,
// a configuration with two profiles, a device whose answers each test sets, and stand-ins
// for the transfer popup, the shell and the warning popups that record what they are asked.
#pragma once

#include "config/corvantis_refresh_app_dlg.h"
#include "config/frame_item_ids.h"
#include "config/transfer_progress.h"
#include "device/contract.h"
#include "device/i_gen_device.h"
#include "device/progress_messenger.h"
#include "model/corvantis_refresh_config.h"
#include "platform/text/utf.h"
#include "platform/window/dialog_results.h"
#include "skin/gui_item.h"
#include "skin/popup_box.h"
#include "tests/config/idle_device.h"
#include "tests/platform/window/window_test_support.h"
#include "tests/skin/skin_test_support.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace config_test {

using namespace window_test;

// What the main window asked of the transfer popup, in order.
struct RecordingProgress final : ITransferProgress {
    void RegisterChannel(CProgressMessenger* channel, const std::u16string& caption) override {
        calls.push_back("register " + plat::Utf16ToUtf8(caption));
        lastChannel = channel;
    }
    void SetDetailLine(const std::u16string& text) override {
        calls.push_back("detail " + plat::Utf16ToUtf8(text));
    }
    void ShowWindow() override { calls.push_back("show"); }
    void HideWindow() override { calls.push_back("hide"); }
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call;
        return n;
    }
    std::vector<std::string> calls;
    CProgressMessenger* lastChannel{nullptr};
};

struct TransferCall {
    int mode;
    uint32_t mask;
    friend bool operator==(const TransferCall&, const TransferCall&) = default;
};

// A device whose product, connection, busy state and firmware the test sets. A write leaves
// it busy until the test says otherwise.
class FakeDevice final : public IdleDevice {
public:
    explicit FakeDevice(uint32_t productId = kProductRefresh) : IdleDevice(productId, u"Fake", 7) {}

    bool IsBusy() override { return busy; }
    bool Transfer(IMouseConfig*, int mode, uint32_t mask) override {
        transfers.push_back({mode, mask});
        if (mode != kTransferWrite)
            return true;
        busy = writeStarts;
        return writeStarts;
    }
    bool LastWriteSucceeded() override { return writeSucceeds; }
    bool IsConnected() override { return connected; }
    bool GetFirmwareVersion(std::u16string& text) override {
        text = firmware;
        return firmwareKnown;
    }
    void AddProgressObserver(plat::HWND window) override { channel.AddObserver(window); }
    void RemoveProgressObserver(plat::HWND window) override {
        channel.RemoveObserver(window);
        removedObservers.push_back(window);
    }

    bool connected{true};
    bool busy{false};
    bool writeStarts{true};   // false: the write could not even begin
    bool writeSucceeds{true}; // what the finished write reports
    bool firmwareKnown{true};
    std::u16string firmware{u"1.07"};
    std::vector<TransferCall> transfers;
    std::vector<plat::HWND> removedObservers;
};

struct ShellCall {
    std::u16string operation;
    std::u16string file;
};

constexpr COLORREF kSurface = RGB(0x0B, 0x0B, 0x0B);
constexpr COLORREF kButtonNormal = RGB(0x2A, 0x30, 0x35);
constexpr COLORREF kButtonOver = RGB(0x3A, 0x45, 0x4C);
constexpr COLORREF kButtonDown = RGB(0x0A, 0x51, 0x5E);
constexpr COLORREF kButtonDisabled = RGB(0x15, 0x19, 0x1C);
constexpr COLORREF kIcon = RGB(0xFF, 0x7E, 0x00);

class MainWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        const std::filesystem::path fixtures(KAVOX_CONFIG_FIXTURES);
        for (const auto& entry : std::filesystem::directory_iterator(fixtures))
            std::filesystem::copy_file(entry.path(), m_folder.Path("xml") / entry.path().filename());
        WritePicture("cfg_back.png", 320, 220, kSurface);
        WritePicture("cfg_popup.png", 240, 100, RGB(0x15, 0x19, 0x1C));
        WritePicture("cfg_preview.png", 320, 252, kSurface);
        // The outlines: everything inside.
        WritePicture("cfg_back_mask.png", 320, 220, RGB(0, 0, 0));
        WritePicture("cfg_popup_mask.png", 240, 100, RGB(0, 0, 0));
        WritePicture("cfg_preview_mask.png", 320, 252, RGB(0, 0, 0));
        WritePicture("cfg_btn_n.png", 60, 22, kButtonNormal);
        WritePicture("cfg_btn_o.png", 60, 22, kButtonOver);
        WritePicture("cfg_btn_d.png", 60, 22, kButtonDown);
        WritePicture("cfg_btn_ds.png", 60, 22, kButtonDisabled);
        WritePicture("cfg_icon.png", 20, 20, kIcon);
        WritePicture("cfg_stage.png", 58, 26, RGB(0x1D, 0x22, 0x26));
        WritePicture("cfg_stage_x.png", 29, 26, RGB(0x1D, 0x22, 0x26));
        WritePicture("cfg_stage_y.png", 29, 26, RGB(0x2A, 0x30, 0x35));
        WritePicture("cfg_mouse.png", 90, 170, RGB(0x3A, 0x3A, 0x3A));
        m_config = std::make_unique<CCorvantisRefreshConfig>(
            tCorvantisModel::Refresh, plat::Utf8ToUtf16(m_folder.Path("save").string() + "/"));
        m_config->CreateProfile(u"Gaming");
        m_config->CreateProfile(u"Office");
    }
    void TearDown() override {
        m_window.reset();
        Pump();
        WindowTest::TearDown();
    }

    void WritePicture(const std::string& name, int width, int height, COLORREF color) {
        m_folder.WritePicture("skins/" + name, Bitmap(width, height, PixelFromColor(color)));
    }

    // Devices live as long as the test's windows.
    FakeDevice& NewDevice(uint32_t product = kProductRefresh) { return m_devices.emplace_back(product); }

    MainWindowArgs Args() {
        MainWindowArgs args;
        args.deviceHolder = &m_holder;
        args.config = m_config.get();
        args.skinFile = u"MainPage.xml";
        args.transferPopup = &m_progress;
        args.programDirectory = "/opt/kavox/";
        return args;
    }

    // Opens the main window modeless on `device` and runs what opening queued.
    CCorvantisRefreshAppDlg& Open(IGenDevice* device) {
        m_holder = device;
        m_window = std::make_unique<CCorvantisRefreshAppDlg>(Args(), Shell());
        m_window->SetWarningRunner([this](plat::CWnd&, const std::u16string& skin) {
            m_warnings.push_back(skin);
            return m_warningAnswer;
        });
        EXPECT_TRUE(m_window->Create(kTemplateMainWindow, nullptr));
        Pump();
        return *m_window;
    }

    ShellFunction Shell() {
        return [this](std::u16string_view operation, std::u16string_view file, std::u16string_view,
                      std::u16string_view, int) -> intptr_t {
            m_shellCalls.push_back({std::u16string(operation), std::u16string(file)});
            return plat::kShellExecuteSuccess;
        };
    }

    void Advance(int ms) {
        m_clock.Advance(plat::Milliseconds(ms));
        Pump();
    }

    CGUIItem* Item(const CGUIItems& items, int id) const { return items.FindById(id); }
    CWnd* ItemWindow(const CGUIItems& items, int id) const {
        const CGUIItem* item = items.FindById(id);
        return item ? CWnd::FromHandle(item->Window()) : nullptr;
    }
    // A main-skin item's window as a command carries it.
    LPARAM ItemHandle(int id) const {
        const CGUIItem* item = m_window->Items().FindById(id);
        return item ? reinterpret_cast<LPARAM>(item->Window()) : 0;
    }
    bool Visible(const CGUIItems& items, int id) const {
        const CWnd* window = ItemWindow(items, id);
        return window && window->IsWindowVisible();
    }
    // A click in the middle of an item of the main skin (or of `items`).
    void Click(int id, const CGUIItems* items = nullptr) {
        CWnd* window = ItemWindow(items ? *items : m_window->Items(), id);
        ASSERT_NE(window, nullptr) << "item " << id;
        const Rect r = window->GetClientRect();
        ClickAt(*window, {r.Width() / 2, r.Height() / 2});
    }
    bool ApplyEnabled() const {
        const CWnd* apply = ItemWindow(m_window->Items(), frame_items::kApply);
        return apply && apply->IsWindowEnabled();
    }

    // Pictures to look at, beside the build's other screenshots.
    void Screenshot(const std::string& name) {
        m_screen->SaveScreenshot(std::string(KAVOX_BUILD_DIR) + "/" + name);
    }

    skin_test::ScratchFolder m_folder;
    skin_test::GlobalCacheScope m_cache{m_folder};
    std::unique_ptr<CCorvantisRefreshConfig> m_config;
    std::deque<FakeDevice> m_devices;
    IGenDevice* m_holder{nullptr};
    RecordingProgress m_progress;
    std::vector<ShellCall> m_shellCalls;
    std::vector<std::u16string> m_warnings;
    plat::INT_PTR m_warningAnswer{plat::IDOK};
    std::unique_ptr<CCorvantisRefreshAppDlg> m_window;
};

} // namespace config_test
