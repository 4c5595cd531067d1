// CProgressPanelItem: the progress panel as a skin item (type 26), built from a
// "PROGRESSPANELITEM" element with its "FILLINFO" bar and "TEXTINFO" texts.
#pragma once

#include "skin/item_window.h"
#include "skin/progress_panel.h"

#include <memory>

struct ItemDef;
class CItemBuildContext;

class CProgressPanelItem : public CItemWindow<CProgressPanel> {
public:
    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);
};
