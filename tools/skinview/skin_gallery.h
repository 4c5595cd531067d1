// CSkinGallery: every skin file of a data folder rendered headless in the current language,
// one PNG per skin named after its file, and a contact sheet of them all (contact.png).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace plat {
class HeadlessWindowSystem;
}

class CSkinGallery {
public:
    static constexpr const char* kContactSheetName = "contact.png";

    explicit CSkinGallery(plat::HeadlessWindowSystem& screen) : m_screen(screen) {}

    // The skin files of an xml/ folder, by name: those whose document element is a panel.
    // Language files, lists and damaged files are not skins and are left out.
    static std::vector<std::string> SkinFiles(const std::filesystem::path& xmlFolder);

    // Renders the skins of `dataFolder` (the resource cache's base) into `outFolder`. False
    // when a skin did not render or a file could not be written; the others are still done.
    bool Render(const std::filesystem::path& dataFolder, const std::filesystem::path& outFolder);

private:
    bool RenderSkin(const std::string& file, const std::filesystem::path& out);

    plat::HeadlessWindowSystem& m_screen;
};
