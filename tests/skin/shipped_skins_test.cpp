// Checks over every skin file of a built data folder, for the skins shipped beside the
// programs and for the skin that uses every section: each file parses; the pictures it names
// were built into skins/; its item, colour and font names and the items it points at
// resolve; the language keys it shows have a text in every table; and in every language
// each text and button caption fits its item's rectangle, for the item sets that a window
// adds to itself (pages, headers, pictures) inside the panel that hosts them.
#include "platform/gfx/painter.h"
#include "platform/gfx/text_layout.h"
#include "platform/os/file_util.h"
#include "platform/text/utf.h"
#include "skin/bitmap_btn.h"
#include "skin/color_table.h"
#include "skin/dpi_stage_window.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/gui_panel.h"
#include "skin/item_factory.h"
#include "skin/item_id_table.h"
#include "skin/item_text.h"
#include "skin/keyboard_def.h"
#include "skin/language_list.h"
#include "skin/language_state.h"
#include "skin/list_column_names.h"
#include "skin/popup_box.h"
#include "skin/resource_cache.h"
#include "skin/skin_loader.h"
#include "skin/skin_xml.h"
#include "skin/text_item.h"

#include "skin_test_support.h"
#include "tests/platform/window/window_test_support.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#if defined(KAVOX_RUNTIME_DIR) && defined(KAVOX_EVERY_SECTION_DIR)
namespace {

using skin_test::GlobalCacheScope;

// The data folders checked: the one beside the programs, and the one the build assembles
// for the skin that uses every section (so the checks run over every section today).
constexpr const char* kDataFolders[] = {KAVOX_RUNTIME_DIR, KAVOX_EVERY_SECTION_DIR};

// A file's bare name inside xml/ paired with its parsed root. The name is what HostOf and the
// required-items table match on.
struct SkinFile {
    std::string name;
    SkinElement root;
};

// Reads the file and hands its bytes to the skin parser. The result of ReadWholeFile is not
// checked, so the parser's verdict on whatever text arrived is the only signal.
std::optional<SkinElement> ParseFile(const std::filesystem::path& path) {
    std::string text;
    plat::ReadWholeFile(path.string(), text); // a folder or an unreadable file parses as nothing
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return skin::ParseSkinXml(bytes);
}

// Every XML file of the folder's xml/, parsed; a file that does not parse fails the test.
std::vector<SkinFile> SkinFiles(const std::string& folder) {
    std::vector<SkinFile> files;
    // The folder string must already end in a separator, because "xml" is appended directly.
    // Directory order is unspecified, so the order of the returned files is too.
    for (const auto& entry : std::filesystem::directory_iterator(folder + "xml")) {
        // The extension comparison is exact, so only files ending in lowercase .xml are taken.
        if (entry.path().extension() != ".xml")
            continue;
        auto root = ParseFile(entry.path());
        EXPECT_TRUE(root.has_value()) << entry.path() << " does not parse";
        // A file that fails to parse is reported, then dropped, so later checks see only the files
        // that parsed.
        if (root)
            files.push_back({entry.path().filename().string(), std::move(*root)});
    }
    // An empty result usually means a wrong folder or a missing trailing separator, and it fails
    // here rather than passing every later check vacuously.
    EXPECT_FALSE(files.empty()) << folder;
    return files;
}

bool IsPanel(const SkinFile& file) {
    return file.root.tag == u"GUIPANEL";
}

// An item set that shows items; the language file lists languages and fonts only.
bool IsItemSet(const SkinFile& file) {
    // The language file also has an ITEMLIST root, so the LANGLIST section is what tells it apart.
    if (file.root.tag != u"ITEMLIST")
        return false;
    for (const SkinElement& section : file.root.children)
        if (section.tag == u"LANGLIST")
            return false;
    return true;
}

// The panel an item set is loaded into: "NAME_PART.xml" goes into the panel "NAME.xml" (the
// preview's mouse pictures), every other set into the main window.
std::optional<std::string> HostOf(const SkinFile& itemSet, const std::vector<SkinFile>& files) {
    // Looks the name up among the parsed files. A name that is absent, or whose file is not a
    // panel, gives false.
    const auto isPanel = [&](const std::string& name) {
        for (const SkinFile& file : files)
            if (file.name == name)
                return IsPanel(file);
        return false;
    };
    const std::string stem = std::filesystem::path(itemSet.name).stem().string();
    // For example, PreviewPopup_MouseRefresh.xml has the stem PreviewPopup_MouseRefresh. Cutting
    // at the last underscore gives PreviewPopup.xml, which is used only if that file is a panel.
    // Only the part after the last underscore is removed.
    if (const auto cut = stem.rfind('_'); cut != std::string::npos && isPanel(stem.substr(0, cut) + ".xml"))
        return stem.substr(0, cut) + ".xml";
    // Every other item set falls back to the main page. If that is missing too, nullopt is
    // returned, and the text-fit test skips the set.
    if (isPanel("MainPage.xml"))
        return "MainPage.xml";
    return std::nullopt;
}

// A pre-order walk: the element first, then each child recursively, with recursion as deep as the
// file nests.
void ForEachElement(const SkinElement& element, const std::function<void(const SkinElement&)>& visit) {
    visit(element);
    for (const SkinElement& child : element.children)
        ForEachElement(child, visit);
}

std::string Utf8(std::u16string_view text) {
    return plat::Utf16ToUtf8(std::u16string(text));
}

std::u16string Trim(std::u16string_view text) {
    // Trims spaces, tabs and line breaks at both ends. For example, "\n  knob.png \n" becomes
    // "knob.png", and text made only of whitespace becomes empty.
    const auto first = text.find_first_not_of(u" \t\r\n");
    if (first == std::u16string_view::npos)
        return {};
    return std::u16string(text.substr(first, text.find_last_not_of(u" \t\r\n") - first + 1));
}

TEST(ShippedSkins, EveryFileParsesAndNamesItsPicturesBuilt) {
    // The elements whose text is a picture file name relative to skins/.
    static const std::set<std::u16string> kPictureTags = {u"BACKGROUND", u"MASK",   u"SBMN", u"SBMO",
                                                          u"SBMD",       u"SBMDS",  u"SBMM", u"MARK",
                                                          u"BMPDATA",    u"BMPMASK"};
    for (const char* folder : kDataFolders)
        for (const SkinFile& file : SkinFiles(folder))
            ForEachElement(file.root, [&](const SkinElement& element) {
                const std::u16string picture = Trim(element.text);
                // Any other tag, or an element with no text, is skipped, so only named pictures
                // are checked.
                if (!kPictureTags.contains(element.tag) || picture.empty())
                    return;
                // The path is joined as text, which relies on each folder in kDataFolders ending
                // in a separator.
                EXPECT_TRUE(std::filesystem::exists(std::string(folder) + "skins/" + Utf8(picture)))
                    << file.name << " names " << Utf8(picture) << " (" << Utf8(element.tag)
                    << "), not built in " << folder << "skins/";
            });
}

// How the "name" of an element resolves: item names through the item table, the rest
// through their own vocabularies. Families that read their parts' names themselves are left
// to their own tests.
struct NameRule {
    std::u16string_view tag;
    // Returns whether a name is valid for elements with this tag.
    bool (*resolves)(std::u16string_view);
};

bool NameResolves(const SkinElement& element) {
    // The first rule whose tag matches decides. Tags not listed fall through to the item table,
    // and TEXTAREA, TEXTINFO and MOUSEMAT accept any name.
    static const NameRule kRules[] = {
        {u"LISTCOLUMN", [](std::u16string_view name) { return skin::ListColumnFromName(name) >= 0; }},
        {u"TEXTAREA", [](std::u16string_view) { return true; }},
        {u"TEXTINFO", [](std::u16string_view) { return true; }},
        {u"MOUSEMAT", [](std::u16string_view) { return true; }},
        {u"BMPINFO",
         [](std::u16string_view name) {
             // A BMPINFO name may be a part of the DPI stage window as well as an item name.
             return CDPIStageWindow::IsPartName(name) || skin::ItemIdFromName(name) != skin::kUnknownItemId;
         }},
    };
    // Called only for elements that carry a name attribute (see the caller), so the fallback value
    // is never checked here.
    const std::u16string_view name = element.AttrOr(u"name");
    for (const NameRule& rule : kRules)
        if (rule.tag == element.tag)
            return rule.resolves(name);
    return skin::ItemIdFromName(name) != skin::kUnknownItemId;
}

// The names of the fonts a file defines.
std::set<std::u16string> FontNames(const SkinElement& root) {
    // The font names are gathered from the whole file, so a font defined anywhere in it counts for
    // every element.
    std::set<std::u16string> fonts;
    ForEachElement(root, [&](const SkinElement& element) {
        if (element.tag == u"FONT")
            fonts.insert(std::u16string(element.AttrOr(u"name")));
    });
    return fonts;
}

// The identifiers of the items a file defines.
std::set<int> DefinedItems(const SkinElement& root) {
    std::set<int> items;
    ForEachElement(root, [&](const SkinElement& element) {
        // Unknown names are left out instead of being stored as kUnknownItemId. As a result, a
        // reference to an unknown name can never match by chance.
        if (const auto name = element.Attr(u"name");
            name && skin::ItemIdFromName(*name) != skin::kUnknownItemId)
            items.insert(skin::ItemIdFromName(*name));
    });
    return items;
}

// Attributes whose value must name a FONT defined in the same file.
constexpr std::u16string_view kFontAttributes[] = {u"fontid", u"fontsearch", u"fontreplace"};
// Attributes whose value must name an item defined in the same file.
constexpr std::u16string_view kItemReferences[] = {u"windowid", u"trackid", u"checkboxid"};

// Colour attributes are the ones whose name ends in "clr".
bool IsColorAttribute(std::u16string_view attribute) {
    // Covers backclr, fillclr and the like. Their values must be colour names, because
    // ColorFromName refuses numbers.
    return attribute.ends_with(u"clr");
}

TEST(ShippedSkins, EveryNameASkinUsesResolves) {
    for (const char* folder : kDataFolders) {
        // The files are parsed again for each folder, so the two folders are checked
        // independently.
        const std::vector<SkinFile> files = SkinFiles(folder);
        // An item finds its font among the items of the file it is loaded from, so a file
        // declares every font it names, and with it the font a language swaps it for.
        std::multimap<std::u16string, std::u16string> swaps;
        for (const SkinFile& file : files)
            if (file.name == "Language.xml")
                ForEachElement(file.root, [&](const SkinElement& element) {
                    // Only LANGFONT elements of Language.xml record swaps.
                    if (element.tag == u"LANGFONT")
                        swaps.emplace(element.AttrOr(u"fontsearch"), element.AttrOr(u"fontreplace"));
                });
        for (const SkinFile& file : files) {
            if (file.root.tag == u"MOUSEMATLIST")
                continue; // its own vocabulary, checked by the list's tests
            // Computed once per file, before the walk, so a reference can point at a font or item
            // defined later in the same file.
            const std::set<std::u16string> fonts = FontNames(file.root);
            const std::set<int> items = DefinedItems(file.root);
            ForEachElement(file.root, [&](const SkinElement& element) {
                const std::string where =
                    file.name + " <" + Utf8(element.tag) + " name=\"" + Utf8(element.AttrOr(u"name")) + "\">";
                // The name check applies only to elements that actually carry a name.
                if (element.HasAttr(u"name")) {
                    EXPECT_TRUE(NameResolves(element)) << where << ": the name is unknown";
                }
                // A STAGE element names an item by its text rather than by an attribute.
                if (element.tag == u"STAGE") {
                    EXPECT_NE(skin::ItemIdFromName(Trim(element.text)), skin::kUnknownItemId)
                        << where << ": stage " << Utf8(element.text) << " is unknown";
                }
                for (const SkinAttribute& attribute : element.attributes) {
                    // Every colour attribute must hold a known colour name; kNoColor means the
                    // name was not found.
                    if (IsColorAttribute(attribute.name)) {
                        EXPECT_NE(skin::ColorFromName(attribute.value), skin::kNoColor)
                            << where << ": " << Utf8(attribute.name) << "=\"" << Utf8(attribute.value)
                            << "\" is no colour";
                    }
                }
                for (std::u16string_view attribute : kFontAttributes) {
                    if (const auto font = element.Attr(attribute)) {
                        EXPECT_TRUE(fonts.contains(std::u16string(*font)))
                            << where << ": " << Utf8(attribute) << "=\"" << Utf8(*font) << "\" is no font";
                    }
                }
                // Language.xml is excluded because it declares the swaps, not the items that use
                // them.
                if (const auto font = element.Attr(u"fontid"); font && file.name != "Language.xml") {
                    // A font no language swaps gives an empty range, and the loop does nothing.
                    const auto [first, last] = swaps.equal_range(std::u16string(*font));
                    for (auto swap = first; swap != last; ++swap)
                        EXPECT_TRUE(fonts.contains(swap->second))
                            << where << ": " << Utf8(*font) << " is replaced by " << Utf8(swap->second)
                            << " in some language, which the file does not declare";
                }
                for (std::u16string_view attribute : kItemReferences) {
                    if (const auto target = element.Attr(attribute)) {
                        // An unknown target resolves to kUnknownItemId, which is never in the set,
                        // so it fails here too.
                        EXPECT_TRUE(items.contains(skin::ItemIdFromName(*target)))
                            << where << ": " << Utf8(attribute) << "=\"" << Utf8(*target)
                            << "\" names no item of the file";
                    }
                }
            });
        }
    }
}

// The items each window looks up in its skins, by element: a window whose skin lacks one
// silently loses what the item does, so every shipped skin must carry them.
struct RequiredItems {
    std::vector<std::string> files;
    std::u16string_view tag;
    std::vector<std::u16string_view> names;
};

const std::vector<std::string> kWarningPopups = {"NoMousePopup.xml",
                                                 "ChangeMousePopup.xml",
                                                 "ProfileLimitReachedPopup.xml",
                                                 "DuplicateProfileWarningPopup.xml",
                                                 "ProfileNameLengthLimitReachedPopUp.xml",
                                                 "DisallowDeletePopup.xml",
                                                 "ConfirmDeletePopup.xml",
                                                 "RestorePopup.xml",
                                                 "ExportProfileWarningPopup.xml",
                                                 "ImportProfileWarningPopup.xml",
                                                 "ImportProfileFailedPopup.xml",
                                                 "ExportProfileFailedPopup.xml",
                                                 "ImportPathLengthLimitReachedPopUp.xml",
                                                 "FileNameLengthLimitReachedPopUp.xml",
                                                 "SelectApplicationWarningPopup.xml",
                                                 "NoClickPopup.xml",
                                                 "OnlyOneOTFSPopup.xml",
                                                 "ConfirmDeleteMacroPopup.xml",
                                                 "DuplicateMacroWarningPopup.xml",
                                                 "ImportMacroWarningPopup.xml",
                                                 "ExportMacroWarningPopup.xml",
                                                 "DefaultDelayWarningPopup.xml",
                                                 "NoMacroEventsWarningPopup.xml",
                                                 "MacroRepeatWarningPopup.xml",
                                                 "WriteFailedPopup.xml"};
const std::vector<std::string> kQuestionPopups = {"ChangeMousePopup.xml", "ConfirmDeletePopup.xml",
                                                  "RestorePopup.xml", "ConfirmDeleteMacroPopup.xml"};
const std::vector<std::string> kNameEntryPopups = {"ProfileNamePopup.xml", "ProfileRenamePopup.xml",
                                                   "MacroNamePopup.xml", "MacroRenamePopup.xml"};

// Each row requires every listed name under the given tag in each listed file. The same file may
// appear in several rows.
const RequiredItems kRequiredItems[] = {
    {{"MainPage.xml", "MainPage_MouseLegacy.xml"},
     u"BUTTON",
     {u"BUTTON_OK", u"BUTTON_CANCEL", u"BUTTON_EXIT", u"BUTTON_APPLY", u"BUTTON_ASSIGNBUTTONS",
      u"BUTTON_ADJUSTPERFORMANCE", u"BUTTON_MANAGEPROFILES", u"BUTTON_MANAGEMACROS",
      u"BUTTON_LIGHTINGMAINTENANCE", u"BUTTON_HELP", u"BUTTON_UPDATE", u"BUTTON_FB", u"BUTTON_TWITTER",
      u"BUTTON_THS"}},
    {{"MainPage.xml", "MainPage_MouseLegacy.xml"}, u"TEXTITEM", {u"TEXT_DRIVERVER", u"TEXT_FIRMWAREVER"}},
    {{"MainPage.xml", "MainPage_MouseLegacy.xml"}, u"BITMAPITEM", {u"BITMAP_ICON_NULL"}},
    {{"CurrentProfile.xml"}, u"TEXTITEM", {u"TEXT_HEADING_CURRENTPROFILE"}},
    {{"CurrentProfile.xml"}, u"COMBO", {u"LIST_GLOBALPROFILELIST"}},
    {{"AssignButtons_Refresh.xml", "AssignButtons_Legacy.xml"}, u"TEXTITEM", {u"TEXT_ASSIGNBUTTONS_HEADING"}},
    {{"AdjustPerformance_Refresh.xml", "AdjustPerformance_Legacy.xml"},
     u"TEXTITEM",
     {u"TEXT_TWEAKPERFORMANCE_HEADING"}},
    {{"ManageProfiles.xml"}, u"TEXTITEM", {u"TEXT_MANAGEPROFILES_HEADING"}},
    {{"ManageProfiles.xml"}, u"LISTCTRL", {u"LIST_PROFILELIST"}},
    {{"ManageProfiles.xml"}, u"LISTPANEL", {u"LISTPANEL_PROFILEOPTIONS"}},
    {{"ManageProfiles.xml"},
     u"BUTTON",
     {u"BUTTON_NEWPROFILE", u"BUTTON_IMPORTPROFILE", u"BUTTON_EXPORTPROFILE", u"BUTTON_DELETEPROFILE",
      u"BUTTON_ENABLE_PROFILE_OSD", u"BUTTON_RESET"}},
    {{"ManageMacros.xml"}, u"TEXTITEM", {u"TEXT_MANAGEMACROS_HEADING"}},
    {{"LightingMaintenance.xml"}, u"TEXTITEM", {u"TEXT_LIGHTINGANDMAINTENANCE_HEADING"}},
    {{"ProgressPopup.xml", "ReadingFromLumenetPopup.xml"}, u"PROGRESSPANELITEM", {u"PROG_PANEL_ITEM_POPUP"}},
    {{"ProgressPopup.xml", "ReadingFromLumenetPopup.xml"}, u"TEXTITEM", {u"TEXT_PROGRESS_MESSAGE"}},
    {{"ProgressPopup.xml", "ReadingFromLumenetPopup.xml"}, u"BUTTON", {u"BUTTON_POPUP_CANCEL"}},
    {kWarningPopups, u"TEXTITEM", {u"TEXT_WARNDLG_HEADING"}},
    {kWarningPopups, u"BUTTON", {u"BUTTON_POPUP_OK"}},
    {kQuestionPopups, u"BUTTON", {u"BUTTON_POPUP_CANCEL"}},
    {kNameEntryPopups, u"EDITCTRL", {u"EDITCTRL_POPUP_NAMEENTRY"}},
    {kNameEntryPopups, u"BUTTON", {u"BUTTON_POPUP_OK", u"BUTTON_POPUP_CANCEL"}},
    {{"MacroRepeatEntryPopup.xml"}, u"EDITCTRL", {u"EDITCTRL_POPUP_NUMENTRY"}},
    {{"MacroRepeatEntryPopup.xml"}, u"BUTTON", {u"BUTTON_POPUP_OK", u"BUTTON_POPUP_CANCEL"}},
    {{"PreviewPopup.xml"},
     u"TEXTITEM",
     {u"TEXT_PREVIEW_01", u"TEXT_PREVIEW_02", u"TEXT_PREVIEW_03", u"TEXT_PREVIEW_04", u"TEXT_PREVIEW_05",
      u"TEXT_PREVIEW_06", u"TEXT_PREVIEW_07", u"TEXT_PREVIEW_08", u"TEXT_PREVIEW_09", u"TEXT_LOGO_PREVIEW",
      u"TEXT_SCROLLWHEEL_PREVIEW"}},
    {{"PreviewPopup.xml"},
     u"DPISTAGEWINDOW",
     {u"DPISTAGEWINDOW_01", u"DPISTAGEWINDOW_02", u"DPISTAGEWINDOW_03", u"DPISTAGEWINDOW_04",
      u"DPISTAGEWINDOW_05"}},
    {{"PreviewPopup.xml"}, u"BUTTON", {u"BUTTON_POPUP_OK"}},
    {{"PreviewPopup_MouseRefresh.xml", "PreviewPopup_MouseLegacy.xml"},
     u"BITMAPITEM",
     {u"BITMAP_MOUSE_TOPVIEW"}},
};

TEST(ShippedSkins, EveryWindowSkinHasTheItemsItsWindowLooksUp) {
    // Only the folder beside the programs is checked. The every-section skin is not required to
    // ship these window files.
    const std::vector<SkinFile> files = SkinFiles(KAVOX_RUNTIME_DIR);
    for (const RequiredItems& required : kRequiredItems)
        for (const std::string& name : required.files) {
            const SkinFile* file = nullptr;
            // File names are unique within one directory, so at most one candidate matches.
            for (const SkinFile& candidate : files)
                if (candidate.name == name)
                    file = &candidate;
            // ASSERT ends the whole test at the first file that is not shipped.
            ASSERT_NE(file, nullptr) << name << " is not shipped";
            std::set<std::u16string> present;
            // Only elements of the required tag count, so a name found under another tag does not
            // satisfy the row.
            ForEachElement(file->root, [&](const SkinElement& element) {
                if (element.tag == required.tag)
                    present.insert(std::u16string(element.AttrOr(u"name")));
            });
            for (std::u16string_view item : required.names)
                EXPECT_TRUE(present.contains(std::u16string(item)))
                    << name << " has no <" << Utf8(required.tag) << "> " << Utf8(item);
        }
}

// The language keys a skin shows: attributes that hold a text, and list entries.
constexpr std::u16string_view kTextAttributes[] = {u"textkey", u"caption", u"tooltip", u"ttprefix"};
constexpr std::u16string_view kTextElements[] = {u"COMBOITEM", u"LISTPANELITEM"};

// Collects only values that start with $. Plain text shown as written is not a key. List entries
// are trimmed before the test.
std::set<std::u16string> KeysOf(const SkinElement& root) {
    std::set<std::u16string> keys;
    ForEachElement(root, [&](const SkinElement& element) {
        for (std::u16string_view attribute : kTextAttributes)
            if (const auto text = element.Attr(attribute); text && text->starts_with(u"$"))
                keys.insert(std::u16string(*text));
        for (std::u16string_view tag : kTextElements)
            if (element.tag == tag && Trim(element.text).starts_with(u"$"))
                keys.insert(Trim(element.text));
    });
    return keys;
}

// The language file of the folder read into a language state of its own.
class FolderLanguages {
public:
    // The cache is built from the folder before the body runs. The loader is only a local, but
    // what it reads stays in m_languages.
    explicit FolderLanguages(const std::string& folder) : m_cache(plat::Utf8ToUtf16(folder)) {
        const CSkinLoader loader(m_cache, m_languages, CItemFactory::Default(), m_keyboard);
        EXPECT_TRUE(loader.LoadFile(m_items, u"Language.xml", nullptr)) << folder;
    }
    const CLanguageState& Languages() const { return m_languages; }

private:
    CResourceCache m_cache;
    CLanguageState m_languages;
    CKeyboardDefinition m_keyboard;
    CGUIItems m_items;
};

TEST(ShippedSkins, EveryKeyASkinShowsHasATextInEveryTable) {
    for (const char* folder : kDataFolders) {
        // Each folder gets its own language state, built from its own Language.xml.
        const FolderLanguages languages(folder);
        for (const SkinFile& file : SkinFiles(folder))
            for (const std::u16string& key : KeysOf(file.root))
                for (int id = 0; id < skin::kLanguageCount; ++id) {
                    const auto table = languages.Languages().Find(id);
                    // A missing table ends the test, since every later key would fail in the same
                    // way.
                    ASSERT_NE(table, nullptr) << folder << " language " << id;
                    const Translation text = table->Translate(key);
                    // A key counts as translated only if it is found and its text is non-empty.
                    EXPECT_TRUE(text.found && !text.text.empty())
                        << file.name << " shows " << Utf8(key) << ", which language " << id
                        << " does not translate";
                }
    }
}

// A text an item shows, what it needs with the item's font laid out as the item draws it,
// and the room the item has.
struct ShownText {
    plat::Size needed;
    plat::Size has;
};

// The room is the client rectangle's size, so a border drawn outside the client area is not
// counted.
plat::Size Room(const plat::CWnd& window) {
    const plat::Rect client = window.GetClientRect();
    return {client.Width(), client.Height()};
}

// A painter with the window's font, as its drawing selects it.
struct MeasuringPainter {
    // Measures on a 1 by 1 scratch bitmap. With DT_CALCRECT nothing is painted. A window with no
    // font is measured with the default item font.
    explicit MeasuringPainter(const plat::CWnd& window) : painter(scratch) {
        const auto font = window.GetFont();
        painter.SelectFont(font ? font : skin::DefaultItemFont());
    }
    plat::Size Extent(std::u16string_view text, unsigned format, const plat::Rect& room) {
        // Starts from the room, so word-broken text wraps at the room's width. The resulting
        // rectangle's size is what the text needs.
        plat::Rect extent = room;
        painter.DrawText(text, extent, format | plat::DT_CALCRECT);
        return {extent.Width(), extent.Height()};
    }

