// The colours of the window layer's own controls, in one place: how a button, an edit
// field, a list, a header, a tool tip, a scroll bar and a pop-up menu look where no skin
// draws them (the built-in dialogs, plain lists). Skinned items take theirs from the skin.
#pragma once

#include "platform/gfx/color.h"

namespace plat::palette {

// Shared by several controls.
inline constexpr COLORREF kText = RGB(0, 0, 0);
inline constexpr COLORREF kDisabledText = RGB(131, 131, 131);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
// Focus frames, a hot or held button's edge, the focused edit selection.
inline constexpr COLORREF kAccent = RGB(0, 120, 215);
// Dialog faces, read-only edit fields, scroll bar tracks.
inline constexpr COLORREF kFace = RGB(240, 240, 240);

inline constexpr COLORREF kButtonFace = RGB(253, 253, 253);
inline constexpr COLORREF kButtonFaceHot = RGB(229, 241, 251);
inline constexpr COLORREF kButtonFacePressed = RGB(204, 228, 247);
inline constexpr COLORREF kButtonBorder = RGB(173, 173, 173);
inline constexpr COLORREF kButtonBorderDisabled = RGB(191, 191, 191);

inline constexpr COLORREF kEditDisabledText = RGB(109, 109, 109);
inline constexpr COLORREF kEditBorder = RGB(122, 122, 122);
inline constexpr COLORREF kEditInactiveSelection = RGB(204, 204, 204);

inline constexpr COLORREF kListText = RGB(28, 28, 30);
inline constexpr COLORREF kListSelection = RGB(0, 110, 215);
inline constexpr COLORREF kListInactiveSelection = RGB(218, 222, 229);
inline constexpr COLORREF kListGrid = RGB(232, 234, 238);

inline constexpr COLORREF kHeaderFace = RGB(246, 247, 249);
inline constexpr COLORREF kHeaderFacePressed = RGB(226, 230, 236);
inline constexpr COLORREF kHeaderText = RGB(32, 32, 32);
inline constexpr COLORREF kHeaderLine = RGB(213, 216, 222);

inline constexpr COLORREF kTipText = RGB(40, 40, 40);
inline constexpr COLORREF kTipBorder = RGB(150, 150, 150);

inline constexpr COLORREF kScrollEdge = RGB(225, 225, 225);
inline constexpr COLORREF kScrollThumb = RGB(192, 196, 202);
inline constexpr COLORREF kScrollThumbDragged = RGB(150, 156, 164);

inline constexpr COLORREF kMenuFace = RGB(249, 249, 249);
inline constexpr COLORREF kMenuFrame = RGB(160, 160, 160);
inline constexpr COLORREF kMenuHotFill = RGB(204, 232, 255);
inline constexpr COLORREF kMenuHotFrame = RGB(153, 209, 255);
inline constexpr COLORREF kMenuGreyText = RGB(142, 142, 142);
inline constexpr COLORREF kMenuRule = RGB(218, 218, 218);

} // namespace plat::palette
