// The progress popup on its own thread: what a channel's reports show (from a worker
// thread, as a transfer sends them), which channels it listens to, its owner's requests,
// and closing, including a popup never shown and one whose skin lacks the items.
#include "config/corvantis_refresh_progress_popup.h"
#include "platform/core/handle_table.h"
#include "platform/core/thread.h"
#include "platform/core/waitable.h"
#include "platform/os/virtual_keys.h"
#include "skin/popup_box.h"
#include "tests/config/shell_fixture.h"

#include <memory>

namespace {

using namespace shell_test;

constexpr int kProgressItem = 346;
constexpr int kTextItem = 261;
constexpr int kButtonItem = 40;

class ProgressPopupTest : public ShellTest {
protected:
    void Show(CProgressPopup& popup, const std::u16string& skin = u"ProgressPopup.xml") {
        popup.Show(skin, kTemplateProgress, kProgressItem, kTextItem, kButtonItem, nullptr);
        ASSERT_TRUE(popup.HasThread());
    }

    // Reports as the device object's transfer thread does: each send waits for the popup.
    static void FromWorker(const std::function<void()> report) {
        plat::Thread worker;
        ASSERT_TRUE(worker.Start([&] {
            report();
            return 0;
        }));
        plat::WaitForSingleObject(worker, plat::INFINITE);
    }

    CProgressMessenger m_channel;
    CCorvantisRefreshProgressPopup m_popup;
};

TEST_F(ProgressPopupTest, PercentReportsShowOnTheBarCappedAtAHundred) {
    struct Case {
        int reported;
        int shown;
    };
    const Case cases[] = {{0, 0}, {37, 37}, {100, 100}, {101, 100}, {250, 100}};
    m_popup.RegisterChannel(&m_channel, u"Reading");
    Show(m_popup);
    ASSERT_TRUE(Eventually(m_popup, [](const PopupView& view) { return view.percent == 0; }));
    EXPECT_TRUE(m_channel.HasObserver(m_popup.Window())) << "the panel joins its channels when it is made";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        FromWorker([&] { m_channel.ReportProgress(c.reported); });
        EXPECT_EQ(View(m_popup).percent, c.shown);
    }
}

TEST_F(ProgressPopupTest, TextReportsFillTheStatusLineUnderTheChannelsCaption) {
    Show(m_popup);
    ASSERT_TRUE(Eventually(m_popup, [](const PopupView& view) { return view.percent == 0; }));
    m_popup.RegisterChannel(&m_channel, u"Writing");
    EXPECT_TRUE(m_channel.HasObserver(m_popup.Window())) << "a channel registered after the panel exists";
    FromWorker([&] { m_channel.ReportText(u"PROFILE02"); });
    const PopupView view = View(m_popup);
    EXPECT_EQ(view.status, u"PROFILE02");
    EXPECT_EQ(view.heading, u"Writing");
}

TEST_F(ProgressPopupTest, ReportsOnAChannelThePopupDoesNotWatchChangeNothing) {
    CProgressMessenger other;
    m_popup.RegisterChannel(&m_channel, u"Reading");
    Show(m_popup);
    ASSERT_TRUE(Eventually(m_popup, [](const PopupView& view) { return view.percent == 0; }));
    // Even a report that does reach the window names its channel, and that one is unknown.
    other.AddObserver(m_popup.Window());
    FromWorker([&] {
        other.ReportProgress(80);
        other.ReportText(u"elsewhere");
    });
    const PopupView view = View(m_popup);
    EXPECT_EQ(view.percent, 0);
    EXPECT_EQ(view.status, u"");
    other.RemoveObserver(m_popup.Window());
}

TEST_F(ProgressPopupTest, RegisteringAChannelTwiceKeepsOneEntryAndTakesTheNewCaption) {
    Show(m_popup);
    ASSERT_TRUE(Eventually(m_popup, [](const PopupView& view) { return view.percent == 0; }));
    m_popup.RegisterChannel(&m_channel, u"Reading");
    m_popup.RegisterChannel(&m_channel, u"Writing");
    EXPECT_EQ(m_popup.ChannelCount(), 1u);
    EXPECT_EQ(m_channel.GetCaption(), u"Writing");
}

TEST_F(ProgressPopupTest, RequestsShowHideAndSetTheDetailLine) {
    Show(m_popup);
    ASSERT_TRUE(Eventually(m_popup, [](const PopupView& view) { return view.visible; }));
    m_popup.SetDetailLine(u"Read from device");
    EXPECT_TRUE(
        Eventually(m_popup, [](const PopupView& view) { return view.detail == u"Read from device"; }));
    m_popup.HideWindow();
    EXPECT_TRUE(Eventually(m_popup, [](const PopupView& view) { return !view.visible; }));
    m_popup.ShowWindow();
    EXPECT_TRUE(Eventually(m_popup, [](const PopupView& view) { return view.visible; }));
}

TEST_F(ProgressPopupTest, ShowingTwiceKeepsOnePopup) {
    Show(m_popup);
    const CProgressPopupThread* first = m_popup.Thread();
    Show(m_popup);
    EXPECT_EQ(m_popup.Thread(), first);
}

