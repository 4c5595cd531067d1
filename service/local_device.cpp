// In-process enumerator and device, with the device-level features that are plain settings:
// information, version, acceleration, polling, sensor, launch source and recording; and the
// write transaction.
#include "service/local_mouse_object.h"
#include "service/local_objects.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace {

// Each enumerator has one caller name, shared by every device it hands out, so transactions opened
// through those devices belong to that caller.
class LocalEnumerator : public IDeviceEnumerator {
public:
    explicit LocalEnumerator(std::shared_ptr<CEmulator> emulator) : m_emulator(std::move(emulator)) {
        // An atomic counter shared by all enumerators, so enumerators created at the same time
        // still get distinct names such as "local-1" and "local-2".
        static std::atomic<unsigned> enumerators{0};
        m_caller = "local-" + std::to_string(++enumerators);
    }

    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }

    HRESULT GetDevice(uint32_t index, std::shared_ptr<IDevice>& device) override {
        device.reset();
        // The index refers to this snapshot of the attached serials, so plugging or unplugging
        // between calls shifts which mouse an index reaches.
        const std::vector<std::string> serials = m_emulator->AttachedSerials();
        if (index >= serials.size()) {
            // An index equal to or past the count ends the enumeration.
            return E_NO_MORE_ITEMS;
        }
        // The caller name is captured by value, so the device's context does not depend on the
        // enumerator staying alive.
        device = MakeLocalDevice({m_emulator, serials[index], [caller = m_caller] { return caller; }});
        return S_OK;
    }

private:
    std::shared_ptr<CEmulator> m_emulator;
    std::string m_caller;
};

// Ends what it began and did not end when it is released, as a caller that went away.
class LocalWriteTransaction : public IWriteTransaction, LocalMouseObject {
public:
    explicit LocalWriteTransaction(const LocalContext& context) : LocalMouseObject(context) {}
    ~LocalWriteTransaction() override {
        // m_open counts the Begins this object made that succeeded and were not yet ended;
        // releasing the object aborts them for its caller.
        if (m_open > 0) {
            Abort();
        }
    }
    LocalWriteTransaction(const LocalWriteTransaction&) = delete;
    LocalWriteTransaction& operator=(const LocalWriteTransaction&) = delete;

    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT Begin() override {
        const HRESULT hr = Run(&EmulatedMouse::BeginTransaction);
        // Only a successful Begin counts: two Begins and then one Commit leave one level open.
        m_open += SUCCEEDED(hr) ? 1 : 0;
        return hr;
    }
    HRESULT Commit() override {
        const HRESULT hr = Run(&EmulatedMouse::CommitTransaction);
        // E_UNEXPECTED from the commit clears the count, and a Commit with nothing counted leaves
        // it at zero instead of going negative.
        m_open = hr == E_UNEXPECTED || m_open == 0 ? 0 : m_open - 1;
        return hr;
    }
    HRESULT Abort() override {
        // The count is cleared before the abort runs, whatever its result, so the destructor never
        // aborts a second time.
        m_open = 0;
        return Run(&EmulatedMouse::AbortTransaction);
    }

private:
    // The step runs under the emulator's lock through WithMouse with this object's caller name; a
    // mouse no longer attached gives WithMouse's E_NOT_FOUND.
    HRESULT Run(HRESULT (EmulatedMouse::*step)(const std::string&)) {
        const std::string caller = Context().Caller();
        return Context().emulator->WithMouse(Context().serial,
                                             [&](EmulatedMouse& mouse) { return (mouse.*step)(caller); });
    }

    int m_open = 0;
};

class LocalDeviceInfo : public IDeviceInfo, LocalMouseObject {
public:
    explicit LocalDeviceInfo(const LocalContext& context) : LocalMouseObject(context) {}
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT GetIds(uint32_t& vendorId, uint32_t& productId) override {
        return Read([&](const EmulatedMouse& mouse) {
            // Every model reports the same vendor; only the product id comes from the mouse's
            // model.
            vendorId = kKavoxVendorId;
            productId = mouse.Model().productId;
            return S_OK;
        });
    }
};

class LocalVersion : public IDeviceVersion, LocalMouseObject {
public:
    explicit LocalVersion(const LocalContext& context) : LocalMouseObject(context) {}
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT GetVersion(uint32_t& major, uint32_t& minor) override {
        return Read([&](const EmulatedMouse& mouse) {
            major = mouse.Model().firmwareMajor;
            minor = mouse.Model().firmwareMinor;
            return S_OK;
        });
    }
};

class LocalDevice : public IDevice, LocalMouseObject, public std::enable_shared_from_this<LocalDevice> {
public:
    explicit LocalDevice(const LocalContext& context) : LocalMouseObject(context) {}

