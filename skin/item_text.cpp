// Translation and case rules of item texts.
#include "skin/item_text.h"

#include "platform/gfx/log_font.h"
#include "platform/text/compare.h"
#include "skin/language_state.h"

namespace skin {
namespace {

constexpr std::u16string_view kEscapedBreak = u"\\n";

} // namespace

std::shared_ptr<const plat::Font> DefaultItemFont() {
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

std::u16string ApplyCaps(std::u16string text, Caps caps) {
    if (caps == Caps::Upper)
        for (char16_t& c : text)
            c = plat::ToUpperUnit(c);
    else if (caps == Caps::Lower)
        for (char16_t& c : text)
            c = plat::ToLowerUnit(c);
    return text;
}

std::u16string WithLineBreak(std::u16string text) {
    if (const size_t at = text.find(kEscapedBreak); at != std::u16string::npos)
        text.replace(at, kEscapedBreak.size(), u"\r\n");
    return text;
}

std::u16string CaptionText(std::u16string_view key, Caps caps) {
    return WithLineBreak(ApplyCaps(TranslateText(key).text, caps));
}

std::u16string ItemText(std::u16string_view key, Caps caps) {
    Translation translation = TranslateText(key);
    if (translation.found)
        translation.text = ApplyCaps(std::move(translation.text), caps);
    return WithLineBreak(std::move(translation.text));
}

std::u16string TooltipText(std::u16string_view key) {
    std::u16string text = TranslateText(key).text;
    for (size_t at = text.find(kEscapedBreak); at != std::u16string::npos; at = text.find(kEscapedBreak, at))
        text.replace(at, kEscapedBreak.size(), u" ");
    return text;
}

} // namespace skin
