// What lists and list panels tell their owners, and the records those messages carry. The
// records are sent by address and live only for the call.
#pragma once

#include "platform/core/messages.h"

#include <string>

inline constexpr plat::UINT WM_LIST_CELLTEXT = plat::WM_USER + 301;
inline constexpr plat::UINT WM_LIST_CHECKCHANGED = plat::WM_USER + 302;
inline constexpr plat::UINT WM_LIST_ROWCLICKED = plat::WM_USER + 508;
inline constexpr plat::UINT WM_LIST_CELLDBLCLICKED = plat::WM_USER + 516;
inline constexpr plat::UINT WM_LIST_MENUOPENING = plat::WM_USER + 518;
inline constexpr plat::UINT WM_LIST_MENUCHOSEN = plat::WM_USER + 520;
inline constexpr plat::UINT WM_LISTPANEL_CHOSEN = plat::WM_USER + 533;

// WM_LIST_CELLTEXT, WM_LIST_CELLDBLCLICKED (text empty), WM_LIST_MENUOPENING (column 0),
// WM_LIST_MENUCHOSEN (column 0, the entry's text).
struct ListCellRecord {
    int rowId{-1};
    int column{0};
    std::u16string text;
};

// WM_LIST_CHECKCHANGED.
struct ListCheckRecord {
    int rowId{-1};
    int column{0};
    const int* state{nullptr};
};

// The messages the in-place choice list sends its list, registered by name once.
struct ComboListMessages {
    plat::UINT vkReturn;
    plat::UINT vkEscape;
    plat::UINT keyDown;
    plat::UINT lButtonUp;
    static const ComboListMessages& Get();
};
