// CKeyboardKeyItem: one key of a keyboard picture (type 23). All keys of a keyboard list
// share one keyboard-sized picture per state, and each shows the part under its own
// rectangle. A key is bound by name to a record of the keyboard definition, which gives it
// its scan code, virtual key and, when the skin gives no caption, the key's name. The owner
// hears of the pointer moving over a key and of a key pressed; otherwise the key behaves
// as a button.
#pragma once

#include "skin/bitmap_btn.h"

#include <cstdint>
#include <memory>
#include <string_view>

class CKeyboardDefinition;

class CKeyboardKeyItem : public CBitmapBtn {
public:
    CKeyboardKeyItem() = default;

    // Binds to the record named `keyName`; a name the definition lacks leaves the key
    // unbound with its caption unchanged. False then.
    bool Bind(const CKeyboardDefinition& keyboard, std::u16string_view keyName);
    bool IsBound() const { return m_bound; }
    std::uint16_t ScanCode() const { return m_scanCode; }
    std::uint16_t VirtualKey() const { return m_virtualKey; }
    bool Extended() const { return m_extended; }
    void SetNotifyWindow(plat::CWnd* window) { m_notify = window; }

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

protected:
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;

private:
    void Notify(plat::UINT message);

    bool m_bound{false};
    std::uint16_t m_scanCode{0};
    std::uint16_t m_virtualKey{0};
    bool m_extended{false};
    plat::CWnd* m_notify{nullptr};
};
