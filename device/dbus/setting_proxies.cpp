// Proxies of the device-level features: acceleration, polling, sensor, on-the-fly recording
// the application-launch source and the write transaction; and the choice of proxy by interface id.
#include "device/dbus/bus_client.h"
#include "platform/text/utf.h"

// Defined with the macro and profile proxies, and declared here so MakeDeviceFeatureProxy can
// build the two manager proxies.
std::shared_ptr<IServiceObject> MakeProfileManagerProxy(const std::shared_ptr<BusClient>& client,
                                                        const std::string& path);
std::shared_ptr<IServiceObject> MakeMacroManagerProxy(const std::shared_ptr<BusClient>& client,
                                                      const std::string& path);

namespace {

// Each method is one bus call on the acceleration interface; TurnOn and TurnOff carry no data
// either way.
class AccelerationProxy : public IAcceleration, BusObject {
public:
    using BusObject::BusObject;
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT TurnOn() override { return Call(bus::kAcceleration, "TurnOn", Into()); }
    HRESULT TurnOff() override { return Call(bus::kAcceleration, "TurnOff", Into()); }
    HRESULT GetState(bool& on) override { return Call(bus::kAcceleration, "GetState", Into(on)); }
    HRESULT SetLevel(uint32_t level) override { return Call(bus::kAcceleration, "SetLevel", Into(), level); }
    HRESULT GetLevel(uint32_t& level) override { return Call(bus::kAcceleration, "GetLevel", Into(level)); }
};

// Ends what it began and did not end when it is released; the service also ends it should
// this client leave the bus.
class WriteTransactionProxy : public IWriteTransaction, BusObject {
public:
    using BusObject::BusObject;
    // A single Abort ends every open level, since Abort sets m_open to 0. Its result is dropped
    // because a destructor cannot return it.
    ~WriteTransactionProxy() override {
        if (m_open > 0) {
            Abort();
        }
    }
    // Copying is removed so two proxies never hold one count and abort the same transaction twice.
    WriteTransactionProxy(const WriteTransactionProxy&) = delete;
    WriteTransactionProxy& operator=(const WriteTransactionProxy&) = delete;

    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT Begin() override {
        HRESULT status = S_OK;
        // Two results come back: hr for the bus call, and status for the service's answer in the
        // reply.
        const HRESULT hr = Call(bus::kWriteTransaction, "Begin", Into(status));
        // The count rises whenever the call went through, even when status reports a failure, and
        // that status is then returned. A failed call leaves the count unchanged and returns hr.
        m_open += SUCCEEDED(hr) ? 1 : 0;
        return SUCCEEDED(hr) ? status : hr;
    }
    HRESULT Commit() override {
        const HRESULT hr = Call(bus::kWriteTransaction, "Commit", Into());
        // E_UNEXPECTED clears the count. Any other result, failures included, lowers it by one but
        // never below zero: from 2, S_OK leaves 1 and E_UNEXPECTED leaves 0, and from 0 any result
        // leaves 0.
        m_open = hr == E_UNEXPECTED || m_open == 0 ? 0 : m_open - 1;
        return hr;
    }
    HRESULT Abort() override {
        // The count is cleared before the call, so even a failed Abort leaves nothing for the
        // destructor to end.
        m_open = 0;
        return Call(bus::kWriteTransaction, "Abort", Into());
    }

private:
    // Begins not yet matched by a Commit, counted per proxy; only this proxy's own calls change
    // it.
    int m_open = 0;
};

class PollingProxy : public IPolling, BusObject {
public:
    using BusObject::BusObject;
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    // The interval travels as a raw code in both directions.
    HRESULT GetInterval(uint32_t& code) override { return Call(bus::kPolling, "GetInterval", Into(code)); }
    HRESULT SetInterval(uint32_t code) override { return Call(bus::kPolling, "SetInterval", Into(), code); }
    HRESULT GetRates(std::vector<uint32_t>& rates) override {
        // rates is emptied before the call.
        rates.clear();
        return Call(bus::kPolling, "GetRates", Into(rates));
    }
};

class SensorProxy : public ISensor, BusObject {
public:
    using BusObject::BusObject;
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT GetCalibration(bool& on) override { return Call(bus::kSensor, "GetCalibration", Into(on)); }
    HRESULT CalibrationOn() override { return Call(bus::kSensor, "CalibrationOn", Into()); }
    HRESULT CalibrationOff() override { return Call(bus::kSensor, "CalibrationOff", Into()); }
    HRESULT GetLiftOffMode(uint32_t& mode) override {
        return Call(bus::kSensor, "GetLiftOffMode", Into(mode));
    }
    HRESULT SetLiftOffMode(uint32_t mode) override {
        return Call(bus::kSensor, "SetLiftOffMode", Into(), mode);
    }
    HRESULT GetLiftOffDistance(uint32_t& distance) override {
        return Call(bus::kSensor, "GetLiftOffDistance", Into(distance));
    }
    HRESULT SetLiftOffDistance(uint32_t distance) override {
        return Call(bus::kSensor, "SetLiftOffDistance", Into(), distance);
    }
};

class RecordingProxy : public IOnTheFlyRecording, BusObject {
public:
    using BusObject::BusObject;
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT GetMode(uint32_t& mode) override { return Call(bus::kOnTheFlyRecording, "GetMode", Into(mode)); }
    HRESULT SetMode(uint32_t mode) override { return Call(bus::kOnTheFlyRecording, "SetMode", Into(), mode); }
};

class LaunchSourceProxy : public IApplicationLaunchSource, BusObject {
public:
    using BusObject::BusObject;
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT Advise(const plat::GUID& eventIid, std::shared_ptr<IEventSink> sink, uint32_t& cookie) override {
        // cookie is zeroed first so the early returns leave it 0.
        cookie = 0;
        if (eventIid != _IApplicationEvent::IID) {
            return E_NO_CONNECTION;
        }
        // The iid is already checked here, so this direct cast gives the same result SinkOf would.
        auto target = std::dynamic_pointer_cast<_IApplicationEvent>(sink);
        if (!target) {
            return E_INVALIDARG;
        }
        // The subscription is on DevicePath(), and the callback keeps its own reference to the
        // sink.
        return m_client->Subscribe(
            DevicePath(), bus::kApplicationLaunch, "Launch",
            [target](sdbus::Message& message) {
                int32_t kind = 0;
                std::string path;
                // The signal carries a signed 32-bit kind and a UTF-8 path, which is converted to
                // UTF-16 for the sink.
                message >> kind >> path;
                target->OnLaunch(kind, plat::Utf8ToUtf16(path));
            },
            cookie);
    }
    HRESULT Unadvise(const plat::GUID& eventIid, uint32_t cookie) override {
        return eventIid == _IApplicationEvent::IID ? m_client->Unsubscribe(cookie) : E_NO_CONNECTION;
    }
};

} // namespace

