// Transactions of the in-process service: what the stored memory holds before, at and after
// the end of one, and how other callers and the caller's going away are handled.
#include "emulator_fixture.h"

#include "platform/os/file_util.h"

#include <filesystem>
#include <fstream>

namespace {

class WriteTransactionTest : public EmulatorTest {
protected:
    // The check uses EXPECT because gtest's ASSERT macros only work in functions returning void. A
    // failure is recorded, and whatever the call left in the pointer is returned.
    std::shared_ptr<IWriteTransaction> Transaction(IDevice& device) {
        std::shared_ptr<IWriteTransaction> transaction;
        EXPECT_EQ(GetDeviceFeature(device, transaction), S_OK);
        return transaction;
    }

    // The mouse's memory as stored, byte for byte.
    std::string Stored() const {
        std::string text;
        // The stored memory is the file devices/<serial>.json of the first attached mouse.
        // Comparing its text catches any write at all.
        plat::ReadWholeFile(m_folder.Path() + "/devices/" + m_emulator->AttachedSerials().at(0) + ".json",
                            text);
        return text;
    }

    std::u16string NameOf(uint32_t index) {
        std::u16string name;
        // GetName's result is ignored, so a failed read shows up as an empty name in the
        // comparison.
        Profile(index)->GetName(name);
        return name;
    }

