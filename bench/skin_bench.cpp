// A page-sized skin file (150 items naming 40 bitmaps of 120 x 40 pixels) loaded with a cold
// resource cache, which decodes every picture, and with a warm one, which finds them all;
// and a language file of ten languages with 400 keys each; a skinned list of 500 rows
// scrolled by the wheel, each notch measured until its rows are painted into the back buffer;
// and a slider thumb dragged along a 300-pixel track one pixel per mouse move: the time from
// the move's input to the repainted back buffer, the loop run until it is idle again; and a
// drop-down of 30 entries pressed open, timed (in the thread's processor time) from the
// press to the first frame that shows its pop-up list. The buttons are real: their windows are made on the
// headless screen under an owner window, as a page's are.
// The macro event list: a raw key report recorded up to its painted row, and a list of 1000
// events scrolled by the wheel, both in the thread's processor time.
#include "platform/backend/headless/headless_window_system.h"
#include "platform/core/manual_clock.h"
#include "platform/core/message_queue.h"
#include "platform/core/timers.h"
#include "platform/gfx/image_codec.h"
#include "platform/os/raw_input.h"
#include "platform/text/utf.h"
#include "platform/window/window_class.h"
#include "platform/window/wnd.h"
#include "skin/dropdown_list_item.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/item_factory.h"
#include "skin/item_id_table.h"
#include "skin/keyboard_def.h"
#include "skin/language_state.h"
#include "skin/list_panel.h"
#include "skin/macro_display_item.h"
#include "skin/resource_cache.h"
#include "skin/skin_loader.h"
#include "skin/vert_slider.h"
#include "skin/x_list_ctrl.h"

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kItems = 150;
constexpr int kBitmaps = 40;
constexpr int kLanguages = 10;
constexpr int kKeys = 400;
constexpr int kTrackLength = 300;

