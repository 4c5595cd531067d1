// The main window's page skins: one item collection per page and one for the current-profile
// header, loaded for the model the window shows, and the switch between the pages with the
// tabs' selected look. Only the first page and the header are built when the window opens:
// a page's pictures and item windows cost a good share of the start, so every other page is
// built the first time it is shown or asked for.
#pragma once

#include "config/page_routes.h"
#include "skin/gui_items.h"

#include <array>
#include <functional>
#include <string>

namespace plat {
class CWnd;
}
class CBitmapBtn;

// Page flags, as the frame passes them around.
enum tPageFlag : unsigned {
    PAGE_NONE = 0,
    PAGE_ASSIGN_BUTTONS = 1,
    PAGE_ADJUST_PERFORMANCE = 4,
    PAGE_MANAGE_PROFILES = 8,
    PAGE_MANAGE_MACROS = 16,
    PAGE_LIGHTING = 32,
};

class CMainPages {
public:
    static constexpr size_t kPageCount = static_cast<size_t>(PageSlot::Count);

    // The page skins of one model; the header's skin is shared.
    static std::array<std::u16string, kPageCount> SkinFiles(bool refreshModel);
    static constexpr char16_t kHeaderSkin[] = u"CurrentProfile.xml";

    // Called once a page's items exist, hidden unless it is the current page.
    using LoadedHook = std::function<void(PageSlot slot)>;

    // Loads the first page and the header with `owner` as their items' parent; the other
    // pages are loaded from the same model's skins when first shown or asked for.
    void Load(bool refreshModel, plat::CWnd* owner, LoadedHook onLoaded = {});
    // The tabs, looked up in the main collection; a missing one is left out.
    void FindTabs(const CGUIItems& main);

    // The page's items, loading its skin on the first request.
    CGUIItems& Page(PageSlot slot);
    bool IsLoaded(PageSlot slot) const { return m_loaded[static_cast<size_t>(slot)]; }
    CGUIItems& Header() { return m_header; }
    // The current page's collection, or null before the first switch.
    CGUIItems* Current();
    unsigned CurrentFlag() const { return m_current; }
    bool IsCurrent(PageSlot slot) const;

    // Shows the first page the flags name and hides the others; false when that page is
    // already the current one, and nothing changes.
    bool Show(unsigned flags);

private:
    void LoadPage(size_t index);

    std::array<CGUIItems, kPageCount> m_pages;
    std::array<std::u16string, kPageCount> m_files;
    std::array<bool, kPageCount> m_loaded{};
    plat::CWnd* m_owner{nullptr};
    LoadedHook m_onLoaded;
    CGUIItems m_header;
    std::array<CBitmapBtn*, kPageCount> m_tabs{};
    unsigned m_current{PAGE_NONE};
};
