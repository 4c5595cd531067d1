// Single-key fields: raw keyboard registration and capture of plain keys.
#include "skin/edit_item_single_key_input.h"

#include "platform/os/raw_input.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/raw_keyboard_registration.h"

namespace {

bool IsKeyMessage(plat::UINT message) {
    // Covers the whole range from WM_KEYDOWN to WM_KEYLAST, so characters, key-ups and system keys
    // are all included.
    return message >= plat::WM_KEYDOWN && message <= plat::WM_KEYLAST;
}

// The report WM_INPUT names, read as the platform asks: its size first, then its data.
std::optional<plat::RAWINPUT> ReadReport(plat::LPARAM handle) {
    const auto input = reinterpret_cast<plat::HRAWINPUT>(handle);
    plat::UINT size = 0;
    const plat::UINT header = sizeof(plat::RAWINPUTHEADER);
    // The first call, with no buffer, only asks for the size and returns 0 on success. A size of 0
    // is rejected, and so is one larger than RAWINPUT, so the report always fits the local struct.
    if (plat::GetRawInputData(input, plat::RID_INPUT, nullptr, &size, header) != 0 || size == 0 ||
        size > sizeof(plat::RAWINPUT))
        return std::nullopt;
    plat::RAWINPUT report;
    // The second call returns -1 on failure; reports from devices other than keyboards are dropped
    // below.
    if (plat::GetRawInputData(input, plat::RID_INPUT, &report, &size, header) == static_cast<plat::UINT>(-1))
        return std::nullopt;
    if (report.header.dwType != plat::RIM_TYPEKEYBOARD)
        return std::nullopt;
    return report;
}

} // namespace

CEditItemSingleKeyInput::~CEditItemSingleKeyInput() {
    // Removes whatever handle RegisterForKeys stored; after WM_DESTROY that handle is null.
    CRawKeyboardRegistration::Remove(m_registered);
}

void CEditItemSingleKeyInput::RegisterForKeys() {
    // The handle is stored only when Register succeeds, so only a field whose registration took
    // holds a handle to remove.
    if (CRawKeyboardRegistration::Register(GetSafeHwnd()))
        m_registered = GetSafeHwnd();
}

void CEditItemSingleKeyInput::Clear() {
    m_key = {};
    SetWindowText(u"");
}

void CEditItemSingleKeyInput::SetFromStoredKey(const KeyRecord& key) {
    m_key = key;
    ShowName(key.name);
}

void CEditItemSingleKeyInput::ShowName(const std::u16string& name) {
    SetWindowText(name);
    // The caret goes after the last character, as an empty selection at the text's length.
    const int end = static_cast<int>(name.size());
    SetSel(end, end);
}

void CEditItemSingleKeyInput::OnKeyReport(const RawKeyReport&, const RawKeyResult& result) {
    // An invalid result changes nothing; a valid one replaces the key whether it came from a press
    // or a release.
    if (!result.valid)
        return;
    m_key = result.key;
    ShowName(m_key.name);
}

// Does not call the base test, so number mode has no effect on this field.
bool CEditItemSingleKeyInput::Refuses(const plat::MSG& msg) const {
    // Keys arrive as raw reports; typing must not edit the name shown.
    return IsKeyMessage(msg.message) || msg.message == plat::WM_CONTEXTMENU;
}

// Reports must not be sent to a window that is gone.
std::optional<plat::LRESULT> CEditItemSingleKeyInput::OnDestroy(plat::WPARAM, plat::LPARAM) {
    CRawKeyboardRegistration::Remove(m_registered);
    // Clearing the handle means the destructor later passes null instead of removing the same
    // handle again.
    m_registered = nullptr;
    return std::nullopt;
}

// Returns 0 whether or not a keyboard report could be read, so WM_INPUT counts as handled here.
std::optional<plat::LRESULT> CEditItemSingleKeyInput::OnInput(plat::WPARAM, plat::LPARAM handle) {
    const auto raw = ReadReport(handle);
    if (!raw)
        return 0;
    // Only the report's make code, flags and virtual key go into the record, together with
    // m_lastVirtualKey.
    const RawKeyReport report{raw->data.keyboard.MakeCode, raw->data.keyboard.Flags, raw->data.keyboard.VKey};
    RawKeyResult result = KeyRecordFromRawReport(report, m_lastVirtualKey);
    // A report of no known key must not carry the virtual key of the key before it.
    if (report.makeCode == 0) {
        result.key.virtualKey = 0;
        result.key.name.clear();
    }
    OnKeyReport(report, result);
    return 0;
}

std::optional<plat::LRESULT> CEditItemSingleKeyInput::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                                plat::LPARAM lParam) {
    static constexpr MessageHandler<CEditItemSingleKeyInput> handlers[] = {
        {plat::WM_INPUT, &CEditItemSingleKeyInput::OnInput},
        {plat::WM_DESTROY, &CEditItemSingleKeyInput::OnDestroy},
    };
    // This class's own messages are tried first; anything left goes on to CEditItem's table and
    // its WM_ENABLE handling.
    if (const auto handled =
            DispatchFromTable<CEditItemSingleKeyInput>(*this, handlers, message, wParam, lParam))
        return handled;
    return CEditItem::OnMessage(message, wParam, lParam);
}

// Takes a field that is already made, so a subclass's Create can pass its own type. Registration
// needs the window handle, so it follows CreateField. SetItemBase stores def.type rather than a
// fixed type, so each kind keeps the type of its element.
std::unique_ptr<CGUIItem> CEditItemSingleKeyInput::Build(std::unique_ptr<CEditItemSingleKeyInput> field,
                                                         const ItemDef& def, CItemBuildContext& context) {
    plat::CWnd* parent = context.ParentFor(def);
    // Single-key fields are always centred.
    if (!field->CreateField(def.rect, parent, def.id, true))
        return nullptr;
    Configure(*field, def, context);
    field->RegisterForKeys();
    field->SetItemBase(def.id, def.type, field->GetSafeHwnd(), parent);
    return field;
}

std::unique_ptr<CGUIItem> CEditItemSingleKeyInput::Create(const ItemDef& def, CItemBuildContext& context) {
    return Build(std::make_unique<CEditItemSingleKeyInput>(), def, context);
}
