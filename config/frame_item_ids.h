// The item identifiers the main window and the shared popups look their items up by: the
// contract between this code and the skin files that place them.
#pragma once

namespace frame_items {

// Main skin.
inline constexpr int kUpdate = 67;
inline constexpr int kOk = 69;
inline constexpr int kCancel = 70;
inline constexpr int kApply = 71;
inline constexpr int kTabAssignButtons = 72;
inline constexpr int kTabAdjustPerformance = 73;
inline constexpr int kTabManageProfiles = 74;
inline constexpr int kTabManageMacros = 75;
inline constexpr int kTabLightingMaintenance = 76;
inline constexpr int kHelp = 77;
inline constexpr int kExit = 78;
inline constexpr int kSocialFirst = 105;
inline constexpr int kSocialSecond = 106;
inline constexpr int kCommunity = 107;
inline constexpr int kIconNull = 150;
inline constexpr int kTopViewText = 186;
inline constexpr int kDriverVersion = 208;
inline constexpr int kFirmwareVersion = 209;
// Manage macros page: the recorder's stop button still works while it records.
inline constexpr int kMacroRecordStop = 88;
// Manage macros page: the default delay field.
inline constexpr int kInsertDelay = 341;

// Current-profile header.
inline constexpr int kHeaderCaption = 193;
inline constexpr int kProfileChooser = 308;

// Popups.
inline constexpr int kPopupCancel = 40;
inline constexpr int kPopupOk = 59;
inline constexpr int kWarningHeading = 177;
inline constexpr int kNameEntry = 338;
inline constexpr int kNumberEntry = 339;
inline constexpr int kPreviewFirstLine = 238;
inline constexpr int kPreviewStageFirst = 320;

} // namespace frame_items
