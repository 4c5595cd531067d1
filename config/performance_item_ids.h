// The item identifiers of the adjust performance page and its two popups: the contract
// between this code and the skin files that place them.
#pragma once

namespace performance_items {

// Page.
inline constexpr int kEnableXY = 33;
// Ids 33 through 39, together with 48, are exactly the click range that the page routing table
// hands to the adjust performance page.
inline constexpr int kEnableAcceleration = 34;
inline constexpr int kRate1 = 35;
inline constexpr int kRate2 = 36;
inline constexpr int kRate3 = 37;
inline constexpr int kSensitivityStages = 38;
inline constexpr int kEnableDpiOsd = 39;
inline constexpr int kSurfaceCalibration = 48;
// The tracks 116..118 form the range whose WM_TRACK_CLICKED notifications, with the id in WPARAM,
// are routed to this page.
inline constexpr int kTrackY = 116;
inline constexpr int kTrackX = 117;
inline constexpr int kTrackXY = 118;
inline constexpr int kAccelTrack = 119;
inline constexpr int kAccelTrackDisabled = 120;
inline constexpr int kSensWindow2 = 123;
inline constexpr int kTextDpi1 = 166;
inline constexpr int kTextDpi2 = 167;
inline constexpr int kTextDpiValue1 = 170;
inline constexpr int kTextDpiValue2 = 171;
inline constexpr int kTextHeadingX = 172;
inline constexpr int kTextHeadingY = 173;
// Each slider is followed by its thumb, one id apart (273/274, 275/276, 277/278); the acceleration
// slider has a disabled twin at 280 before its thumb at 281.
inline constexpr int kSliderX = 273;
inline constexpr int kThumbX = 274;
inline constexpr int kSliderY = 275;
inline constexpr int kThumbY = 276;
inline constexpr int kSliderXY = 277;
inline constexpr int kThumbXY = 278;
inline constexpr int kSliderAccel = 279;
inline constexpr int kSliderAccelDisabled = 280;
inline constexpr int kThumbAccel = 281;

// DPI stages popup. Its sliders' thumbs carry their group's identifier.
inline constexpr int kStagesDec = 61;
// No click route covers the popup's ids 61..64 and 66, so PageForClick returns nullopt for them.
inline constexpr int kStagesInc = 62;
inline constexpr int kStagesOk = 63;
inline constexpr int kStagesCancel = 64;
inline constexpr int kEnableXYPopup = 66;
// These popup tracks, 142..144, lie outside the 116..118 range that WM_TRACK_CLICKED is routed by.
inline constexpr int kPopupTrackY = 142;
inline constexpr int kPopupTrackX = 143;
inline constexpr int kPopupTrackXY = 144;
inline constexpr int kTextNumStages = 194;
inline constexpr int kTextDpiX = 198;
inline constexpr int kTextDpiY = 199;
inline constexpr int kPopupSliderX = 284;
inline constexpr int kPopupSliderY = 285;
inline constexpr int kPopupSliderXY = 286;
inline constexpr int kFirstStageWindow = 320;

// Surface calibration popup.
inline constexpr int kSensorOk = 49;
inline constexpr int kSensorCancel = 50;
// Ids 49..54 fall outside every click route as well, since only 48 of this area is routed to the
// page.
inline constexpr int kCalibrationOn = 51;
inline constexpr int kCalibrationOff = 52;
inline constexpr int kLiftOffCustom = 53;
inline constexpr int kLiftOffAuto = 54;
inline constexpr int kLiftOffTrack = 158;
inline constexpr int kTextLiftOffRange = 264;
inline constexpr int kTextLiftOffHigh = 265;
inline constexpr int kTextLiftOffLow = 266;
inline constexpr int kLiftOffSlider = 304;

} // namespace performance_items