    // IDevice returns this same object, IDeviceInfo a new info object on each call, and
    // IDeviceVersion an object only when the model lists capability 16.
    HRESULT QueryInterface(const plat::GUID& iid, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        if (iid == IDevice::IID) {
            // shared_from_this needs the device to be owned by a shared_ptr, which MakeLocalDevice
            // guarantees.
            return Offer(shared_from_this(), out);
        }
        if (iid == IDeviceInfo::IID) {
            return Offer(std::make_shared<LocalDeviceInfo>(Context()), out);
        }
        if (iid == IDeviceVersion::IID) {
            // Going through Read means the version object is offered only while the mouse is
            // attached and its model lists capability 16.
            return Read([&](const EmulatedMouse& mouse) {
                const auto& caps = mouse.Model().capabilities;
                if (std::find(caps.begin(), caps.end(), 16u) == caps.end()) {
                    return E_NOINTERFACE;
                }
                return Offer(std::make_shared<LocalVersion>(Context()), out);
            });
        }
        return E_NOINTERFACE;
    }

    HRESULT GetInformation(DeviceInformation& info) override {
        // Reset first, so a failed Read leaves default values instead of whatever the caller
        // passed in.
        info = DeviceInformation{};
        return Read([&](const EmulatedMouse& mouse) {
            const ModelDescriptor& model = mouse.Model();
            info.productId = model.productId;
            info.otherMajor = model.otherMajor;
            info.otherMinor = model.otherMinor;
            info.firmwareMajor = model.firmwareMajor;
            info.firmwareMinor = model.firmwareMinor;
            info.text = model.displayName;
            return S_OK;
        });
    }

    HRESULT GetFeature(const plat::GUID& iid, std::shared_ptr<IServiceObject>& feature) override {
        feature.reset();
        if (iid == IProfileManager::IID) {
            // The mouse itself is not consulted here, but going through Read makes a detached
            // mouse return Read's error instead of a feature object.
            return Read(
                [&](const EmulatedMouse&) { return Offer(MakeLocalProfileManager(Context()), feature); });
        }
        if (iid == IMacroManager::IID) {
            return Read(
                [&](const EmulatedMouse&) { return Offer(MakeLocalMacroManager(Context()), feature); });
        }
        if (iid == IWriteTransaction::IID) {
            return Read(
                [&](const EmulatedMouse&) { return Offer(MakeLocalWriteTransaction(Context()), feature); });
        }
        // Every other feature depends on the model, and a null result from MakeLocalDeviceSetting
        // becomes E_NOINTERFACE.
        return Read([&](const EmulatedMouse& mouse) {
            feature = MakeLocalDeviceSetting(Context(), iid, mouse.Model());
            return feature ? S_OK : E_NOINTERFACE;
        });
    }
};

class LocalAcceleration : public IAcceleration, LocalMouseObject {
public:
    explicit LocalAcceleration(const LocalContext& context) : LocalMouseObject(context) {}
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT TurnOn() override { return Switch(true); }
    HRESULT TurnOff() override { return Switch(false); }
    HRESULT GetState(bool& on) override {
        return Read([&](const EmulatedMouse& mouse) {
            on = mouse.Memory().accelerationOn;
            return S_OK;
        });
    }
    HRESULT SetLevel(uint32_t level) override {
        // Levels outside the inclusive range are refused before Change runs, so the memory never
        // holds one.
        if (level < kMinAccelerationLevel || level > kMaxAccelerationLevel) {
            return E_INVALIDARG;
        }
        return Change([level](MouseMemory& memory, const ModelDescriptor&) {
            memory.accelerationLevel = level;
            return S_OK;
        });
    }
    HRESULT GetLevel(uint32_t& level) override {
        return Read([&](const EmulatedMouse& mouse) {
            level = mouse.Memory().accelerationLevel;
            return S_OK;
        });
    }

private:
    // Turning acceleration on or off changes only the flag; the stored level is kept.
    HRESULT Switch(bool on) {
        return Change([on](MouseMemory& memory, const ModelDescriptor&) {
            memory.accelerationOn = on;
            return S_OK;
        });
    }
};

class LocalPolling : public IPolling, LocalMouseObject {
public:
    explicit LocalPolling(const LocalContext& context) : LocalMouseObject(context) {}
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT GetInterval(uint32_t& code) override {
        return Read([&](const EmulatedMouse& mouse) {
            code = mouse.Memory().pollingInterval;
            return S_OK;
        });
    }
    HRESULT SetInterval(uint32_t code) override {
        // Only these three interval codes are accepted; the model's rate list from GetRates is not
        // checked here.
        if (code != kInterval1000Hz && code != kInterval500Hz && code != kInterval125Hz) {
            return E_INVALIDARG;
        }
        return Change([code](MouseMemory& memory, const ModelDescriptor&) {
            memory.pollingInterval = code;
            return S_OK;
        });
    }
    HRESULT GetRates(std::vector<uint32_t>& rates) override {
        return Read([&](const EmulatedMouse& mouse) {
            rates = mouse.Model().pollingRates;
            return S_OK;
        });
    }
};

