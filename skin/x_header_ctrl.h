// CXHeaderCtrl: the skinned column header of a list. Its titles are drawn over the skin's
// header picture (or colour) with the skin's text colour and a divider of the border width;
// a check-box column shows the column's box, ticked when every row is. Columns keep the
// widths the skin gives them: the header offers no divider to drag.
#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/window/header_ctrl.h"

#include <map>
#include <memory>

class CXHeaderCtrl : public plat::CHeaderCtrl {
public:
    struct Look {
        plat::COLORREF back{0};
        plat::COLORREF text{0};
        std::shared_ptr<const plat::Bitmap> picture; // drawn under every title
        int borderWidth{0};
    };
    struct CheckBox {
        std::shared_ptr<const plat::Bitmap> unchecked, checked, mask;
        bool ticked{false};
    };

    // Beyond the last column and along the bottom the header shows its own background.
    explicit CXHeaderCtrl(Look look) : m_look(std::move(look)) {
        m_backColor = m_look.back;
        m_lineColor = m_look.back;
    }

    bool CreateHeader(const plat::Rect& rect, plat::CWnd* parent);
    int AddColumn(std::u16string_view title, int width);
    void SetCheckBox(int position, CheckBox box);
    void SetTicked(int position, bool ticked);
    bool IsTicked(int position) const;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

protected:
    void DrawItem(const plat::HeaderDrawItem& draw) override;

private:
    Look m_look;
    std::map<int, CheckBox> m_boxes;
};

// Draws a check-box picture centred in `cell`; with a mask only the pixels the mask leaves
// black show the picture.
void DrawCheckPicture(plat::Painter& painter, const plat::Rect& cell, const plat::Bitmap& picture,
                      const plat::Bitmap* mask);