// Writes each UTF-16 unit as two bytes, low byte first. The text carries its own byte order mark:
// u'A' (0x0041) becomes 0x41 then 0x00, and the mark 0xFEFF becomes 0xFF then 0xFE, which is how a
// little-endian file begins.
std::string Utf16Le(const std::u16string& text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// Builds the whole skin tree under a fresh temporary folder when constructed and deletes it when
// destroyed: xml holds the page, language and slider descriptions, skins the PNG pictures, lang
// the language tables. Every benchmark that loads from disk points its resource cache at root plus
// a slash.
struct Folder {
    std::string root;

    Folder() {
        // mkdtemp rewrites the six X characters in place inside the string's buffer, so afterwards
        // root holds the real, unique path. On failure nothing could be written, so the run
        // aborts.
        root = (std::filesystem::temp_directory_path() / "kavox_skin_bench_XXXXXX").string();
        if (!mkdtemp(root.data()))
            std::abort();
        for (const char* folder : {"xml", "skins", "lang"})
            std::filesystem::create_directories(root + "/" + folder);
        for (int i = 0; i < kBitmaps; ++i) {
            // Each picture is 120 by 40, fully opaque, with a different colour per index. i *
            // 0x050301 stays below 0x01000000 for every i up to 39 (39 gives 0xC37527), so it
            // never reaches the alpha byte.
            plat::Bitmap picture(120, 40, 0xFF000000u | static_cast<std::uint32_t>(i * 0x050301));
            plat::SavePng(picture, root + "/skins/b" + std::to_string(i) + ".png");
        }
        std::string skin = "<GUIPANEL><BACKGROUND>b0.png</BACKGROUND><MASK>b1.png</MASK><BUTTONLIST>";
        for (int i = 0; i < kItems; ++i) {
            // Ids cycle through 33 to 110, so the 150 buttons reuse ids; each id is turned into an
            // item name further down.
            const int id = 33 + i % 78;
            skin += "<BUTTON name=\"" + std::to_string(id) +
                    "\" justify=\"C\" fontclr=\"WHITE\" tooltip=\"$Tip\">";
            // left steps one pixel per button, so no two buttons share a rectangle.
            skin += "<RECT left=\"" + std::to_string(i) + "\" top=\"10\" right=\"120\" bottom=\"40\"/>";
            // The picture index adds the fourth character of the state tag to i. For i = 0, "SBMN"
            // gives (0 + 'N') % 40 = 78 % 40 = 38. SBMD and SBMDS share that character, so they
            // name the same picture.
            for (const char* state : {"SBMN", "SBMO", "SBMD", "SBMDS"})
                skin += std::string("<") + state + ">b" + std::to_string((i + state[3]) % kBitmaps) +
                        ".png</" + state + ">";
            skin += "</BUTTON>";
        }
        skin += "</BUTTONLIST></GUIPANEL>";
        // Item names must resolve: use real ones in place of the numbers.
        std::string named;
        // Copies the text up to and including each name=" opener, then the name for the number
        // that follows it. at is set to the closing quote, so the next copy starts with that quote
        // and the attribute stays well formed. When no opener is left, the rest is copied and the
        // loop ends.
        for (size_t at = 0; at < skin.size();) {
            const size_t open = skin.find("name=\"", at);
            if (open == std::string::npos) {
                named += skin.substr(at);
                break;
            }
            const size_t close = skin.find('"', open + 6);
            named += skin.substr(at, open + 6 - at);
            named +=
                plat::Utf16ToUtf8(skin::ItemNameFromId(std::stoi(skin.substr(open + 6, close - open - 6))));
            at = close;
        }
        std::ofstream(root + "/xml/Page.xml") << named;

        std::string languages = "<ITEMLIST><LANGLIST>";
        const char* names[kLanguages] = {"LANGUAGE_DEFAULT",
                                         "LANGUAGE_CHINESE_SIMPLIFIED",
                                         "LANGUAGE_CHINESE_TRADITIONAL",
                                         "LANGUAGE_FRENCH",
                                         "LANGUAGE_FRENCHCANADIAN",
                                         "LANGUAGE_GERMAN",
                                         "LANGUAGE_KOREAN",
                                         "LANGUAGE_RUSSIAN",
                                         "LANGUAGE_JAPANESE",
                                         "LANGUAGE_SPANISH"};
        for (int l = 0; l < kLanguages; ++l) {
            // Each table is the byte order mark, a title line and a "-" line, then 400 pairs of a
            // key line and a text line, each ended by CRLF, and finally an END OF FILE line.
            std::u16string table = u"\xFEFFLanguage " + plat::Utf8ToUtf16(std::to_string(l)) + u"\r\n-\r\n";
            for (int k = 0; k < kKeys; ++k)
                table += u"Key number " + plat::Utf8ToUtf16(std::to_string(k)) + u" of the table\r\nText " +
                         plat::Utf8ToUtf16(std::to_string(k)) + u"\r\n";
            table += u"END OF FILE\r\n";
            const std::string file = "L" + std::to_string(l) + ".lng";
            // Binary mode keeps the CRLF pairs and the zero bytes of the little-endian text
            // exactly as built.
            std::ofstream(root + "/lang/" + file, std::ios::binary) << Utf16Le(table);
            // One LANG entry per table, naming a language and its file; BM_LanguageFile expects
            // the load to yield one item per entry.
            languages += std::string("<LANG name=\"") + names[l] + "\" file=\"" + file + "\"/>";
        }
        languages += "</LANGLIST></ITEMLIST>";
        std::ofstream(root + "/xml/Language.xml") << languages;
        WriteSlider();
    }
    ~Folder() { std::filesystem::remove_all(root); }

    // The track picture is 10 pixels taller than the 300-pixel track, and the thumb is 16 by 10.
    // In Slider.xml the track's rectangle ends at 310, and the vertical slider, tied to the track
    // by trackid, has a rectangle ending at 300.
    void WriteSlider() const {
        plat::SavePng(plat::Bitmap(20, kTrackLength + 10, 0xFF5A5A5A), root + "/skins/bar.png");
        plat::SavePng(plat::Bitmap(16, 10, 0xFFDC3C00), root + "/skins/thumb.png");
        const std::string length = std::to_string(kTrackLength);
        std::ofstream(root + "/xml/Slider.xml")
            << "<ITEMLIST><BITMAPLIST><SLIDERTRACK name=\"BITMAP_SLACCLTRK\">"
               "<RECT left=\"20\" top=\"10\" right=\"20\" bottom=\""
            << kTrackLength + 10
            << "\"/><SBMN>bar.png</SBMN></SLIDERTRACK></BITMAPLIST>"
               "<SLIDERLIST><VSLIDER name=\"SLIDER_LED_BRIGHTNESS\" trackid=\"BITMAP_SLACCLTRK\">"
               "<RECT left=\"2\" top=\"5\" right=\"16\" bottom=\""
            << length << "\"/><SBMN>thumb.png</SBMN></VSLIDER></SLIDERLIST></ITEMLIST>";
    }
};

// Built on first use and kept for the program's life, so every benchmark shares one set of files,
// and they are removed only at exit.
Folder& TheFolder() {
    static Folder folder;
    return folder;
}

// The headless window system and a visible 800 by 600 owner popup that every benchmark's windows
// sit under. headless is kept so the benchmarks can drive the mouse and count presents.
struct Screen {
    plat::CWnd owner;
    plat::HeadlessWindowSystem* headless{nullptr};

    Screen() {
        // The system is installed before the class is registered and the owner is created, so both
        // are made on the headless screen. After the move, only the raw pointer remains for use.
        auto system = std::make_unique<plat::HeadlessWindowSystem>();
        headless = system.get();
        plat::InstallWindowSystem(std::move(system));
        plat::RegisterClass({0, u"BenchOwner", std::nullopt, plat::CursorShape::Arrow});
        owner.CreateEx(0, u"BenchOwner", u"bench", plat::WS_POPUP | plat::WS_VISIBLE, {0, 0, 800, 600},
                       nullptr);
    }
    ~Screen() { owner.DestroyWindow(); }
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

plat::CWnd& Owner() {
    return TheScreen().owner;
}

// Dispatches queued messages until the queue is empty, including any that dispatching posts, so
// each step ends with nothing left pending.
void PumpUntilIdle() {
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        plat::PumpMessage(msg);
}

// Loads Page.xml into a fresh item list each iteration; the list is destroyed at the end of the
// iteration, inside the timed region. With warm false the cache is emptied while timing is paused,
// so every load decodes all pictures again. The check expects the 150 buttons plus two further
// items.
void LoadPage(benchmark::State& state, bool warm) {
    CResourceCache cache(plat::Utf8ToUtf16(TheFolder().root + "/"));
    CLanguageState languages;
    CKeyboardDefinition keyboard;
    const CSkinLoader loader(cache, languages, CItemFactory::Default(), keyboard);
    plat::CWnd& owner = Owner();
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            cache.Release();
            state.ResumeTiming();
        }
        CGUIItems items;
        if (!loader.LoadFile(items, u"Page.xml", &owner) || items.Size() != kItems + 2)
            state.SkipWithError("the page did not load");
    }
}

