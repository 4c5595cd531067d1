// Picking the attached model and forwarding to its mouse.
#include "device/mouse_picker.h"

#include <algorithm>

// Builds one candidate per model table entry, in table order, each with no mouse yet. The vector
// is filled only here, so m_current, which points into it, stays valid for the picker's lifetime.
CMousePicker::CMousePicker(DeviceEnumeratorFactory factory, ArrivalCallback callback, void* userData)
    : m_factory(std::move(factory)), m_callback(std::move(callback)), m_userData(userData) {
    for (const MouseModelEntry& model : MouseModelTable()) {
        m_candidates.push_back({&model, nullptr});
    }
}

CMousePicker::~CMousePicker() = default;

// Null both when no model is chosen and when Pick has chosen a model whose mouse has not been made
// yet, so the forwarders below fall back to their defaults in either case.
CMouse* CMousePicker::CurrentMouse() const {
    return m_current ? m_current->mouse.get() : nullptr;
}

// Any mouse the candidate already held is destroyed and replaced, so a pointer to it handed out
// earlier through the arrival callback must not be used again.
CMouse* CMousePicker::MakeMouse(Candidate& candidate) {
    candidate.mouse = std::make_unique<CMouse>(*candidate.model, m_factory);
    return candidate.mouse.get();
}

// Collects the product id of each attached device, then keeps the current model if it is still
// attached. Otherwise it drops that model's mouse and takes the first candidate in table order
// whose id is attached. For example, with models A then B in the table and both attached, a
// current B stays, but with no current model A is taken.
bool CMousePicker::Pick() {
    std::shared_ptr<IDeviceEnumerator> enumerator;
    // A missing or failing factory returns false and leaves m_current and its mouse untouched.
    if (!m_factory || FAILED(m_factory(enumerator)) || !enumerator) {
        return false;
    }
    std::vector<uint32_t> attached;
    std::shared_ptr<IDevice> device;
    // Enumeration stops at the first failing index or null device. A device whose information
    // cannot be read is not counted.
    for (uint32_t index = 0; SUCCEEDED(enumerator->GetDevice(index, device)) && device; ++index) {
        DeviceInformation info;
        if (SUCCEEDED(device->GetInformation(info))) {
            attached.push_back(info.productId);
        }
    }
    const auto isAttached = [&](const Candidate& c) {
        return std::find(attached.begin(), attached.end(), c.model->productId) != attached.end();
    };
    if (m_current != nullptr && isAttached(*m_current)) {
        return true;
    }
    if (m_current != nullptr) {
        m_current->mouse.reset();
        m_current = nullptr;
    }
    for (Candidate& candidate : m_candidates) {
        if (isAttached(candidate)) {
            m_current = &candidate;
            return true;
        }
    }
    return false;
}

// Always makes a fresh mouse for the picked model, even the one already in use, and announces it
// only if its Initialize succeeds.
bool CMousePicker::Initialize(IMouseConfig* config) {
    if (!Pick()) {
        return false;
    }
    CMouse* mouse = MakeMouse(*m_current);
    const bool ok = mouse->Initialize(config);
    if (ok && m_callback) {
        m_callback(mouse, m_userData);
    }
    return ok;
}

// If the same model is still attached and has a mouse, the transfer is forwarded. If the model
// changed or has no mouse yet, a new mouse is made and initialized, the callback receives it, and
// false is returned without transferring. A failed pick reports no device.
bool CMousePicker::Transfer(IMouseConfig* config, int mode, uint32_t mask) {
    Candidate* remembered = m_current;
    if (!Pick()) {
        if (m_callback) {
            m_callback(nullptr, m_userData);
        }
        return false;
    }
    if (m_current == remembered && m_current->mouse) {
        return m_current->mouse->Transfer(config, mode, mask);
    }
    CMouse* mouse = MakeMouse(*m_current);
    mouse->Initialize(config);
    if (m_callback) {
        m_callback(mouse, m_userData);
    }
    return false;
}

// From here on, each forwarder answers false, zero, an empty name or null, or does nothing, while
// there is no current mouse.
bool CMousePicker::IsBusy() {
    return CurrentMouse() && CurrentMouse()->IsBusy();
}
bool CMousePicker::ImportMacro(std::u16string_view path, IMouseConfig* config) {
    return CurrentMouse() && CurrentMouse()->ImportMacro(path, config);
}
bool CMousePicker::ExportMacro(std::u16string_view path, CMacro* macro) {
    return CurrentMouse() && CurrentMouse()->ExportMacro(path, macro);
}
bool CMousePicker::HasMacroOnDevice(CMacro* macro) {
    return CurrentMouse() && CurrentMouse()->HasMacroOnDevice(macro);
}
bool CMousePicker::ImportProfile(std::u16string_view path, IMouseConfig* config) {
    return CurrentMouse() && CurrentMouse()->ImportProfile(path, config);
}
bool CMousePicker::ExportProfile(std::u16string_view path, IMouseProfile* profile) {
    return CurrentMouse() && CurrentMouse()->ExportProfile(path, profile);
}
bool CMousePicker::HasProfileOnDevice(IMouseProfile* profile) {
    return CurrentMouse() && CurrentMouse()->HasProfileOnDevice(profile);
}
bool CMousePicker::Reserved9() {
    return CurrentMouse() && CurrentMouse()->Reserved9();
}
bool CMousePicker::Reserved10() {
    return CurrentMouse() && CurrentMouse()->Reserved10();
}
bool CMousePicker::Reserved11() {
    return CurrentMouse() && CurrentMouse()->Reserved11();
}
bool CMousePicker::IsConnected() {
    return CurrentMouse() && CurrentMouse()->IsConnected();
}
bool CMousePicker::GetFirmwareVersion(std::u16string& text) {
    return CurrentMouse() && CurrentMouse()->GetFirmwareVersion(text);
}
bool CMousePicker::GetOtherVersion(std::u16string& text) {
    return CurrentMouse() && CurrentMouse()->GetOtherVersion(text);
}
bool CMousePicker::GetOptionalValue() {
    return CurrentMouse() && CurrentMouse()->GetOptionalValue();
}
bool CMousePicker::HasOptionalInterface(int argument) {
    return CurrentMouse() && CurrentMouse()->HasOptionalInterface(argument);
}
uint32_t CMousePicker::GetProductId() {
    return CurrentMouse() ? CurrentMouse()->GetProductId() : 0;
}
std::u16string CMousePicker::GetDisplayName() {
    return CurrentMouse() ? CurrentMouse()->GetDisplayName() : std::u16string();
}
int CMousePicker::GetDeviceProfileCount() {
    return CurrentMouse() ? CurrentMouse()->GetDeviceProfileCount() : 0;
}
void CMousePicker::AddProgressObserver(plat::HWND window) {
    if (CurrentMouse()) {
        CurrentMouse()->AddProgressObserver(window);
    }
}
void CMousePicker::RemoveProgressObserver(plat::HWND window) {
    if (CurrentMouse()) {
        CurrentMouse()->RemoveProgressObserver(window);
    }
}
// With no mouse it reports success, the same answer a mouse gives before its first write.
bool CMousePicker::LastWriteSucceeded() {
    return CurrentMouse() ? CurrentMouse()->LastWriteSucceeded() : true;
}

CProgressMessenger* CMousePicker::GetProgressChannel() {
    return CurrentMouse() ? CurrentMouse()->GetProgressChannel() : nullptr;
}
