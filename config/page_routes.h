// Which page a message or an item click belongs to, as tables: the frame looks the page up
// here and passes the message on to the page object plugged into that slot.
#pragma once

#include "platform/core/messages.h"

#include <functional>
#include <optional>

enum class PageSlot { AssignButtons, AdjustPerformance, ManageProfiles, ManageMacros, Lighting, Count };

// The item identifier of one of the window's items, or -1.
using ItemIdOfWindow = std::function<int(plat::HWND)>;

// The page of a private notification (sliders, drop-downs, lists, colours, the macro event
// list); nullopt for messages no page takes. Each message names its sender its own way.
std::optional<PageSlot> PageForMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                       const ItemIdOfWindow& idOfWindow);
// The page whose logic a click on `itemId` runs; nullopt for the frame's own items.
std::optional<PageSlot> PageForClick(int itemId);