// Eight iids map to proxies on the path the service returned. The two managers come from
// MakeProfileManagerProxy and MakeMacroManagerProxy, and any other iid gives nullptr, which
// DeviceProxy::GetFeature turns into E_NOINTERFACE.
std::shared_ptr<IServiceObject> MakeDeviceFeatureProxy(const std::shared_ptr<BusClient>& client,
                                                       const plat::GUID& iid, const std::string& path) {
    if (iid == IProfileManager::IID) {
        return MakeProfileManagerProxy(client, path);
    }
    if (iid == IMacroManager::IID) {
        return MakeMacroManagerProxy(client, path);
    }
    if (iid == IAcceleration::IID) {
        return std::make_shared<AccelerationProxy>(client, path);
    }
    if (iid == IPolling::IID) {
        return std::make_shared<PollingProxy>(client, path);
    }
    if (iid == IWriteTransaction::IID) {
        return std::make_shared<WriteTransactionProxy>(client, path);
    }
    if (iid == ISensor::IID) {
        return std::make_shared<SensorProxy>(client, path);
    }
    if (iid == IOnTheFlyRecording::IID) {
        return std::make_shared<RecordingProxy>(client, path);
    }
    if (iid == IApplicationLaunchSource::IID) {
        return std::make_shared<LaunchSourceProxy>(client, path);
    }
    return nullptr;
}
