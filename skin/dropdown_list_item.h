// CDropdownListItem: a drop-down list (type 14), a closed box that shows the chosen entry
// (after an optional label) and, when pressed, opens its entries as a pop-up list right
// under itself. The page hears the opening first, so that it can refill the entries, and
// the choice afterwards.
#pragma once

#include "skin/item_window.h"
#include "skin/list_panel_item.h"

#include <memory>
#include <string>

struct ItemDef;
class CItemBuildContext;

inline constexpr plat::UINT WM_DROPDOWN_SELECTED = plat::WM_USER + 532;
inline constexpr plat::UINT WM_DROPDOWN_OPENING = plat::WM_USER + 564;

class CDropdownListItem : public CItemWindow<plat::CWnd> {
public:
    struct Colors {
        plat::COLORREF text{0}, textHover{0xFFFFFF}, back{0}, backHover{0xFFFFFF}, border{0};
        plat::COLORREF disabledBack{0}, disabledBorder{0}, disabledText{0};
    };
    static constexpr int kArrowWidth = 12;

    CDropdownListItem(Colors colors, int borderWidth, int leftMargin, int rightMargin, bool sorted,
                      int listHeight, int listWidth, std::optional<VScrollLook> scroll,
                      std::shared_ptr<const plat::Font> font);

    bool CreateBox(const plat::Rect& rect, plat::CWnd* parent, int controlId);

    // Entries; a text is translated when shown.
    void AddEntry(std::u16string text, std::u16string tooltip = {});
    void Clear();
    int EntryCount() const { return m_list->EntryCount(); }
    // False for an index that is not an entry; nothing changes then.
    bool Select(int index);
    int SelectedIndex() const { return m_selected; }
    std::u16string SelectedText() const;
    void SetLabel(std::u16string_view key);
    // A text the closed box shows in place of the selected entry's (a key combination, a
    // name) until the selection changes; the entries keep their own texts.
    void SetSelectionText(std::u16string text);
    // What the closed box shows: the label, ": " and the selection, or the selection alone.
    std::u16string ShownText() const;
    void SetDisabled(bool disabled);
    bool IsDisabled() const { return m_disabled; }
    bool IsOpen() const { return m_open; }
    CListPanelItem& Choices() { return *m_list; }

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);
    // What a drop-down element gives every drop-down kind: its colours (with the defaults of
    // absent ones) and its closed box ("CBOX", else the element's rectangle).
    static Colors ReadColors(const ItemDef& def);
    static plat::Rect ReadBox(const ItemDef& def);

protected:
    const Colors& BoxColors() const { return m_colors; }
    int BorderWidth() const { return m_borderWidth; }
    int LeftMargin() const { return m_leftMargin; }
    int RightMargin() const { return m_rightMargin; }
    // The small downward arrow at the right end of the box.
    void DrawArrow(plat::Painter& painter, const plat::Rect& client, plat::COLORREF color) const;
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;
    void OnPaint(plat::Painter& painter) override;

private:
    std::optional<plat::LRESULT> OnLButtonDown(plat::WPARAM, plat::LPARAM);
    void Tell(plat::UINT message, plat::WPARAM wParam);

    Colors m_colors;
    int m_borderWidth;
    int m_leftMargin;
    int m_rightMargin;
    std::unique_ptr<CListPanelItem> m_list;
    std::u16string m_label;
    std::u16string m_selectionText;
    int m_selected{-1};
    bool m_disabled{false};
    bool m_open{false};
};
