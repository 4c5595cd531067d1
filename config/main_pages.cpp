// Loading and switching the main window's pages.
#include "config/main_pages.h"

#include "config/frame_item_ids.h"
#include "skin/bitmap_btn.h"
#include "skin/gui_item_type.h"
#include "skin/skin_loader.h"

namespace {

// In slot order: each page's flag and tab.
constexpr std::array<unsigned, CMainPages::kPageCount> kFlags{
    PAGE_ASSIGN_BUTTONS, PAGE_ADJUST_PERFORMANCE, PAGE_MANAGE_PROFILES, PAGE_MANAGE_MACROS, PAGE_LIGHTING};
constexpr std::array<int, CMainPages::kPageCount> kTabs{
    frame_items::kTabAssignButtons, frame_items::kTabAdjustPerformance, frame_items::kTabManageProfiles,
    frame_items::kTabManageMacros, frame_items::kTabLightingMaintenance};
// The header belongs to the pages that work on the active profile.
constexpr unsigned kPagesWithHeader = PAGE_ASSIGN_BUTTONS | PAGE_ADJUST_PERFORMANCE;

} // namespace

std::array<std::u16string, CMainPages::kPageCount> CMainPages::SkinFiles(bool refreshModel) {
    return {refreshModel ? u"AssignButtons_Refresh.xml" : u"AssignButtons_Legacy.xml",
            refreshModel ? u"AdjustPerformance_Refresh.xml" : u"AdjustPerformance_Legacy.xml",
            u"ManageProfiles.xml", u"ManageMacros.xml", u"LightingMaintenance.xml"};
}

void CMainPages::Load(bool refreshModel, plat::CWnd* owner, LoadedHook onLoaded) {
    m_files = SkinFiles(refreshModel);
    m_owner = owner;
    m_onLoaded = std::move(onLoaded);
    m_current = PAGE_NONE;
    for (size_t i = 0; i < kPageCount; ++i) {
        m_pages[i].Clear();
        m_loaded[i] = false;
    }
    // The first page before the header: the windows keep the stacking order they had when
    // every page was built at once.
    LoadPage(0);
    m_header.Clear();
    LoadSkinFile(m_header, kHeaderSkin, owner);
}

CGUIItems& CMainPages::Page(PageSlot slot) {
    const auto index = static_cast<size_t>(slot);
    if (!m_loaded[index] && !m_files[index].empty())
        LoadPage(index);
    return m_pages[index];
}

void CMainPages::LoadPage(size_t index) {
    // Marked first: the hook's page looks its items up through Page.
    m_loaded[index] = true;
    LoadSkinFile(m_pages[index], m_files[index], m_owner);
    if (m_current != PAGE_NONE && m_current != kFlags[index])
        m_pages[index].ShowAll(false);
    if (m_onLoaded)
        m_onLoaded(static_cast<PageSlot>(index));
}

void CMainPages::FindTabs(const CGUIItems& main) {
    for (size_t i = 0; i < kPageCount; ++i)
        m_tabs[i] = main.Find<CBitmapBtn>(kTabs[i], GUI_BUTTON);
}

CGUIItems* CMainPages::Current() {
    for (size_t i = 0; i < kPageCount; ++i)
        if (m_current == kFlags[i])
            return &m_pages[i];
    return nullptr;
}

bool CMainPages::IsCurrent(PageSlot slot) const {
    return m_current != PAGE_NONE && m_current == kFlags[static_cast<size_t>(slot)];
}

bool CMainPages::Show(unsigned flags) {
    unsigned next = PAGE_NONE;
    for (unsigned flag : kFlags)
        if (flags & flag) {
            next = flag;
            break;
        }
    if (next == m_current)
        return false;
    m_current = next;
    for (size_t i = 0; i < kPageCount; ++i) {
        const bool shown = (flags & kFlags[i]) != 0;
        if (shown)
            Page(static_cast<PageSlot>(i));
        m_pages[i].ShowAll(shown);
        if (m_tabs[i])
            m_tabs[i]->SetCheck(shown);
    }
    m_header.ShowAll((next & kPagesWithHeader) != 0);
    return true;
}
