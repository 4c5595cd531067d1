// The profile page's naming rules.
#include "config/profile_names.h"

#include "model/i_mouse_config.h"
#include "model/i_mouse_profile.h"

#include <algorithm>
#include <functional>

namespace profile_names {
namespace {

// Besides the ASCII white-space characters, two further code points count as space, so Trimmed
// strips those from either end too.
bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x3000 ||
           c == 0xA0;
}

char16_t Lower(char16_t c) {
    // Only A to Z are folded; any other letter must match exactly in FindIgnoringCase.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
    // std::ranges::equal also compares the lengths, so "Work" and "work " are different names.
    return std::ranges::equal(a, b, [](char16_t x, char16_t y) { return Lower(x) == Lower(y); });
}

// Returns the first match in the configuration's order and skips null profiles.
IMouseProfile* FindWhere(const IMouseConfig& config, const std::function<bool(std::u16string_view)>& same) {
    for (int i = 0; i < config.GetProfileCount(); ++i)
        if (IMouseProfile* profile = config.GetProfile(i); profile && same(profile->GetName()))
            return profile;
    return nullptr;
}

} // namespace

std::u16string Trimmed(std::u16string_view name) {
    while (!name.empty() && IsSpace(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && IsSpace(name.back()))
        name.remove_suffix(1);
    return std::u16string(name);
}

IMouseProfile* FindIgnoringCase(const IMouseConfig& config, std::u16string_view name) {
    return FindWhere(config, [name](std::u16string_view other) { return EqualIgnoringCase(other, name); });
}

IMouseProfile* FindExactly(const IMouseConfig& config, std::u16string_view name) {
    return FindWhere(config, [name](std::u16string_view other) { return other == name; });
}

std::u16string CopyBase(std::u16string_view sourceName) {
    // A name of up to 18 characters is kept whole. One of 19 or more keeps only its first
    // kNameLimit, so a 25-character name gives a 17-character base.
    return std::u16string(sourceName.size() > kNameLimit + 1 ? sourceName.substr(0, kNameLimit) : sourceName);
}

std::u16string CopyName(const IMouseConfig& config, std::u16string_view base) {
    // Tries the 98 numbers in turn. With base "Work" and profiles "Work(2)" and "Work(3)" present,
    // "Work(4)" is returned. The check is exact, so a profile named "work(2)" does not take the
    // number 2.
    for (int n = kFirstCopyNumber; n <= kLastCopyNumber; ++n) {
        std::u16string candidate(base);
        candidate += u'(';
        // The digits from std::to_string are ASCII, so each widens unchanged to char16_t.
        for (char c : std::to_string(n))
            candidate += static_cast<char16_t>(c);
        candidate += u')';
        if (!FindExactly(config, candidate))
            return candidate;
    }
    return {};
}

std::u16string FileNameOfPath(std::u16string_view path) {
    const size_t slash = path.find_last_of(u"/\\");
    // With no separator the whole path is the file name. "dir/sub\\app.exe" gives "app.exe", and a
    // path that ends in a separator gives an empty name.
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

std::u16string RestoreQuestion(std::u16string_view title, std::u16string_view name) {
    constexpr size_t kShownWhole = 20;
    // A name of 20 characters is shown whole. From 21 characters on only its first kNameLimit
    // appear, followed by "...".
    std::u16string shown(name.size() > kShownWhole ? name.substr(0, kNameLimit) : name);
    if (name.size() > kShownWhole)
        shown += u"...";
    return std::u16string(title) + u" : " + shown;
}

} // namespace profile_names
