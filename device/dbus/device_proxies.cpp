// Proxies of the enumerator and the device with its base-query interfaces.
#include "device/dbus/bus_client.h"
#include "device/dbus/device_enumerator.h"
#include "platform/text/utf.h"

namespace {

// Stands for an object path that the device's QueryInterface returned. Its own QueryInterface
// empties out and answers E_NOINTERFACE for every iid, and GetIds reads both ids from one reply.
class DeviceInfoProxy : public IDeviceInfo, BusObject {
public:
    using BusObject::BusObject;
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT GetIds(uint32_t& vendorId, uint32_t& productId) override {
        return Call(bus::kDeviceInfo, "GetIds", Into(vendorId, productId));
    }
};

class DeviceVersionProxy : public IDeviceVersion, BusObject {
public:
    using BusObject::BusObject;
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT GetVersion(uint32_t& major, uint32_t& minor) override {
        return Call(bus::kDeviceVersion, "GetVersion", Into(major, minor));
    }
};

// QueryInterface calls shared_from_this, so an instance must be owned by a std::shared_ptr, which
// the make_shared in EnumeratorProxy::GetDevice ensures.
class DeviceProxy : public IDevice, BusObject, public std::enable_shared_from_this<DeviceProxy> {
public:
    using BusObject::BusObject;

    HRESULT QueryInterface(const plat::GUID& iid, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        // IDevice is answered locally with this same object, without a bus call.
        if (iid == IDevice::IID) {
            out = std::static_pointer_cast<IServiceObject>(shared_from_this());
            return S_OK;
        }
        sdbus::ObjectPath path;
        // Every other iid goes to the service; a failure there is returned as is and leaves out
        // empty.
        const HRESULT hr = Call(bus::kDevice, "QueryInterface", Into(path), GuidToWire(iid));
        if (FAILED(hr)) {
            return hr;
        }
        // Only IDeviceInfo and IDeviceVersion get a proxy for the returned path, so for any other
        // iid the service may succeed and the caller still gets E_NOINTERFACE.
        if (iid == IDeviceInfo::IID) {
            out = std::make_shared<DeviceInfoProxy>(m_client, path);
        } else if (iid == IDeviceVersion::IID) {
            out = std::make_shared<DeviceVersionProxy>(m_client, path);
        }
        return out ? S_OK : E_NOINTERFACE;
    }

    HRESULT GetInformation(DeviceInformation& info) override {
        // info is reset before the call, so fields the reply does not fill keep their defaults;
        // text is converted whatever hr is.
        info = DeviceInformation{};
        std::string text;
        const HRESULT hr = Call(bus::kDevice, "GetInformation",
                                Into(info.reserved, info.productId, info.otherMajor, info.otherMinor,
                                     info.firmwareMajor, info.firmwareMinor, text));
        info.text = plat::Utf8ToUtf16(text);
        return hr;
    }

    HRESULT GetFeature(const plat::GUID& iid, std::shared_ptr<IServiceObject>& feature) override {
        feature.reset();
        sdbus::ObjectPath path;
        const HRESULT hr = Call(bus::kDevice, "GetFeature", Into(path), GuidToWire(iid));
        if (FAILED(hr)) {
            return hr;
        }
        // MakeDeviceFeatureProxy picks the proxy type by iid; an iid it does not know gives
        // E_NOINTERFACE even though the service returned a path.
        feature = MakeDeviceFeatureProxy(m_client, iid, path);
        return feature ? S_OK : E_NOINTERFACE;
    }
};

class EnumeratorProxy : public IDeviceEnumerator, BusObject {
public:
    using BusObject::BusObject;
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT GetDevice(uint32_t index, std::shared_ptr<IDevice>& device) override {
        device.reset();
        sdbus::ObjectPath path;
        const HRESULT hr = Call(bus::kEnumerator, "GetDevice", Into(path), index);
        // device is set only on success, so a failing index leaves it empty.
        if (SUCCEEDED(hr)) {
            device = std::make_shared<DeviceProxy>(m_client, path);
        }
        return hr;
    }
    // Asks the service something, which also starts it through activation.
    HRESULT Ping() {
        // The count is read and dropped; only whether the call went through matters.
        uint32_t count = 0;
        return Call(bus::kEnumerator, "GetDeviceCount", Into(count));
    }
};

} // namespace

HRESULT CreateDeviceEnumerator(std::shared_ptr<IDeviceEnumerator>& enumerator) {
    enumerator.reset();
    try {
        // Each call makes its own BusClient, which the enumerator passes as m_client to every
        // device proxy it builds.
        auto client = std::make_shared<BusClient>();
        auto proxy = std::make_shared<EnumeratorProxy>(client, bus::kRootPath);
        // The enumerator is handed out only once the service has answered, and the ping's own
        // error is replaced by E_SERVICE_UNAVAILABLE.
        if (FAILED(proxy->Ping())) {
            return E_SERVICE_UNAVAILABLE;
        }
        enumerator = proxy;
        return S_OK;
    } catch (...) {
        return E_SERVICE_UNAVAILABLE;
    }
}

DeviceEnumeratorFactory BusEnumeratorFactory() {
    // The factory is CreateDeviceEnumerator itself, so each use opens a new client.
    return CreateDeviceEnumerator;
}
