// The lighting and maintenance page's logic.
#include "config/lighting_maintenance_page.h"

#include "config/i_page_host.h"
#include "model/i_mouse_config.h"
#include "skin/bitmap_btn.h"
#include "skin/color_messages.h"
#include "skin/dropdown_color_button.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"

namespace {

// Colours are plain RGB; anything above them is not a colour.
constexpr uint32_t kRgbBits = 0xFFFFFF;

} // namespace

void CLightingMaintenancePage::OnSkinLoaded() {
    CGUIItems& items = m_host.PageItems(PageSlot::Lighting);
    for (LightSwitch& lightSwitch : m_switches) {
        lightSwitch.on = items.Find<CBitmapBtn>(lightSwitch.onId, GUI_BUTTON);
        lightSwitch.off = items.Find<CBitmapBtn>(lightSwitch.offId, GUI_BUTTON);
        // A pair is a radio choice: only the page decides which of the two is selected.
        for (CBitmapBtn* button : {lightSwitch.on, lightSwitch.off})
            if (button)
                button->SetToggleOnClick(false);
    }
    m_colour = items.Find<CDropdownColorButton>(kColour, GUI_COMBOCOLOR);
}

void CLightingMaintenancePage::Refresh() {
    IMouseConfig* config = m_host.Config();
    if (!config)
        return;
    for (LightSwitch& lightSwitch : m_switches) {
        const bool on = config->GetLedState(lightSwitch.light);
        ShowState(lightSwitch, on);
        // Storing the state back gives the profile an entry for a light it did not have.
        config->SetLedState(lightSwitch.light, on);
    }
    // The box shows the light's own colour: a box left at another profile's colour would
    // swallow the choice of that colour, since choosing the shown colour reports nothing.
    if (m_colour)
        m_colour->SetColor(config->GetLedColour(kColouredLight) & kRgbBits);
}

std::optional<plat::LRESULT> CLightingMaintenancePage::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                                 plat::LPARAM lParam) {
    if (message != WM_COLOR_CHANGED || lParam != kColour)
        return std::nullopt;
    if (IMouseConfig* config = m_host.Config()) {
        config->SetLedColour(kColouredLight, static_cast<uint32_t>(wParam) & kRgbBits);
        m_host.MarkModified();
    }
    return 0;
}

void CLightingMaintenancePage::OnItemClick(int itemId) {
    IMouseConfig* config = m_host.Config();
    for (LightSwitch& lightSwitch : m_switches) {
        if (itemId != lightSwitch.onId && itemId != lightSwitch.offId)
            continue;
        const bool on = itemId == lightSwitch.onId;
        ShowState(lightSwitch, on);
        if (config) {
            config->SetLedState(lightSwitch.light, on);
            m_host.MarkModified();
        }
        return;
    }
}

void CLightingMaintenancePage::ShowState(LightSwitch& lightSwitch, bool on) {
    if (lightSwitch.on)
        lightSwitch.on->SetCheck(on);
    if (lightSwitch.off)
        lightSwitch.off->SetCheck(!on);
}
