// Fonts resolved through fontconfig, their metrics, and DrawText layout and drawing.
#include "platform/gfx/font.h"
#include "platform/gfx/font_library.h"
#include "platform/gfx/painter.h"
#include "platform/gfx/text_layout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace plat {
namespace {

// Builds a request for the face name "Arial" with the given height and weight and lets
// Font::Create resolve it, so the result can be null when nothing matches. A negative height asks
// for the character height and a positive one for the cell height, as the metrics test below
// checks.
std::shared_ptr<const Font> Arial(int height, int weight = FW_NORMAL) {
    return Font::Create(LogFont{.height = height, .weight = weight, .faceName = u"Arial"});
}

// Each test gets a bold Arial request for 14-pixel characters. A test is skipped unless that
// request lands on Liberation Sans, because the exact metrics and file-name words checked below
// hold only for that family.
class TextTest : public testing::Test {
protected:
    void SetUp() override {
        m_font = Arial(-14, FW_BOLD);
        if (!m_font || m_font->Family() != "Liberation Sans")
            GTEST_SKIP() << "the Liberation fonts are not installed";
    }
    std::shared_ptr<const Font> m_font;
};

// Each case requests a desktop face name and checks two things: the family the font resolved to,
// and a weight word in the chosen file's path. "arial" in lower case must match like "Arial". An
// unknown face falls back to Liberation Sans at the requested weight.
TEST_F(TextTest, DesktopFacesResolveToMetricCompatibleOnes) {
    struct Case {
        std::u16string face;
        int weight;
        const char* family;
        const char* fileWord;
    };
    const Case cases[] = {
        {u"Arial", FW_NORMAL, "Liberation Sans", "Regular"},
        {u"arial", FW_BOLD, "Liberation Sans", "Bold"},
        {u"Courier New", FW_BOLD, "Liberation Mono", "Bold"},
        {u"Tahoma", FW_BOLD, "DejaVu Sans", "Bold"},
        {u"No Such Face At All", FW_NORMAL, "Liberation Sans", "Regular"},
    };
    for (const Case& c : cases) {
        // The height is fixed at -12 because only the face and weight decide which family and file
        // are picked here.
        const auto font = Font::Create(LogFont{.height = -12, .weight = c.weight, .faceName = c.face});
        ASSERT_TRUE(font);
        EXPECT_EQ(font->Family(), c.family);
        EXPECT_NE(font->File().find(c.fileWord), std::string::npos) << font->File();
    }
}

// With height -14 the characters are 14 px tall and the cell comes out at 16 = 14 +
// internalLeading 2, with ascent 13. A positive 14 asks for a 14 px cell instead, so its
// characters are smaller and the same text measures narrower.
TEST_F(TextTest, HeightSignSelectsCharacterOrCellHeight) {
    // Liberation Sans has the metrics of Arial: 14 px characters stand in a 16 px cell.
    EXPECT_EQ(m_font->Metrics().height, 16);
    EXPECT_EQ(m_font->Metrics().ascent, 13);
    EXPECT_EQ(m_font->Metrics().internalLeading, 2);
    const auto cell = Arial(14, FW_BOLD);
    EXPECT_EQ(cell->Metrics().height, 14);
    EXPECT_LT(cell->MeasureText(u"Read from device").cx, m_font->MeasureText(u"Read from device").cx);
    // Height 0 still gives a font of some positive default size rather than an empty one.
    EXPECT_GT(Arial(0)->Metrics().height, 0);
    // The same request gives the same shared font.
    EXPECT_EQ(Arial(-14, FW_BOLD).get(), m_font.get());
}

// A nonzero width sets the average character width directly, and it leaves the height alone. Ten
// x's at width 12 must measure more than twice as wide as at width 4; the ideal ratio is 3.
TEST_F(TextTest, WidthScalesTheAverageCharacter) {
    const auto narrow = Font::Create(LogFont{.height = -14, .width = 4, .faceName = u"Arial"});
    const auto wide = Font::Create(LogFont{.height = -14, .width = 12, .faceName = u"Arial"});
    EXPECT_EQ(narrow->Metrics().aveCharWidth, 4);
    EXPECT_EQ(narrow->Metrics().height, wide->Metrics().height);
    EXPECT_LT(narrow->MeasureText(u"xxxxxxxxxx").cx * 2, wide->MeasureText(u"xxxxxxxxxx").cx);
}

// Courier New resolves to Liberation Mono, so a narrow and a wide letter must advance by the same
// amount.
TEST_F(TextTest, CourierNewIsMonospaced) {
    const auto mono = Font::Create(LogFont{.height = -13, .weight = FW_BOLD, .faceName = u"Courier New"});
    EXPECT_EQ(mono->MeasureText(u"iiii").cx, mono->MeasureText(u"WWWW").cx);
}

// The Latin face has no Chinese, Japanese or Korean glyphs; an installed face that has them
// draws them at the same size instead of the missing-glyph box, whose outline is empty in
// the middle.
TEST_F(TextTest, CharactersTheFaceLacksComeFromAFaceThatHasThem) {
    // Asks the library which installed face covers U+4E2D. An empty file name means no face does,
    // and then the fallback cannot be tested.
    if (FontLibrary::Instance().ResolveForCharacter(m_font->GetLogFont(), U'\u4E2D').file.empty())
        GTEST_SKIP() << "no installed face has Chinese characters";
    struct Case {
        const char* name;
        char32_t codePoint;
    };
    const Case cases[] = {{"Chinese", U'\u4E2D'}, {"Japanese kana", U'\u3042'}, {"Hangul", U'\uD55C'}};
    // The box's coverage is the reference: a fallback that handed back the missing-glyph box would
    // have the same coverage and fail the check below.
    const Font::Glyph& box = m_font->GetGlyph(U'\U0010FFFD'); // no face has this one
    for (const Case& c : cases) {
        const Font::Glyph& glyph = m_font->GetGlyph(c.codePoint);
        // At 14 px, a real CJK glyph advances at least 12 px and covers more than 40 pixels of
        // bitmap, which rules out a tiny or empty fallback.
        EXPECT_GE(glyph.advance, 12) << c.name;
        EXPECT_GT(glyph.width * glyph.rows, 40) << c.name;
        EXPECT_NE(glyph.coverage, box.coverage) << c.name;
    }
    // Loading fallback glyphs must not change Latin ones: 'A' still advances exactly as it does in
    // the primary face.
    EXPECT_EQ(m_font->GetGlyph(U'A').advance, Arial(-14, FW_BOLD)->GetGlyph(U'A').advance);
}

// AddFontFile returns the number of faces it registered. A file that is not a font gives 0, a
// missing file gives 0, and a copy of the single-face Liberation file gives 1.
TEST_F(TextTest, AddedFontFilesCountTheirFaces) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kavox_gfx_fonts";
    std::filesystem::create_directories(dir);
    const std::filesystem::path junk = dir / "junk.ttf";
    std::ofstream(junk) << "not a font";
    EXPECT_EQ(FontLibrary::Instance().AddFontFile(junk.string()), 0);
    EXPECT_EQ(FontLibrary::Instance().AddFontFile((dir / "missing.ttf").string()), 0);
    const std::filesystem::path copy = dir / "Added.ttf";
    // overwrite_existing lets a copy left over from an earlier run be replaced instead of failing
    // the copy.
    std::filesystem::copy_file(m_font->File(), copy, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(FontLibrary::Instance().AddFontFile(copy.string()), 1);
    EXPECT_TRUE(Arial(-14, FW_BOLD)); // cached fonts are dropped, new ones still resolve
    std::filesystem::remove_all(dir);
}

// Collects each laid-out line's text in order, so a whole layout can be compared with one expected
// vector.
std::vector<std::u16string> TextsOf(const TextLayout& layout) {
    std::vector<std::u16string> texts;
    for (const auto& line : layout.Lines())
        texts.push_back(line.text);
    return texts;
}

// The widths are derived from the font so the cases hold at any size. "one two" + a space fits
// "one two " but not the next word, so the break falls after "two" and the blank is dropped. 30 px
// is narrower than "verylongword", yet without DT_EDITCONTROL the word stays whole on its own
// line. Two W advances split "WWWW" into two lines only when DT_EDITCONTROL is set.
TEST_F(TextTest, LinesBreakAtLineEndsAndWords) {
    const int space = m_font->Advance(U' ');
    const int oneTwo = m_font->MeasureText(u"one two").cx;
    struct Case {
        const char* name;
        std::u16string text;
        int width;
        unsigned flags;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {"line ends", u"a\r\nb\nc\rd", 500, 0, {u"a", u"b", u"c", u"d"}},
        {"blank line kept, final break opens nothing", u"a\n\nb\r\n", 500, 0, {u"a", u"", u"b"}},
        {"single line ignores breaks", u"a\r\nb", 500, DT_SINGLELINE, {u"a\r\nb"}},
        {"no wrap without word break", u"one two three", 10, 0, {u"one two three"}},
        {"wrap drops blanks at the break",
         u"one two three",
         oneTwo + space,
         DT_WORDBREAK,
         {u"one two", u"three"}},
        {"exact fit stays on one line", u"one two", oneTwo, DT_WORDBREAK, {u"one two"}},
        {"long word stands alone", u"a verylongword b", 30, DT_WORDBREAK, {u"a", u"verylongword", u"b"}},
        {"edit control cuts long words",
         u"WWWW",
         m_font->Advance(U'W') * 2,
         DT_WORDBREAK | DT_EDITCONTROL,
         {u"WW", u"WW"}},
        {"empty text has no lines", u"", 100, DT_WORDBREAK, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // DT_NOPREFIX keeps '&' from being treated as a prefix. The 1000 px tall box never cuts a
        // line away.
        const TextLayout layout(*m_font, c.text, {0, 0, c.width, 1000}, c.flags | DT_NOPREFIX);
        EXPECT_EQ(TextsOf(layout), c.lines);
        // The layout is as tall as its line count times the 16 px cell, so empty text has height
        // 0.
        EXPECT_EQ(layout.Height(), int(c.lines.size()) * m_font->Metrics().height);
    }
}

// A single '&' is removed and marks the character after it, "&&" becomes one literal '&', and a
// trailing '&' with nothing after it is dropped. underline holds the index of the marked
// character, here 0 for 'F', and -1 when nothing is marked.
TEST_F(TextTest, PrefixesAreRemovedAndMarkTheirCharacter) {
    const TextLayout layout(*m_font, u"&File a&&b c&", {0, 0, 500, 50}, DT_SINGLELINE);
    ASSERT_EQ(layout.Lines().size(), 1u);
    EXPECT_EQ(layout.Lines()[0].text, u"File a&b c");
    EXPECT_EQ(layout.Lines()[0].underline, 0);
    const TextLayout plain(*m_font, u"&File", {0, 0, 500, 50}, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(plain.Lines()[0].text, u"&File");
    EXPECT_EQ(plain.Lines()[0].underline, -1);
}

// At exactly the full width the text stays whole. At every narrower width, 0 included, the line
// becomes a prefix of the text plus "...". That line is no wider than the box unless nothing but
// "..." is left, and its width field equals its measured width.
TEST_F(TextTest, EllipsisShortensOnlyWhatDoesNotFit) {
    const std::u16string text = u"Profile number seven";
    const int full = m_font->MeasureText(text).cx;
    const TextLayout fits(*m_font, text, {0, 0, full, 20}, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(fits.Lines()[0].text, text);
    for (int width : {full - 1, full / 2, 5, 0}) {
        const TextLayout cut(*m_font, text, {0, 0, width, 20}, DT_SINGLELINE | DT_END_ELLIPSIS);
        const auto& line = cut.Lines()[0];
        ASSERT_GE(line.text.size(), 3u);
        EXPECT_EQ(line.text.substr(line.text.size() - 3), u"...");
        EXPECT_EQ(text.substr(0, line.text.size() - 3), line.text.substr(0, line.text.size() - 3));
        EXPECT_TRUE(line.width <= width || line.text == u"...") << width;
        EXPECT_EQ(line.width, m_font->MeasureText(line.text).cx);
    }
}

// The box runs from x 10 to 110 and y 20 to 61. Centring gives 10 + (100 - width) / 2, which
// equals (120 - width) / 2; for width 21 that is 49. Vertically, with a 16 px line, 20 + (41 - 16)
// / 2 = 32 = (81 - 16) / 2.
TEST_F(TextTest, AlignmentAndCalculatedRectangles) {
    const int width = m_font->MeasureText(u"OK").cx;
    const int lineHeight = m_font->Metrics().height;
    struct Case {
        unsigned flags;
        int x;
        int y;
    };
    const Rect box{10, 20, 110, 61};
    const Case cases[] = {
        {DT_SINGLELINE, 10, 20},
        {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 110 - width, 61 - lineHeight},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, (120 - width) / 2, (81 - lineHeight) / 2},
        {DT_CENTER | DT_VCENTER | DT_WORDBREAK, (120 - width) / 2,
         20}, // vertical centring is single-line only
    };
    for (const Case& c : cases) {
        const TextLayout layout(*m_font, u"OK", box, c.flags);
        EXPECT_EQ(layout.Lines()[0].x, c.x) << c.flags;
        EXPECT_EQ(layout.Lines()[0].y, c.y) << c.flags;
    }
    Bitmap target(200, 200);
    Painter p(target);
    p.SelectFont(m_font);
    // The rectangle is exactly as wide as "one two", so "one two one two" wraps into two lines.
    // With DT_CALCRECT, DrawText returns their height, 2 × 16 = 32, and moves only the bottom
    // edge.
    Rect measured{5, 7, 5 + m_font->MeasureText(u"one two").cx, 100};
    const int height = p.DrawText(u"one two one two", measured, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(height, 2 * lineHeight);
    EXPECT_EQ(measured, (Rect{5, 7, 5 + m_font->MeasureText(u"one two").cx, 7 + 2 * lineHeight}));
    // A single-line measurement widens the 1×1 rectangle to the text width and one cell height; it
    // does not keep the width it was given.
    Rect single{0, 0, 1, 1};
    p.DrawText(u"a long line", single, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(single, (Rect{0, 0, m_font->MeasureText(u"a long line").cx, lineHeight}));
    // Both DT_CALCRECT calls must leave the bitmap untouched, so it still equals a freshly made
    // one.
    EXPECT_EQ(target, Bitmap(200, 200)) << "measuring draws nothing";
}

// The box holds two and a half lines. DT_EDITCONTROL leaves out the third line, which would be
// only half visible, while plain layout keeps all three.
TEST_F(TextTest, EditControlLeavesOutACutLastLine) {
    const int lineHeight = m_font->Metrics().height;
    const Rect box{0, 0, 1000, lineHeight * 2 + lineHeight / 2};
    const TextLayout edit(*m_font, u"a\nb\nc", box, DT_EDITCONTROL);
    EXPECT_EQ(edit.Lines().size(), 2u);
    const TextLayout plain(*m_font, u"a\nb\nc", box, 0);
    EXPECT_EQ(plain.Lines().size(), 3u);
}

// Counts pixels in the half-open area that differ from the background colour; comparison is exact,
// so antialiased edge pixels count too.
int InkPixels(const Bitmap& b, const Rect& area, std::uint32_t background) {
    int ink = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            ink += b.PixelAt(x, y) != background;
    return ink;
}

// The text is far wider than the 50×20 box. Ink inside the box must equal ink in the whole bitmap,
// which means nothing is drawn outside the rectangle.
TEST_F(TextTest, DrawnTextStaysInsideItsRectangleAndClip) {
    const std::uint32_t white = 0xFFFFFFFF;
    Bitmap target(120, 40, white);
    Painter p(target);
    p.SelectFont(m_font);
    p.SetBkMode(TRANSPARENT);
    p.SetTextColor(RGB(0, 0, 0));
    Rect box{10, 10, 60, 30};
    p.DrawText(u"A text much wider than its box", box, DT_SINGLELINE | DT_VCENTER);
    EXPECT_GT(InkPixels(target, box, white), 20);
    EXPECT_EQ(InkPixels(target, target.Bounds(), white), InkPixels(target, box, white));
    // Fully covered pixels take exactly the text colour.
    bool solid = false;
    for (int x = box.left; x < box.right && !solid; ++x)
        for (int y = box.top; y < box.bottom && !solid; ++y)
            solid = target.PixelAt(x, y) == 0xFF000000;
    EXPECT_TRUE(solid);

    // Glyphs hanging over the target's top-left edges are cut there.
    Bitmap corner(8, 8, white);
    Painter c(corner);
    c.SelectFont(m_font);
    c.SetBkMode(TRANSPARENT);
    // The text starts 6 px above and left of the bitmap, and some ink must still land inside. That
    // shows glyphs are cut at the edge instead of being skipped whole.
    c.TextOut(-6, -6, u"WW");
    EXPECT_GT(InkPixels(corner, corner.Bounds(), white), 0);

    Bitmap clipped(120, 40, white);
    Painter q(clipped);
    q.SelectFont(m_font);
    q.SetBkMode(TRANSPARENT);
    // The clip allows only the left 20 columns, so a full-width DrawText may leave ink there and
    // none to the right.
    q.IntersectClipRect({0, 0, 20, 40});
    Rect wide{0, 0, 120, 40};
    q.DrawText(u"MMMMMMMM", wide, DT_SINGLELINE);
    EXPECT_GT(InkPixels(clipped, {0, 0, 20, 40}, white), 0);
    EXPECT_EQ(InkPixels(clipped, {20, 0, 120, 40}, white), 0);
}

// The background mode starts out opaque, so two spaces fill their cell from (2,3), as wide as the
// spaces and as tall as the font, in the background colour. The pixel just right of the cell stays
// white. After switching to TRANSPARENT the red background colour paints nothing, and the green
// stays.
TEST_F(TextTest, OpaqueModeFillsTheTextCell) {
    Bitmap target(100, 30, 0xFFFFFFFF);
    Painter p(target);
    p.SelectFont(m_font);
    p.SetBkColor(RGB(0, 255, 0));
    p.TextOut(2, 3, u"  ");
    const int spaces = m_font->MeasureText(u"  ").cx;
    EXPECT_EQ(target.ColorAt(2, 3), RGB(0, 255, 0));
    EXPECT_EQ(target.ColorAt(2 + spaces - 1, 3 + m_font->Metrics().height - 1), RGB(0, 255, 0));
    EXPECT_EQ(target.ColorAt(2 + spaces, 3), RGB(255, 255, 255));
    p.SetBkMode(TRANSPARENT);
    p.SetBkColor(RGB(255, 0, 0));
    p.TextOut(2, 3, u"  ");
    EXPECT_EQ(target.ColorAt(2, 3), RGB(0, 255, 0));
}

TEST_F(TextTest, OneFontServesSeveralThreadsAtOnce) {
    // A request no other test makes, so every thread starts on an empty glyph cache.
    const auto font = Font::Create(LogFont{.height = -17, .italic = true, .faceName = u"Arial"});
    std::u16string text;
    // 0x20 through 0x24F is 560 characters, so the threads render many distinct glyphs into the
    // shared cache at the same moment.
    for (char16_t c = 0x20; c < 0x250; ++c)
        text.push_back(c);
    std::vector<int> widths(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < widths.size(); ++t)
        threads.emplace_back([&, t] { widths[t] = font->MeasureText(text).cx; });
    for (std::thread& thread : threads)
        thread.join();
    // Every concurrent result must equal a later single-threaded measurement of the now filled
    // cache.
    for (int width : widths)
        EXPECT_EQ(width, font->MeasureText(text).cx);
}

// The sizes of one face share it: each glyph must still come out at its own font's size,
// whichever size rendered last.
TEST_F(TextTest, SizesOfOneFaceRenderAtTheirOwnSizeInAnyOrder) {
    // Requests no other test makes, so every glyph is rendered here, in turn.
    const std::shared_ptr<const Font> fonts[] = {Arial(-21), Arial(-42), Arial(-84)};
    // Rendering into one shared face is the premise, so the test stops if the sizes landed on
    // different files.
    ASSERT_EQ(fonts[0]->File(), fonts[2]->File());
    // Visiting the fonts in the order 84, 21, 42 px makes each glyph render right after a
    // different size has used the face. The summed glyph rows show which size was actually
    // applied.
    int total[3] = {};
    for (char32_t c = U'A'; c <= U'z'; ++c)
        for (int f : {2, 0, 1})
            total[f] += fonts[f]->GetGlyph(c).rows;
    // 42 px is twice 21 px, so its total rows must be close to twice as many, within 0.1; 84 px
    // must be close to four times as many, within 0.2.
    EXPECT_NEAR(double(total[1]) / total[0], 2.0, 0.1);
    EXPECT_NEAR(double(total[2]) / total[0], 4.0, 0.2);
}

// A valid pair gives U+1F600 and consumes two code units. A lone low surrogate and a high
// surrogate at the very end each give U+FFFD and consume one unit. i ends at 5, the text size.
TEST(CodePointTest, SurrogatesPairOrBecomeReplacement) {
    const std::u16string text = {0xD83D, 0xDE00, 0xDC00, u'a', 0xD800};
    size_t i = 0;
    EXPECT_EQ(NextCodePoint(text, i), U'\U0001F600');
    EXPECT_EQ(NextCodePoint(text, i), U'\uFFFD');
    EXPECT_EQ(NextCodePoint(text, i), U'a');
    EXPECT_EQ(NextCodePoint(text, i), U'\uFFFD');
    EXPECT_EQ(i, text.size());
}

} // namespace
} // namespace plat
