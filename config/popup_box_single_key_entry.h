// CPopupBoxSingleKeyEntry: the base of the popups that ask for one key through a single-key
// field. Enter and Escape are keys the user may want to assign, so once either is pressed
// the popup's own OK and cancel stay deaf until the next mouse click.
#pragma once

#include "config/confirm_popup.h"

#include <cstdint>
#include <string>

class CEditItemSingleKeyInput;

// What a single-key popup hands back: the key's name, its codes and the modifier byte of a
// key assignment (bit 0 extended, bit 1 Alt, bit 2 Ctrl, bit 3 Shift).
struct SingleKeyEntry {
    std::u16string text;
    std::uint16_t scanCode{0};
    std::uint16_t virtualKey{0};
    std::uint8_t modifiers{0};

    friend bool operator==(const SingleKeyEntry&, const SingleKeyEntry&) = default;
};

class CPopupBoxSingleKeyEntry : public CConfirmPopup {
public:
    CPopupBoxSingleKeyEntry(std::u16string skinFile, plat::CWnd* parent, SingleKeyEntry& result);

    CEditItemSingleKeyInput* Field() const { return m_field; }
    // True while an Enter or Escape typed into the popup keeps OK and cancel from acting.
    bool HoldsCommandKeys() const { return m_commandKeyTyped; }

    void InitItems() override;
    bool OnInitDialog() override;
    void OnOK() final;
    void OnCancel() final;
    bool PreTranslateMessage(plat::MSG& msg) override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

protected:
    SingleKeyEntry& Result() { return m_result; }
    // The field told of a new key: WM_COLOR_CHANGED (a combination) or WM_EDIT_CHANGED.
    virtual void OnKeyChanged(plat::UINT notification) { (void)notification; }
    // OK pressed while no command key is held; ends the popup or not.
    virtual void Confirm() = 0;
    // The field's current key code, whichever field kind it is.
    virtual std::uint16_t FieldVirtualKey() const;

private:
    void NoteKey(std::uint16_t virtualKey);

    SingleKeyEntry& m_result;
    CEditItemSingleKeyInput* m_field{nullptr};
    bool m_commandKeyTyped{false};
};
