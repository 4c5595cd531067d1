// CCorvantisRefreshProgressPopup: the configurator's progress popup. It is the general
// popup as it stands; the product's own name keeps the place where it would differ.
#pragma once

#include "config/progress_popup.h"

class CCorvantisRefreshProgressPopup : public CProgressPopup {
public:
    using CProgressPopup::CProgressPopup;
};
