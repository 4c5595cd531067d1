// In-process profile manager, profile, property store, DPI, buttons and the batch write.
#include "platform/text/byte_reader.h"
#include "platform/text/byte_writer.h"
#include "platform/text/format.h"
#include "service/factory_state.h"
#include "service/guid_source.h"
#include "service/local_mouse_object.h"
#include "service/memory_document.h"
#include "service/profile_change.h"

#include <optional>

namespace {

// Exposes two numbered properties of one profile, the application name and the flags, as raw
// bytes; any other property is E_INVALIDARG.
class LocalPropertyStore : public IPropertyStore, LocalMouseObject {
public:
    LocalPropertyStore(const LocalContext& context, const plat::GUID& id)
        : LocalMouseObject(context), m_id(id) {}
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }

    // A zero capacity fails before the mouse is resolved. data is cleared first, so on any failure
    // it comes back empty.
    HRESULT ReadProperty(uint32_t property, uint32_t capacity, std::vector<uint8_t>& data) override {
        data.clear();
        if (capacity == 0) {
            return E_INVALIDARG;
        }
        return ReadProfile(m_id, [&](const ProfileMemory& profile, const ModelDescriptor&) {
            if (property == kPropertyApplicationName) {
                return ReadApplication(profile.application, capacity, data);
            }
            if (property == kPropertyProfileFlags) {
                // The flags are written whole and then cut to capacity rather than refused. A
                // capacity smaller than the written bytes returns only the leading ones, still
                // with S_OK.
                plat::ByteWriter(data).U32(profile.flags);
                data.resize(std::min<size_t>(data.size(), capacity));
                return S_OK;
            }
            return E_INVALIDARG;
        });
    }

    // Unknown properties are refused before the mouse is resolved; ChangeProfileProperty decides
    // whether data suits the chosen property.
    HRESULT WriteProperty(uint32_t property, const std::vector<uint8_t>& data) override {
        if (property != kPropertyApplicationName && property != kPropertyProfileFlags) {
            return E_INVALIDARG;
        }
        return ChangeProfile(m_id, [&](ProfileMemory& profile, const ModelDescriptor&) {
            return ChangeProfileProperty(profile, property, data);
        });
    }

private:
    // Needs (size + 1) * 2 bytes, room for each UTF-16 unit and a terminating zero unit. A 5-unit
    // name needs 12 bytes, so capacity 11 gives E_INSUFFICIENT_BUFFER and data stays empty.
    static HRESULT ReadApplication(const std::u16string& application, uint32_t capacity,
                                   std::vector<uint8_t>& data) {
        if ((application.size() + 1) * 2 > capacity) {
            return E_INSUFFICIENT_BUFFER;
        }
        plat::ByteWriter(data).Utf16(application).U16(0);
        return S_OK;
    }

    plat::GUID m_id;
};

// DPI view of one profile: stages, active stage and sensitivity come from the profile, while the
// header and range come from the model.
class LocalDpi : public IDpi, LocalMouseObject {
public:
    LocalDpi(const LocalContext& context, const plat::GUID& id) : LocalMouseObject(context), m_id(id) {}
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }

    HRESULT GetSensitivity(DpiPair& sensitivity) override {
        return ReadProfile(m_id, [&](const ProfileMemory& profile, const ModelDescriptor&) {
            sensitivity = profile.sensitivity;
            return S_OK;
        });
    }
    // The pair goes to ChangeSensitivity together with the model, which holds the rules for
    // accepted values.
    HRESULT SetSensitivity(uint32_t x, uint32_t y) override {
        return ChangeProfile(m_id, [&](ProfileMemory& profile, const ModelDescriptor& model) {
            return ChangeSensitivity(profile, model, {x, y});
        });
    }
    // The profile only has to exist; the header's second field is the model's maxStages.
    HRESULT GetHeader(DpiHeader& header) override {
        return ReadProfile(m_id, [&](const ProfileMemory&, const ModelDescriptor& model) {
            header = {1, model.maxStages};
            return S_OK;
        });
    }
    HRESULT GetActiveStage(uint32_t& index) override {
        return ReadProfile(m_id, [&](const ProfileMemory& profile, const ModelDescriptor&) {
            index = profile.activeStage;
            return S_OK;
        });
    }
    HRESULT SetActiveStage(uint32_t index) override {
        return ChangeProfile(m_id, [&](ProfileMemory& profile, const ModelDescriptor&) {
            return ChangeActiveStage(profile, index);
        });
    }
    HRESULT GetStages(std::vector<DpiPair>& stages) override {
        return ReadProfile(m_id, [&](const ProfileMemory& profile, const ModelDescriptor&) {
            stages = profile.stages;
            return S_OK;
        });
    }
    // ChangeStages receives the whole list together with the model; this method adds no checks of
    // its own.
    HRESULT SetStages(const std::vector<DpiPair>& stages) override {
        return ChangeProfile(m_id, [&](ProfileMemory& profile, const ModelDescriptor& model) {
            return ChangeStages(profile, model, stages);
        });
    }
    // The range is model data, but ReadProfile is still used, so a deleted profile answers
    // E_NOT_FOUND.
    HRESULT GetRange(uint32_t& minimum, uint32_t& maximum, uint32_t& step) override {
        return ReadProfile(m_id, [&](const ProfileMemory&, const ModelDescriptor& model) {
            minimum = model.dpiMin;
            maximum = model.dpiMax;
            step = model.dpiStep;
            return S_OK;
        });
    }
    // Sinks hear the DPI of whichever profile is active, so a sink advised before a profile
    // switch keeps hearing the mouse.
    HRESULT Advise(const plat::GUID& eventIid, std::shared_ptr<IEventSink> sink, uint32_t& cookie) override {
        return AdviseOn(_IDPIEvents::IID, eventIid, std::move(sink), cookie);
    }
    HRESULT Unadvise(const plat::GUID& eventIid, uint32_t cookie) override {
        return UnadviseOn(_IDPIEvents::IID, eventIid, cookie);
    }