void BM_SkinPageCold(benchmark::State& state) {
    LoadPage(state, false);
}
BENCHMARK(BM_SkinPageCold)->Unit(benchmark::kMillisecond);

void BM_SkinPageWarm(benchmark::State& state) {
    LoadPage(state, true);
}
BENCHMARK(BM_SkinPageWarm)->Unit(benchmark::kMillisecond);

// Each iteration starts from an emptied cache and a new language state, both made while timing is
// paused. The loader itself is built inside the timed region. The load gets no owner window and
// must yield one item per language, 10 in all.
void BM_LanguageFile(benchmark::State& state) {
    CResourceCache cache(plat::Utf8ToUtf16(TheFolder().root + "/"));
    CKeyboardDefinition keyboard;
    for (auto _ : state) {
        state.PauseTiming();
        cache.Release();
        CLanguageState languages;
        state.ResumeTiming();
        CGUIItems items;
        const CSkinLoader loader(cache, languages, CItemFactory::Default(), keyboard);
        if (!loader.LoadFile(items, u"Language.xml", nullptr) || items.Size() != kLanguages)
            state.SkipWithError("the language file did not load");
    }
}
BENCHMARK(BM_LanguageFile)->Unit(benchmark::kMillisecond);

// Fills a four-column list with 500 rows and paints it once. Each iteration then times one wheel
// notch, including the repaint of both the list and its scroll bar.
void BM_ListWheelScroll(benchmark::State& state) {
    constexpr int kRows = 500;
    VScrollLook look;
    look.up = look.down = std::make_shared<plat::Bitmap>(12, 12, 0xFF808080u);
    look.top = look.bottom = std::make_shared<plat::Bitmap>(12, 4, 0xFF404040u);
    look.middle = std::make_shared<plat::Bitmap>(12, 1, 0xFF202020u);
    look.thumb = std::make_shared<plat::Bitmap>(12, 20, 0xFFC0C000u);
    CXListCtrl list({plat::RGB(255, 255, 255), 0, plat::RGB(255, 255, 0), plat::RGB(0, 0, 255), 0x3A3A3A}, 1);
    if (!list.CreateList({0, 0, 400, 300}, &Owner(), &Owner(), {}, look)) {
        state.SkipWithError("the list was not made");
        return;
    }
    list.InsertColumn(
        {skin::LCITEM_PROFILECURRENT, skin::LCTYPE_CHECKBOX, 30, true, u"", look.thumb, look.up, {}});
    list.InsertColumn({skin::LCITEM_PROFILENAME, skin::LCTYPE_EDIT, 150, false, u"Name", {}, {}, {}});
    list.InsertColumn({skin::LCITEM_PROFILEEXE, skin::LCTYPE_STATIC, 150, false, u"Program", {}, {}, {}});
    list.InsertColumn(
        {skin::LCITEM_AUTOSWITCH, skin::LCTYPE_CHECKBOX, 40, false, u"", look.thumb, look.up, {}});
    for (int i = 0; i < kRows; ++i) {
        list.InsertRow(i);
        list.SetCellText(i, skin::LCITEM_PROFILENAME,
                         u"Profile number " + plat::Utf8ToUtf16(std::to_string(i)));
        list.SetCellText(i, skin::LCITEM_PROFILEEXE, u"program.exe");
        list.SetCellCheck(i, skin::LCITEM_AUTOSWITCH, i % 2);
    }
    // Painted once before timing so the first iteration does not pay for the initial paint.
    list.UpdateWindow();
    list.ScrollBar()->UpdateWindow();
    int direction = -1;
    for (auto _ : state) {
        // If the notch leaves the top row unchanged, the list was at an end; the iteration that
        // finds this still counts in the timing.
        const int before = list.GetTopIndex();
        // The delta goes in the high word of wParam as a signed 16-bit value: -120 passes through
        // int16_t and uint16_t as 0xFF88, which the receiver reads back as -120.
        list.SendMessage(
            plat::WM_MOUSEWHEEL,
            plat::MAKEWPARAM(0, static_cast<std::uint16_t>(static_cast<std::int16_t>(120 * direction))), 0);
        list.UpdateWindow();
        list.ScrollBar()->UpdateWindow();
        if (list.GetTopIndex() == before)
            direction = -direction; // an end of the list: turn round
    }
    list.DestroyWindow();
}
BENCHMARK(BM_ListWheelScroll)->Unit(benchmark::kMicrosecond);