    plat::Bitmap scratch{1, 1};
    plat::Painter painter;
};

// Gives nullopt for anything that is not a text item and for an empty text, so those are never
// reported.
std::optional<ShownText> TextItemText(const CGUIItem& entry) {
    const auto* item = dynamic_cast<const CTextItem*>(&entry);
    if (!item || item->GetText().empty())
        return std::nullopt;
    MeasuringPainter measuring(*item);
    // A left-line text is measured as one line plus the indent the item draws it with. For
    // example, a 90-pixel line needs 90 + kLeftLineIndent.
    if (item->TextFormat() == CTextItem::kLeftLineFormat) {
        const plat::Size line = measuring.painter.GetTextExtent(item->GetText());
        return ShownText{{line.cx + CTextItem::kLeftLineIndent, line.cy}, Room(*item)};
    }
    // Other formats are measured with the item's own format inside its client rectangle.
    return ShownText{measuring.Extent(item->GetText(), item->TextFormat(), item->GetClientRect()),
                     Room(*item)};
}

// A button's caption; a margin the skin gives it is not counted.
std::optional<ShownText> ButtonCaption(const CGUIItem& entry) {
    const auto* button = dynamic_cast<const CBitmapBtn*>(&entry);
    if (!button || button->Caption().empty())
        return std::nullopt;
    MeasuringPainter measuring(*button);
    // A caption without DT_SINGLELINE is measured word-wrapped, so a long caption grows in height
    // rather than width.
    const unsigned format =
        button->TextFormat() & plat::DT_SINGLELINE ? button->TextFormat() : plat::DT_WORDBREAK;
    return ShownText{measuring.Extent(button->Caption(), format, button->GetClientRect()), Room(*button)};
}

struct TextKind {
    int type;
    std::optional<ShownText> (*shown)(const CGUIItem&);
};
// Pairs each item type with the function that measures its text. An item is measured only by the
// entry whose type matches.
constexpr TextKind kTextKinds[] = {
    {GUI_TEXTITEM, &TextItemText},
    {GUI_BUTTON, &ButtonCaption},
};

struct Overflow {
    std::string skin;
    std::string item;
    int language;
    plat::Size needed;
    plat::Size has;
};

std::ostream& operator<<(std::ostream& out, const Overflow& overflow) {
    return out << overflow.skin << " " << overflow.item << " in language " << overflow.language
               << ": the text needs " << overflow.needed.cx << "x" << overflow.needed.cy << ", the item has "
               << overflow.has.cx << "x" << overflow.has.cy;
}

class TextFitTest : public window_test::WindowTest {
protected:
    // Opens the skin in a panel in the selected language (an item set inside its host panel)
    // and lists the texts of the skin's own items that overflow.
    void CollectOverflows(const std::string& skin, const std::optional<std::string>& host, int language,
                          std::vector<Overflow>& overflows) {
        // Opens the host panel when there is one, otherwise the skin's own panel.
        CGUIPanel panel(kTemplateMainWindow, plat::Utf8ToUtf16(host.value_or(skin)), nullptr);
        ASSERT_TRUE(panel.Create(kTemplateMainWindow, nullptr)) << host.value_or(skin);
        // The host's own items are counted out, so only the items the set adds are measured. A
        // panel on its own is measured from index 0.
        const size_t first = host ? panel.Items().Size() : 0;
        if (host) {
            // The set is loaded with the panel as its parent, as the window would add it.
            ASSERT_TRUE(LoadSkinFile(panel.Items(), plat::Utf8ToUtf16(skin), &panel))
                << skin << " in " << *host;
        }
        // Lets creation and layout settle before the client rectangles are read.
        Pump();
        for (size_t i = first; i < panel.Items().Size(); ++i) {
            const CGUIItem* entry = panel.Items().At(i);
            for (const TextKind& kind : kTextKinds) {
                const auto shown = entry->Type() == kind.type ? kind.shown(*entry) : std::nullopt;
                // A text overflows if it needs more room in either width or height.
                if (shown && (shown->needed.cx > shown->has.cx || shown->needed.cy > shown->has.cy))
                    overflows.push_back(
                        {skin, Utf8(skin::ItemNameFromId(entry->Id())), language, shown->needed, shown->has});
            }
        }
        // The panel is destroyed and its messages drained before the next language opens a fresh
        // one.
        panel.DestroyWindow();
        Pump();
    }
};

TEST_F(TextFitTest, EveryTextFitsItsItemInEveryLanguage) {
    for (const char* folder : kDataFolders) {
        // Points the global cache at this folder for the rest of the loop body.
        const GlobalCacheScope cache(plat::Utf8ToUtf16(folder));
        CGUIItems application;
        // Fills the global language state, so SelectLanguage has tables to choose from.
        ASSERT_TRUE(LoadSkinFile(application, u"Language.xml", nullptr)) << folder;
        std::vector<Overflow> overflows;
        const std::vector<SkinFile> files = SkinFiles(folder);
        for (const SkinFile& file : files) {
            // Only item sets get a host. A panel is opened on its own, and anything else is
            // skipped.
            const std::optional<std::string> host = IsItemSet(file) ? HostOf(file, files) : std::nullopt;
            if (!IsPanel(file) && !host)
                continue;
            for (int language = 0; language < skin::kLanguageCount; ++language) {
                // The language is selected before the panel opens, so items load their texts in
                // that language.
                ASSERT_TRUE(CLanguageState::Global().SelectLanguage(language)) << language;
                CollectOverflows(file.name, host, language, overflows);
            }
        }
        // Overflows are reported only after every file and language has been measured, so one run
        // lists them all.
        for (const Overflow& overflow : overflows)
            ADD_FAILURE() << overflow;
    }
    // Selects language 0 again for the tests that follow.
    CLanguageState::Global().SelectLanguage(0);
}

} // namespace
#endif
