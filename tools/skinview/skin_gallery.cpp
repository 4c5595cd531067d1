// The gallery: each skin opens in a panel of its own on the headless screen, is saved as it
// would be seen (cut by its mask), and is read back for the contact sheet.
#include "tools/skinview/skin_gallery.h"

#include "platform/backend/headless/headless_window_system.h"
#include "platform/core/message_queue.h"
#include "platform/gfx/image_codec.h"
#include "platform/text/utf.h"
#include "skin/gui_panel.h"
#include "skin/popup_box.h"
#include "skin/skin_xml.h"
#include "tools/skinview/contact_sheet.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

constexpr std::u16string_view kPanelRoot = u"GUIPANEL";

bool IsSkinFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    const auto root = skin::ParseSkinXml(bytes);
    return root && root->tag == kPanelRoot;
}

void PumpUntilIdle() {
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        plat::PumpMessage(msg);
}

} // namespace

std::vector<std::string> CSkinGallery::SkinFiles(const std::filesystem::path& xmlFolder) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(xmlFolder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".xml" && IsSkinFile(entry.path()))
            files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

bool CSkinGallery::RenderSkin(const std::string& file, const std::filesystem::path& out) {
    CGUIPanel panel(kTemplateMainWindow, plat::Utf8ToUtf16(file), nullptr);
    if (!panel.Create(kTemplateMainWindow, nullptr)) {
        std::fprintf(stderr, "%s: cannot open a panel\n", file.c_str());
        return false;
    }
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
    for (const std::string& file : SkinFiles(dataFolder / "xml")) {
        const std::filesystem::path out = outFolder / std::filesystem::path(file).replace_extension(".png");
        if (!RenderSkin(file, out)) {
            allDone = false;
            continue;
        }
        if (auto render = plat::LoadImageFile(out.string()))
            sheet.Add(plat::Utf8ToUtf16(file), std::move(*render));
        else
            allDone = false;
    }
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
