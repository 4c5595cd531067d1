// CItemWindow: the base of every skin item that is a window. It joins a platform window
// class with CGUIItem and does the bookkeeping all such items share in one non-virtual
// step before any hook runs: hover tracking by capture, relaying messages to the item's
// tip, forwarding the commands of child controls to the parent, and painting plain windows.
// Items then pick their own handlers from a table (MessageHandler) through OnMessage.
#pragma once

#include "platform/core/messages.h"
#include "platform/window/paint_dc.h"
#include "platform/window/wnd.h"
#include "skin/gui_item.h"
#include "skin/hover_tracker.h"
#include "skin/item_tooltip.h"

#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

// Which shared behaviours an item takes part in.
enum class HoverTracking { Off, On };
enum class CommandForwarding { Off, ToParent };

// One row of an item's message table; a handler answering nullopt lets the platform
// window class handle the message as well.
template <typename Item> struct MessageHandler {
    plat::UINT message;
    std::optional<plat::LRESULT> (Item::*handle)(plat::WPARAM, plat::LPARAM);
};

template <typename Item>
std::optional<plat::LRESULT> DispatchFromTable(Item& item, std::span<const MessageHandler<Item>> table,
                                               plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    for (const MessageHandler<Item>& row : table)
        if (row.message == message)
            return (item.*row.handle)(wParam, lParam);
    return std::nullopt;
}

template <typename WindowBase> class CItemWindow : public WindowBase, public CGUIItem {
public:
    // Attaches (or replaces) the item's tip text, a language key.
    void SetTooltip(std::u16string_view key) { m_tooltip.Attach(*this, key); }
    const CItemTooltip& Tooltip() const { return m_tooltip; }
    bool IsHovered() const { return m_hover.IsHovered(); }

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) final {
        Bookkeeping(message, wParam, lParam);
        if (const auto handled = OnMessage(message, wParam, lParam))
            return *handled;
        if constexpr (std::is_same_v<WindowBase, plat::CWnd>) {
            if (message == plat::WM_PAINT) {
                plat::CPaintDC dc(*this);
                OnPaint(*dc);
                return 0;
            }
            // The item's own painting covers what erasing would.
            if (message == plat::WM_ERASEBKGND)
                return 1;
        }
        return WindowBase::WindowProc(message, wParam, lParam);
    }

    bool PreTranslateMessage(plat::MSG& msg) override {
        m_tooltip.Relay(msg);
        return WindowBase::PreTranslateMessage(msg);
    }

protected:
    explicit CItemWindow(HoverTracking hover = HoverTracking::Off,
                         CommandForwarding commands = CommandForwarding::Off)
        : m_hoverTracking(hover), m_commands(commands) {}

    // Hooks.
    virtual std::optional<plat::LRESULT> OnMessage(plat::UINT, plat::WPARAM, plat::LPARAM) {
        return std::nullopt;
    }
    // Plain windows only; owner-drawn controls paint in DrawItem.
    virtual void OnPaint(plat::Painter&) {}
    // Before the redraw that follows a change of hover.
    virtual void OnHoverChanged(bool /*hovered*/) {}
    // Whether the pointer may light the item up now.
    virtual bool AcceptsHover() const { return true; }
    virtual void Redraw() { this->Invalidate(false); }

private:
    void Bookkeeping(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
        if (message == plat::WM_COMMAND && m_commands == CommandForwarding::ToParent) {
            if (plat::CWnd* parent = this->GetParent())
                parent->PostMessage(message, wParam, lParam);
            return;
        }
        if (m_hoverTracking == HoverTracking::Off)
            return;
        if (message == plat::WM_MOUSEMOVE && AcceptsHover())
            ApplyHover(m_hover.OnMouseMove(*this, wParam, lParam));
        else if (message == plat::WM_CAPTURECHANGED || message == plat::WM_KILLFOCUS)
            ApplyHover(m_hover.Clear());
    }

    void ApplyHover(CHoverTracker::Change change) {
        if (change == CHoverTracker::Change::None)
            return;
        OnHoverChanged(change == CHoverTracker::Change::Entered);
        Redraw();
    }

    HoverTracking m_hoverTracking;
    CommandForwarding m_commands;
    CHoverTracker m_hover;
    CItemTooltip m_tooltip;
};
