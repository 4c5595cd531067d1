// CSkinGallery: every skin file of a data folder rendered headless in the current language,
// one PNG per skin named after its file, and a contact sheet of them all (contact.png). An
// item set that a window adds to itself (a page of the main window, the mouse picture of the
// preview) is rendered inside the panel that hosts it, as the program shows it.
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

    // A skin to render: a panel on its own (no host), or an item set inside its host panel.
    struct Skin {
        std::string file;
        std::string host;
        bool operator==(const Skin&) const = default;
    };

    // The skins of an xml/ folder, by file name: the panels, and the item sets that show
    // items. An item set "NAME_PART.xml" is hosted by the panel "NAME.xml" when there is one,
    // else by the main window "MainPage.xml"; without a host it is left out. Language files,
    // other lists and damaged files are not skins and are left out.
    static std::vector<Skin> SkinFiles(const std::filesystem::path& xmlFolder);

    // Renders the skins of `dataFolder` (the resource cache's base) into `outFolder`. False
    // when a skin did not render or a file could not be written; the others are still done.
    bool Render(const std::filesystem::path& dataFolder, const std::filesystem::path& outFolder);

private:
    bool RenderSkin(const Skin& skin, const std::filesystem::path& out);

    plat::HeadlessWindowSystem& m_screen;
};
