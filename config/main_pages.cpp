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

void CMainPages::Load(bool refreshModel, plat::CWnd* owner) {
    const auto files = SkinFiles(refreshModel);
    for (size_t i = 0; i < kPageCount; ++i) {
        m_pages[i].Clear();
        LoadSkinFile(m_pages[i], files[i], owner);
    }
    m_header.Clear();
    LoadSkinFile(m_header, kHeaderSkin, owner);
    m_current = PAGE_NONE;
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

bool CMainPages::Show(unsigned flags) {
    unsigned next = PAGE_NONE;
    for (unsigned flag : kFlags)
        if (flags & flag) {
            next = flag;
            break;
        }
    if (next == m_current)
        return false;
    for (size_t i = 0; i < kPageCount; ++i) {
        const bool shown = (flags & kFlags[i]) != 0;
        m_pages[i].ShowAll(shown);
        if (m_tabs[i])
            m_tabs[i]->SetCheck(shown);
    }
    m_header.ShowAll((next & kPagesWithHeader) != 0);
    m_current = next;
    return true;
}