private:
    plat::GUID m_id;
};

class LocalButtons : public IButtons, LocalMouseObject {
public:
    LocalButtons(const LocalContext& context, const plat::GUID& id) : LocalMouseObject(context), m_id(id) {}
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }

    // Capacity caps how many records come back. With eight functions and capacity 3, only the
    // first three are converted and the rest are dropped with S_OK. A zero capacity is
    // E_INVALIDARG before any read.
    HRESULT GetFunctions(uint32_t capacity, std::vector<FunctionRecord>& records) override {
        records.clear();
        if (capacity == 0) {
            return E_INVALIDARG;
        }
        return ReadProfile(m_id, [&](const ProfileMemory& profile, const ModelDescriptor&) {
            for (size_t i = 0; i < profile.functions.size() && i < capacity; ++i) {
                records.push_back(FunctionRecord::FromBytes(profile.functions[i].data()));
            }
            return S_OK;
        });
    }
    // An empty list is refused here; every other check is left to ChangeFunctions with the model.
    HRESULT SetFunctions(const std::vector<FunctionRecord>& records) override {
        if (records.empty()) {
            return E_INVALIDARG;
        }
        return ChangeProfile(m_id, [&](ProfileMemory& profile, const ModelDescriptor& model) {
            return ChangeFunctions(profile, model, records);
        });
    }
    HRESULT GetHeader(ButtonHeader& header) override {
        return ReadProfile(m_id, [&](const ProfileMemory&, const ModelDescriptor& model) {
            // The count is the size of the model's buttonFlags list, set beside the value
            // ButtonFlagSet builds.
            header = {1, static_cast<uint32_t>(model.buttonFlags.size()), model.ButtonFlagSet()};
            return S_OK;
        });
    }

private:
    plat::GUID m_id;
};

// Applies a ProfileChanges set through ApplyProfileChanges inside one ChangeProfile, so the whole
// set goes through a single Change call.
class LocalProfileBatch : public IProfileBatch, LocalMouseObject {
public:
    LocalProfileBatch(const LocalContext& context, const plat::GUID& id)
        : LocalMouseObject(context), m_id(id) {}
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    HRESULT Write(const ProfileChanges& changes) override {
        return ChangeProfile(m_id, [&](ProfileMemory& profile, const ModelDescriptor& model) {
            return ApplyProfileChanges(profile, model, changes);
        });
    }

private:
    plat::GUID m_id;
};

// Like the feature objects, holds only the profile GUID and resolves it again on each call.
class LocalProfile : public IProfile, LocalMouseObject, public std::enable_shared_from_this<LocalProfile> {
public:
    LocalProfile(const LocalContext& context, const plat::GUID& id) : LocalMouseObject(context), m_id(id) {}

