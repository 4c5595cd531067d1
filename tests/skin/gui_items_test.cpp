// The item registry: look-ups with repeated identifiers and types, deletion order, and
// showing and hiding items with and without windows (also after their windows are gone).
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"

#include "tests/platform/window/window_test_support.h"

#include <string>
#include <vector>

namespace {

using namespace window_test;

class TracedItem : public CGUIItem {
public:
    TracedItem(int id, int type, std::vector<int>* deleted, HWND window = nullptr) : m_deleted(deleted) {
        SetItemBase(id, type, window, nullptr);
    }
    ~TracedItem() override {
        if (m_deleted)
            m_deleted->push_back(Id());
    }

private:
    std::vector<int>* m_deleted;
};

using GuiItemsTest = WindowTest;

TEST_F(GuiItemsTest, FindsTheFirstItemOfAnIdentifier) {
    CGUIItems items;
    items.Append(std::make_unique<TracedItem>(69, GUI_BUTTON, nullptr));
    items.Append(std::make_unique<TracedItem>(69, GUI_TEXTITEM, nullptr));
    items.Append(std::make_unique<TracedItem>(15, GUI_FONT, nullptr));

    EXPECT_EQ(items.FindById(69), items.At(0));
    EXPECT_EQ(items.FindById(15), items.At(2));
    EXPECT_EQ(items.FindById(70), nullptr);
    // The typed look-up checks the first item only: a later item of the asked type is not found.
    EXPECT_EQ(items.Find<TracedItem>(69, GUI_BUTTON), items.At(0));
    EXPECT_EQ(items.Find<TracedItem>(69, GUI_TEXTITEM), nullptr);
    EXPECT_EQ(items.FindByWindow(nullptr), nullptr);
}

TEST_F(GuiItemsTest, ClearingDeletesLastCreatedFirst) {
    std::vector<int> deleted;
    {
        CGUIItems items;
        for (int id : {1, 2, 3})
            items.Append(std::make_unique<TracedItem>(id, GUI_FONT, &deleted));
        items.Clear();
        EXPECT_EQ(deleted, (std::vector<int>{3, 2, 1}));
        EXPECT_TRUE(items.Empty());
        for (int id : {4, 5})
            items.Append(std::make_unique<TracedItem>(id, GUI_FONT, &deleted));
    }
    EXPECT_EQ(deleted, (std::vector<int>{3, 2, 1, 5, 4}));
}

TEST_F(GuiItemsTest, ShowAllTouchesOnlyItemsWithWindows) {
    auto& top = TopLevel({0, 0, 200, 100}, RGB(0, 0, 0));
    auto& first = Child(top, {0, 0, 10, 10}, RGB(255, 0, 0));
    auto& second = Child(top, {20, 0, 30, 10}, RGB(0, 255, 0));
    CGUIItems items;
    items.Append(std::make_unique<TracedItem>(72, GUI_BUTTON, nullptr, first.GetSafeHwnd()));
    items.Append(std::make_unique<TracedItem>(15, GUI_FONT, nullptr));
    items.Append(std::make_unique<TracedItem>(166, GUI_TEXTITEM, nullptr, second.GetSafeHwnd()));

    EXPECT_EQ(items.FindByWindow(second.GetSafeHwnd()), items.At(2));
    items.ShowAll(false);
    EXPECT_FALSE(first.IsVisibleFlag());
    EXPECT_FALSE(second.IsVisibleFlag());
    items.ShowAll(true);
    EXPECT_TRUE(first.IsVisibleFlag());
    EXPECT_TRUE(second.IsVisibleFlag());

    // Items outlive their windows when the panel's window goes first.
    second.DestroyWindow();
    Pump();
    items.ShowAll(false);
    EXPECT_FALSE(first.IsVisibleFlag());
}

} // namespace
