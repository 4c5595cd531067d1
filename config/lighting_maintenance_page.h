// CLightingMaintenancePage: the lighting and maintenance page. Two radio pairs switch the
// scroll wheel light and the glow light of the active profile on and off, and the colour
// drop-down colours the scroll wheel light; every change goes into the configuration and
// marks the window modified, and reaches the mouse with Apply or OK. The program and
// firmware version lines belong to the main skin and are filled by the window itself.
#pragma once

#include "config/i_page.h"
#include "model/model_types.h"

#include <array>

class CBitmapBtn;
class CDropdownColorButton;
class IPageHost;

class CLightingMaintenancePage final : public IPage {
public:
    // The items' identifiers, shared with the skin.
    static constexpr int kScrollOn = 328;
    static constexpr int kScrollOff = 329;
    static constexpr int kGlowOff = 330;
    static constexpr int kGlowOn = 331;
    static constexpr int kColour = 336;
    // The light the colour drop-down colours.
    static constexpr tLEDType kColouredLight = LED_SCROLLWHEEL;

    explicit CLightingMaintenancePage(IPageHost& host) : m_host(host) {}

    void OnSkinLoaded() override;
    void Refresh() override;
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;
    void OnItemClick(int itemId) override;

private:
    // One light's radio pair.
    struct LightSwitch {
        tLEDType light;
        int onId;
        int offId;
        CBitmapBtn* on{nullptr};
        CBitmapBtn* off{nullptr};
    };

    static void ShowState(LightSwitch& lightSwitch, bool on);

    IPageHost& m_host;
    std::array<LightSwitch, 2> m_switches{
        {{LED_SCROLLWHEEL, kScrollOn, kScrollOff}, {LED_LOGO, kGlowOn, kGlowOff}}};
    CDropdownColorButton* m_colour{nullptr};
};
