// Helpers of the skin item tests: a headless screen with a top-level owner window, a scratch
// data folder for pictures, and a loader that builds items from skin text under that owner.
#pragma once

#include "skin/gui_items.h"
#include "skin/item_factory.h"
#include "skin/item_id_table.h"
#include "skin/keyboard_def.h"
#include "skin/language_state.h"
#include "skin/resource_cache.h"
#include "skin/skin_loader.h"

#include "skin_test_support.h"
#include "tests/platform/window/window_test_support.h"

#include <string_view>

namespace item_test {

using namespace window_test;

inline constexpr COLORREF kOwnerColor = RGB(10, 20, 30);

// A picture of one colour.
inline Bitmap Picture(int width, int height, COLORREF color) {
    return Bitmap(width, height, PixelFromColor(color));
}

inline Size SizeOf(const Bitmap* bitmap) {
    return bitmap ? Size{bitmap->Width(), bitmap->Height()} : Size{};
}

// Makes a table of (key line, text) pairs the program's current language for a test.
class LanguageScope {
public:
    explicit LanguageScope(std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> pairs) {
        auto table = std::make_shared<LanguageTable>();
        for (const auto& [key, text] : pairs)
            table->AddPair(std::u16string(key), std::u16string(text));
        CLanguageState::Global().Enter(0, std::move(table));
        CLanguageState::Global().SelectLanguage(0);
    }
    ~LanguageScope() { CLanguageState::Global().Reset(); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
};

class ItemTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        m_owner = &TopLevel({0, 0, 200, 120}, kOwnerColor);
        Pump();
    }
    void TearDown() override {
        m_items.Clear();
        WindowTest::TearDown();
    }

    void WritePicture(std::string_view file, const Bitmap& picture) {
        m_folder.WritePicture(std::string("skins/") + std::string(file), picture);
    }
    // Loads skin text (an ITEMLIST or GUIPANEL) into m_items with m_owner as owner.
    bool Load(std::string_view xml) {
        const CSkinLoader loader(m_cache, CLanguageState::Global(), CItemFactory::Default(), m_keyboard);
        const bool loaded = loader.LoadBytes(
            m_items, {reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size()}, m_owner);
        Pump();
        return loaded;
    }
    template <typename T> T* Item(std::u16string_view name, int type) {
        return m_items.Find<T>(skin::ItemIdFromName(name), type);
    }

    COLORREF At(const CWnd& window, Point client) { return ScreenColor(window.ClientToScreen(client)); }

    skin_test::ScratchFolder m_folder;
    CResourceCache m_cache{m_folder.Base()};
    CKeyboardDefinition m_keyboard;
    CGUIItems m_items;
    RecordingWnd* m_owner{nullptr};
};

} // namespace item_test
