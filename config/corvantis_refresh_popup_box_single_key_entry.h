// CCorvantisRefreshPopupBoxSingleKeyEntry: asks the assign buttons page for a key with its
// modifiers. The field follows the keys as they are held; the three check boxes show the
// modifiers of the combination. OK needs a key or at least one modifier.
#pragma once

#include "config/popup_box_single_key_entry.h"

#include <array>

class CBitmapBtn;

class CCorvantisRefreshPopupBoxSingleKeyEntry : public CPopupBoxSingleKeyEntry {
public:
    static constexpr char16_t kSkin[] = u"SingleKeyPopup.xml";

    CCorvantisRefreshPopupBoxSingleKeyEntry(plat::CWnd* parent, SingleKeyEntry& result);

    void InitItems() override;
    CBitmapBtn* ModifierBox(int index) const { return m_boxes[static_cast<size_t>(index)]; }

protected:
    void OnKeyChanged(plat::UINT notification) override;
    void Confirm() override;
    std::uint16_t FieldVirtualKey() const override;

private:
    void ShowModifiers(std::uint8_t modifiers);

    std::array<CBitmapBtn*, 3> m_boxes{}; // Shift, Ctrl, Alt
};