    // A second client, with its own enumerator.
    std::shared_ptr<IDevice> OtherDevice() {
        std::shared_ptr<IDevice> device;
        // A fresh enumerator over the same emulator gives a device object other than Device(), and
        // the emulator treats it as another caller.
        EXPECT_EQ(CreateLocalEnumerator(m_emulator)->GetDevice(0, device), S_OK);
        return device;
    }
};

TEST_F(WriteTransactionTest, ChangesShowAtOnceAndAreStoredOnlyAtCommit) {
    auto transaction = Transaction(*Device());
    const std::string before = Stored();
    ASSERT_EQ(transaction->Begin(), S_OK);
    ASSERT_EQ(Profile(0)->SetName(u"First"), S_OK);
    ASSERT_EQ(Profile(1)->SetName(u"Second"), S_OK);
    // Inside the open transaction a change is visible at once through the interfaces.
    EXPECT_EQ(NameOf(0), u"First");
    // The file on disk still holds the bytes from before Begin; only Commit writes it.
    EXPECT_EQ(Stored(), before);
    ASSERT_EQ(transaction->Commit(), S_OK);
    EXPECT_NE(Stored(), before);
    Start();
    EXPECT_EQ(NameOf(0), u"First");
    EXPECT_EQ(NameOf(1), u"Second");
}

TEST_F(WriteTransactionTest, AnEndWithoutCommitPutsTheMemoryBack) {
    struct Case {
        const char* name;
        // end either aborts explicitly or drops the last reference to the transaction.
        void (*end)(std::shared_ptr<IWriteTransaction>&);
    };
    const Case cases[] = {
        {"abort", [](std::shared_ptr<IWriteTransaction>& t) { EXPECT_EQ(t->Abort(), S_OK); }},
        {"released", [](std::shared_ptr<IWriteTransaction>& t) { t.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Stored();
        auto transaction = Transaction(*Device());
        ASSERT_EQ(transaction->Begin(), S_OK);
        std::shared_ptr<IProfile> created;
        ASSERT_EQ(Profiles()->CreateProfile(created), S_OK);
        ASSERT_EQ(Profile(0)->SetName(u"Gone"), S_OK);
        c.end(transaction);
        uint32_t count = 0;
        Profiles()->GetProfileCount(count);
        // The profile created inside the transaction is gone again, leaving the factory count of
        // three.
        EXPECT_EQ(count, 3u);
        EXPECT_EQ(NameOf(0), u"Default");
        EXPECT_EQ(Stored(), before);
        // Nothing stays open: the next caller may begin.
        auto next = Transaction(*OtherDevice());
        EXPECT_EQ(next->Begin(), S_OK);
        EXPECT_EQ(next->Commit(), S_OK);
    }
}

TEST_F(WriteTransactionTest, OtherCallersAreStoredAtOnceAndOutliveAnAbort) {
    auto mine = Transaction(*Device());
    auto other = OtherDevice();
    ASSERT_EQ(mine->Begin(), S_OK);
    // While this device's transaction is open, Begin from the other caller is refused with
    // E_ACCESSDENIED.
    EXPECT_EQ(Transaction(*other)->Begin(), E_ACCESSDENIED);
    ASSERT_EQ(Profile(0)->SetName(u"Mine"), S_OK);
    std::shared_ptr<IProfileManager> manager;
    std::shared_ptr<IProfile> theirs;
    ASSERT_EQ(GetDeviceFeature(*other, manager), S_OK);
    ASSERT_EQ(manager->GetProfile(1, theirs), S_OK);
    // The other caller writes outside the transaction, so its change is stored immediately.
    ASSERT_EQ(theirs->SetName(u"Theirs"), S_OK);
    // The other caller's change is stored already, the transaction's is not.
    {
        // A second emulator reading the same devices folder sees only what is on disk: profile 0
        // still "Default", profile 1 "Theirs".
        CEmulator::Options options;
        options.stateFolder = m_folder.Path() + "/devices/";
        auto restarted = std::make_shared<CEmulator>(options);
        std::shared_ptr<IDevice> device;
        std::shared_ptr<IProfileManager> stored;
        std::shared_ptr<IProfile> profile;
        ASSERT_EQ(CreateLocalEnumerator(restarted)->GetDevice(0, device), S_OK);
        ASSERT_EQ(GetDeviceFeature(*device, stored), S_OK);
        std::u16string name;
        stored->GetProfile(0, profile);
        profile->GetName(name);
        EXPECT_EQ(name, u"Default");
        stored->GetProfile(1, profile);
        profile->GetName(name);
        EXPECT_EQ(name, u"Theirs");
    }
    // Abort undoes only the transaction's own change; the other caller's stored name survives it.
    ASSERT_EQ(mine->Abort(), S_OK);
    EXPECT_EQ(NameOf(0), u"Default");
    EXPECT_EQ(NameOf(1), u"Theirs");
}

TEST_F(WriteTransactionTest, NestedBeginsStoreAtTheOutermostCommit) {
    auto transaction = Transaction(*Device());
    const std::string before = Stored();
    // With no transaction begun, both Commit and Abort return E_UNEXPECTED.
    EXPECT_EQ(transaction->Commit(), E_UNEXPECTED);
    EXPECT_EQ(transaction->Abort(), E_UNEXPECTED);
    const std::string serial = m_emulator->AttachedSerials().at(0);
    // A caller with an empty name cannot begin a transaction at all.
    EXPECT_EQ(m_emulator->WithMouse(serial, [](EmulatedMouse& mouse) { return mouse.BeginTransaction(""); }),
              E_ACCESSDENIED)
        << "a caller without a name";
    ASSERT_EQ(transaction->Begin(), S_OK);
    auto inner = Transaction(*Device());
    // A second transaction object on the same device nests inside the open one, and its Begin
    // returns S_FALSE.
    ASSERT_EQ(inner->Begin(), S_FALSE);
    ASSERT_EQ(Profile(0)->SetName(u"Nested"), S_OK);
    // The inner Commit only closes its own level; the stored bytes stay unchanged until the
    // outermost Commit.
    ASSERT_EQ(inner->Commit(), S_OK);
    EXPECT_EQ(Stored(), before);
    ASSERT_EQ(transaction->Commit(), S_OK);
    EXPECT_NE(Stored(), before);
    // After the outermost Commit nothing is open, so a further Commit is E_UNEXPECTED again.
    EXPECT_EQ(transaction->Commit(), E_UNEXPECTED);
}

TEST_F(WriteTransactionTest, ACommitThatCannotStoreLeavesTheMemoryAsBefore) {
    auto transaction = Transaction(*Device());
    ASSERT_EQ(transaction->Begin(), S_OK);
    ASSERT_EQ(Profile(0)->SetName(u"Lost"), S_OK);
    const std::string folder = m_folder.Path() + "/devices";
    // A file where the devices folder was makes the store impossible to write. Commit returns
    // E_FAIL and puts the memory back to its state before Begin, as an abort would.
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "a file where the folder was";
    EXPECT_EQ(transaction->Commit(), E_FAIL);
    EXPECT_EQ(NameOf(0), u"Default");
}

} // namespace