class LocalSensor : public ISensor, LocalMouseObject {
public:
    explicit LocalSensor(const LocalContext& context) : LocalMouseObject(context) {}
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT GetCalibration(bool& on) override {
        return Read([&](const EmulatedMouse& mouse) {
            on = mouse.Memory().calibrationOn;
            return S_OK;
        });
    }
    HRESULT CalibrationOn() override { return SetCalibration(true); }
    HRESULT CalibrationOff() override { return SetCalibration(false); }
    HRESULT GetLiftOffMode(uint32_t& mode) override {
        return Read([&](const EmulatedMouse& mouse) {
            mode = mouse.Memory().liftOffMode;
            return S_OK;
        });
    }
    HRESULT SetLiftOffMode(uint32_t mode) override {
        // Only the two lift-off modes are accepted.
        if (mode != kLiftOffAutomatic && mode != kLiftOffCustom) {
            return E_INVALIDARG;
        }
        return Change([mode](MouseMemory& memory, const ModelDescriptor&) {
            memory.liftOffMode = mode;
            return S_OK;
        });
    }
    HRESULT GetLiftOffDistance(uint32_t& distance) override {
        return Read([&](const EmulatedMouse& mouse) {
            distance = mouse.Memory().liftOffDistance;
            return S_OK;
        });
    }
    HRESULT SetLiftOffDistance(uint32_t distance) override {
        // Any distance from zero up to kMaxLiftOffDistance inclusive is accepted.
        if (distance > kMaxLiftOffDistance) {
            return E_INVALIDARG;
        }
        return Change([distance](MouseMemory& memory, const ModelDescriptor&) {
            memory.liftOffDistance = distance;
            return S_OK;
        });
    }

private:
    HRESULT SetCalibration(bool on) {
        return Change([on](MouseMemory& memory, const ModelDescriptor&) {
            memory.calibrationOn = on;
            return S_OK;
        });
    }
};

class LocalLaunchSource : public IApplicationLaunchSource, LocalMouseObject {
public:
    explicit LocalLaunchSource(const LocalContext& context) : LocalMouseObject(context) {}
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT Advise(const plat::GUID& eventIid, std::shared_ptr<IEventSink> sink, uint32_t& cookie) override {
        // Sinks always register on the _IApplicationEvent connection, together with the event
        // interface the caller asked for.
        return AdviseOn(_IApplicationEvent::IID, eventIid, std::move(sink), cookie);
    }
    HRESULT Unadvise(const plat::GUID& eventIid, uint32_t cookie) override {
        return UnadviseOn(_IApplicationEvent::IID, eventIid, cookie);
    }
};

class LocalRecording : public IOnTheFlyRecording, LocalMouseObject {
public:
    explicit LocalRecording(const LocalContext& context) : LocalMouseObject(context) {}
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT GetMode(uint32_t& mode) override {
        return Read([&](const EmulatedMouse& mouse) {
            mode = mouse.Memory().recordingMode;
            return S_OK;
        });
    }
    HRESULT SetMode(uint32_t mode) override {
        // Only the two recording modes are accepted.
        if (mode != kRecordingOff && mode != kRecordingOn) {
            return E_INVALIDARG;
        }
        return Change([mode](MouseMemory& memory, const ModelDescriptor&) {
            memory.recordingMode = mode;
            return S_OK;
        });
    }
};

} // namespace

// Creating the device through make_shared is what lets LocalDevice::QueryInterface hand itself out
// with shared_from_this.
std::shared_ptr<IDevice> MakeLocalDevice(const LocalContext& context) {
    return std::make_shared<LocalDevice>(context);
}

// Returns null when the interface is unknown, or when a sensor is asked for on a model without
// one.
std::shared_ptr<IServiceObject> MakeLocalDeviceSetting(const LocalContext& context, const plat::GUID& iid,
                                                       const ModelDescriptor& model) {
    if (iid == IAcceleration::IID) {
        return std::make_shared<LocalAcceleration>(context);
    }
    if (iid == IPolling::IID) {
        return std::make_shared<LocalPolling>(context);
    }
    // The sensor setting exists only on models whose descriptor sets hasSensor.
    if (iid == ISensor::IID && model.hasSensor) {
        return std::make_shared<LocalSensor>(context);
    }
    if (iid == IApplicationLaunchSource::IID) {
        return std::make_shared<LocalLaunchSource>(context);
    }
    if (iid == IOnTheFlyRecording::IID) {
        return std::make_shared<LocalRecording>(context);
    }
    return nullptr;
}

std::shared_ptr<IWriteTransaction> MakeLocalWriteTransaction(const LocalContext& context) {
    // Each call makes a new transaction object with its own count of open Begins, even for the
    // same caller.
    return std::make_shared<LocalWriteTransaction>(context);
}

std::shared_ptr<IDeviceEnumerator> CreateLocalEnumerator(std::shared_ptr<CEmulator> emulator) {
    return std::make_shared<LocalEnumerator>(std::move(emulator));
}

DeviceEnumeratorFactory LocalEnumeratorFactory(std::shared_ptr<CEmulator> emulator) {
    // The factory shares the emulator, and each call builds a new enumerator, which takes the next
    // caller name.
    return [emulator](std::shared_ptr<IDeviceEnumerator>& out) {
        out = CreateLocalEnumerator(emulator);
        return S_OK;
    };
}