    HRESULT QueryInterface(const plat::GUID& iid, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return iid == IProfile::IID ? Offer(shared_from_this(), out) : E_NOINTERFACE;
    }
    // ReadProfile runs first, so a feature is made only while the profile exists. An iid the
    // feature factory does not know yields nullptr and E_NOINTERFACE.
    HRESULT GetFeature(const plat::GUID& iid, std::shared_ptr<IServiceObject>& feature) override {
        feature.reset();
        return ReadProfile(m_id, [&](const ProfileMemory&, const ModelDescriptor&) {
            feature = MakeLocalProfileFeature(Context(), m_id, iid);
            return feature ? S_OK : E_NOINTERFACE;
        });
    }
    HRESULT GetGuid(plat::GUID& id) override {
        return ReadProfile(m_id, [&](const ProfileMemory& profile, const ModelDescriptor&) {
            id = profile.id;
            return S_OK;
        });
    }
    HRESULT GetName(std::u16string& name) override {
        return ReadProfile(m_id, [&](const ProfileMemory& profile, const ModelDescriptor&) {
            name = profile.name;
            return S_OK;
        });
    }
    // Validated before the mouse is resolved; ChangeProfileName then applies its own rules.
    HRESULT SetName(const std::u16string& name) override {
        if (!IsValidName(name)) {
            return E_INVALIDARG;
        }
        return ChangeProfile(m_id, [&](ProfileMemory& profile, const ModelDescriptor&) {
            return ChangeProfileName(profile, name);
        });
    }
    // Uses Read rather than ReadProfile because the answer needs the mouse-wide activeProfile as
    // well as the profile's presence.
    HRESULT IsActive(bool& active) override {
        return Read([&](const EmulatedMouse& mouse) {
            if (mouse.Memory().FindProfile(m_id) == nullptr) {
                return E_NOT_FOUND;
            }
            active = mouse.Memory().activeProfile == m_id;
            return S_OK;
        });
    }
    // The file is written while the mouse is held, from the text ProfileFileText makes of the
    // profile and model.
    HRESULT ExportToFile(const std::u16string& path) override {
        return ReadProfile(m_id, [&](const ProfileMemory& profile, const ModelDescriptor& model) {
            return WriteExportFile(path, ProfileFileText(profile, model));
        });
    }

private:
    plat::GUID m_id;
};