// Loads the slider skin and grabs the thumb with a press at its centre. Each iteration moves the
// pointer one pixel and pumps until idle, so the time covers input, drag handling and repaint.
void BM_SliderDragMove(benchmark::State& state) {
    CResourceCache cache(plat::Utf8ToUtf16(TheFolder().root + "/"));
    CLanguageState languages;
    CKeyboardDefinition keyboard;
    const CSkinLoader loader(cache, languages, CItemFactory::Default(), keyboard);
    Screen& screen = TheScreen();
    CGUIItems items;
    if (!loader.LoadFile(items, u"Slider.xml", &screen.owner)) {
        state.SkipWithError("the slider did not load");
        return;
    }
    auto* thumb = items.Find<CVertSlider>(skin::ItemIdFromName(u"SLIDER_LED_BRIGHTNESS"), GUI_VSLIDER);
    if (!thumb) {
        state.SkipWithError("no thumb");
        return;
    }
    // Range 0 to 300 with step 1 gives one value per pixel of track.
    thumb->SetRange(0, kTrackLength, 1.0f);
    // Pumped before the rectangle is read so that it reflects the thumb's position after the range
    // is set.
    PumpUntilIdle();
    const plat::Rect rect = thumb->GetWindowRect();
    const int x = (rect.left + rect.right) / 2;
    int y = (rect.top + rect.bottom) / 2;
    screen.headless->MoveMouse(plat::Point{x, y});
    screen.headless->PressButton(plat::MouseButton::Left);
    PumpUntilIdle();
    // Without a drag, the moves would not move the thumb and nothing would be measured.
    if (!thumb->IsDragging()) {
        state.SkipWithError("the thumb did not take the drag");
        return;
    }
    // Up the whole track and back down, one pixel per move.
    int step = -1;
    // travelled counts moves since the last turn. After 300 moves the sign of step flips, so the
    // pointer goes up first and then back down.
    int travelled = 0;
    // Presents are counted from here, so setup paints do not count toward presents_per_move.
    const int presentsBefore = screen.headless->PresentCount();
    // Both start at the thumb's top before the drag; their spread is reported as thumb_travel_px.
    int lowest = rect.top;
    int highest = rect.top;
    for (auto _ : state) {
        if (travelled == kTrackLength) {
            step = -step;
            travelled = 0;
        }
        y += step;
        ++travelled;
        screen.headless->MoveMouse(plat::Point{x, y});
        PumpUntilIdle();
        lowest = std::min(lowest, thumb->GetWindowRect().top);
        highest = std::max(highest, thumb->GetWindowRect().top);
    }
    // The thumb must have followed the pointer, or nothing was measured.
    state.counters["thumb_travel_px"] = benchmark::Counter(double(highest - lowest));
    // Average number of frames presented per pointer move over all iterations.
    state.counters["presents_per_move"] = benchmark::Counter(
        double(screen.headless->PresentCount() - presentsBefore) / double(state.iterations()));
    // Releasing the button and pumping ends the drag before the function returns.
    screen.headless->ReleaseButton(plat::MouseButton::Left);
    PumpUntilIdle();
}
BENCHMARK(BM_SliderDragMove)->Unit(benchmark::kMicrosecond);

