// Proxies of the profile manager, profiles and their property store, DPI, buttons and batch write.
#include "device/dbus/bus_client.h"
#include "platform/text/utf.h"

#include <optional>
#include <string_view>

namespace {

using Pair = sdbus::Struct<uint32_t, uint32_t>;

// The GUID a profile's path names in its last element: 32 lower-case hex digits of the
// GUID's bytes in wire order. Nothing for a path of another form.
std::optional<plat::GUID> GuidOfPath(const std::string& path) {
    // rfind takes the last /profile/, so for "/a/profile/b/profile/<32 digits>" only the final
    // element is read.
    constexpr std::string_view kProfiles = "/profile/";
    const size_t at = path.rfind(kProfiles);
    // Exactly 32 characters must follow. Once the marker is found, at + 9 never exceeds the size,
    // so the subtraction cannot wrap.
    if (at == std::string::npos || path.size() - at - kProfiles.size() != 32) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    // Sixteen steps of two digits; because the count of 32 is even, path[i + 1] is always inside
    // the string.
    for (size_t i = at + kProfiles.size(); i < path.size(); i += 2) {
        const auto digit = [](char c) {
            // Only lower-case digits pass. An upper-case 'A' gives -1, so the path is rejected and
            // GetGuid falls back to the bus.
            return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        };
        const int high = digit(path[i]);
        const int low = digit(path[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // For the digits "3f", high is 3 and low is 15, giving the byte 63.
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return GuidFromWire(bytes);
}

// A sink's events arrive on the bus thread.
template <class Sink>
std::shared_ptr<Sink> SinkOf(const plat::GUID& eventIid, const std::shared_ptr<IEventSink>& sink) {
    // Yields null when the iid is not Sink's or sink does not implement Sink, and also for a null
    // sink.
    return eventIid == Sink::IID ? std::dynamic_pointer_cast<Sink>(sink) : nullptr;
}

class PropertyStoreProxy : public IPropertyStore, BusObject {
public:
    using BusObject::BusObject;
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT ReadProperty(uint32_t property, uint32_t capacity, std::vector<uint8_t>& data) override {
        // data is emptied before the call; capacity is passed on to the service as is.
        data.clear();
        return Call(bus::kPropertyStore, "ReadProperty", Into(data), property, capacity);
    }
    HRESULT WriteProperty(uint32_t property, const std::vector<uint8_t>& data) override {
        return Call(bus::kPropertyStore, "WriteProperty", Into(), property, data);
    }
};

class DpiProxy : public IDpi, BusObject {
public:
    using BusObject::BusObject;
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT GetSensitivity(DpiPair& sensitivity) override {
        return Call(bus::kDpi, "GetSensitivity", Into(sensitivity.x, sensitivity.y));
    }
    HRESULT SetSensitivity(uint32_t x, uint32_t y) override {
        return Call(bus::kDpi, "SetSensitivity", Into(), x, y);
    }
    HRESULT GetHeader(DpiHeader& header) override {
        return Call(bus::kDpi, "GetHeader", Into(header.version, header.maxStages));
    }
    HRESULT GetActiveStage(uint32_t& index) override {
        return Call(bus::kDpi, "GetActiveStage", Into(index));
    }
    HRESULT SetActiveStage(uint32_t index) override {
        return Call(bus::kDpi, "SetActiveStage", Into(), index);
    }
    HRESULT GetStages(std::vector<DpiPair>& stages) override {
        // stages is emptied first, and the loop copies whatever pairs holds before hr is returned,
        // whether hr succeeded or not.
        stages.clear();
        std::vector<Pair> pairs;
        const HRESULT hr = Call(bus::kDpi, "GetStages", Into(pairs));
        for (const Pair& pair : pairs) {
            stages.push_back({pair.get<0>(), pair.get<1>()});
        }
        return hr;
    }
    HRESULT SetStages(const std::vector<DpiPair>& stages) override {
        std::vector<Pair> pairs;
        // Each DpiPair becomes a two-field struct so the list travels as one array argument.
        for (const DpiPair& pair : stages) {
            pairs.emplace_back(pair.x, pair.y);
        }
        return Call(bus::kDpi, "SetStages", Into(), pairs);
    }
    HRESULT GetRange(uint32_t& minimum, uint32_t& maximum, uint32_t& step) override {
        return Call(bus::kDpi, "GetRange", Into(minimum, maximum, step));
    }
    HRESULT Advise(const plat::GUID& eventIid, std::shared_ptr<IEventSink> sink, uint32_t& cookie) override {
        // cookie is zeroed first so the early returns leave it 0.
        cookie = 0;
        // Only _IDPIEvents is offered: another iid gives E_NO_CONNECTION, while a sink of the
        // wrong type gives E_INVALIDARG.
        if (eventIid != _IDPIEvents::IID) {
            return E_NO_CONNECTION;
        }
        auto target = SinkOf<_IDPIEvents>(eventIid, sink);
        if (!target) {
            return E_INVALIDARG;
        }
        // The subscription is on DevicePath(), not on this profile's path. The callback keeps its
        // own reference to the sink for as long as the callback itself is kept.
        return m_client->Subscribe(
            DevicePath(), bus::kDpiEvents, "DpiChanged",
            [target](sdbus::Message& message) {
                int32_t x = 0, y = 0;
                // The signal carries two signed 32-bit values, read in x, y order and passed on as
                // is.
                message >> x >> y;
                target->OnDpiChanged(x, y);
            },
            cookie);
    }
    HRESULT Unadvise(const plat::GUID& eventIid, uint32_t cookie) override {
        // Only the cookie selects which subscription to drop; the iid just has to be _IDPIEvents.
        return eventIid == _IDPIEvents::IID ? m_client->Unsubscribe(cookie) : E_NO_CONNECTION;
    }
};

class ButtonsProxy : public IButtons, BusObject {
public:
    using BusObject::BusObject;
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT GetFunctions(uint32_t capacity, std::vector<FunctionRecord>& records) override {
        records.clear();
        std::vector<std::vector<uint8_t>> bytes;
        // capacity goes to the service, and each returned element must hold one record's bytes.
        const HRESULT hr = Call(bus::kButtons, "GetFunctions", Into(bytes), capacity);
        if (FAILED(hr)) {
            return hr;
        }
        for (const std::vector<uint8_t>& raw : bytes) {
            // One element of the wrong size discards every record already decoded, so the caller
            // gets either all records or none.
            if (raw.size() != FunctionRecord::kSize) {
                records.clear();
                return E_UNEXPECTED;
            }
            records.push_back(FunctionRecord::FromBytes(raw.data()));
        }
        return hr;
    }
    HRESULT SetFunctions(const std::vector<FunctionRecord>& records) override {
        std::vector<std::vector<uint8_t>> bytes;
        // Each record is serialised by ToBytes and sent as its own byte array, the reverse of
        // GetFunctions.
        for (const FunctionRecord& record : records) {
            const auto raw = record.ToBytes();
            bytes.emplace_back(raw.begin(), raw.end());
        }
        return Call(bus::kButtons, "SetFunctions", Into(), bytes);
    }
    HRESULT GetHeader(ButtonHeader& header) override {
        return Call(bus::kButtons, "GetHeader", Into(header.version, header.count, header.flags));
    }
};

class ProfileBatchProxy : public IProfileBatch, BusObject {
public:
    using BusObject::BusObject;
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT Write(const ProfileChanges& changes) override {
        // The whole change set goes as one byte array in a single call.
        return Call(bus::kProfileBatch, "Write", Into(), changes.ToBytes());
    }
};

class LightingProxy : public ILighting, BusObject {
public:
    using BusObject::BusObject;
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT GetLight(uint32_t index, std::shared_ptr<ILight>& light) override {
        light.reset();
        sdbus::ObjectPath path;
        const HRESULT hr = Call(bus::kLighting, "GetLight", Into(path), index);
        // light is set only on success, and the light proxy shares this client.
        if (SUCCEEDED(hr)) {
            light = MakeLightProxy(m_client, path);
        }
        return hr;
    }
};

// Its QueryInterface uses shared_from_this, so it must be owned by a std::shared_ptr, which
// MakeProfileProxy ensures.
class ProfileProxy : public IProfile, BusObject, public std::enable_shared_from_this<ProfileProxy> {
public:
    using BusObject::BusObject;
    HRESULT QueryInterface(const plat::GUID& iid, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        if (iid != IProfile::IID) {
            return E_NOINTERFACE;
        }
        out = std::static_pointer_cast<IServiceObject>(shared_from_this());
        return S_OK;
    }
    // Every profile of every model carries the same features on its own object, so they
    // are handed out without a round trip; a profile that has gone fails their first call.
    HRESULT GetFeature(const plat::GUID& iid, std::shared_ptr<IServiceObject>& feature) override {
        // An iid that MakeProfileFeatureProxy does not know gives E_NOINTERFACE without any bus
        // call.
        feature = MakeProfileFeatureProxy(m_client, iid, m_path);
        return feature ? S_OK : E_NOINTERFACE;
    }
    // A profile's path ends in its GUID, so the GUID needs no round trip; like the features,
    // it is answered also for a profile that has gone, whose other calls fail.
    HRESULT GetGuid(plat::GUID& id) override {
        if (const std::optional<plat::GUID> named = GuidOfPath(m_path)) {
            id = *named;
            return S_OK;
        }
        // A path that does not end in a /profile/ element of 32 lower-case hex digits falls back
        // to asking the service.
        std::vector<uint8_t> bytes;
        const HRESULT hr = Call(bus::kProfile, "GetGuid", Into(bytes));
        return FAILED(hr) ? hr : GuidFromBytes(bytes, id);
    }
    HRESULT GetName(std::u16string& name) override {
        std::string text;
        const HRESULT hr = Call(bus::kProfile, "GetName", Into(text));
        // name is overwritten whatever hr is.
        name = plat::Utf8ToUtf16(text);
        return hr;
    }
    HRESULT SetName(const std::u16string& name) override {
        return Call(bus::kProfile, "SetName", Into(), plat::Utf16ToUtf8(name));
    }
    HRESULT IsActive(bool& active) override { return Call(bus::kProfile, "IsActive", Into(active)); }
    HRESULT ExportToFile(const std::u16string& path) override {
        return Call(bus::kProfile, "ExportToFile", Into(), plat::Utf16ToUtf8(path));
    }
};

class ProfileManagerProxy : public IProfileManager, BusObject {
public:
    using BusObject::BusObject;
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT GetProfile(uint32_t index, std::shared_ptr<IProfile>& profile) override {
        return Hand(profile, "GetProfile", index);
    }
    HRESULT FindProfile(const plat::GUID& id, std::shared_ptr<IProfile>& profile) override {
        return Hand(profile, "FindProfile", GuidToWire(id));
    }
    // SetActiveProfile and DeleteProfile name the profile by GUID, so any IProfile works. For a
    // ProfileProxy with a GUID path, this costs no extra round trip.
    HRESULT SetActiveProfile(IProfile& profile) override { return ByGuid(profile, "SetActiveProfile"); }
    HRESULT GetActiveProfile(std::shared_ptr<IProfile>& profile) override {
        return Hand(profile, "GetActiveProfile");
    }
    HRESULT CreateProfile(std::shared_ptr<IProfile>& profile) override {
        return Hand(profile, "CreateProfile");
    }
    HRESULT DeleteProfile(IProfile& profile) override { return ByGuid(profile, "DeleteProfile"); }
    HRESULT GetProfileCount(uint32_t& count) override {
        return Call(bus::kProfileManager, "GetProfileCount", Into(count));
    }
    HRESULT ImportProfile(const std::u16string& path, std::shared_ptr<IProfile>& profile) override {
        return Hand(profile, "ImportProfile", plat::Utf16ToUtf8(path));
    }
    HRESULT Advise(const plat::GUID& eventIid, std::shared_ptr<IEventSink> sink, uint32_t& cookie) override {
        cookie = 0;
        if (eventIid != _IProfileManagerEvents::IID) {
            return E_NO_CONNECTION;
        }
        auto target = SinkOf<_IProfileManagerEvents>(eventIid, sink);
        if (!target) {
            return E_INVALIDARG;
        }
        // As with DPI, the signal is subscribed on DevicePath(), and the callback holds its own
        // reference to the sink.
        return m_client->Subscribe(
            DevicePath(), bus::kProfileManager, "ActiveProfileChanged",
            [target](sdbus::Message& message) {
                // The payload is a byte array; one that GuidFromBytes rejects is dropped without
                // telling the sink.
                std::vector<uint8_t> bytes;
                message >> bytes;
                plat::GUID id;
                if (SUCCEEDED(GuidFromBytes(bytes, id))) {
                    target->OnActiveProfileChanged(id);
                }
            },
            cookie);
    }
    HRESULT Unadvise(const plat::GUID& eventIid, uint32_t cookie) override {
        return eventIid == _IProfileManagerEvents::IID ? m_client->Unsubscribe(cookie) : E_NO_CONNECTION;
    }

private:
    // Every method that yields a profile goes through here. profile is emptied, the manager method
    // is called with the extra arguments, and only a successful reply's path is wrapped by
    // MakeProfileProxy. FindProfile(id, p), for example, sends FindProfile with GuidToWire(id).
    template <class... In>
    HRESULT Hand(std::shared_ptr<IProfile>& profile, const char* method, const In&... in) {
        profile.reset();
        sdbus::ObjectPath path;
        const HRESULT hr = Call(bus::kProfileManager, method, Into(path), in...);
        if (SUCCEEDED(hr)) {
            profile = MakeProfileProxy(m_client, path);
        }
        return hr;
    }
    // Asks the profile for its GUID first; if that fails, its error is returned and the manager
    // method is never sent.
    HRESULT ByGuid(IProfile& profile, const char* method) {
        plat::GUID id;
        const HRESULT hr = profile.GetGuid(id);
        return FAILED(hr) ? hr : Call(bus::kProfileManager, method, Into(), GuidToWire(id));
    }
};

} // namespace

// Used by Hand; every profile proxy it returns shares the manager's client.
std::shared_ptr<IProfile> MakeProfileProxy(const std::shared_ptr<BusClient>& client,
                                           const std::string& path) {
    return std::make_shared<ProfileProxy>(client, path);
}

// Five feature iids map to proxies on the profile's path. Any other iid yields nullptr, which
// ProfileProxy::GetFeature turns into E_NOINTERFACE.
std::shared_ptr<IServiceObject> MakeProfileFeatureProxy(const std::shared_ptr<BusClient>& client,
                                                        const plat::GUID& iid, const std::string& path) {
    if (iid == IPropertyStore::IID) {
        return std::make_shared<PropertyStoreProxy>(client, path);
    }
    if (iid == IDpi::IID) {
        return std::make_shared<DpiProxy>(client, path);
    }
    if (iid == IButtons::IID) {
        return std::make_shared<ButtonsProxy>(client, path);
    }
    if (iid == ILighting::IID) {
        return std::make_shared<LightingProxy>(client, path);
    }
    if (iid == IProfileBatch::IID) {
        return std::make_shared<ProfileBatchProxy>(client, path);
    }
    return nullptr;
}

std::shared_ptr<IServiceObject> MakeProfileManagerProxy(const std::shared_ptr<BusClient>& client,
                                                        const std::string& path) {
    // Returns the base type so MakeDeviceFeatureProxy can hand it out like any other device
    // feature.
    return std::make_shared<ProfileManagerProxy>(client, path);
}
