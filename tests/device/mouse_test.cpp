// The device object against an emulated mouse: preparation, reads, writes and their rules.
#include "mouse_fixture.h"

#include "device/progress_messenger.h"
#include "model/assign_type.h"
#include "model/assignment_payload.h"
#include "model/category_id.h"
#include "platform/core/handle_table.h"
#include "platform/core/thread.h"

#include <sys/inotify.h>
#include <unistd.h>

// Preparation alone, with no transfer, already fills the configuration from the mouse: three
// profiles with names and ids, three polling rates, a four-character firmware version other than
// the "0.00" placeholder, and the product details.
TEST_F(MouseTest, InitializePreparesTheConfigurationFromTheMouse) {
    auto config = NewConfig();
    CMouse mouse(Entry(kProductRefresh), Factory());
    ASSERT_TRUE(mouse.Initialize(config.get()));
    EXPECT_EQ(config->GetProfileCount(), 3);
    EXPECT_EQ(config->GetProfile(1)->GetName(), u"Gaming");
    EXPECT_FALSE(config->GetProfile(1)->GetGUID().IsNull());
    EXPECT_EQ(config->GetPollingRateCount(), 3);
    std::u16string version;
    mouse.GetFirmwareVersion(version);
    EXPECT_EQ(version.size(), 4u);
    EXPECT_NE(version, u"0.00");
    EXPECT_FALSE(mouse.ButtonFlags().empty());
    EXPECT_TRUE(mouse.IsConnected());
    EXPECT_EQ(mouse.GetDeviceProfileCount(), 3);
    EXPECT_EQ(mouse.GetProductId(), 47u);
    EXPECT_EQ(mouse.GetDisplayName(), u"Kavox Corvantis Refresh");
}

// Without a service, Initialize and both transfers fail and both version strings stay at "0.00".
TEST_F(MouseTest, WithoutServiceNothingOpens) {
    auto config = NewConfig();
    CMouse mouse(Entry(kProductRefresh), NoService());
    EXPECT_FALSE(mouse.Initialize(config.get()));
    EXPECT_EQ(mouse.GetDeviceProfileCount(), 0);
    EXPECT_FALSE(mouse.IsConnected());
    EXPECT_FALSE(mouse.Transfer(config.get(), kTransferRead, MASK_FULL_READ));
    EXPECT_FALSE(mouse.Transfer(config.get(), kTransferWrite, MASK_FULL_WRITE));
    std::u16string firmware;
    std::u16string other;
    mouse.GetFirmwareVersion(firmware);
    mouse.GetOtherVersion(other);
    EXPECT_EQ(firmware, u"0.00");
    EXPECT_EQ(other, u"0.00");
}

// An entry for a model with no device attached neither initializes nor connects.
TEST_F(MouseTest, AbsentModelDoesNotConnect) {
    auto config = NewConfig();
    CMouse legacy(Entry(kProductLegacy), Factory());
    EXPECT_FALSE(legacy.Initialize(config.get()));
    EXPECT_FALSE(legacy.IsConnected());
}

TEST_F(MouseTest, OtherModesDoNothing) {
    auto config = NewConfig();
    auto mouse = ReadMouse(*config);
    // Values that are neither the read mode nor the write mode are refused and leave the mouse not
    // busy.
    for (int mode : {-1, 2, 7}) {
        EXPECT_FALSE(mouse->Transfer(config.get(), mode, MASK_FULL_WRITE)) << mode;
        EXPECT_FALSE(mouse->IsBusy());
    }
}

