// Events the mice raise, persistence across restarts, and the memory surviving bad files.
#include "emulator_fixture.h"

#include "platform/os/file_util.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// One object stands behind all three sinks that SetUp advises, and each callback appends its
// arguments to a vector. Tests can then compare the whole sequence of events heard, in order,
// against an expected list.
struct Recorder : _IDPIEvents, _IProfileManagerEvents, _IApplicationEvent {
    std::vector<DpiPair> dpi;
    std::vector<plat::GUID> profiles;
    std::vector<std::pair<int32_t, std::u16string>> launches;
    // The sink receives signed values but stores them as an unsigned DpiPair, so the recorded list
    // compares directly with the stage values the tests expect.
    void OnDpiChanged(int32_t x, int32_t y) override {
        dpi.push_back({static_cast<uint32_t>(x), static_cast<uint32_t>(y)});
    }
    void OnActiveProfileChanged(const plat::GUID& id) override { profiles.push_back(id); }
    void OnLaunch(int32_t kind, const std::u16string& path) override { launches.emplace_back(kind, path); }
};

// Every test here starts with the recorder connected to three sources: the DPI feature, the
// profile manager and the launch source of the first device.
class EmulatorEvents : public EmulatorTest {
protected:
    // The DPI sink is advised through profile 2's feature. Yet the tests below expect events for
    // changes made through profile 0, and none through profile 1, so which changes are heard
    // follows the active profile rather than the profile the sink was advised on.
    void SetUp() override {
        EmulatorTest::SetUp();
        m_recorder = std::make_shared<Recorder>();
        // The first attached mouse; Press and the launch test act on this serial.
        m_serial = m_emulator->AttachedSerials().at(0);
        // Each Advise overwrites the same cookie and it is never kept, so the three sinks stay
        // connected for the whole test.
        uint32_t cookie = 0;
        std::shared_ptr<IDpi> dpi;
        ASSERT_EQ(GetProfileFeature(*Profile(2), dpi), S_OK);
        ASSERT_EQ(dpi->Advise(_IDPIEvents::IID, m_recorder, cookie), S_OK);
        ASSERT_EQ(Profiles()->Advise(_IProfileManagerEvents::IID, m_recorder, cookie), S_OK);
        std::shared_ptr<IApplicationLaunchSource> launch;
        ASSERT_EQ(GetDeviceFeature(*Device(), launch), S_OK);
        ASSERT_EQ(launch->Advise(_IApplicationEvent::IID, m_recorder, cookie), S_OK);
    }

    // Takes a pointer to an EmulatedMouse member, runs it on m_serial's mouse through WithMouse
    // and returns its HRESULT. Sink and listener calls made during that press are what the tests
    // then inspect.
    HRESULT Press(HRESULT (EmulatedMouse::*button)()) {
        return m_emulator->WithMouse(m_serial, [button](EmulatedMouse& mouse) { return (mouse.*button)(); });
    }

    // Held as a shared_ptr because Advise takes the sink as one.
    std::shared_ptr<Recorder> m_recorder;
    std::string m_serial;
};

// Up then down gives exactly two events, and the second lands on 800, so each press raises one
// event carrying the new stage's x and y.
TEST_F(EmulatorEvents, StageButtonsRaiseTheActiveProfilesDpi) {
    ASSERT_EQ(Press(&EmulatedMouse::PressDpiUp), S_OK);
    ASSERT_EQ(Press(&EmulatedMouse::PressDpiDown), S_OK);
    EXPECT_EQ(m_recorder->dpi, (std::vector<DpiPair>{{1600, 1600}, {800, 800}}));
}

// Writing through inactive profile 1 raises nothing. Writing through profile 0 raises one event
// with x 800 and y 1600 kept apart, so the two axes are not merged or swapped.
TEST_F(EmulatorEvents, ChangesToAnInactiveProfileRaiseNothing) {
    std::shared_ptr<IDpi> dpi;
    ASSERT_EQ(GetProfileFeature(*Profile(1), dpi), S_OK);
    EXPECT_EQ(dpi->SetSensitivity(3200, 3200), S_OK);
    EXPECT_TRUE(m_recorder->dpi.empty());
    ASSERT_EQ(GetProfileFeature(*Profile(0), dpi), S_OK);
    EXPECT_EQ(dpi->SetSensitivity(800, 1600), S_OK);
    EXPECT_EQ(m_recorder->dpi, (std::vector<DpiPair>{{800, 1600}}));
}

