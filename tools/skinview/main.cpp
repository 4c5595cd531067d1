// kavox-skinview FILE.xml [--lang NAME] [--out PNG] [--x11] [--base DIR]
//                [--state normal|over|down|disabled|checked] [--states DIR] [--sample]
//                [--with ITEMS.xml]... [--check NAME]... [--hide NAME]... [--text NAME=TEXT]...
//   Loads "Language.xml" and selects the language (English unless --lang names another),
//   then loads FILE.xml into a skinned panel. FILE.xml is a file name in the data folder's
//   xml/, or a path to a file in some other xml/ folder, whose parent is then the data
//   folder. The data folder is the program's own folder unless --base names another.
//   --out PNG   paint on the headless screen and save the panel as PNG (the default when
//               no display is asked for: skinview.png)
//   --x11       show the panel on the display until it is closed
//   --state S   put every button, check box, thumb, text and bitmap window into look S
//   --states DIR  save one screenshot per look into DIR, named after the look (normal.png, ...)
//   --sample    fill empty lists with rows and drop-downs with a choice, open the first colour
//               palette, and save what the screen shows over the panel and the palette
//   --with ITEMS.xml  load an item set into the panel, as the main window adds its pages
//   --check NAME  check the button of that name (the shown page's tab)
//   --hide NAME   hide the items of that name
//   --text NAME=TEXT  show TEXT in the text items or as the caption of the buttons of that name
// kavox-skinview --gallery LANG DIR [--base DIR]
//   Renders every skin file of the data folder's xml/ in language LANG into DIR, one PNG
//   per skin named after its file, and tiles them on DIR/contact.png. Pages and picture
//   sets are rendered inside the panel that hosts them.
#include "platform/backend/headless/headless_window_system.h"
#include "platform/core/message_queue.h"
#include "platform/gfx/image_codec.h"
#include "platform/os/user_folders.h"
#include "platform/text/utf.h"
#include "skin/gui_items.h"
#include "skin/language_list.h"
#include "skin/language_state.h"
#include "skin/popup_box.h"
#include "skin/resource_cache.h"
#include "skin/skin_loader.h"
#include "skin/state_images.h"
#include "tools/skinview/panel_composition.h"
#include "tools/skinview/sample_content.h"
#include "tools/skinview/skin_gallery.h"
#include "tools/skinview/view_state.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace {

struct Options {
    std::string file;
    std::optional<std::string> language;
    std::string out;
    bool x11{false};
    std::string base;
    skinview::ViewState state{skinview::ViewState::Normal};
    std::string statesFolder;
    bool sample{false};
    CPanelComposition composition;
};

bool ParseState(const char* name, Options& options) {
    const auto state = skinview::ParseViewState(name);
    if (state)
        options.state = *state;
    return state.has_value();
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--lang" && hasValue)
            options.language = argv[++i];
        else if (arg == "--out" && hasValue)
            options.out = argv[++i];
        else if (arg == "--base" && hasValue)
            options.base = argv[++i];
        else if (arg == "--state" && hasValue) {
            if (!ParseState(argv[++i], options))
                return false;
        } else if (arg == "--states" && hasValue)
            options.statesFolder = argv[++i];
        else if (arg == "--with" && hasValue)
            options.composition.AddItemSet(argv[++i]);
        else if (arg == "--check" && hasValue)
            options.composition.AddChecked(argv[++i]);
        else if (arg == "--hide" && hasValue)
            options.composition.AddHidden(argv[++i]);
        else if (arg == "--text" && hasValue) {
            if (!options.composition.AddText(argv[++i]))
                return false;
        } else if (arg == "--x11")
            options.x11 = true;
        else if (arg == "--sample")
            options.sample = true;
        else if (options.file.empty() && !arg.starts_with("--"))
            options.file = arg;
        else
            return false;
    }
    return !options.file.empty() && !(options.x11 && !options.statesFolder.empty());
}

// A path to a file inside some "xml" folder names its data folder too.
void ResolveFile(Options& options) {
    const std::filesystem::path path(options.file);
    if (!path.has_parent_path() || !std::filesystem::exists(path))
        return;
    const std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
    if (folder.filename() == "xml" && options.base.empty())
        options.base = folder.parent_path().string();
    options.file = path.filename().string();
}

struct GalleryOptions {
    std::string language;
    std::string folder;
    std::string base;
};

// "--gallery LANG DIR [--base DIR]"; anything else is left to the single-file options.
std::optional<GalleryOptions> ParseGallery(int argc, char** argv) {
    if (argc < 4 || std::string(argv[1]) != "--gallery")
        return std::nullopt;
    GalleryOptions options{argv[2], argv[3], {}};
    if (argc == 6 && std::string(argv[4]) == "--base")
        options.base = argv[5];
    else if (argc != 4)
        return std::nullopt;
    return options;
}

struct WindowSystemEnd {
    ~WindowSystemEnd() { plat::InstallWindowSystem(nullptr); }
};

void PumpUntilIdle() {
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        plat::PumpMessage(msg);
}

