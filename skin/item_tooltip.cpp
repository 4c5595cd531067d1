// Tips of skin items.
#include "skin/item_tooltip.h"

#include "platform/window/tool_tip_ctrl.h"
#include "skin/item_text.h"

CItemTooltip::CItemTooltip() = default;
CItemTooltip::~CItemTooltip() = default;

void CItemTooltip::Attach(plat::CWnd& item, std::u16string_view key) {
    // The tip control is made on the first Attach, with this item as its parent, and is reused
    // afterwards. If Create fails, nothing is stored, so Relay does nothing and the next Attach
    // tries again.
    if (!m_control) {
        auto control = std::make_unique<plat::CToolTipCtrl>();
        if (!control->Create(&item))
            return;
        // The tip stays inactive until the text and the tool are in place further down.
        control->Activate(false);
        m_control = std::move(control);
    }
    const std::u16string text = skin::TooltipText(key);
    // Only one tool is ever added, over the item's client rectangle at that moment. Later calls
    // only replace its text.
    if (m_control->GetToolCount() == 0) {
        const plat::Rect client = item.GetClientRect();
        m_control->AddTool(&item, text, &client);
    } else {
        m_control->UpdateTipText(text, &item);
    }
    m_control->Activate(true);
}

void CItemTooltip::Relay(const plat::MSG& msg) {
    if (m_control && m_control->GetSafeHwnd())
        m_control->RelayEvent(msg);
}
