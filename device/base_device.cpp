// Connections, the write worker and the file operations of a device object.
#include "device/base_device.h"

#include "device/mouse_reader.h"
#include "platform/core/clock.h"
#include "platform/text/format.h"

namespace {

// Passed to plat::Sleep after each write, before the worker disconnects.
constexpr plat::DWORD kPauseAfterWrite = 500;
// The first, bounded wait for the worker in WaitForWorker.
constexpr plat::DWORD kWorkerWait = 7500;

// The parameters of the one write the process may run at a time.
struct WriteBlock {
    // Guards inUse and config between StartWrite and the worker.
    std::mutex lock;
    // Shared by every device object, because the block is a single function-local static. It stays
    // set for the whole write, so a second StartWrite fails until the worker clears it.
    bool inUse = false;
    IMouseConfig* config = nullptr;
    uint32_t mask = 0;
};

WriteBlock& TheWriteBlock() {
    static WriteBlock block;
    return block;
}

} // namespace

CBaseDevice::CBaseDevice(const MouseModelEntry& model, DeviceEnumeratorFactory factory)
    : m_model(model), m_factory(std::move(factory)) {}

CBaseDevice::~CBaseDevice() {
    // The worker is waited for first, because it uses the connection that Disconnect releases.
    WaitForWorker();
    Disconnect();
}

std::u16string CBaseDevice::UnknownVersion() {
    // Zero formatted with two decimals, which gives the same look as a VersionText of 0 and 0:
    // "0.00".
    return plat::Format(u"%.2f", 0.0);
}

std::u16string CBaseDevice::VersionText(uint32_t major, uint32_t minor) {
    // The minor part is zero-padded to two digits, so 1 and 3 give "1.03" and 1 and 12 give
    // "1.12".
    return plat::Format(u"%d.%02d", static_cast<int>(major), static_cast<int>(minor));
}

void CBaseDevice::ReleaseConnectionState() {
    Disconnect();
    // Besides the connection, the keys are cleared as well.
    m_keys.clear();
}

bool CBaseDevice::Connect() {
    // A model without a product id can never match a device.
    if (m_model.productId == 0 || !m_factory) {
        return false;
    }
    {
        std::lock_guard guard(m_connectionLock);
        // Also false when a connection already exists. A caller gets true only from the call that
        // made the connection, so a scoped operation cannot run while a write holds the device.
        if (m_device) {
            return false;
        }
    }
    std::shared_ptr<IDeviceEnumerator> enumerator;
    // The factory is called outside the lock, so the state is checked again below in case another
    // thread connected in the meantime.
    if (FAILED(m_factory(enumerator)) || !enumerator) {
        return false;
    }
    std::lock_guard guard(m_connectionLock);
    if (m_device) {
        return false;
    }
    std::shared_ptr<IDevice> device;
    // Devices are asked for by index until one call fails or returns null. A device whose
    // information cannot be read is skipped, and the first one with the model's product id is
    // taken.
    for (uint32_t index = 0; SUCCEEDED(enumerator->GetDevice(index, device)) && device; ++index) {
        DeviceInformation info;
        if (FAILED(device->GetInformation(info))) {
            continue;
        }
        if (info.productId == m_model.productId) {
            m_device = device;
            break;
        }
    }
    // The enumerator is kept only together with a matched device.
    m_enumerator = m_device ? enumerator : nullptr;
    m_connected = m_device != nullptr;
    return m_connected;
}

void CBaseDevice::Disconnect() {
    std::lock_guard guard(m_connectionLock);
    m_device.reset();
    m_enumerator.reset();
}

bool CBaseDevice::StartWrite(IMouseConfig* config, uint32_t mask,
                             std::function<bool(IDevice&, IMouseConfig&, uint32_t)> write) {
    if (config == nullptr) {
        return false;
    }
    WriteBlock& block = TheWriteBlock();
    {
        std::lock_guard guard(block.lock);
        if (block.inUse) {
            return false;
        }
        // Connecting under the block's lock means no other write can start between the check and
        // the claim. If a device is already connected, the write fails.
        if (!Connect()) {
            return false;
        }
        block.inUse = true;
        block.config = config;
        block.mask = mask;
    }
    if (m_worker) {
        m_worker.reset(); // the previous write has ended: its block was released
    }
    m_busy = true;
    m_worker = std::make_unique<plat::Thread>();
    // The worker reads the config and mask from the shared block and writes, then records the
    // outcome, pauses and disconnects. Only after that does it release the block and clear m_busy,
    // so a new write cannot connect before this one has let go.
    const bool started = m_worker->Start([this, write = std::move(write)] {
        WriteBlock& params = TheWriteBlock();
        const bool ok = write(*Device(), *params.config, params.mask);
        m_lastWriteOk = ok;
        plat::Sleep(kPauseAfterWrite);
        Disconnect();
        {
            std::lock_guard guard(params.lock);
            params.inUse = false;
            params.config = nullptr;
        }
        m_busy = false;
        // The thread's exit code is 0 on success and 1 on failure.
        return ok ? 0 : 1;
    });
    // When the thread does not start, the connection and the claim on the block are given back at
    // once.
    if (!started) {
        Disconnect();
        std::lock_guard guard(block.lock);
        block.inUse = false;
        m_busy = false;
    }
    return started;
}