TEST_F(MouseTest, ReadCopiesTheMouseAndLeavesNothingPending) {
    auto config = NewConfig();
    auto mouse = ReadMouse(*config);
    ASSERT_EQ(config->GetProfileCount(), 3);
    IMouseProfile* gaming = config->GetProfile(1);
    // The read mirrors the mouse: the first profile is active, and profile 1 has three stages, the
    // third at 3200, with stage 2 active, 1600 sensitivity and the DPI display on.
    EXPECT_EQ(config->GetActiveProfile(), config->GetProfile(0));
    EXPECT_EQ(config->GetDPIStageCount(gaming), 3u);
    EXPECT_EQ(config->GetStageDPI(3, gaming), 3200u);
    EXPECT_EQ(config->GetActiveStage(gaming), 2);
    EXPECT_EQ(config->GetSensitivityDPI(gaming), 1600u);
    EXPECT_EQ(config->GetPollingRate(), 2); // 1000 Hz
    EXPECT_TRUE(config->GetDPIOSD(gaming));
    EXPECT_EQ(config->GetButtonAssignment(MB_LEFT, gaming).kind, AT_CLICK);
    // A read commits what it copied, so nothing is left pending to be written back.
    EXPECT_FALSE(Ifc(*config).IsAnyModified());
}

// Observes a channel on the calling thread and records what it is told.
class ProgressLog {
public:
    // The lambda captures this and sorts messages into the two vectors; for text messages lParam
    // points at a char16_t string, which is copied at once into texts.
    ProgressLog()
        : m_target([this](plat::UINT message, plat::WPARAM, plat::LPARAM lParam) {
              if (message == WM_PROGRESS_PERCENT) {
                  percents.push_back(static_cast<int>(lParam));
              } else if (message == WM_PROGRESS_TEXT) {
                  texts.emplace_back(reinterpret_cast<const char16_t*>(lParam));
              }
              return plat::LRESULT{0};
          }) {
        // The handle is made in the body, after m_target exists, and the destructor drops it
        // before m_target is destroyed, so the handle never outlives its target.
        window = plat::CreateWindowHandle(&m_target);
    }
    ~ProgressLog() { plat::DestroyWindowHandle(window); }

    plat::HWND window = nullptr;
    std::vector<int> percents;
    std::vector<std::u16string> texts;

private:
    plat::FunctionTarget m_target;
};

TEST_F(MouseTest, ReadReportsEachProfileAndItsSteps) {
    auto config = NewConfig();
    CMouse mouse(Entry(kProductRefresh), Factory());
    ASSERT_TRUE(mouse.Initialize(config.get()));
    ProgressLog log;
    // The same window is added twice, yet only three texts arrive for three profiles, so a
    // repeated observer is told once.
    mouse.AddProgressObserver(log.window);
    mouse.AddProgressObserver(log.window);
    ASSERT_TRUE(mouse.Transfer(config.get(), kTransferRead, MASK_FULL_READ));
    EXPECT_EQ(log.texts,
              (std::vector<std::u16string>{u"$Profile:Default", u"$Profile:Gaming", u"$Profile:Office"}));
    const std::vector<int> steps{10, 30, 60, 80, 100};
    // Fifteen entries come from three profiles; entries 10 to 14 belong to the last profile and
    // rise 10, 30, 60, 80, 100.
    ASSERT_EQ(log.percents.size(), 15u);
    EXPECT_TRUE(std::equal(steps.begin(), steps.end(), log.percents.begin() + 10));
}

TEST_F(MouseTest, StageReadAsPairBecomesSeparateOrJoined) {
    auto manager = DeviceProfiles();
    std::shared_ptr<IProfile> profile;
    std::shared_ptr<IDpi> dpi;
    ASSERT_EQ(manager->GetProfile(0, profile), S_OK);
    ASSERT_EQ(GetProfileFeature(*profile, dpi), S_OK);
    // The stages are set on the service directly: 800 by 1600 differs per axis, and 1800 by 1800
    // does not.
    ASSERT_EQ(dpi->SetStages({{800, 1600}, {1800, 1800}}), S_OK);

    auto config = NewConfig();
    auto mouse = ReadMouse(*config);
    IMouseProfile* first = config->GetProfile(0);
    EXPECT_TRUE(config->GetStageSeparateAxes(1, first));
    EXPECT_EQ(config->GetStageDPIX(1, first), 800u);
    EXPECT_EQ(config->GetStageDPIY(1, first), 1600u);
    // For a split stage, the single DPI value is its X value.
    EXPECT_EQ(config->GetStageDPI(1, first), 800u);
    // Equal axes are read back as one joined value.
    EXPECT_FALSE(config->GetStageSeparateAxes(2, first));
    EXPECT_EQ(config->GetStageDPI(2, first), 1800u);
    EXPECT_EQ(config->GetDPIStageCount(first), 2u);
}