// The calling thread's processor time.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Adds the nanoseconds as a fraction: 2 s and 500000000 ns give 2.5.
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Ends a drop-down's pop-up once a frame that shows it has been presented. Its timer runs on
// a manual clock and is due before the press, and the loop hands out paints before timers,
// so it fires right after the first paint of the open list.
class FirstFrameWatch : public plat::CWnd {
public:
    // Only this timer id is handled; every other message, other timers included, goes to the base
    // window procedure.
    static constexpr plat::UINT_PTR kTimer = 1;
    // shown and cpuShown record both clocks when the open list is first seen in a new frame.
    // presentsBefore is the present count at the press, set by the benchmark before each press.
    // seen tells the benchmark that such a frame was reached.
    std::chrono::steady_clock::time_point shown;
    double cpuShown{0};
    int presentsBefore{0};
    bool seen{false};

    // A tick that finds the list closed, hidden or not yet presented since the press does nothing,
    // and the timer stays set for the next tick. Once all three hold, both clocks are read first,
    // then the timer is killed and the pop-up is ended with IDCANCEL, so the press that opened it
    // can return.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override {
        if (message != plat::WM_TIMER || wParam != kTimer)
            return CWnd::WindowProc(message, wParam, lParam);
        CListPanel* popup = CListPanelItem::OpenPopup();
        if (popup && popup->IsWindowVisible() && TheScreen().headless->PresentCount() > presentsBefore) {
            shown = std::chrono::steady_clock::now();
            cpuShown = ThreadCpuSeconds();
            seen = true;
            KillTimer(kTimer);
            popup->EndDialog(plat::IDCANCEL);
        }
        return 0;
    }
};

