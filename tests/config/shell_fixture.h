// The configurator's shell on the headless screen and virtual time: a program folder with
// the shipped languages and small popup skins, a private registry, runtime folder and data
// folder, emulated mice reached in-process, and helpers that look at a progress popup on
// its own thread.
#pragma once

#include "config/progress_popup.h"
#include "platform/backend/headless/headless_window_system.h"
#include "platform/core/clock.h"
#include "platform/core/manual_clock.h"
#include "platform/os/current_directory.h"
#include "platform/text/utf.h"
#include "platform/window/window_api.h"
#include "service/emulator.h"
#include "service/local_objects.h"
#include "skin/language_state.h"
#include "skin/progress_panel_item.h"
#include "skin/resource_cache.h"
#include "skin/text_item.h"
#include "tests/platform/os/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace shell_test {

// What a progress popup shows, read on its thread.
struct PopupView {
    int percent{-1};
    std::u16string status;
    std::u16string heading;
    std::u16string detail;
    bool visible{false};
};

class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        auto screen = std::make_unique<plat::HeadlessWindowSystem>();
        m_screen = screen.get();
        m_previousScreen = plat::InstallWindowSystem(std::move(screen));
        m_previousDirectory = plat::GetCurrentDirectory();
        setenv("KAVOX_REGISTRY", (m_folder.Path() + "/registry").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_folder.Path() + "/runtime").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_folder.Path() + "/data").c_str(), 1);
        MakeProgramFolder();
        m_previousBase = CResourceCache::Global().BaseDirectory();
        CResourceCache::Global().Release();
        CResourceCache::Global().SetBaseDirectory(ProgramDirectory());
    }
    ~ShellTest() override {
        CLanguageState::Global().Reset();
        CResourceCache::Global().Release();
        CResourceCache::Global().SetBaseDirectory(m_previousBase);
        plat::SetCurrentDirectory(m_previousDirectory);
        unsetenv("KAVOX_REGISTRY");
        unsetenv("XDG_RUNTIME_DIR");
        unsetenv("XDG_DATA_HOME");
        plat::InstallWindowSystem(std::move(m_previousScreen));
    }

    // With its trailing '/'.
    std::u16string ProgramDirectory() const { return plat::Utf8ToUtf16(m_folder.Path() + "/program/"); }
    std::string FolderPath(const std::string& relative) const { return m_folder.Path() + "/" + relative; }

    // Emulated mice; one refresh mouse unless told otherwise.
    std::shared_ptr<CEmulator> NewEmulator(bool attachDefaultMouse = true) {
        CEmulator::Options options;
        options.stateFolder = m_folder.Path() + "/devices/";
        options.attachDefaultMouse = attachDefaultMouse;
        return std::make_shared<CEmulator>(options);
    }

    // Waits (in virtual time) until the popup's window exists, then runs `look` on its
    // thread with the popup's panel.
    static bool OnPopupThread(const CProgressPopup& popup,
                              const std::function<void(CProgressPopupDlg&)>& look) {
        for (int tries = 0; tries < 1000; ++tries) {
            const plat::HWND window = popup.Window();
            if (window && popup.Thread()) {
                return plat::RunOnWindowThread(window, [&] { look(*popup.Thread()->Panel()); });
            }
            plat::Sleep(1);
        }
        return false;
    }

    static PopupView View(const CProgressPopup& popup) {
        PopupView view;
        OnPopupThread(popup, [&](CProgressPopupDlg& panel) {
            view.visible = panel.IsWindowVisible();
            if (const CProgressPanelItem* progress = panel.ProgressItem()) {
                view.percent = progress->Percent();
                view.status = TextOf(*progress, u"PP_STATUS");
                view.heading = TextOf(*progress, u"PP_HEADING");
            }
            if (const CTextItem* text = panel.TextItem()) {
                view.detail = text->GetText();
            }
        });
        return view;
    }

    // Posted requests are handled in their own time: looks until `done` holds.
    static bool Eventually(const CProgressPopup& popup, const std::function<bool(const PopupView&)>& done) {
        for (int tries = 0; tries < 1000; ++tries) {
            if (done(View(popup))) {
                return true;
            }
            plat::Sleep(1);
        }
        return false;
    }

    plat::ManualClock m_clock;
    TempFolder m_folder;
    plat::HeadlessWindowSystem* m_screen = nullptr;

private:
    static std::u16string TextOf(const CProgressPanel& panel, std::u16string_view name) {
        const CProgressPanel::TextRecord* record = panel.Text(name);
        return record ? record->text : std::u16string();
    }

    // The shipped language file and tables, and this folder's popup skins.
    void MakeProgramFolder() const {
        namespace fs = std::filesystem;
        const fs::path program = m_folder.Path() + "/program";
        const fs::path built = std::string(KAVOX_BUILD_DIR) + "/bin";
        fs::create_directories(program / "xml");
        fs::copy_file(built / "xml" / "Language.xml", program / "xml" / "Language.xml");
        for (const char* skin : {"ProgressPopup.xml", "ReadingFromLumenetPopup.xml"}) {
            fs::copy_file(fs::path(KAVOX_CONFIG_TEST_XML) / skin, program / "xml" / skin);
        }
        for (const char* folder : {"lang", "fonts", "skins"}) {
            fs::create_directory_symlink(built / folder, program / folder);
        }
    }

    std::unique_ptr<plat::WindowSystem> m_previousScreen;
    std::u16string m_previousDirectory;
    std::u16string m_previousBase;
};

} // namespace shell_test