// Writes an edit, then reads the mouse into a fresh configuration.
class RoundTripTest : public MouseTest {
protected:
    // Each round trip starts from a configuration just read from the mouse, so only the test's own
    // edits are pending.
    void SetUp() override {
        MouseTest::SetUp();
        m_config = NewConfig();
        m_mouse = ReadMouse(*m_config);
    }

    std::unique_ptr<CCorvantisRefreshConfig> WriteAndReadBack() {
        // The write must both succeed and commit every pending change before the read-back.
        EXPECT_TRUE(WriteAndWait(*m_mouse, *m_config));
        EXPECT_FALSE(Ifc(*m_config).IsAnyModified());
        auto fresh = NewConfig();
        // The reader is kept in m_readBack rather than dropped here, so it lives until the fixture
        // ends.
        m_readBack = ReadMouse(*fresh);
        return fresh;
    }

    std::unique_ptr<CCorvantisRefreshConfig> m_config;
    std::unique_ptr<CMouse> m_mouse;
    std::unique_ptr<CMouse> m_readBack;
};

TEST_F(RoundTripTest, ButtonsOfEveryTranslatedKind) {
    IMouseProfile* profile = m_config->GetProfile(0);
    std::vector<tMouseButton> buttons;
    // Buttons are taken from the flags the mouse reports; left and both scroll directions are
    // removed, and four of the rest receive one edit each.
    for (uint32_t flag : m_mouse->ButtonFlags()) {
        buttons.push_back(CFunctionRecordTable::Instance().ButtonOfFlag(flag));
    }
    std::erase(buttons, MB_LEFT);
    std::erase(buttons, MB_SCROLL_UP);
    std::erase(buttons, MB_SCROLL_DOWN);
    ASSERT_GE(buttons.size(), 4u);

    AssignmentRecord key;
    key.kind = AT_SINGLE_KEY;
    SetKey(key, 0x1E, 0x41, kKeyModCtrl);
    AssignmentRecord temp;
    temp.kind = AT_TEMPORARY_DPI;
    SetTempDpi(temp, {0, 400, 1600, 1});
    AssignmentRecord toProfile;
    toProfile.kind = AT_PROFILE;
    SetPayloadGuid(toProfile, m_config->GetProfile(2)->GetGUID());
    // The macro is written before any assignment uses it, because it gets its id only once it is
    // on the mouse, and toMacro is built from that id.
    CMacro* macro = m_config->AddMacro(u"Burst");
    macro->SetEvents({{MET_MOUSE, MB_LEFT, 0xFF}, {MET_MOUSE, MB_LEFT, 0x01}});
    ASSERT_TRUE(WriteAndWait(*m_mouse, *m_config));
    AssignmentRecord toMacro;
    toMacro.kind = AT_MACRO;
    SetPayloadGuid(toMacro, macro->GetId());
    SetMacroPlayMode(toMacro, MPM_UNTIL_PRESSED);
    const AssignmentRecord edits[] = {key, temp, toProfile, toMacro};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(m_config->SetButtonAssignment(buttons[i], edits[i], profile)) << i;
    }
    auto fresh = WriteAndReadBack();
    for (size_t i = 0; i < 4; ++i) {
        const AssignmentRecord read = fresh->GetButtonAssignment(buttons[i], fresh->GetProfile(0));
        EXPECT_EQ(read.kind, edits[i].kind) << i;
    }
    // The first value given to SetKey comes back as the scan code, and the profile target keeps
    // profile 2's id through the write.
    const AssignmentRecord readKey = fresh->GetButtonAssignment(buttons[0], fresh->GetProfile(0));
    EXPECT_EQ(GetKeyScanCode(readKey), 0x1E);
    EXPECT_EQ(GetKeyModifiers(readKey), kKeyModCtrl);
    const AssignmentRecord readTemp = fresh->GetButtonAssignment(buttons[1], fresh->GetProfile(0));
    EXPECT_EQ(GetTempDpi(readTemp).dpiY, 1600u);
    const AssignmentRecord readProfile = fresh->GetButtonAssignment(buttons[2], fresh->GetProfile(0));
    EXPECT_EQ(GetPayloadGuid(readProfile), fresh->GetProfile(2)->GetGUID());
    const AssignmentRecord readMacro = fresh->GetButtonAssignment(buttons[3], fresh->GetProfile(0));
    EXPECT_EQ(GetPayloadGuid(readMacro), macro->GetId());
    EXPECT_EQ(GetMacroPlayMode(readMacro), MPM_UNTIL_PRESSED);
}

