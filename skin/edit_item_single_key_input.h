// CEditItemSingleKeyInput: a field that shows the one key the user presses (type 20). Keys
// reach it as raw keyboard reports, wherever the focus is, through the program's one raw
// keyboard registration; typed text never edits it. Every valid report, press or release,
// becomes the captured key and its name the field's text.
#pragma once

#include "model/key_record.h"
#include "skin/edit_item.h"

#include <memory>

class CEditItemSingleKeyInput : public CEditItem {
public:
    CEditItemSingleKeyInput() = default;
    ~CEditItemSingleKeyInput() override;

    // Registers the field for raw keyboard reports unless a registration stands.
    void RegisterForKeys();

    void Clear();
    const KeyRecord& CapturedKey() const { return m_key; }
    void SetFromStoredKey(const KeyRecord& key);

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

protected:
    // Makes a created-to-be field of either kind from its element.
    static std::unique_ptr<CGUIItem> Build(std::unique_ptr<CEditItemSingleKeyInput> field, const ItemDef& def,
                                           CItemBuildContext& context);

    // One report read from WM_INPUT, with the key record it makes.
    virtual void OnKeyReport(const RawKeyReport& report, const RawKeyResult& result);
    // Sets the text to `name` with the caret after it.
    void ShowName(const std::u16string& name);

    bool Refuses(const plat::MSG& msg) const override;
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;

private:
    std::optional<plat::LRESULT> OnInput(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnDestroy(plat::WPARAM, plat::LPARAM);

    KeyRecord m_key;
    std::uint16_t m_lastVirtualKey{0};
    plat::HWND m_registered{nullptr};
};
