// The routing tables of the main window's pages.
#include "config/page_routes.h"

#include "skin/dropdown_list_item.h"
#include "skin/field_and_key_messages.h"
#include "skin/list_messages.h"
#include "skin/slider_messages.h"

#include <array>

namespace {

// An inclusive range of item identifiers; first greater than last is the wildcard that Covers
// treats as matching every id, including the -1 of a sender that could not be read.
struct ItemRange {
    int first;
    int last;
    PageSlot slot;
};

// Item clicks the frame leaves to a page.
constexpr std::array kClickRoutes{
    ItemRange{33, 39, PageSlot::AdjustPerformance}, ItemRange{48, 48, PageSlot::AdjustPerformance},
    ItemRange{97, 97, PageSlot::ManageProfiles},    ItemRange{60, 60, PageSlot::ManageProfiles},
    ItemRange{92, 96, PageSlot::ManageProfiles},    ItemRange{328, 331, PageSlot::Lighting},
    ItemRange{41, 42, PageSlot::ManageMacros},      ItemRange{68, 68, PageSlot::ManageMacros},
    ItemRange{79, 91, PageSlot::ManageMacros},
};

// Where a message carries its sender.
enum class Sender { None, IdInWParam, IdInLParam, WindowInLParam };

// Several entries may share one message with different ranges; PageForMessage takes the first
// match in table order, so a wildcard entry would shadow any later entry for the same message.
struct MessageRoute {
    plat::UINT message;
    Sender sender;
    ItemRange items; // any item when first > last
};

// {1, 0} makes first greater than last, the form Covers reads as any item, so the sender id no
// longer matters for that route.
constexpr ItemRange kAnyItem(PageSlot slot) {
    return {1, 0, slot};
}

// Private messages of the macro page in the WM_USER range; their routes carry no sender and use
// the wildcard range, so every occurrence goes to the macro page.
constexpr plat::UINT kMacroEventsChanged = plat::WM_USER + 700;
constexpr plat::UINT kMacroEditKey = plat::WM_USER + 701;
constexpr plat::UINT kMacroPreviewFinished = plat::WM_USER + 702;

const std::array kMessageRoutes{
    MessageRoute{WM_SLIDER_CHANGING, Sender::IdInLParam, kAnyItem(PageSlot::AdjustPerformance)},
    MessageRoute{WM_SLIDER_COMMITTED, Sender::IdInLParam, kAnyItem(PageSlot::AdjustPerformance)},
    MessageRoute{WM_TRACK_CLICKED, Sender::IdInWParam, {116, 118, PageSlot::AdjustPerformance}},
    MessageRoute{WM_DROPDOWN_SELECTED, Sender::WindowInLParam, {43, 47, PageSlot::AssignButtons}},
    MessageRoute{WM_DROPDOWN_SELECTED, Sender::WindowInLParam, {55, 58, PageSlot::AssignButtons}},
    MessageRoute{WM_DROPDOWN_SELECTED, Sender::WindowInLParam, {309, 309, PageSlot::ManageMacros}},
    MessageRoute{WM_DROPDOWN_OPENING, Sender::WindowInLParam, {43, 47, PageSlot::AssignButtons}},
    MessageRoute{WM_DROPDOWN_OPENING, Sender::WindowInLParam, {55, 58, PageSlot::AssignButtons}},
    MessageRoute{WM_LIST_CELLTEXT, Sender::None, kAnyItem(PageSlot::ManageProfiles)},
    MessageRoute{WM_LIST_CHECKCHANGED, Sender::None, kAnyItem(PageSlot::ManageProfiles)},
    MessageRoute{WM_LIST_CELLDBLCLICKED, Sender::None, kAnyItem(PageSlot::ManageProfiles)},
    MessageRoute{WM_LIST_MENUOPENING, Sender::None, kAnyItem(PageSlot::ManageProfiles)},
    MessageRoute{WM_LIST_MENUCHOSEN, Sender::None, kAnyItem(PageSlot::ManageProfiles)},
    MessageRoute{WM_COLOR_CHANGED, Sender::IdInLParam, {336, 336, PageSlot::Lighting}},
    MessageRoute{WM_LISTPANEL_CHOSEN, Sender::IdInLParam, {306, 307, PageSlot::ManageMacros}},
    MessageRoute{kMacroEventsChanged, Sender::None, kAnyItem(PageSlot::ManageMacros)},
    MessageRoute{kMacroEditKey, Sender::None, kAnyItem(PageSlot::ManageMacros)},
    MessageRoute{kMacroPreviewFinished, Sender::None, kAnyItem(PageSlot::ManageMacros)},
};

// Example: {43, 47} covers 45 but not 48, and {1, 0} covers anything, even -1.
bool Covers(const ItemRange& range, int itemId) {
    return range.first > range.last || (itemId >= range.first && itemId <= range.last);
}

// Returns -1 when no sender can be read, that is for Sender::None or for WindowInLParam without a
// lookup function; -1 lies outside every bounded range, so such a message can only match a
// wildcard route.
int SenderId(Sender sender, plat::WPARAM wParam, plat::LPARAM lParam, const ItemIdOfWindow& idOfWindow) {
    switch (sender) {
    case Sender::IdInWParam:
        return static_cast<int>(wParam);
    case Sender::IdInLParam:
        return static_cast<int>(lParam);
    case Sender::WindowInLParam:
        // LPARAM holds the sending window's handle, and the lookup turns it into that window's
        // item id.
        return idOfWindow ? idOfWindow(reinterpret_cast<plat::HWND>(lParam)) : -1;
    case Sender::None:
        break;
    }
    return -1;
}

} // namespace

// The sender id is read again for each candidate route because each route says where to find it.
// Example: WM_DROPDOWN_SELECTED from item 56 misses the 43..47 entry, then matches 55..58 and
// yields AssignButtons.
std::optional<PageSlot> PageForMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                       const ItemIdOfWindow& idOfWindow) {
    for (const MessageRoute& route : kMessageRoutes)
        if (route.message == message &&
            Covers(route.items, SenderId(route.sender, wParam, lParam, idOfWindow)))
            return route.items.slot;
    return std::nullopt;
}

// The first range that contains itemId wins: 94 falls in 92..96 and goes to ManageProfiles, while
// 40 matches no range and yields nullopt.
std::optional<PageSlot> PageForClick(int itemId) {
    for (const ItemRange& range : kClickRoutes)
        if (Covers(range, itemId))
            return range.slot;
    return std::nullopt;
}