TEST_F(RoundTripTest, ReferencesByNameReachTheMouseAsTheIdsOfWhatTheyName) {
    // A macro made in this same write has an id only once it is on the mouse; a name with no
    // macro or profile behind it goes as it stands.
    IMouseProfile* profile = m_config->GetProfile(0);
    CMacro* macro = m_config->AddMacro(u"Burst");
    macro->SetEvents({{MET_MOUSE, MB_LEFT, 0xFF}, {MET_MOUSE, MB_LEFT, 0x01}});
    // The name is lower case while the macro is "Burst", so the expected id shows the name lookup
    // ignores case; the play mode and the count of 3 travel with it.
    const AssignmentRecord byName = MakeMacroAssignment(GUID{}, u"burst", MPM_MULTIPLE, 3);
    const AssignmentRecord toProfile = MakeProfileAssignment(GUID{}, m_config->GetProfile(2)->GetName());
    ASSERT_TRUE(m_config->SetButtonAssignment(MB_BUTTON4, byName, profile));
    ASSERT_TRUE(m_config->SetButtonAssignment(MB_BUTTON5, toProfile, profile));
    // A null GUID makes both helpers produce the by-name kinds, which the write turns into by-id
    // kinds on the mouse.
    ASSERT_EQ(byName.kind, AT_MACRO_BY_NAME);
    ASSERT_EQ(toProfile.kind, AT_PROFILE_BY_NAME);
    auto fresh = WriteAndReadBack();
    const AssignmentRecord readMacro = fresh->GetButtonAssignment(MB_BUTTON4, fresh->GetProfile(0));
    EXPECT_EQ(readMacro.kind, AT_MACRO);
    EXPECT_EQ(GetMacroId(readMacro), macro->GetId());
    EXPECT_FALSE(macro->GetId().IsNull());
    EXPECT_EQ(GetMacroPlayMode(readMacro), MPM_MULTIPLE);
    EXPECT_EQ(GetMacroRepeatCount(readMacro), 3u);
    const AssignmentRecord readProfile = fresh->GetButtonAssignment(MB_BUTTON5, fresh->GetProfile(0));
    EXPECT_EQ(readProfile.kind, AT_PROFILE);
    EXPECT_EQ(GetProfileId(readProfile), fresh->GetProfile(2)->GetGUID());
}

