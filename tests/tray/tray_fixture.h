// The tray's logic against emulated mice reached in-process, on virtual time: a window on
// the test's thread that runs the handed-over service events, a display and a shell that
// record what they are asked, and a private registry.
#pragma once

#include "platform/core/handle_table.h"
#include "platform/core/manual_clock.h"
#include "platform/core/message_queue.h"
#include "platform/core/message_target.h"
#include "service/local_objects.h"
#include "service/registry_table.h"
#include "tests/platform/os/temp_folder.h"
#include "tray/event_mailbox.h"
#include "tray/on_screen_display.h"
#include "platform/os/shell_function.h"
#include "tray/tray_constants.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct RecordingDisplay final : IOnScreenDisplay {
    void ShowDpi(const std::vector<DpiMeter>& meters) override { dpi.push_back(meters); }
    void ShowProfile(const std::u16string& name) override { profiles.push_back(name); }
    std::vector<std::vector<DpiMeter>> dpi;
    std::vector<std::u16string> profiles;
};

struct ShellCall {
    std::u16string operation;
    std::u16string file;
};

class TrayTest : public ::testing::Test {
protected:
    TrayTest() {
        setenv("KAVOX_REGISTRY", (m_folder.Path() + "/registry").c_str(), 1);
        CEmulator::Options options;
        options.stateFolder = m_folder.Path() + "/devices/";
        // The service keeps the registry table as the daemon does.
        options.tableWriter = WriteRegistryTable;
        m_emulator = std::make_shared<CEmulator>(options);
    }
    ~TrayTest() override {
        plat::DestroyWindowHandle(window);
        unsetenv("KAVOX_REGISTRY");
    }

    DeviceEnumeratorFactory Factory() { return LocalEnumeratorFactory(m_emulator); }

    ShellFunction Shell() {
        return [this](std::u16string_view operation, std::u16string_view file, std::u16string_view,
                      std::u16string_view, int) -> intptr_t {
            shellCalls.push_back({std::u16string(operation), std::u16string(file)});
            return plat::kShellExecuteSuccess;
        };
    }

    // Handles everything queued for the window now.
    void Pump() {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
            plat::DispatchMessage(&msg);
        }
    }

    // Handles messages, waiting for them, until `done` holds.
    void PumpUntil(const std::function<bool()>& done) {
        plat::MSG msg;
        while (!done() && plat::GetMessage(&msg, nullptr, 0, 0)) {
            plat::DispatchMessage(&msg);
        }
    }

    std::string Serial(size_t index = 0) { return m_emulator->AttachedSerials().at(index); }

    void WithMouse(const std::function<HRESULT(EmulatedMouse&)>& action, size_t index = 0) {
        ASSERT_EQ(m_emulator->WithMouse(Serial(index), action), S_OK);
    }

    plat::ManualClock m_clock;
    TempFolder m_folder;
    std::shared_ptr<CEmulator> m_emulator;
    // What the window receives, by message number; runs the handed-over events.
    std::vector<plat::UINT> received;
    std::vector<plat::WPARAM> timers;
    std::function<void(plat::UINT, plat::WPARAM, plat::LPARAM)> onMessage;
    plat::FunctionTarget m_target{[this](plat::UINT m, plat::WPARAM w, plat::LPARAM l) -> plat::LRESULT {
        received.push_back(m);
        if (m == plat::WM_TIMER) {
            timers.push_back(w);
        }
        if (m == tray::WM_DEVICE_EVENTS_PENDING) {
            mailbox->RunPending();
        }
        if (onMessage) {
            onMessage(m, w, l);
        }
        return 0;
    }};

public:
    plat::HWND window = plat::CreateWindowHandle(&m_target);
    std::shared_ptr<CEventMailbox> mailbox = std::make_shared<CEventMailbox>(window);
    RecordingDisplay display;
    std::vector<ShellCall> shellCalls;
};