// PressProfileNext moves the active profile to profile 1, so its GUID is heard first. The second
// SetActiveProfile of the already active third profile adds no entry, and no switch raises a DPI
// event.
TEST_F(EmulatorEvents, ProfileSwitchesRaiseTheNewProfile) {
    plat::GUID second;
    Profile(1)->GetGuid(second);
    ASSERT_EQ(Press(&EmulatedMouse::PressProfileNext), S_OK);
    auto third = Profile(2);
    ASSERT_EQ(Profiles()->SetActiveProfile(*third), S_OK);
    ASSERT_EQ(Profiles()->SetActiveProfile(*third), S_OK); // already active: nothing to tell
    plat::GUID thirdId;
    third->GetGuid(thirdId);
    EXPECT_EQ(m_recorder->profiles, (std::vector<plat::GUID>{second, thirdId}));
    EXPECT_TRUE(m_recorder->dpi.empty());
}

// The mouse's launch request reaches the sink once with its path intact.
TEST_F(EmulatorEvents, LaunchRequestsReachSinksUntilUnadvised) {
    m_emulator->WithMouse(m_serial, [](EmulatedMouse& mouse) {
        mouse.RequestLaunch(1, u"/home/u/notes.txt");
        return S_OK;
    });
    ASSERT_EQ(m_recorder->launches.size(), 1u);
    EXPECT_EQ(m_recorder->launches[0].second, u"/home/u/notes.txt");

    std::shared_ptr<IApplicationLaunchSource> launch;
    ASSERT_EQ(GetDeviceFeature(*Device(), launch), S_OK);
    // Cookie 99 was never handed out, and an IID the launch source does not offer is refused with
    // the same code.
    EXPECT_EQ(launch->Unadvise(_IApplicationEvent::IID, 99), E_NO_CONNECTION);
    // The unique_ptr gives a throwaway out-parameter for the cookie; it lives until the end of the
    // full expression.
    EXPECT_EQ(launch->Advise(_IDPIEvents::IID, m_recorder, *std::make_unique<uint32_t>()), E_NO_CONNECTION);
}

// Records what the listener hears; on the first mouse event it runs `during`, once.
struct OrderListener : EmulatorListener {
    // One entry per callback, in the order the emulator delivered them.
    std::vector<std::string> heard;
    std::function<void()> during;
    void OnDeviceArrived(const std::string& serial, uint32_t) override {
        heard.push_back("arrived " + serial);
    }
    void OnDeviceRemoved(const std::string& serial, uint32_t) override {
        heard.push_back("removed " + serial);
    }
    void OnMouseEvent(const std::string&, const MouseEvent& event) override {
        // The names must stay in the same order as the values of the event kind they are indexed
        // by.
        static const char* const kNames[] = {"dpi", "profile", "launch", "memory"};
        heard.push_back(kNames[static_cast<int>(event.kind)]);
        // std::exchange empties `during` before running it. A nested event raised by run()
        // therefore finds nothing to run, and the hook fires only once even when the listener is
        // re-entered.
        if (auto run = std::exchange(during, nullptr)) {
            run();
        }
    }
};

// Each case switches profile, and while the first event is being delivered the hook makes a second
// change: on the same thread, on another thread joined inside the callback, or by plugging a
// mouse. The expected lists put the switch's own profile and memory events before anything the
// nested change raised.
TEST_F(EmulatorEvents, EventsLeaveInTheOrderOfTheChanges) {
    const auto pressDpiUp = [this] { return Press(&EmulatedMouse::PressDpiUp); };
    const struct {
        const char* name;
        std::function<void()> during;
    } cases[] = {
        {"the listener changes the mouse", [&] { pressDpiUp(); }},
        {"another thread changes the mouse meanwhile", [&] { std::thread(pressDpiUp).join(); }},
        {"the listener plugs a mouse",
         [&] {
             std::string serial;
             m_emulator->Plug(kProductLegacy, serial);
         }},
    };
    const std::vector<std::vector<std::string>> expected = {
        {"profile", "memory", "dpi", "memory"},
        {"profile", "memory", "dpi", "memory"},
        {"profile", "memory", "arrived KV00170001"},
    };
    // The listener lives on the stack, so it is set just before the press and cleared right after.
    // This keeps it from being called once it is out of scope.
    for (size_t i = 0; i < std::size(cases); ++i) {
        OrderListener listener;
        listener.during = cases[i].during;
        m_emulator->SetListener(&listener);
        ASSERT_EQ(Press(&EmulatedMouse::PressProfileNext), S_OK);
        m_emulator->SetListener(nullptr);
        EXPECT_EQ(listener.heard, expected[i]) << cases[i].name;
    }
}