TEST_F(RoundTripTest, DpiStagesLightsAndMouseWideSettings) {
    IMouseProfile* profile = m_config->GetProfile(2);
    // Profile 2 gets four stages: stage 1 split at 400 by 1200, and stages 2 to 4 joined at 2000,
    // 3000 and 4000, with stage 4 active.
    m_config->SetDPIStageCount(4, profile);
    m_config->SetStageSeparateAxes(1, true, profile);
    m_config->SetStageDPIX(1, 400, profile);
    m_config->SetStageDPIY(1, 1200, profile);
    m_config->SetStageDPI(1, 400, profile);
    for (int n = 2; n <= 4; ++n) {
        m_config->SetStageSeparateAxes(n, false, profile);
        m_config->SetStageDPI(n, 1000u * static_cast<uint32_t>(n), profile);
    }
    m_config->SetActiveStage(4, profile);
    m_config->SetSensitivitySeparateAxes(false, profile);
    m_config->SetSensitivityDPI(4000, profile);
    m_config->SetLedColour(LED_LOGO, 0x00123456, profile);
    m_config->SetLedEffect(LED_LOGO, 3, profile);
    m_config->SetLedBrightness(LED_LOGO, 40, profile);
    m_config->SetLedState(LED_SCROLLWHEEL, false, profile);
    m_config->SetAcceleration(8);
    m_config->SetAccelerationOn(true);
    Ifc(*m_config).SetPollingRate(0);
    m_config->SetLiftOffAutomatic(false);
    m_config->SetLiftOffDistance(30);
    m_config->SetSurfaceCalibration(false);

    auto fresh = WriteAndReadBack();
    IMouseProfile* read = fresh->GetProfile(2);
    EXPECT_EQ(fresh->GetDPIStageCount(read), 4u);
    EXPECT_TRUE(fresh->GetStageSeparateAxes(1, read));
    EXPECT_EQ(fresh->GetStageDPIY(1, read), 1200u);
    EXPECT_EQ(fresh->GetStageDPI(4, read), 4000u);
    EXPECT_EQ(fresh->GetActiveStage(read), 4);
    EXPECT_EQ(fresh->GetSensitivityDPI(read), 4000u);
    EXPECT_EQ(fresh->GetLedColour(LED_LOGO, read), 0x00123456u);
    EXPECT_EQ(fresh->GetLedEffect(LED_LOGO, read), 3);
    EXPECT_EQ(fresh->GetLedBrightness(LED_LOGO, read), 40u);
    EXPECT_FALSE(fresh->GetLedState(LED_SCROLLWHEEL, read));
    EXPECT_EQ(fresh->GetAcceleration(), 8u);
    EXPECT_TRUE(fresh->GetAccelerationOn());
    EXPECT_EQ(fresh->GetPollingRate(), 0);
    EXPECT_FALSE(fresh->GetLiftOffAutomatic());
    EXPECT_EQ(fresh->GetLiftOffDistance(), 30u);
    EXPECT_FALSE(fresh->GetSurfaceCalibration());
}

// Moving the active profile to profile 1 must come back as the same index, along with its
// application link and the DPI display flag.
TEST_F(RoundTripTest, IdentityAndActiveProfile) {
    IMouseProfile* profile = m_config->GetProfile(1);
    m_config->SetApplicationPath(profile, u"/usr/bin/game");
    profile->SetApplicationName(u"game");
    m_config->SetApplicationLink(profile, true);
    m_config->SetDPIOSD(false, profile);
    m_config->SetActiveProfile(profile);
    auto fresh = WriteAndReadBack();
    IMouseProfile* read = fresh->GetProfile(1);
    EXPECT_EQ(read->GetApplicationName(), u"game");
    EXPECT_TRUE(read->GetApplicationLink());
    EXPECT_FALSE(read->GetDPIOSD());
    EXPECT_EQ(fresh->GetActiveProfile(), read);
}

TEST_F(RoundTripTest, MacrosAreCreatedReplacedAndEmptyOnesDropped) {
    CMacro* kept = m_config->AddMacro(u"Combo");
    kept->SetEvents({{MET_KEY, 0x1E, 0xFF}, {MET_DELAY, 50, 0}, {MET_KEY, 0x1E, 0x01}});
    CMacro* empty = m_config->AddMacro(u"Nothing");
    ASSERT_TRUE(WriteAndWait(*m_mouse, *m_config));
    EXPECT_FALSE(kept->GetId().IsNull());
    // A macro with no events is not written, so its id stays null.
    EXPECT_TRUE(empty->GetId().IsNull());

    // Adding an event to a macro already on the mouse replaces it in place: the read-back shows
    // one macro, with the same id and four events.
    kept->Events().push_back({MET_MOUSE, MB_RIGHT, 0xFF});
    auto fresh = WriteAndReadBack();
    ASSERT_EQ(fresh->GetMacroCount(), 1);
    EXPECT_EQ(fresh->GetMacro(0)->GetId(), kept->GetId());
    EXPECT_EQ(fresh->GetMacro(0)->GetEvents().size(), 4u);
}