void CBaseDevice::WaitForWorker() {
    if (!m_worker) {
        return;
    }
    // If the bounded wait runs out, a second wait with no deadline follows before the thread
    // object is reset.
    if (!m_worker->WaitUntil(plat::DeadlineAfter(kWorkerWait))) {
        m_worker->WaitUntil(std::nullopt);
    }
    m_worker.reset();
    m_busy = false;
}

bool CBaseDevice::ImportMacroFile(std::u16string_view path, IMouseConfig* config) {
    // The scope takes the outcome of Connect together with the Disconnect it runs for it. A null
    // config skips Connect, so the result is false.
    CConnectionScope connection(config != nullptr && Connect(), [this] { Disconnect(); });
    if (!connection) {
        return false;
    }
    std::shared_ptr<IMacroManager> manager;
    std::shared_ptr<IMacro> imported;
    std::u16string name;
    if (FAILED(GetDeviceFeature(*Device(), manager)) ||
        FAILED(manager->ImportMacro(std::u16string(path), imported)) || FAILED(imported->GetName(name))) {
        return false;
    }
    // The macro is added before its GUID and events are read. If any of those steps fails it is
    // removed again, so the configuration keeps no half-filled macro.
    CMacro* macro = config->AddMacro(name);
    if (macro == nullptr) {
        return false;
    }
    macro->SetImportPath(path);
    GUID id;
    MacroEventBlock block;
    std::vector<MacroEvent> events;
    if (FAILED(imported->GetGuid(id)) || FAILED(imported->GetEvents(block)) ||
        !CMouseReader::EventsOfBlock(block, events)) {
        config->RemoveMacro(macro);
        return false;
    }
    macro->SetId(id);
    macro->SetEvents(std::move(events));
    return true;
}

bool CBaseDevice::ExportMacroFile(std::u16string_view path, CMacro* macro) {
    CConnectionScope connection(macro != nullptr && Connect(), [this] { Disconnect(); });
    // A macro with a null GUID fails here without the device being asked.
    if (!connection || macro->GetId().IsNull()) {
        return false;
    }
    std::shared_ptr<IMacroManager> manager;
    std::shared_ptr<IMacro> found;
    return SUCCEEDED(GetDeviceFeature(*Device(), manager)) &&
           SUCCEEDED(manager->FindMacro(macro->GetId(), found)) &&
           SUCCEEDED(found->ExportToFile(std::u16string(path)));
}

bool CBaseDevice::MacroPresent(CMacro* macro) {
    CConnectionScope connection(macro != nullptr && Connect(), [this] { Disconnect(); });
    std::shared_ptr<IMacroManager> manager;
    std::shared_ptr<IMacro> found;
    // The null test in the scope's condition also guards the later use of `macro`, since a failed
    // connection stops the chain first.
    return connection && SUCCEEDED(GetDeviceFeature(*Device(), manager)) &&
           SUCCEEDED(manager->FindMacro(macro->GetId(), found));
}

bool CBaseDevice::ExportProfileFile(std::u16string_view path, IMouseProfile* profile) {
    CConnectionScope connection(profile != nullptr && Connect(), [this] { Disconnect(); });
    std::shared_ptr<IProfileManager> manager;
    std::shared_ptr<IProfile> found;
    // The profile is looked up by its GUID, and the result is true only when the device exports it
    // to `path`.
    return connection && SUCCEEDED(GetDeviceFeature(*Device(), manager)) &&
           SUCCEEDED(manager->FindProfile(profile->GetGUID(), found)) &&
           SUCCEEDED(found->ExportToFile(std::u16string(path)));
}

bool CBaseDevice::ProfilePresent(IMouseProfile* profile) {
    CConnectionScope connection(profile != nullptr && Connect(), [this] { Disconnect(); });
    std::shared_ptr<IProfileManager> manager;
    std::shared_ptr<IProfile> found;
    return connection && SUCCEEDED(GetDeviceFeature(*Device(), manager)) &&
           SUCCEEDED(manager->FindProfile(profile->GetGUID(), found));
}

int CBaseDevice::DeviceProfileCount() {
    CConnectionScope connection(Connect(), [this] { Disconnect(); });
    std::shared_ptr<IProfileManager> manager;
    if (!connection || FAILED(GetDeviceFeature(*Device(), manager))) {
        return 0;
    }
    int count = 0;
    std::shared_ptr<IProfile> profile;
    // Profiles are counted by asking for index 0, 1, 2 and so on until the first failure, so three
    // successes give 3. Without a connection or a profile manager the count is 0.
    while (SUCCEEDED(manager->GetProfile(static_cast<uint32_t>(count), profile))) {
        ++count;
    }
    return count;
}

bool CBaseDevice::OptionalValue() {
    CConnectionScope connection(Connect(), [this] { Disconnect(); });
    std::shared_ptr<IDeviceOption> option;
    bool value = false;
    // True only when the connection is made, the option feature is found, its value is read and
    // that value is true. Any failure reads as false.
    return connection && SUCCEEDED(QueryAs(*Device(), option)) && SUCCEEDED(option->GetValue(value)) && value;
}
