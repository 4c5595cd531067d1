// Keyboard keys: binding to the definition, shared keyboard pictures, owner notifications.
#include "skin/keyboard_key_item.h"

#include "model/key_name_list.h"
#include "model/key_record.h"
#include "model/keyboard_definition.h"
#include "platform/os/key_name_text.h"
#include "platform/os/keyboard_layout.h"
#include "skin/field_and_key_messages.h"
#include "skin/gui_item_type.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/item_id_table.h"
#include "skin/item_style.h"
#include "skin/keyboard_def.h"
#include "skin/state_images.h"
#include "skin/value_notation.h"

namespace {

// The file names of a bitmap set's state pictures.
ItemDef WithImagesOf(const ItemDef& def, const SkinElement& set) {
    ItemDef copy = def;
    for (size_t i = 0; i < kStateImageTags.size(); ++i) {
        const SkinElement* image = set.Child(kStateImageTags[i]);
        copy.images[i] = image ? std::u16string(skin::Trimmed(image->text)) : std::u16string();
    }
    return copy;
}

// A key's own set when it has one (cut from its own pictures' corner), else the part of the
// list's keyboard pictures under the key.
CStateImages KeyImages(const ItemDef& def, const CItemBuildContext& context) {
    const plat::Size size{def.rect.Width(), def.rect.Height()};
    const SkinElement* own = def.element->Child(u"BMPINFO");
    if (own && own->Child(u"SBMN"))
        return CStateImages(WithImagesOf(def, *own), context, size);
    const SkinElement* shared = def.list ? def.list->Child(u"BUTTONBITMAPS") : nullptr;
    if (!shared)
        return {};
    return CStateImages(WithImagesOf(def, *shared), context, size, {def.rect.left, def.rect.top});
}

// Keys sit on the window the list names unless they name one themselves.
ItemDef WithListParent(const ItemDef& def) {
    ItemDef copy = def;
    if (!def.element->HasAttr(u"windowid") && def.list)
        copy.windowId = skin::ItemIdFromName(def.list->AttrOr(u"windowid"));
    return copy;
}

} // namespace

bool CKeyboardKeyItem::Bind(const CKeyboardDefinition& keyboard, std::u16string_view keyName) {
    const KeyDefinitionRecord* record = CKeyboardDef::FindKey(keyboard, keyName);
    if (!record)
        return false;
    m_bound = true;
    m_scanCode = record->effectiveKey.code;
    m_extended = (record->effectiveKey.flag & kKeyFlagExtended) != 0;
    m_virtualKey = plat::VirtualKeyFromScanCode(m_scanCode, m_extended);
    if (Caption().empty()) {
        // Num Lock's make code has no prefix, but its name is asked as for an extended key.
        const bool askExtended = m_extended || record->nameHash == kNumLockNameHash;
        SetCaption(plat::KeyNameText(m_scanCode, askExtended));
    }
    if (!Caption().empty())
        SetTooltip(Caption());
    return true;
}

void CKeyboardKeyItem::Notify(plat::UINT message) {
    plat::CWnd* owner = m_notify ? m_notify : GetParent();
    if (owner)
        owner->SendMessage(message, 0, Id());
}

std::optional<plat::LRESULT> CKeyboardKeyItem::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                         plat::LPARAM lParam) {
    // Hover holds the pointer captured, so moves off the key arrive here too.
    const plat::Point point{plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)};
    if (message == plat::WM_MOUSEMOVE && GetClientRect().Contains(point))
        Notify(WM_KEY_HOVER);
    else if (message == plat::WM_LBUTTONDOWN)
        Notify(WM_KEY_PRESSED);
    return CBitmapBtn::OnMessage(message, wParam, lParam);
}

std::unique_ptr<CGUIItem> CKeyboardKeyItem::Create(const ItemDef& element, CItemBuildContext& context) {
    const ItemDef def = WithListParent(element);
    auto key = std::make_unique<CKeyboardKeyItem>();
    plat::CWnd* parent = context.ParentFor(def);
    if (!key->CreateButton(def.rect, parent, def.justify))
        return nullptr;
    if (auto font = context.FontFor(def))
        key->SetFont(std::move(font), true);
    key->SetImages(KeyImages(def, context));
    key->SetTextFormat(skin::KeyTextFormat(def.justify, def.multiline));
    if (def.caption)
        key->SetCaption(*def.caption, def.caps);
    if (def.tooltip)
        key->SetTooltip(*def.tooltip);
    key->SetNotifyWindow(context.Owner());
    key->SetItemBase(def.id, GUI_KBDKEY, key->GetSafeHwnd(), parent);
    if (const CKeyboardDefinition* keyboard = context.Keyboard())
        if (const auto name = def.element->Attr(u"kbddefid"))
            key->Bind(*keyboard, *name);
    return key;
}