TEST_F(RoundTripTest, MacroEmptiedLaterIsDeletedFromTheMouse) {
    CMacro* macro = m_config->AddMacro(u"Short");
    macro->SetEvents({{MET_DELAY, 10, 0}});
    ASSERT_TRUE(WriteAndWait(*m_mouse, *m_config));
    // Emptying a macro already on the mouse deletes it there and clears its id in the
    // configuration.
    macro->SetEvents({});
    auto fresh = WriteAndReadBack();
    EXPECT_EQ(fresh->GetMacroCount(), 0);
    EXPECT_TRUE(macro->GetId().IsNull());
}

TEST_F(RoundTripTest, StaleDeviceProfilesAreDeletedEvenTheActiveOne) {
    // The configuration drops the device's active first profile and its third.
    m_config->DeleteProfile(m_config->GetProfile(2));
    m_config->DeleteProfile(m_config->GetProfile(0));
    ASSERT_EQ(m_config->GetProfileCount(), 1);
    m_config->SetActiveProfile(m_config->GetProfile(0));
    auto fresh = WriteAndReadBack();
    // The mouse's own names are checked: the write removes both dropped profiles, the active one
    // included, leaving only Gaming, which reads back as active.
    EXPECT_EQ(DeviceProfileNames(), std::vector<std::u16string>{u"Gaming"});
    EXPECT_EQ(fresh->GetActiveProfile(), fresh->GetProfile(0));
}

TEST_F(RoundTripTest, NullGuidProfileIsCreatedAndCaseOnlyRenameKeepsTheName) {
    // A copy starts with a null id; the write creates it on the mouse and gives it one.
    IMouseProfile* copy = m_config->CopyProfileAs(m_config->GetProfile(1), u"Extra");
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->GetGUID().IsNull());
    // "OFFICE" differs from "Office" only in case, so the mouse keeps "Office", while "Home" is a
    // real rename and reaches it.
    m_config->GetProfile(2)->SetName(u"OFFICE");
    m_config->GetProfile(0)->SetName(u"Home");
    ASSERT_TRUE(WriteAndWait(*m_mouse, *m_config));
    EXPECT_FALSE(copy->GetGUID().IsNull());
    EXPECT_EQ(DeviceProfileNames(), (std::vector<std::u16string>{u"Home", u"Gaming", u"Office", u"Extra"}));
}

TEST_F(RoundTripTest, SecondWriteIsRefusedWhileOneRuns) {
    ASSERT_TRUE(m_mouse->Transfer(m_config.get(), kTransferWrite, MASK_FULL_WRITE));
    // A running write marks the mouse busy and makes it refuse a second write and a read;
    // meanwhile the device profile count reads 0.
    EXPECT_TRUE(m_mouse->IsBusy());
    EXPECT_FALSE(m_mouse->Transfer(m_config.get(), kTransferWrite, MASK_FULL_WRITE));
    EXPECT_FALSE(m_mouse->Transfer(m_config.get(), kTransferRead, MASK_FULL_READ));
    EXPECT_EQ(m_mouse->GetDeviceProfileCount(), 0);
    WaitIdle(*m_mouse);
    EXPECT_TRUE(WriteAndWait(*m_mouse, *m_config));
}

