// Translation and case rules of item texts.
#include "skin/item_text.h"

#include "platform/gfx/log_font.h"
#include "platform/text/compare.h"
#include "skin/language_file.h"
#include "skin/language_state.h"

namespace skin {

std::shared_ptr<const plat::Font> DefaultItemFont() {
    // The font is created once, on the first call, and shared by every caller; if creation fails,
    // the null result is kept and returned each time.
    static const std::shared_ptr<const plat::Font> font = [] {
        plat::LogFont request;
        request.faceName = u"Arial";
        request.height = 14;
        request.weight = plat::FW_BOLD;
        request.pitchAndFamily = plat::FF_SWISS;
        return std::shared_ptr<const plat::Font>(plat::Font::Create(request));
    }();
    return font;
}

std::shared_ptr<const plat::Font> BoldCut(const std::shared_ptr<const plat::Font>& font,
                                          std::shared_ptr<const plat::Font>& made) {
    // The bold cut is remade only when none exists or the face name differs; a font that changes
    // only in size keeps the old bold cut.
    if (!made || made->GetLogFont().faceName != font->GetLogFont().faceName) {
        plat::LogFont request = font->GetLogFont();
        request.weight = plat::FW_BOLD;
        made = plat::Font::Create(request);
    }
    // If no bold cut could be made, the original font is returned so that text still shows.
    return made ? made : font;
}

std::u16string ApplyCaps(std::u16string text, Caps caps) {
    // Case changes apply to each UTF-16 unit on its own; Caps::Unchanged returns the text
    // untouched.
    if (caps == Caps::Upper)
        for (char16_t& c : text)
            c = plat::ToUpperUnit(c);
    else if (caps == Caps::Lower)
        for (char16_t& c : text)
            c = plat::ToLowerUnit(c);
    return text;
}

// The line break is made before the case changes: upper case would turn the backslash-n
// into a backslash-N that no longer breaks the line.
std::u16string CaptionText(std::u16string_view key, Caps caps) {
    return ApplyCaps(ExpandFirstLineBreak(TranslateText(key).text), caps);
}

std::u16string ItemText(std::u16string_view key, Caps caps) {
    const Translation translation = TranslateText(key);
    std::u16string shown = ExpandFirstLineBreak(translation.text);
    // An untranslated key keeps its own case but still gets its line break expanded.
    return translation.found ? ApplyCaps(std::move(shown), caps) : shown;
}

std::u16string TooltipText(std::u16string_view key) {
    // Tooltips are translated but never change case.
    return TooltipLineBreaks(TranslateText(key).text);
}

} // namespace skin