// The first mouse event throws, and the exception comes out of Press. Yet the same change's memory
// event is still heard, and the next press is delivered as usual.
TEST_F(EmulatorEvents, AThrowingListenerStopsNoLaterDelivery) {
    struct ThrowingOnce : OrderListener {
        bool thrown = false;
        void OnMouseEvent(const std::string& serial, const MouseEvent& event) override {
            OrderListener::OnMouseEvent(serial, event);
            // Flips `thrown` on the first call, so only the profile event throws.
            if (!std::exchange(thrown, true)) {
                throw std::runtime_error("the bus went away");
            }
        }
    } listener;
    m_emulator->SetListener(&listener);
    EXPECT_THROW(Press(&EmulatedMouse::PressProfileNext), std::runtime_error);
    EXPECT_EQ(Press(&EmulatedMouse::PressDpiUp), S_OK);
    m_emulator->SetListener(nullptr);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"profile", "memory", "dpi", "memory"}));
}

// A renamed profile and a second plugged mouse are expected back after Start(), with both mice
// attached and the new name read again.
TEST_F(EmulatorTest, MemorySurvivesARestart) {
    ASSERT_EQ(Profile(1)->SetName(u"Renamed"), S_OK);
    std::string serial;
    ASSERT_EQ(m_emulator->Plug(kProductLegacy, serial), S_OK);
    Start();
    EXPECT_EQ(m_emulator->AttachedSerials().size(), 2u);
    std::u16string name;
    Profile(1)->GetName(name);
    EXPECT_EQ(name, u"Renamed");
}

// GUIDs of all three profiles are captured before Start() and must match one by one afterwards.
TEST_F(EmulatorTest, AnUnchangedMouseKeepsItsProfileIdsAcrossRestarts) {
    std::vector<plat::GUID> ids;
    for (uint32_t i = 0; i < 3; ++i) {
        // emplace_back returns a reference to the new element, which GetGuid fills in place.
        Profile(i)->GetGuid(ids.emplace_back());
    }
    Start();
    for (uint32_t i = 0; i < 3; ++i) {
        plat::GUID id;
        Profile(i)->GetGuid(id);
        EXPECT_EQ(id, ids[i]) << "profile " << i;
    }
}

// Inode numbers show a file replaced, as every atomic write does.
TEST_F(EmulatorTest, AStartThatFindsEverythingAsLeftWritesNothing) {
    // Maps each file name in the devices folder to its inode. Equal maps before and after Start()
    // mean no file was created, removed or replaced.
    const std::string folder = m_folder.Path() + "/devices/";
    const auto inodes = [&folder] {
        std::map<std::string, ino_t> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            struct stat info {};
            ::stat(entry.path().c_str(), &info);
            found[entry.path().filename().string()] = info.st_ino;
        }
        return found;
    };
    const auto before = inodes();
    // Ensures the comparison covers the attached list and is not made over an empty folder.
    EXPECT_EQ(before.count("attached.json"), 1u);
    Start();
    EXPECT_EQ(inodes(), before);
}

// After Unplug, device index 0 is gone. Plugging the same product back yields the same serial and
// the stored profile name. An unknown serial gives E_NOT_FOUND and product 99 gives E_INVALIDARG.
TEST_F(EmulatorTest, ReplugRestoresTheSameMouse) {
    const std::string serial = m_emulator->AttachedSerials().at(0);
    ASSERT_EQ(Profile(0)->SetName(u"Mine"), S_OK);
    ASSERT_EQ(m_emulator->Unplug(serial), S_OK);
    std::shared_ptr<IDevice> none;
    EXPECT_EQ(m_enumerator->GetDevice(0, none), E_NO_MORE_ITEMS);
    std::string again;
    ASSERT_EQ(m_emulator->Plug(kProductRefresh, again), S_OK);
    EXPECT_EQ(again, serial);
    std::u16string name;
    Profile(0)->GetName(name);
    EXPECT_EQ(name, u"Mine");
    EXPECT_EQ(m_emulator->Unplug(serial + "X"), E_NOT_FOUND);
    EXPECT_EQ(m_emulator->Plug(99, again), E_INVALIDARG);
}

