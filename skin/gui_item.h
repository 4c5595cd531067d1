// CGUIItem: what every item a skin file creates has in common. It carries the item's
// identifier and type code and remembers its window and the window it was created under.
// The registry (CGUIItems) owns items through this base.
#pragma once

#include "platform/core/messages.h"

namespace plat {
class CWnd;
}

class CGUIItem {
public:
    CGUIItem() = default;
    virtual ~CGUIItem() = default;
    CGUIItem(const CGUIItem&) = delete;
    CGUIItem& operator=(const CGUIItem&) = delete;

    int Id() const { return m_id; }
    int Type() const { return m_type; }
    // Null for items without a window of their own (fonts, language tables, tracks, ...).
    plat::HWND Window() const { return m_window; }
    plat::CWnd* Parent() const { return m_parent; }

    // Shows or hides the item's window; items without one ignore the call. The window may
    // already be gone with its panel: the handle is checked, never trusted.
    virtual void Show(bool show);

    void SetItemBase(int id, int type, plat::HWND window, plat::CWnd* parent) {
        m_id = id;
        m_type = type;
        m_window = window;
        m_parent = parent;
    }

private:
    int m_id{-1};
    int m_type{-1};
    plat::HWND m_window{nullptr};
    plat::CWnd* m_parent{nullptr};
};
