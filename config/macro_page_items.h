// The item identifiers of the manage-macros page and the macro assignment popup: the contract
// between their code and the skin files that place the items.
#pragma once

namespace macro_items {

inline constexpr int kAddBasicCommand = 41;
inline constexpr int kAddAdditionalCommand = 42;
inline constexpr int kIgnoreDelay = 68;
inline constexpr int kCreate = 79;
inline constexpr int kImport = 80;
inline constexpr int kExport = 81;
inline constexpr int kSave = 82;
inline constexpr int kDelete = 83;
inline constexpr int kRename = 84;
inline constexpr int kFirstEvent = 85;
inline constexpr int kRecord = 86;
inline constexpr int kPreview = 87;
inline constexpr int kStop = 88;
inline constexpr int kLastEvent = 89;
inline constexpr int kInsertDefaultDelay = 90;
inline constexpr int kInsertDelay = 91;
inline constexpr int kPlayOnce = 98;
inline constexpr int kPlayMultiple = 99;
inline constexpr int kPlayWhilePressed = 100;
inline constexpr int kPlayUntilPressed = 101;
inline constexpr int kBasicCommands = 306;
inline constexpr int kAdditionalCommands = 307;
inline constexpr int kMacroList = 309;
inline constexpr int kKeyMenu = 315;
inline constexpr int kDelayMenu = 316;
inline constexpr int kMouseMenu = 317;
inline constexpr int kDefaultDelayField = 340;
inline constexpr int kInsertDelayField = 341;
inline constexpr int kEventList = 343;
inline constexpr int kPreviewList = 344;

} // namespace macro_items
