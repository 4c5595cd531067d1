// CFontItem: a font a skin file declares (type 12, no window), requested the way a LOGFONT
// is written. Items name it by identifier; a font file named in the element is added from
// fonts/ first, so a face that is not installed becomes available. The font itself is made
// when it is first asked for: a language file declares many fonts a program never uses.
#pragma once

#include "platform/gfx/font.h"
#include "platform/gfx/log_font.h"
#include "skin/gui_item.h"

#include <memory>
#include <mutex>

struct ItemDef;
class CItemBuildContext;

class CFontItem : public CGUIItem {
public:
    // The face name holds at most this many units; longer typefaces are cut.
    static constexpr size_t kMaxFaceName = 31;

    CFontItem(int id, plat::LogFont request, plat::CWnd* owner);

    const plat::LogFont& Request() const { return m_request; }
    std::shared_ptr<const plat::Font> Font() const;

    // The request a "FONT" element makes.
    static plat::LogFont RequestOf(const ItemDef& def);
    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

private:
    plat::LogFont m_request;
    mutable std::once_flag m_made;
    mutable std::shared_ptr<const plat::Font> m_font;
};
