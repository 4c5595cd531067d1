// CXComboList: the choices of a combo cell, shown under the cell as a small pop-up. It
// keeps no state of the cell: it tells its list, by the registered combo-list messages,
// that a key or a click happened, and the list asks which choice is current.
#pragma once

#include "skin/item_window.h"

#include <string>
#include <vector>

class CXComboList : public CItemWindow<plat::CWnd> {
public:
    struct Colors {
        plat::COLORREF text{0};
        plat::COLORREF back{0};
        plat::COLORREF selectedText{0};
        plat::COLORREF selectedBack{0};
        plat::COLORREF border{0};
    };

    CXComboList(std::vector<std::u16string> choices, Colors colors, plat::CWnd& list);

    // `cell` is in screen coordinates; the choices open under it.
    bool Open(const plat::Rect& cell, std::u16string_view current, int rowHeight);
    int Current() const { return m_current; }
    std::u16string CurrentText() const;
    int RowHeight() const { return m_rowHeight; }

protected:
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;
    void OnPaint(plat::Painter& painter) override;

private:
    void Tell(plat::UINT message);
    int RowAt(int y) const;
    std::optional<plat::LRESULT> OnMouseMove(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnLButtonUp(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnKeyDown(plat::WPARAM, plat::LPARAM);

    std::vector<std::u16string> m_choices;
    Colors m_colors;
    plat::CWnd& m_list;
    int m_current{-1};
    int m_rowHeight{16};
};