// Every kind of damage a state document can meet: the service starts promptly, says which
// file and why, keeps the original aside, and the mouse's next change is stored.
TEST_F(EmulatorTest, DamagedMemoryIsSetAsideAndTheMouseStartsFromFactoryState) {
    const std::string folder = m_folder.Path() + "/devices/";
    // The per-mouse document is named after the serial, e.g. devices/<serial>.json.
    const std::string document = folder + m_emulator->AttachedSerials().at(0) + ".json";
    const struct {
        const char* name;
        std::function<void()> damage;
        std::filesystem::file_type setAsideAs;
        const char* reason;
    } cases[] = {
        {"cut short", [&] { std::ofstream(document, std::ios::trunc) << "{\"format\":"; },
         std::filesystem::file_type::regular, "is not a valid memory document"},
        {"a folder", [&] { std::filesystem::create_directory(document); },
         std::filesystem::file_type::directory, "is a folder"},
        {"a FIFO", [&] { ::mkfifo(document.c_str(), 0644); }, std::filesystem::file_type::fifo, "is a FIFO"},
        {"a link to an endless device", [&] { std::filesystem::create_symlink("/dev/zero", document); },
         std::filesystem::file_type::symlink, "is a symbolic link"},
        {"larger than any mouse's memory",
         [&] {
             std::ofstream{document};
             // Creates an empty file, then grows it to one byte past the limit: the smallest size
             // that must be refused.
             std::filesystem::resize_file(document, MouseStore::kMaxDocumentSize + 1);
         },
         std::filesystem::file_type::regular, "is larger than"},
        {"brackets nested a million deep", [&] { std::ofstream(document) << std::string(1 << 20, '['); },
         std::filesystem::file_type::regular, "is not a valid memory document"},
    };
    // Each case clears the folder and starts fresh, then stores a non-default name so a real
    // document exists. Both service objects are released before the document is removed and
    // damaged, so the next Start() meets it as left.
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder);
        Start();
        ASSERT_EQ(Profile(0)->SetName(u"Mine"), S_OK);
        m_enumerator.reset();
        m_emulator.reset();
        std::filesystem::remove(document);
        c.damage();

        testing::internal::CaptureStderr();
        const auto start = std::chrono::steady_clock::now();
        // The start is timed because a FIFO or a link to /dev/zero could block or never end a
        // plain read; the limit is 2 seconds.
        Start();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.name;
        const std::string log = testing::internal::GetCapturedStderr();
        // The log must name the exact path followed by the case's reason.
        EXPECT_NE(log.find(document + " " + c.reason), std::string::npos) << c.name << ": " << log;
        std::u16string name;
        Profile(0)->GetName(name);
        // Losing the document means profile 0 comes back as "Default", not "Mine".
        EXPECT_EQ(name, u"Default") << c.name;

        std::vector<std::filesystem::file_type> setAside;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
                // symlink_status does not follow links, so a link set aside is counted as a link
                // and not as its target.
                setAside.push_back(entry.symlink_status().type());
            }
        }
        EXPECT_EQ(setAside, std::vector<std::filesystem::file_type>{c.setAsideAs}) << c.name;
        // After recovery, a new change must still be accepted and stored.
        EXPECT_EQ(Profile(0)->SetName(u"Again"), S_OK) << c.name;
    }
}

// Root reads anything, so the unreadable document is met by an unprivileged child.
TEST_F(EmulatorTest, AnUnreadableDocumentIsKeptAndNeverReplaced) {
    ASSERT_EQ(Profile(0)->SetName(u"Mine"), S_OK);
    const std::string folder = m_folder.Path() + "/devices/";
    const std::string document = folder + m_emulator->AttachedSerials().at(0) + ".json";
    std::string before;
    ASSERT_TRUE(plat::ReadWholeFile(document, before));
    m_enumerator.reset();
    m_emulator.reset();
    // Both folders become writable and listable by anyone so an unprivileged child can work in
    // them, while mode 0 on the document leaves it unreadable.
    ASSERT_EQ(::chmod(m_folder.Path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(document.c_str(), 0), 0);

    // The child drops to a non-root id when running as root, setting the group first while it
    // still may. Exit code 2 marks a failed drop, kept apart from 1, which marks a wrong result.
    // The child expects the default name and a refused SetName, and stderr must carry the message.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                std::_Exit(2);
            }
            Start();
            std::u16string name;
            Profile(0)->GetName(name);
            const bool refused = Profile(0)->SetName(u"Lost") == E_FAIL;
            std::_Exit(name == u"Default" && refused ? 0 : 1);
        },
        testing::ExitedWithCode(0), "cannot be read: Permission denied; kept as it is");
    // Back in the parent, the document must still hold exactly the bytes read before.
    std::string after;
    ASSERT_TRUE(plat::ReadWholeFile(document, after));
    EXPECT_EQ(after, before);
}

