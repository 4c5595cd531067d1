// The gallery: each skin opens in a panel of its own on the headless screen, is saved as it
// would be seen (cut by its mask), and is read back for the contact sheet.
#include "tools/skinview/skin_gallery.h"

#include "platform/backend/headless/headless_window_system.h"
#include "platform/core/message_queue.h"
#include "platform/gfx/image_codec.h"
#include "platform/os/file_util.h"
#include "platform/text/utf.h"
#include "skin/gui_panel.h"
#include "skin/popup_box.h"
#include "skin/skin_loader.h"
#include "skin/skin_xml.h"
#include "tools/skinview/contact_sheet.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

namespace {

constexpr std::u16string_view kPanelRoot = u"GUIPANEL";
constexpr std::u16string_view kItemSetRoot = u"ITEMLIST";
constexpr const char* kMainWindow = "MainPage.xml";

enum class SkinKind { None, Panel, ItemSet };

// A panel, an item set that shows items, or neither: the language file is an item set of
// languages and fonts only.
SkinKind KindOf(const std::filesystem::path& path) {
    // Reads the whole file so that the root tag and every section can be checked.
    std::string text;
    plat::ReadWholeFile(path.string(), text); // a folder or an unreadable file parses as nothing
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // A damaged file gives no root and counts as no skin.
    const auto root = skin::ParseSkinXml(bytes);
    if (!root)
        return SkinKind::None;
    if (root->tag == kPanelRoot)
        return SkinKind::Panel;
    if (root->tag != kItemSetRoot)
        return SkinKind::None;
    // One LANGLIST section is enough to leave an item set out, whatever other sections it has.
    for (const SkinElement& section : root->children)
        if (section.tag == u"LANGLIST")
            return SkinKind::None;
    return SkinKind::ItemSet;
}

// Cuts the stem at its last '_': "MainPage_Profile.xml" is hosted by "MainPage.xml", and
// "A_B_C.xml" looks for "A_B.xml" only, falling back to the main window.
std::optional<std::string> HostOf(const std::string& file, const std::set<std::string>& panels) {
    const std::string stem = std::filesystem::path(file).stem().string();
    if (const auto cut = stem.rfind('_');
        cut != std::string::npos && panels.contains(stem.substr(0, cut) + ".xml"))
        return stem.substr(0, cut) + ".xml";
    if (panels.contains(kMainWindow))
        return kMainWindow;
    return std::nullopt;
}

// Drains the queue so that creation, painting and destruction are handled before the next step
// goes on.
void PumpUntilIdle() {
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        plat::PumpMessage(msg);
}

} // namespace

std::vector<CSkinGallery::Skin> CSkinGallery::SkinFiles(const std::filesystem::path& xmlFolder) {
    std::set<std::string> panels;
    std::vector<std::string> itemSets;
    std::error_code error;
    // The error_code form yields no entries for a missing folder instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(xmlFolder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml")
            continue;
        const SkinKind kind = KindOf(entry.path());
        if (kind == SkinKind::Panel)
            panels.insert(entry.path().filename().string());
        else if (kind == SkinKind::ItemSet)
            itemSets.push_back(entry.path().filename().string());
    }
    std::vector<Skin> skins;
    for (const std::string& panel : panels)
        skins.push_back({panel, {}});
    // Item sets are matched only after the scan, so a host is found whatever order the folder
    // lists its files in.
    for (const std::string& itemSet : itemSets)
        if (const auto host = HostOf(itemSet, panels))
            skins.push_back({itemSet, *host});
    // Sorting by file name mixes panels and hosted item sets into one order that does not depend
    // on the directory.
    std::sort(skins.begin(), skins.end(), [](const Skin& a, const Skin& b) { return a.file < b.file; });
    return skins;
}

bool CSkinGallery::RenderSkin(const Skin& skin, const std::filesystem::path& out) {
    // The panel that opens is the host when there is one, else the skin itself.
    const std::string& file = skin.host.empty() ? skin.file : skin.host;
    CGUIPanel panel(kTemplateMainWindow, plat::Utf8ToUtf16(file), nullptr);
    if (!panel.Create(kTemplateMainWindow, nullptr)) {
        std::fprintf(stderr, "%s: cannot open a panel\n", file.c_str());
        return false;
    }
    if (!skin.host.empty() && !LoadSkinFile(panel.Items(), plat::Utf8ToUtf16(skin.file), &panel)) {
        std::fprintf(stderr, "%s: cannot load into %s\n", skin.file.c_str(), file.c_str());
        // On failure the panel is still destroyed and the queue drained, so the next skin starts
        // from an empty queue.
        panel.DestroyWindow();
        PumpUntilIdle();
        return false;
    }
    // Pumping before the screenshot lets the panel and its items paint first.
    PumpUntilIdle();
    const bool saved = m_screen.SaveWindowScreenshot(*panel.GetNativeWindow(), out.string());
    panel.DestroyWindow();
    PumpUntilIdle();
    if (!saved)
        std::fprintf(stderr, "cannot write %s\n", out.string().c_str());
    return saved;
}

bool CSkinGallery::Render(const std::filesystem::path& dataFolder, const std::filesystem::path& outFolder) {
    std::error_code error;
    std::filesystem::create_directories(outFolder, error);
    bool allDone = true;
    CContactSheet sheet;
    for (const Skin& skin : SkinFiles(dataFolder / "xml")) {
        // The PNG takes the skin's file name: "MainPage.xml" becomes "MainPage.png" in outFolder.
        const std::filesystem::path out =
            outFolder / std::filesystem::path(skin.file).replace_extension(".png");
        if (!RenderSkin(skin, out)) {
            allDone = false;
            continue;
        }
        // The sheet is built from the PNG read back from disk; a picture that saved but cannot be
        // read is left off and counts as a failure.
        if (auto render = plat::LoadImageFile(out.string()))
            sheet.Add(plat::Utf8ToUtf16(skin.file), std::move(*render));
        else
            allDone = false;
    }
    // With nothing on the sheet, no contact sheet is written.
    if (sheet.Empty()) {
        std::fprintf(stderr, "no skin files in %s\n", (dataFolder / "xml").string().c_str());
        return false;
    }
    const std::filesystem::path contact = outFolder / kContactSheetName;
    if (!plat::SavePng(sheet.Compose(), contact.string())) {
        std::fprintf(stderr, "cannot write %s\n", contact.string().c_str());
        return false;
    }
    return allDone;
}