bool OpenPanel(CGUIPanel& panel, const Options& options, skinview::ViewState state) {
    if (!panel.Create(kTemplateMainWindow, nullptr)) {
        std::fprintf(stderr, "cannot open a panel\n");
        return false;
    }
    // A screenshot for the manual must not quietly lose a page or a tab.
    if (!options.composition.ApplyTo(panel))
        return false;
    skinview::ApplyViewState(panel.Items(), state);
    std::fprintf(stderr, "%s: %zu items, %d x %d\n", options.file.c_str(), panel.Items().Size(),
                 panel.GetWindowRect().Width(), panel.GetWindowRect().Height());
    return true;
}

bool SaveScreenshot(plat::HeadlessWindowSystem& headless, const Options& options, skinview::ViewState state,
                    const std::string& out) {
    CGUIPanel panel(kTemplateMainWindow, plat::Utf8ToUtf16(options.file), nullptr);
    if (!OpenPanel(panel, options, state))
        return false;
    PumpUntilIdle();
    bool saved = false;
    if (options.sample) {
        skinview::FillSampleContent(panel.Items());
        PumpUntilIdle();
        plat::Rect area = panel.GetWindowRect();
        if (const auto palette = skinview::OpenPaletteArea(panel.Items()))
            area = area.Union(*palette);
        saved = plat::SavePng(
            CStateImages::Cut(headless.ComposeScreen(), {area.Width(), area.Height()}, area.TopLeft()), out);
    } else {
        saved = headless.SaveWindowScreenshot(*panel.GetNativeWindow(), out);
    }
    panel.DestroyWindow();
    PumpUntilIdle();
    if (!saved)
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return saved;
}

bool SaveEveryState(plat::HeadlessWindowSystem& headless, const Options& options) {
    std::error_code error;
    std::filesystem::create_directories(options.statesFolder, error);
    bool saved = true;
    for (const skinview::ViewStateName& entry : skinview::ViewStateNames()) {
        const std::string out =
            (std::filesystem::path(options.statesFolder) / (std::string(entry.name) + ".png")).string();
        saved = SaveScreenshot(headless, options, entry.state, out) && saved;
    }
    return saved;
}

// Reads the language file and selects the stored language by name, English without one.
// False when the named language has no table: texts are then shown as written.
bool SelectLanguage(CGUIItems& application, const std::optional<std::string>& name) {
    LoadSkinFile(application, u"Language.xml", nullptr);
    std::optional<std::u16string> language;
    if (name)
        language = plat::Utf8ToUtf16(*name);
    if (skin::SelectStoredLanguage(CLanguageState::Global(), language) || !name)
        return true;
    std::fprintf(stderr, "no language table for %s: texts are shown as written\n", name->c_str());
    return false;
}

int RunGallery(const GalleryOptions& options) {
    if (!options.base.empty())
        CResourceCache::Global().SetBaseDirectory(plat::Utf8ToUtf16(options.base + "/"));
    const WindowSystemEnd end;
    auto system = std::make_unique<plat::HeadlessWindowSystem>();
    CSkinGallery gallery(*system);
    plat::InstallWindowSystem(std::move(system));
    CGUIItems application;
    // A gallery is asked for to see one language: without its table it would show another.
    if (!SelectLanguage(application, options.language))
        return 2;
    const std::filesystem::path data(plat::Utf16ToUtf8(CResourceCache::Global().BaseDirectory()));
    return gallery.Render(data, options.folder) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (const auto gallery = ParseGallery(argc, argv))
        return RunGallery(*gallery);
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s FILE.xml [--lang NAME] [--out PNG] [--x11] [--base DIR]\n"
                     "       [--state normal|over|down|disabled|checked] [--states DIR] [--sample]\n"
                     "       [--with ITEMS.xml]... [--check NAME]... [--hide NAME]... [--text NAME=TEXT]...\n"
                     "       %s --gallery LANG DIR [--base DIR]\n",
                     argv[0], argv[0]);
        return 2;
    }
    ResolveFile(options);
    if (!options.base.empty())
        CResourceCache::Global().SetBaseDirectory(plat::Utf8ToUtf16(options.base + "/"));
    if (!options.x11 && options.out.empty())
        options.out = "skinview.png";

    const WindowSystemEnd end;
    plat::HeadlessWindowSystem* headless = nullptr;
    if (!options.x11) {
        auto system = std::make_unique<plat::HeadlessWindowSystem>();
        headless = system.get();
        plat::InstallWindowSystem(std::move(system));
    }

    CGUIItems application;
    SelectLanguage(application, options.language);

    if (headless) {
        if (!options.statesFolder.empty())
            return SaveEveryState(*headless, options) ? 0 : 1;
        return SaveScreenshot(*headless, options, options.state, options.out) ? 0 : 1;
    }
    CGUIPanel panel(kTemplateMainWindow, plat::Utf8ToUtf16(options.file), nullptr);
    if (!OpenPanel(panel, options, options.state))
        return 1;
    if (options.sample)
        skinview::FillSampleContent(panel.Items());
    plat::MSG msg;
    while (panel.GetSafeHwnd() && plat::GetMessage(&msg, nullptr, 0, 0))
        plat::PumpMessage(msg);
    return 0;
}
