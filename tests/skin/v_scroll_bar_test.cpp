// The skinned scroll bar: what each release posts to its list, the settling step on the
// manual clock that puts the thumb where the list stands, the last page landing on the end,
// thumb drags, and the pictures drawn from top to bottom.
#include "skin/v_scroll_bar.h"

#include "item_test_support.h"

namespace {

using namespace item_test;

constexpr COLORREF kArrow = RGB(200, 100, 0);
constexpr COLORREF kCap = RGB(60, 60, 60);
constexpr COLORREF kSpan = RGB(30, 30, 30);
constexpr COLORREF kThumb = RGB(255, 255, 0);
constexpr int kBarHeight = 110;
constexpr int kTrackStart = 14;                            // arrow 10 + cap 4
constexpr int kTravel = kBarHeight - 2 * kTrackStart - 12; // less the thumb

// A list that keeps the scroll requests it receives.
class RecordingList : public CListCtrl {
public:
    std::vector<UINT> requests;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_VSCROLL)
            requests.push_back(LOWORD(wParam));
        return CListCtrl::WindowProc(message, wParam, lParam);
    }
};

class VScrollBarTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, {0, 0, 100, 100},
                                  m_owner, 1));
        m_list.InsertColumn(0, u"", LVCFMT_LEFT, 100);
        for (int i = 0; i < 40; ++i)
            m_list.InsertItem(i, u"row");
        VScrollLook look;
        look.up = look.down = std::make_shared<Bitmap>(Picture(10, 10, kArrow));
        look.top = look.bottom = std::make_shared<Bitmap>(Picture(10, 4, kCap));
        look.middle = std::make_shared<Bitmap>(Picture(10, 1, kSpan));
        look.thumb = std::make_shared<Bitmap>(Picture(10, 12, kThumb));
        look.borderWidth = 1;
        look.back = RGB(0, 0, 0);
        look.border = RGB(0, 0, 255);
        m_bar = std::make_unique<CVScrollBar>(look);
        ASSERT_TRUE(m_bar->CreateBar({100, 0, 100, kBarHeight}, m_owner, m_list));
        Pump();
    }
    void TearDown() override {
        m_bar->DestroyWindow();
        m_list.DestroyWindow();
        ItemTest::TearDown();
    }
    int Last() {
        SCROLLINFO info;
        m_list.GetScrollInfo(SB_VERT, &info);
        return MaxScrollPosition(info);
    }
    void StartAt(int top) {
        m_list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<std::uint16_t>(top)), 0);
        m_bar->Sync();
        m_list.requests.clear();
        Pump();
    }
    void PressAndRelease(int pressY, int releaseY) {
        m_clock.Advance(Milliseconds(1000)); // never a double click
        MoveTo(*m_bar, {5, pressY});
        m_screen->PressButton(MouseButton::Left);
        Pump();
        MoveTo(*m_bar, {5, releaseY});
        m_screen->ReleaseButton(MouseButton::Left);
        Pump();
    }
    void Wait(int ms) {
        m_clock.Advance(Milliseconds(ms));
        Pump();
    }

    RecordingList m_list;
    std::unique_ptr<CVScrollBar> m_bar;
};

TEST_F(VScrollBarTest, ReleasesPostTheirRequestsAndTheThumbSettles) {
    const int last = Last();
    ASSERT_GT(last, 20);
    const int page = m_list.GetCountPerPage();
    struct Case {
        const char* what;
        int start;
        int pressY;
        int releaseY;
        std::vector<UINT> posted;  // on release
        std::vector<UINT> settled; // after the settling step
        int top;
    };
    const Case cases[] = {
        {"up arrow", 5, 5, 5, {SB_LINEUP}, {SB_ENDSCROLL}, 4},
        {"down arrow", 5, kBarHeight - 5, kBarHeight - 5, {SB_LINEDOWN}, {SB_ENDSCROLL}, 6},
        {"pressed on one arrow, released on the other", 5, 5, kBarHeight - 5, {}, {}, 5},
        {"track above the thumb", 20, 20, 20, {SB_PAGEUP}, {SB_ENDSCROLL}, 20 - page},
        {"track below the thumb", 0, 80, 80, {SB_PAGEDOWN}, {SB_ENDSCROLL}, page},
        {"the last page lands on the end",
         last - 1,
         kBarHeight - 15,
         kBarHeight - 15,
         {SB_THUMBPOSITION},
         {SB_THUMBPOSITION, SB_ENDSCROLL},
         last},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAt(c.start);
        PressAndRelease(c.pressY, c.releaseY);
        EXPECT_EQ(m_list.requests, c.posted) << "nothing acts before the release";
        m_list.requests.clear();
        Wait(CVScrollBar::kLastPageMs);
        Wait(CVScrollBar::kLastPageMs);
        EXPECT_EQ(m_list.requests, c.settled);
        EXPECT_EQ(m_list.GetTopIndex(), c.top);
        EXPECT_EQ(m_bar->ThumbTop(), kTrackStart + kTravel * c.top / last);
    }
}

TEST_F(VScrollBarTest, DraggingTheThumbTracksTheListWithinItsLimits) {
    StartAt(0);
    MoveTo(*m_bar, {5, kTrackStart + 6});
    m_screen->PressButton(MouseButton::Left);
    Pump();
    MoveTo(*m_bar, {5, kTrackStart + 6 + kTravel / 2});
    EXPECT_EQ(m_list.GetTopIndex(), (Last() + 1) / 2);
    MoveTo(*m_bar, {5, kBarHeight + 50}); // beyond the bar: the thumb stops at the end
    EXPECT_EQ(m_bar->ThumbTop(), kTrackStart + kTravel);
    EXPECT_EQ(m_list.GetTopIndex(), Last());
    m_screen->ReleaseButton(MouseButton::Left);
    Pump();
    for (UINT r : m_list.requests)
        EXPECT_EQ(r, SB_THUMBTRACK);
    m_list.requests.clear();
    Wait(CVScrollBar::kSettleMs + 10);
    EXPECT_EQ(m_list.requests, std::vector<UINT>{SB_ENDSCROLL});
}

TEST_F(VScrollBarTest, PicturesFromTopToBottomWithTheThumbOnTop) {
    StartAt(0);
    struct Case {
        int x;
        int y;
        COLORREF expected;
    };
    const Case cases[] = {
        {0, 60, RGB(0, 0, 255)}, // the border line
        {5, 3, kArrow},
        {5, 11, kCap},
        {5, 15, kThumb},
        {5, 60, kSpan},
        {5, kBarHeight - 12, kCap},
        {5, kBarHeight - 3, kArrow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(At(*m_bar, {c.x, c.y}), c.expected) << c.x << "," << c.y;
}

TEST(VScrollLook, WidthIsTheBorderPlusTheWidestPicture) {
    VScrollLook look;
    look.borderWidth = 2;
    look.thumb = std::make_shared<Bitmap>(Picture(7, 5, 0));
    look.up = std::make_shared<Bitmap>(Picture(12, 5, 0));
    EXPECT_EQ(look.Width(), 14);
}

TEST(VScrollRange, AListThatFitsHasNoRangeToDivide) {
    SCROLLINFO fits;
    fits.nMax = 4;
    fits.nPage = 10;
    EXPECT_EQ(MaxScrollPosition(fits), 0);
    SCROLLINFO longer;
    longer.nMax = 39;
    longer.nPage = 10;
    EXPECT_EQ(MaxScrollPosition(longer), 30);
}

} // namespace
