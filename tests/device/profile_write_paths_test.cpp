// A profile's changes reach the mouse alike whether the service takes them in one call or
// the write falls back to a call per value (a service without the batch write).
#include "faulty_service.h"
#include "mouse_fixture.h"

TEST_F(MouseTest, EveryProfileChangeArrivesInOneCallOrInSingleCalls) {
    // Each pass writes its own values (stage DPI, colour base, display flag and assignment kind)
    // to the same emulated mouse, so a read-back cannot pass on what the other pass left behind.
    const struct {
        const char* name;
        bool batched;
        uint32_t dpi;
        uint32_t colour;
    } paths[] = {{"one call per profile", true, 1200, 0x00112233}, {"single calls", false, 2400, 0x00445566}};
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        auto config = NewConfig();
        const Fault hideBatch{IProfileBatch::IID, {0, 1, 2}};
        // The single-call pass wraps the factory with a Fault on the batch interface, so the write
        // must go value by value.
        CMouse mouse(Entry(kProductRefresh), path.batched ? Factory() : FaultyFactory(Factory(), hideBatch));
        ASSERT_TRUE(mouse.Initialize(config.get()));
        ASSERT_TRUE(mouse.Transfer(config.get(), kTransferRead, MASK_FULL_READ));
        for (int i = 0; i < config->GetProfileCount(); ++i) {
            const std::u16string name =
                std::u16string(path.batched ? u"Batch " : u"Single ") + static_cast<char16_t>(u'0' + i);
            // The edits below go to the pointer RenameProfile returns, not to the one passed in.
            IMouseProfile* profile = config->RenameProfile(config->GetProfile(i), name);
            ASSERT_NE(profile, nullptr);
            config->SetDPIStageCount(2, profile);
            config->SetStageSeparateAxes(2, false, profile);
            config->SetStageDPI(2, path.dpi, profile);
            config->SetActiveStage(2, profile);
            // Adding i gives each profile its own colour; for example, 0x00112233 + 2 = 0x00112235
            // for the third profile in the batched pass.
            config->SetLedColour(LED_LOGO, path.colour + static_cast<uint32_t>(i), profile);
            config->SetDPIOSD(path.batched, profile);
            AssignmentRecord record;
            record.kind = path.batched ? 45 : 46;
            config->SetButtonAssignment(MB_BUTTON4, record, profile);
        }
        ASSERT_TRUE(WriteAndWait(mouse, *config));

        auto fresh = NewConfig();
        auto reader = ReadMouse(*fresh);
        ASSERT_EQ(fresh->GetProfileCount(), config->GetProfileCount());
        for (int i = 0; i < fresh->GetProfileCount(); ++i) {
            IMouseProfile* read = fresh->GetProfile(i);
            EXPECT_EQ(read->GetName(), config->GetProfile(i)->GetName());
            EXPECT_EQ(fresh->GetDPIStageCount(read), 2u);
            EXPECT_EQ(fresh->GetStageDPI(2, read), path.dpi);
            EXPECT_EQ(fresh->GetActiveStage(read), 2);
            EXPECT_EQ(fresh->GetLedColour(LED_LOGO, read), path.colour + static_cast<uint32_t>(i));
            EXPECT_EQ(fresh->GetDPIOSD(read), path.batched);
            EXPECT_EQ(fresh->GetButtonAssignment(MB_BUTTON4, read).kind, path.batched ? 45 : 46);
        }
    }
}

// A refused batch takes nothing of its profile with it, and the steps after it are skipped
// as after any failed step; what was not written stays pending.
TEST_F(MouseTest, ARefusedProfileWriteChangesNothingOfItsProfile) {
    auto config = NewConfig();
    auto mouse = ReadMouse(*config);
    IMouseProfile* first = config->GetProfile(0);
    const uint32_t stageBefore = config->GetStageDPI(1, first);
    const uint32_t brightnessBefore = config->GetLedBrightness(LED_LOGO, first);
    config->SetStageDPI(1, stageBefore + 100, first);
    // The modulo keeps the brightness within 0 to 99 while moving it.
    config->SetLedBrightness(LED_LOGO, (brightnessBefore + 10) % 100, first);
    // The configuration keeps any colour; the mouse takes 24 bits.
    config->SetLedColour(LED_LOGO, 0x01000000, first);
    // x % 10 + 1 always differs from x (4 becomes 5, 10 becomes 1), so the mouse-wide value is a
    // real pending change.
    config->SetAcceleration(config->GetAcceleration() % 10 + 1);
    // WriteAndWait succeeding while LastWriteSucceeded is false separates a write that ran from
    // one that succeeded.
    ASSERT_TRUE(WriteAndWait(*mouse, *config));
    EXPECT_FALSE(mouse->LastWriteSucceeded());
    EXPECT_TRUE(first->IsAnyModified());
    EXPECT_TRUE(Ifc(*config).IsAnyModified());

    auto fresh = NewConfig();
    auto reader = ReadMouse(*fresh);
    IMouseProfile* read = fresh->GetProfile(0);
    // The stage and brightness set in the refused profile never reached the mouse, and the
    // acceleration, a later step, was skipped.
    EXPECT_EQ(fresh->GetStageDPI(1, read), stageBefore);
    EXPECT_EQ(fresh->GetLedBrightness(LED_LOGO, read), brightnessBefore);
    EXPECT_NE(fresh->GetAcceleration(), config->GetAcceleration());
}
