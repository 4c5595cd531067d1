// CBitmapWindow: a framed picture with a label (type 17), the assign-buttons page's view of
// one mouse button. Below a one-pixel line near its bottom it shows the icon of the kind of
// assignment and a caption; the page may attach a picture source drawn in its middle.
#pragma once

#include "platform/gfx/bitmap.h"
#include "skin/item_window.h"
#include "skin/state_images.h"
#include "skin/value_notation.h"

#include <map>
#include <memory>
#include <string>

struct ItemDef;
class CItemBuildContext;

// What a page shows inside a bitmap window: a picture (the part in `source`, or all of it
// when `source` is empty) and optionally a second picture over it, both centred.
struct BitmapWindowSource {
    std::shared_ptr<const plat::Bitmap> bitmap;
    std::shared_ptr<const plat::Bitmap> second;
    plat::Rect source;
};

class CBitmapWindow : public CItemWindow<plat::CWnd> {
public:
    // The label strip: the line sits this far above the bottom edge.
    static constexpr int kCaptionStrip = 37;

    CBitmapWindow();

    bool CreateItem(const plat::Rect& rect, plat::CWnd* parent);

    void SetImages(CStateImages images);
    void SetIcon(int assignmentKind, std::shared_ptr<const plat::Bitmap> icon);
    void SetAssignment(int assignmentKind);
    int Assignment() const { return m_assignment; }

    // `key` is translated, case-converted as the skin says and its backslash-n made a break.
    void SetCaption(std::u16string_view key);
    const std::u16string& Caption() const { return m_caption; }
    void ShowCaption(bool show);
    void SetCaps(skin::Caps caps) { m_caps = caps; }
    void SetTextFormat(unsigned format) { m_format = format; }
    void SetTextColor(plat::COLORREF color) { m_textColor = color; }

    void AttachSource(BitmapWindowSource source);
    void DetachSource();

    void SetPressed(bool pressed);
    void SetActive(bool active);

    StateImage ChosenImage() const;
    // The caption as it fits beside the icon: shortened with "..." when too wide.
    std::u16string FittedCaption(const plat::Painter& painter) const;

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

protected:
    void OnPaint(plat::Painter& painter) override;

private:
    bool CaptionShown() const { return m_captionOn && !m_caption.empty(); }
    int IconWidth() const;
    void DrawSource(plat::Painter& painter, const plat::Rect& area) const;
    void DrawLabel(plat::Painter& painter, const plat::Rect& area) const;
    void SelectTextFont(plat::Painter& painter) const;

    CStateImages m_images;
    bool m_pressed{false};
    bool m_active{false};
    std::u16string m_caption;
    bool m_captionOn{false};
    skin::Caps m_caps{skin::Caps::Unchanged};
    unsigned m_format{0};
    plat::COLORREF m_textColor{0};
    std::map<int, std::shared_ptr<const plat::Bitmap>> m_icons;
    int m_assignment{-1};
    std::optional<BitmapWindowSource> m_source;
};
