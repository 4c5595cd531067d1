// Toolkit-wide settings the programs choose at start-up: the dialog templates on which a
// list panel and a drop-down open their pop-up lists. The toolkit only reads them.
#pragma once

#include "platform/core/messages.h"

struct ToolkitSettings {
    plat::UINT listPanelPopupTemplate{5};
    plat::UINT dropdownPopupTemplate{5};
};

ToolkitSettings& GlobalToolkitSettings();