// Counts the times the mouse's stored memory is replaced, as every atomic save does.
class SaveCounter {
public:
    // IN_MOVED_TO catches the rename that ends a save; the descriptor is non-blocking, so Count
    // stops reading once no event is queued.
    SaveCounter(const std::string& folder, std::string document)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_document(std::move(document)) {
        inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO);
    }
    ~SaveCounter() { close(m_fd); }
    SaveCounter(const SaveCounter&) = delete;
    SaveCounter& operator=(const SaveCounter&) = delete;

    int Count() {
        alignas(inotify_event) char buffer[65536];
        ssize_t got = 0;
        // One read may hold several events; each record is the header followed by len bytes of
        // padded name, so the next record starts sizeof(inotify_event) + len further on.
        while ((got = read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Only events naming the document itself count, and m_count keeps growing across
                // calls.
                m_count += event->len > 0 && m_document == event->name ? 1 : 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return m_count;
    }

private:
    int m_fd;
    std::string m_document;
    int m_count = 0;
};

TEST_F(RoundTripTest, AWriteIsStoredOnceAtItsEnd) {
    for (int i = 0; i < m_config->GetProfileCount(); ++i) {
        m_config->SetStageDPI(1, 900, m_config->GetProfile(i));
        m_config->SetLedColour(LED_LOGO, 0x123456, m_config->GetProfile(i));
    }
    m_config->SetAcceleration(7);
    // The counter starts after the edits but before the write, watching the devices folder for the
    // first attached serial's .json document; edits in every profile plus a mouse-wide one still
    // make one save.
    SaveCounter saves(m_folder.Path() + "/devices", m_emulator->AttachedSerials().at(0) + ".json");
    auto fresh = WriteAndReadBack();
    EXPECT_EQ(saves.Count(), 1);
    EXPECT_EQ(fresh->GetAcceleration(), 7u);
}

// Another client's open transaction neither blocks the write nor takes it back.
TEST_F(RoundTripTest, AWriteBesideAnotherClientsTransactionIsStoredAsItGoes) {
    std::shared_ptr<IDevice> device;
    std::shared_ptr<IWriteTransaction> other;
    // A second client reaches the same device through a local enumerator and opens its own
    // transaction, which stays open across the whole write.
    ASSERT_EQ(CreateLocalEnumerator(m_emulator)->GetDevice(0, device), S_OK);
    ASSERT_EQ(GetDeviceFeature(*device, other), S_OK);
    ASSERT_EQ(other->Begin(), S_OK);
    m_config->SetAcceleration(7);
    ASSERT_NE(m_config->RenameProfile(m_config->GetProfile(1), u"Written"), nullptr);
    ASSERT_TRUE(WriteAndWait(*m_mouse, *m_config));
    // Aborting that transaction afterwards must not undo the write, as the read-back shows.
    ASSERT_EQ(other->Abort(), S_OK);
    auto fresh = NewConfig();
    m_readBack = ReadMouse(*fresh);
    EXPECT_EQ(fresh->GetAcceleration(), 7u);
    EXPECT_EQ(fresh->GetProfile(1)->GetName(), u"Written");
}

TEST_F(RoundTripTest, WriteTakesTheMandatedPausesOnly) {
    const auto start = m_clock.Elapsed();
    ASSERT_TRUE(WriteAndWait(*m_mouse, *m_config));
    // One name check per known profile and the pause after the write; the wait polls
    // every 100 ms.
    const auto elapsed = (m_clock.Elapsed() - start).count();
    // With three profiles, the bounds are 3 * 500 + 500 = 2000 and 2100.
    EXPECT_GE(elapsed, 3 * 500 + 500);
    EXPECT_LE(elapsed, 3 * 500 + 500 + 100);
}

TEST_F(RoundTripTest, PollingIndexOutsideTheListFailsAndStaysPending) {
    // The configuration lists four rates but the mouse has three (indices 0 to 2), so index 3
    // cannot be sent and the write step fails.
    m_config->SetPollingRates({125, 500, 1000, 2000});
    Ifc(*m_config).SetPollingRate(3);
    m_config->SetLiftOffDistance(55);
    ASSERT_TRUE(m_mouse->Transfer(m_config.get(), kTransferWrite, MASK_FULL_WRITE));
    WaitIdle(*m_mouse);
    // Transfer only starts the write; its outcome is read from LastWriteSucceeded once the mouse
    // is idle.
    EXPECT_FALSE(m_mouse->LastWriteSucceeded());
    EXPECT_TRUE(Ifc(*m_config).IsAnyModified());
    auto fresh = NewConfig();
    auto reader = ReadMouse(*fresh);
    EXPECT_NE(fresh->GetLiftOffDistance(), 55u) << "steps after the failure are skipped";
}

TEST_F(RoundTripTest, DestructionWaitsForTheWorker) {
    m_config->SetAcceleration(9);
    ASSERT_TRUE(m_mouse->Transfer(m_config.get(), kTransferWrite, MASK_FULL_WRITE));
    // Destroying the mouse right after the write started must wait for the worker, so the
    // acceleration of 9 is on the mouse afterwards.
    m_mouse.reset();
    auto fresh = NewConfig();
    auto reader = ReadMouse(*fresh);
    EXPECT_EQ(fresh->GetAcceleration(), 9u);
}

TEST_F(RoundTripTest, ProfileAndMacroFiles) {
    const std::u16string profilePath = plat_u16(m_folder.Path() + "/gaming.kvp");
    // Importing adds a fourth profile with Gaming's name, and stage 3 at 3200, but a new id, and
    // the test expects it on the mouse at once.
    ASSERT_TRUE(m_mouse->ExportProfile(profilePath, m_config->GetProfile(1)));
    ASSERT_TRUE(m_mouse->ImportProfile(profilePath, m_config.get()));
    ASSERT_EQ(m_config->GetProfileCount(), 4);
    IMouseProfile* imported = m_config->GetProfile(3);
    EXPECT_EQ(imported->GetName(), u"Gaming");
    EXPECT_NE(imported->GetGUID(), m_config->GetProfile(1)->GetGUID());
    EXPECT_EQ(m_config->GetStageDPI(3, imported), 3200u);
    EXPECT_TRUE(m_mouse->HasProfileOnDevice(imported));

    CMacro* macro = m_config->AddMacro(u"Saved");
    macro->SetEvents({{MET_DELAY, 25, 0}});
    // The macro is written first so that it is on the mouse before it is exported.
    ASSERT_TRUE(WriteAndWait(*m_mouse, *m_config));
    EXPECT_TRUE(m_mouse->HasMacroOnDevice(macro));
    const std::u16string macroPath = plat_u16(m_folder.Path() + "/saved.kvm");
    ASSERT_TRUE(m_mouse->ExportMacro(macroPath, macro));
    m_config->RemoveMacro(macro);
    // Import restores the macro by name and records the file it came from; a missing file fails.
    ASSERT_TRUE(m_mouse->ImportMacro(macroPath, m_config.get()));
    CMacro* back = m_config->FindMacroByName(u"Saved");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetImportPath(), macroPath);
    EXPECT_EQ(back->GetEvents().size(), 1u);
    EXPECT_FALSE(m_mouse->ImportMacro(plat_u16(m_folder.Path() + "/missing.kvm"), m_config.get()));
}

TEST_F(RoundTripTest, ProfileTheMouseNoLongerKnowsIsCreatedAgain) {
    std::shared_ptr<IProfile> office;
    // The profile is deleted on the service behind the configuration's back; the write creates it
    // again under the same name and id.
    ASSERT_EQ(DeviceProfiles()->FindProfile(m_config->GetProfile(2)->GetGUID(), office), S_OK);
    ASSERT_EQ(DeviceProfiles()->DeleteProfile(*office), S_OK);
    m_config->SetLedColour(LED_LOGO, 0x00010203, m_config->GetProfile(2));
    auto fresh = WriteAndReadBack();
    ASSERT_EQ(fresh->GetProfileCount(), 3);
    EXPECT_EQ(fresh->GetProfile(2)->GetName(), u"Office");
    EXPECT_EQ(fresh->GetProfile(2)->GetGUID(), m_config->GetProfile(2)->GetGUID());
}
