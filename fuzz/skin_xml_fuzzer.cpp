// Any bytes given to the skin loader as a skin file either build items or build nothing,
// and never crash. A scratch program folder holds a background, a mask and a language file,
// so inputs can reach past a panel's bitmaps and into language tables.
#include "platform/backend/headless/headless_window_system.h"
#include "platform/gfx/image_codec.h"
#include "platform/text/utf.h"
#include "platform/window/wnd.h"
#include "skin/font_item.h"
#include "skin/gui_items.h"
#include "skin/item_factory.h"
#include "skin/keyboard_def.h"
#include "skin/language_state.h"
#include "skin/resource_cache.h"
#include "skin/skin_loader.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

struct Setup {
    std::string root;
    std::unique_ptr<CResourceCache> cache;
    std::unique_ptr<CItemFactory> factory;
    plat::CWnd owner;

    Setup() {
        plat::InstallWindowSystem(std::make_unique<plat::HeadlessWindowSystem>());
        owner.CreateEx(0, u"", u"owner", plat::WS_POPUP, {0, 0, 200, 100}, nullptr);
        root = (std::filesystem::temp_directory_path() / "kavox_fuzz_skin_XXXXXX").string();
        if (!mkdtemp(root.data()))
            std::abort();
        for (const char* folder : {"skins", "lang", "fonts", "bin"})
            std::filesystem::create_directories(root + "/" + folder);
        plat::SavePng(plat::Bitmap(4, 4, 0xFF204060), root + "/skins/b.png");
        // "H", "-", "K", "T" on four lines, as UTF-16LE with CR line ends.
        static constexpr char kTable[] = "H\0\r\0-\0\r\0K\0\r\0T\0";
        std::ofstream(root + "/lang/e.lng", std::ios::binary).write(kTable, sizeof kTable - 1);
        cache = std::make_unique<CResourceCache>(plat::Utf8ToUtf16(root + "/"));
        // Fonts are requested, but every font item opens the same face: each distinct fuzzed
        // face would stay in the font machinery's cache for the life of the process. The items
        // are real font items, as the items that name them expect.
        factory = std::make_unique<CItemFactory>(
            CItemFactory::Default().WithCreator(u"FONT", [](const ItemDef& def, CItemBuildContext& context) {
                (void)CFontItem::RequestOf(def);
                return std::make_unique<CFontItem>(def.id, plat::LogFont{.height = -12, .faceName = u"Arial"},
                                                   context.Owner());
            }));
    }
    ~Setup() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static Setup setup;
    CLanguageState languages;
    CKeyboardDefinition keyboard;
    {
        CGUIItems items;
        const CSkinLoader loader(*setup.cache, languages, *setup.factory, keyboard);
        loader.LoadBytes(items, {data, size}, &setup.owner);
        // A second file loaded under the language the first one declared.
        if (languages.SelectLanguage(0))
            loader.LoadBytes(items, {data, size}, &setup.owner);
        items.ShowAll(false);
    }
    setup.cache->Release();
    return 0;
}
