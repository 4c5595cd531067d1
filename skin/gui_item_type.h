// The type code every skin item carries in its CGUIItem base. Look-ups that expect a certain
// kind of item check it before converting to the concrete class.
#pragma once

enum tGUIItemType : int {
    GUI_PANELBITMAP = 0,
    GUI_BITMAPITEM = 1,
    GUI_BUTTON = 2,
    GUI_AVIBUTTON = 3,
    GUI_VSLIDER = 5,
    GUI_HSLIDER_THUMB = 6,
    GUI_DMARKER = 7,
    GUI_HSLIDERM = 8,
    GUI_HSLIDERMAPM = 9,
    GUI_MACRODISPLAY = 10,
    GUI_TEXTITEM = 11,
    GUI_FONT = 12,
    GUI_LANG = 13,
    GUI_COMBO = 14,
    GUI_COMBOCOLOR = 15,
    GUI_LISTPANEL = 16,
    GUI_BITMAPWINDOW = 17,
    GUI_LISTCTRL = 18,
    GUI_EDITCTRL = 19,
    GUI_EDITCTRLSK = 20,
    GUI_DPISTAGEWINDOW = 21,
    GUI_KEYBOARDDEF = 22,
    GUI_KBDKEY = 23,
    GUI_KBLAYOUT = 24,
    GUI_SLIDERTRACK = 25,
    GUI_PROGRESSPANEL = 26,
};

// Reserved identifiers of a panel's background and mask bitmaps.
constexpr int kBackgroundItemId = -2;
constexpr int kMaskItemId = -3;