class LocalProfileManager : public IProfileManager, LocalMouseObject {
public:
    explicit LocalProfileManager(const LocalContext& context) : LocalMouseObject(context) {}
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }

    // The returned object names the profile by GUID, so it stays bound to that profile if the list
    // order changes. Past the end, the answer is E_NO_MORE_ITEMS.
    HRESULT GetProfile(uint32_t index, std::shared_ptr<IProfile>& profile) override {
        profile.reset();
        return Read([&](const EmulatedMouse& mouse) {
            if (index >= mouse.Memory().profiles.size()) {
                return E_NO_MORE_ITEMS;
            }
            profile = MakeLocalProfile(Context(), mouse.Memory().profiles[index].id);
            return S_OK;
        });
    }
    // An id for which IsNull holds is refused before any lookup and answers E_NOT_FOUND.
    HRESULT FindProfile(const plat::GUID& id, std::shared_ptr<IProfile>& profile) override {
        profile.reset();
        return Read([&](const EmulatedMouse& mouse) {
            if (id.IsNull() || mouse.Memory().FindProfile(id) == nullptr) {
                return E_NOT_FOUND;
            }
            profile = MakeLocalProfile(Context(), id);
            return S_OK;
        });
    }
    // The GUID is asked of the passed profile first, and a failure there is returned. Existence is
    // checked inside the change, so a GUID naming no stored profile never becomes active.
    HRESULT SetActiveProfile(IProfile& profile) override {
        plat::GUID id;
        const HRESULT hr = profile.GetGuid(id);
        if (FAILED(hr)) {
            return hr;
        }
        return Change([&](MouseMemory& memory, const ModelDescriptor&) {
            if (memory.FindProfile(id) == nullptr) {
                return E_NOT_FOUND;
            }
            memory.activeProfile = id;
            return S_OK;
        });
    }
    // Makes the object for activeProfile without checking it; later calls on that object return
    // E_NOT_FOUND if no profile carries that GUID.
    HRESULT GetActiveProfile(std::shared_ptr<IProfile>& profile) override {
        profile.reset();
        return Read([&](const EmulatedMouse& mouse) {
            profile = MakeLocalProfile(Context(), mouse.Memory().activeProfile);
            return S_OK;
        });
    }
    HRESULT CreateProfile(std::shared_ptr<IProfile>& profile) override {
        profile.reset();
        // A change may be applied to more than one memory (see EmulatedMouse::Change): each
        // gets the same profile.
        std::optional<plat::GUID> id;
        const HRESULT hr = Change([&](MouseMemory& memory, const ModelDescriptor& model) {
            if (memory.profiles.size() >= model.maxProfiles) {
                return E_LIMIT_REACHED;
            }
            // The name counts from the current size, so with two profiles stored it is "Profile
            // 3". On the first run id is empty and the factory profile's own GUID is kept; later
            // runs replace it with that first GUID.
            ProfileMemory created = MakeFactoryProfile(
                model, plat::Format(u"Profile %d", static_cast<int>(memory.profiles.size() + 1)));
            created.id = id.value_or(created.id);
            id = created.id;
            memory.profiles.push_back(std::move(created));
            return S_OK;
        });
        // id is set only once a run gets past the limit check, so the object is made only for a
        // stored profile.
        if (SUCCEEDED(hr) && id) {
            profile = MakeLocalProfile(Context(), *id);
        }
        return hr;
    }
    // A missing profile is checked before the active one. Deleting the active profile answers
    // E_ACCESSDENIED and leaves the list as it was.
    HRESULT DeleteProfile(IProfile& profile) override {
        plat::GUID id;
        const HRESULT hr = profile.GetGuid(id);
        if (FAILED(hr)) {
            return hr;
        }
        return Change([&](MouseMemory& memory, const ModelDescriptor&) {
            if (memory.FindProfile(id) == nullptr) {
                return E_NOT_FOUND;
            }
            if (memory.activeProfile == id) {
                return E_ACCESSDENIED;
            }
            std::erase_if(memory.profiles, [&id](const ProfileMemory& p) { return p.id == id; });
            return S_OK;
        });
    }
    HRESULT GetProfileCount(uint32_t& count) override {
        return Read([&](const EmulatedMouse& mouse) {
            count = static_cast<uint32_t>(mouse.Memory().profiles.size());
            return S_OK;
        });
    }
    HRESULT ImportProfile(const std::u16string& path, std::shared_ptr<IProfile>& profile) override {
        profile.reset();
        std::string text;
        HRESULT hr = ReadImportFile(path, text);
        if (FAILED(hr)) {
            return hr;
        }
        // The GUID is drawn before Change, so every run stores the same id. Parsing happens inside
        // the change because ParseProfileFile needs the model, and a file that fails to parse
        // gives E_INVALID_DATA before the limit check.
        const plat::GUID id = NewRandomGuid();
        hr = Change([&](MouseMemory& memory, const ModelDescriptor& model) {
            ProfileMemory imported;
            if (!ParseProfileFile(text, model, imported)) {
                return E_INVALID_DATA;
            }
            if (memory.profiles.size() >= model.maxProfiles) {
                return E_LIMIT_REACHED;
            }
            imported.id = id;
            memory.profiles.push_back(std::move(imported));
            return S_OK;
        });
        if (SUCCEEDED(hr)) {
            profile = MakeLocalProfile(Context(), id);
        }
        return hr;
    }
    HRESULT Advise(const plat::GUID& eventIid, std::shared_ptr<IEventSink> sink, uint32_t& cookie) override {
        return AdviseOn(_IProfileManagerEvents::IID, eventIid, std::move(sink), cookie);
    }
    HRESULT Unadvise(const plat::GUID& eventIid, uint32_t cookie) override {
        return UnadviseOn(_IProfileManagerEvents::IID, eventIid, cookie);
    }
};

} // namespace

std::shared_ptr<IProfileManager> MakeLocalProfileManager(const LocalContext& context) {
    return std::make_shared<LocalProfileManager>(context);
}

// Builds the object without checking that id names a profile; each call on it resolves the GUID
// again.
std::shared_ptr<IProfile> MakeLocalProfile(const LocalContext& context, const plat::GUID& id) {
    return std::make_shared<LocalProfile>(context, id);
}

// Declared here for the ILighting branch below; it is defined with the lighting objects.
std::shared_ptr<IServiceObject> MakeLocalProfileLighting(const LocalContext& context, const plat::GUID& id);

// Maps a feature iid to a new object for the same profile GUID, or nullptr for any other iid. The
// objects do not check that the profile exists, which GetFeature does before calling.
std::shared_ptr<IServiceObject> MakeLocalProfileFeature(const LocalContext& context, const plat::GUID& id,
                                                        const plat::GUID& iid) {
    if (iid == IPropertyStore::IID) {
        return std::make_shared<LocalPropertyStore>(context, id);
    }
    if (iid == IDpi::IID) {
        return std::make_shared<LocalDpi>(context, id);
    }
    if (iid == IButtons::IID) {
        return std::make_shared<LocalButtons>(context, id);
    }
    if (iid == ILighting::IID) {
        return MakeLocalProfileLighting(context, id);
    }
    if (iid == IProfileBatch::IID) {
        return std::make_shared<LocalProfileBatch>(context, id);
    }
    return nullptr;
}