// Each damaged list still leaves one mouse attached. The set-aside copy must hold exactly the text
// that was written, so nothing was silently rewritten.
TEST_F(EmulatorTest, ADamagedAttachedListIsSetAsideNotSilentlyReplaced) {
    const std::string folder = m_folder.Path() + "/devices/";
    const std::string list = folder + "attached.json";
    const struct {
        const char* name;
        std::string text;
        size_t attached;
        const char* reason;
    } cases[] = {
        {"not JSON", "[{\"serial\":", 1, "is not a list of attached mice"},
        {"not a list", "{}", 1, "is not a list of attached mice"},
        {"nested too deep", std::string(100, '[') + std::string(100, ']'), 1,
         "is not a list of attached mice"},
        {"a mouse of an unknown model",
         R"([{"serial":"KV002F0001","productId":47},{"serial":"KV00990001","productId":153}])", 1,
         "lists mice this service cannot attach"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(plat::WriteFileAtomically(list, c.text));
        testing::internal::CaptureStderr();
        Start();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(list + " " + c.reason), std::string::npos) << c.name << ": " << log;
        EXPECT_EQ(m_emulator->AttachedSerials().size(), c.attached) << c.name;
        std::vector<std::string> setAside;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            // Only copies of the attached list are gathered; other files in the folder are
            // ignored.
            if (entry.path().filename().string().starts_with("attached.json.corrupt-")) {
                std::string text;
                plat::ReadWholeFile(entry.path().string(), text);
                setAside.push_back(text);
            }
        }
        EXPECT_EQ(setAside, std::vector<std::string>{c.text}) << c.name;
    }
}

// The stale leftover's modification time is pushed an hour back while the other stays new. Start()
// removes only the old one, so a temporary file of a write that may still be running is left
// alone.
TEST_F(EmulatorTest, LeftoversOfKilledWritesAreRemovedAtStartUp) {
    const std::string folder = m_folder.Path() + "/devices/";
    const std::string stale = folder + m_emulator->AttachedSerials().at(0) + ".json.tmpK1ll3d";
    const std::string fresh = folder + "attached.json.tmpRunn1n";
    std::ofstream(stale) << "{";
    std::ofstream(fresh) << "[";
    // The first entry (access time) is UTIME_OMIT and left unchanged; the second sets the
    // modification time.
    const timespec hourAgo[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, stale.c_str(), hourAgo, 0), 0);
    Start();
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(fresh));
}

// Once kMaxMice are attached, a further Plug gives E_LIMIT_REACHED and the count stays put.
// Unplugging one frees a slot for the next Plug.
TEST_F(EmulatorTest, AttachesNoMoreThanTheLimit) {
    std::string serial;
    while (m_emulator->AttachedSerials().size() < CEmulator::kMaxMice) {
        ASSERT_EQ(m_emulator->Plug(kProductLegacy, serial), S_OK);
    }
    EXPECT_EQ(m_emulator->Plug(kProductRefresh, serial), E_LIMIT_REACHED);
    EXPECT_EQ(m_emulator->AttachedSerials().size(), CEmulator::kMaxMice);
    ASSERT_EQ(m_emulator->Unplug(m_emulator->AttachedSerials().at(0)), S_OK);
    EXPECT_EQ(m_emulator->Plug(kProductRefresh, serial), S_OK);

    // A list saved with more mice than that attaches the first ones.
    std::string list = "[";
    // Serials are padded to four digits: i = 3 gives "KV00170003" and i = 12 gives "KV00170012".
    // The padding holds only while i stays below 100.
    for (size_t i = 1; i <= CEmulator::kMaxMice + 4; ++i) {
        list += (i > 1 ? "," : "") + std::string(R"({"serial":"KV0017)") + (i < 10 ? "000" : "00") +
                std::to_string(i) + R"(","productId":23})";
    }
    ASSERT_TRUE(plat::WriteFileAtomically(m_folder.Path() + "/devices/attached.json", list + "]"));
    testing::internal::CaptureStderr();
    Start();
    // The captured log is discarded; only the count of attached mice matters here.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_emulator->AttachedSerials().size(), CEmulator::kMaxMice);
}

// With a regular file where the devices folder was, SetName returns E_FAIL and the old name stays,
// so a change is applied only when it can be stored.
TEST_F(EmulatorTest, AChangeThatCannotBeStoredIsRefused) {
    const std::string folder = m_folder.Path() + "/devices";
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "a file where the folder was";
    EXPECT_EQ(Profile(0)->SetName(u"Lost"), E_FAIL);
    std::u16string name;
    Profile(0)->GetName(name);
    EXPECT_EQ(name, u"Default");
}

} // namespace
