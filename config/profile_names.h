// The naming rules of the profile page: how a typed name is cleaned, how names are compared,
// the name a copy gets, the file name a program path shows and the restore question's line.
#pragma once

#include <string>
#include <string_view>

class IMouseConfig;
class IMouseProfile;

namespace profile_names {

inline constexpr size_t kNameLimit = 17;
// A linked program's file name (name and extension) must stay below this.
inline constexpr size_t kProgramFileNameLimit = 127;
inline constexpr size_t kImportPathLimit = 256;
// Copies are numbered from here up to kLastCopyNumber.
inline constexpr int kFirstCopyNumber = 2;
inline constexpr int kLastCopyNumber = 99;

// Without leading and trailing white space.
std::u16string Trimmed(std::u16string_view name);
// The profile whose name equals `name` ignoring (ASCII) letter case, or null.
IMouseProfile* FindIgnoringCase(const IMouseConfig& config, std::u16string_view name);
// The profile whose name equals `name` exactly, or null.
IMouseProfile* FindExactly(const IMouseConfig& config, std::u16string_view name);
// The base a copy's name is made from: a name longer than 18 keeps its first 17.
std::u16string CopyBase(std::u16string_view sourceName);
// "base(n)" with the first n that no profile has; empty when all are taken.
std::u16string CopyName(const IMouseConfig& config, std::u16string_view base);
// The part after the last '/' or '\\'.
std::u16string FileNameOfPath(std::u16string_view path);
// "<title> : <name>", a name longer than 20 shown as its first 17 and "...".
std::u16string RestoreQuestion(std::u16string_view title, std::u16string_view name);

} // namespace profile_names