TEST_F(ProgressPopupTest, CloseLeavesTheChannelsAndEndsTheThread) {
    m_popup.RegisterChannel(&m_channel, u"Reading");
    Show(m_popup);
    ASSERT_TRUE(Eventually(m_popup, [](const PopupView& view) { return view.visible; }));
    const plat::HWND window = m_popup.Window();
    m_popup.Close();
    EXPECT_FALSE(m_popup.HasThread());
    EXPECT_EQ(m_popup.ChannelCount(), 0u);
    EXPECT_FALSE(m_channel.HasObserver(window));
    EXPECT_FALSE(plat::IsWindow(window));
    FromWorker([&] { m_channel.ReportProgress(50); }); // reaches no one, blocks no one
    // The popup can be shown again afterwards.
    Show(m_popup);
    EXPECT_TRUE(Eventually(m_popup, [](const PopupView& view) { return view.visible; }));
}

// A device object replaced while the popup thread starts takes its channel with it: the
// popup must never reach the dead channel, whether it goes before or after the popup shows.
TEST_F(ProgressPopupTest, AChannelDestroyedWhileRegisteredLeavesThePopupsList) {
    auto goneBeforeShow = std::make_unique<CProgressMessenger>();
    auto goneWhileShown = std::make_unique<CProgressMessenger>();
    m_popup.RegisterChannel(goneBeforeShow.get(), u"Old");
    m_popup.RegisterChannel(goneWhileShown.get(), u"Older");
    m_popup.RegisterChannel(&m_channel, u"Reading");
    goneBeforeShow.reset();
    EXPECT_EQ(m_popup.ChannelCount(), 2u);
    Show(m_popup);
    ASSERT_TRUE(Eventually(m_popup, [](const PopupView& view) { return view.visible; }));
    goneWhileShown.reset();
    EXPECT_EQ(m_popup.ChannelCount(), 1u);
    EXPECT_TRUE(m_popup.IsWatching(&m_channel));
    FromWorker([&] { m_channel.ReportProgress(40); });
    EXPECT_TRUE(Eventually(m_popup, [](const PopupView& view) { return view.percent == 40; }));
    m_popup.Close();
}

// The other way round: a channel that outlives a popup must not write into its list.
TEST_F(ProgressPopupTest, AChannelOutlivingItsPopupForgetsThePopupsList) {
    CProgressMessenger survivor;
    {
        CCorvantisRefreshProgressPopup shortLived;
        shortLived.RegisterChannel(&survivor, u"Reading");
        shortLived.RegisterChannel(&m_channel, u"Writing");
        shortLived.ForgetChannelsExcept(&m_channel);
        EXPECT_EQ(shortLived.ChannelCount(), 1u);
    }
    // Under the address sanitizer, a list still named by either channel is a use after free
    // when the channels go at the end of the test.
}

TEST_F(ProgressPopupTest, ClosingOrAskingAPopupThatWasNeverShownReturnsAtOnce) {
    m_popup.ShowWindow();
    m_popup.SetDetailLine(u"nothing");
    m_popup.Close();
    EXPECT_FALSE(m_popup.HasThread());
    EXPECT_EQ(m_clock.Elapsed(), plat::Milliseconds(0));
}

TEST_F(ProgressPopupTest, ClosingRightAfterShowingEndsThePopup) {
    m_popup.RegisterChannel(&m_channel, u"Reading");
    Show(m_popup);
    m_popup.Close();
    EXPECT_FALSE(m_popup.HasThread());
    EXPECT_EQ(m_channel.GetCaption(), u"Reading");
    FromWorker([&] { m_channel.ReportProgress(50); });
}

TEST_F(ProgressPopupTest, EscapeAndEnterDoNotCloseIt) {
    // Only its owner ends it: a popup dismissed by a key would leave the owner's thread
    // behind, and every later Show would be ignored.
    Show(m_popup);
    ASSERT_TRUE(Eventually(m_popup, [](const PopupView& view) { return view.visible; }));
    for (const plat::WPARAM key : {plat::WPARAM(plat::VK_ESCAPE), plat::WPARAM(plat::VK_RETURN)}) {
        plat::PostMessage(m_popup.Window(), plat::WM_KEYDOWN, key, 0);
        plat::PostMessage(m_popup.Window(), plat::WM_CLOSE, 0, 0);
    }
    EXPECT_TRUE(Eventually(m_popup, [](const PopupView& view) { return view.visible; }));
    EXPECT_NE(m_popup.Window(), nullptr);
}

TEST_F(ProgressPopupTest, ASkinWithoutTheItemsShowsNothingAndStillCloses) {
    m_popup.RegisterChannel(&m_channel, u"Reading");
    Show(m_popup, u"Missing.xml");
    ASSERT_TRUE(Eventually(m_popup, [](const PopupView& view) { return view.visible; }));
    m_popup.SetDetailLine(u"text");
    FromWorker([&] {
        m_channel.ReportProgress(40);
        m_channel.ReportText(u"text");
    });
    bool itemsFound = true;
    ASSERT_TRUE(OnPopupThread(m_popup, [&](CProgressPopupDlg& panel) {
        itemsFound = panel.ProgressItem() || panel.TextItem() || panel.ButtonItem();
    }));
    EXPECT_FALSE(itemsFound);
    m_popup.Close();
    EXPECT_FALSE(m_popup.HasThread());
}

} // namespace