// Builds a drop-down with 30 entries and entry 12 selected, plus a hidden watch window. Each
// iteration arms the watch's timer and presses the box. It reports the processor time from the
// press to the first present that shows the open list; the wall time is kept as a counter.
void BM_DropdownOpenToFirstFrame(benchmark::State& state) {
    constexpr int kEntries = 30;
    Screen& screen = TheScreen();
    CDropdownListItem::Colors colors;
    colors.text = plat::RGB(255, 255, 255);
    colors.back = plat::RGB(20, 30, 40);
    colors.border = plat::RGB(0, 110, 130);
    CDropdownListItem box(colors, 1, 4, 4, false, 300, 0, std::nullopt, nullptr);
    plat::ManualClock clock;
    FirstFrameWatch watch;
    if (!box.CreateBox({10, 10, 210, 32}, &screen.owner, 336) ||
        !watch.CreateEx(0, u"BenchOwner", u"watch", plat::WS_POPUP, {0, 0, 1, 1}, nullptr)) {
        state.SkipWithError("the drop-down was not made");
        return;
    }
    for (int i = 0; i < kEntries; ++i)
        box.AddEntry(u"Entry number " + plat::Utf8ToUtf16(std::to_string(i)));
    box.Select(12);
    PumpUntilIdle();
    double wallSeconds = 0;
    for (auto _ : state) {
        watch.seen = false;
        // The snapshot is taken before the press, so only frames presented after it can satisfy
        // the watch.
        watch.presentsBefore = screen.headless->PresentCount();
        watch.SetTimer(FirstFrameWatch::kTimer, plat::USER_TIMER_MINIMUM);
        // Moving the manual clock by the timer's period makes the timer due before the press, as
        // the watch's own comment requires.
        clock.Advance(plat::Milliseconds(plat::USER_TIMER_MINIMUM));
        const auto pressed = std::chrono::steady_clock::now();
        const double cpuPressed = ThreadCpuSeconds();
        // The press at (20, 10) lies inside the box's 200 by 22 area. seen is tested right after
        // the call, so a list never shown ends the run here.
        box.SendMessage(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(20, 10));
        if (!watch.seen) {
            state.SkipWithError("the list was never shown");
            break;
        }
        // With UseManualTime this processor time is the figure the benchmark reports.
        state.SetIterationTime(watch.cpuShown - cpuPressed);
        wallSeconds += std::chrono::duration<double>(watch.shown - pressed).count();
        // Clears whatever the closed pop-up left queued before the next press.
        PumpUntilIdle();
    }
    // Shared machines stretch wall time with other work; the thread's own time is the figure.
    state.counters["wall_us"] = benchmark::Counter(
        wallSeconds * 1e6 / double(std::max<benchmark::IterationCount>(1, state.iterations())));
    watch.DestroyWindow();
    box.DestroyWindow();
}
BENCHMARK(BM_DropdownOpenToFirstFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A macro event list as the macro page shows it: icons, two columns, a scroll bar.
std::unique_ptr<CMacroDisplayItem> MacroList(MacroListMode mode) {
    MacroDisplayLook look;
    // Every icon slot gets the same 16 by 16 picture.
    for (auto& icon : look.icons)
        icon = std::make_shared<plat::Bitmap>(16, 16, 0xFF40C040u);
    VScrollLook bar;
    bar.up = bar.down = std::make_shared<plat::Bitmap>(12, 12, 0xFF808080u);
    bar.top = bar.bottom = std::make_shared<plat::Bitmap>(12, 4, 0xFF404040u);
    bar.middle = std::make_shared<plat::Bitmap>(12, 1, 0xFF202020u);
    bar.thumb = std::make_shared<plat::Bitmap>(12, 20, 0xFFC0C000u);
    auto list = std::make_unique<CMacroDisplayItem>(look, mode);
    // Returns nullptr when the window cannot be made; both macro benchmarks check for that.
    if (!list->CreateDisplay({0, 0, 300, 320}, &Owner(), bar))
        return nullptr;
    // Two columns: a 28-pixel icon column and a 240-pixel description column.
    list->AddColumn({skin::LCITEM_MCREVENT_ICON, 28, plat::LVCFMT_LEFT});
    list->AddColumn({skin::LCITEM_MCREVENT_DESCRIP, 240, plat::LVCFMT_LEFT});
    return list;
}

// From a raw key report to the painted row that shows it, in the thread's processor time;
// the list grows to 1000 events and starts again.
void BM_MacroRecordRawKeyToRow(benchmark::State& state) {
    // The same key code is delivered for every report.
    constexpr std::uint32_t kKeyA = 30;
    plat::ManualClock clock;
    auto list = MacroList(MacroListMode::Editable);
    // Recording must be on before the first report, or no event would be added.
    if (!list || !list->ToggleRecording()) {
        state.SkipWithError("the list did not record");
        return;
    }
    PumpUntilIdle();
    bool release = false;
    for (auto _ : state) {
        // At 1000 events, recording is stopped, the list cleared and recording restarted, so the
        // list stays between 0 and 1000 rows. This work falls outside the manual time.
        if (list->Events().size() >= 1000) {
            list->ToggleRecording();
            list->Clear();
            list->ToggleRecording();
            PumpUntilIdle();
        }
        // Advances the manual clock 15 ms before each report, so consecutive reports carry
        // different times.
        clock.Advance(plat::Milliseconds(15));
        const size_t before = list->Events().size();
        const double start = ThreadCpuSeconds();
        // release alternates, so reports go press, release, press and so on.
        plat::DeliverRawKey(kKeyA, release);
        PumpUntilIdle();
        list->UpdateWindow();
        state.SetIterationTime(ThreadCpuSeconds() - start);
        // No growth means the report never became an event.
        if (list->Events().size() == before)
            state.SkipWithError("the key was not recorded");
        release = !release;
    }
    // Recording is stopped before the window is destroyed.
    list->ToggleRecording();
    list->DestroyWindow();
}
BENCHMARK(BM_MacroRecordRawKeyToRow)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A list of 1000 events scrolled by the wheel, each notch painted, in processor time.
void BM_MacroListWheel(benchmark::State& state) {
    auto list = MacroList(MacroListMode::Editable);
    if (!list) {
        state.SkipWithError("the list was not made");
        return;
    }
    std::vector<MacroEvent> events;
    // Four events per round over 250 rounds gives 1000 events; the delays run from 20 to 269.
    for (int i = 0; i < 250; ++i) {
        events.push_back({MET_KEY, 0x41 << 16 | 0x1E, kMacroStatePress});
        events.push_back({MET_DELAY, 20 + i, 0});
        events.push_back({MET_MOUSE, MB_LEFT, kMacroStatePress});
        events.push_back({MET_KEY, 0x41 << 16 | 0x1E, kMacroStateRelease});
    }
    list->LoadEvents(events);
    list->SelectFirstRow();
    // Pumped before timing so the load's own messages are not charged to the first notch.
    PumpUntilIdle();
    int direction = -1;
    for (auto _ : state) {
        // Same back-and-forth as BM_ListWheelScroll, but only the notch and the two repaints fall
        // inside the processor time.
        const int before = list->GetTopIndex();
        const double start = ThreadCpuSeconds();
        list->SendMessage(
            plat::WM_MOUSEWHEEL,
            plat::MAKEWPARAM(0, static_cast<std::uint16_t>(static_cast<std::int16_t>(120 * direction))), 0);
        list->UpdateWindow();
        list->ScrollBar()->UpdateWindow();
        state.SetIterationTime(ThreadCpuSeconds() - start);
        if (list->GetTopIndex() == before)
            direction = -direction; // an end of the list: turn round
    }
    list->DestroyWindow();
}
BENCHMARK(BM_MacroListWheel)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
