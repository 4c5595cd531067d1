// In-process lighting of a profile: the light list, each light, and its colour, brightness
// and effect parts (base queries on the light).
#include "service/local_mouse_object.h"
#include "service/profile_change.h"

namespace {

// A light of a profile, by its position in the model's light list.
class LightObject : protected LocalMouseObject {
public:
    // Holds only the profile GUID and the light's position, never a pointer into memory. Both are
    // looked up again on every call, so a light whose index later points past the list answers
    // E_NOT_FOUND. After the list changes, the same index reaches whichever light now sits there.
    LightObject(const LocalContext& context, const plat::GUID& id, uint32_t index)
        : LocalMouseObject(context), m_id(id), m_index(index) {}

protected:
    // Resolves the profile through ReadProfile, then bounds-checks m_index against that profile's
    // lights. A missing profile and an index past the end both come back as E_NOT_FOUND, and only
    // a resolved light reaches read.
    HRESULT ReadLight(const std::function<HRESULT(const LightMemory&)>& read) const {
        return ReadProfile(m_id, [&](const ProfileMemory& profile, const ModelDescriptor&) {
            return m_index < profile.lights.size() ? read(profile.lights[m_index]) : E_NOT_FOUND;
        });
    }
    // Mirrors ReadLight through ChangeProfile, so every setter goes through the mouse's Change
    // path with the caller recorded; change's HRESULT is returned unchanged.
    HRESULT ChangeLight(const std::function<HRESULT(LightMemory&)>& change) const {
        return ChangeProfile(m_id, [&](ProfileMemory& profile, const ModelDescriptor&) {
            return m_index < profile.lights.size() ? change(profile.lights[m_index]) : E_NOT_FOUND;
        });
    }

    plat::GUID m_id;
    uint32_t m_index;
};

class LocalLightColor : public ILightColor, LightObject {
public:
    using LightObject::LightObject;
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    // The rules for accepted colours live in ChangeLightColor, and its HRESULT is what the caller
    // sees.
    HRESULT SetColor(uint32_t color) override {
        return ChangeLight([color](LightMemory& light) { return ChangeLightColor(light, color); });
    }
    HRESULT GetColor(uint32_t& color) override {
        return ReadLight([&](const LightMemory& light) {
            color = light.color;
            return S_OK;
        });
    }
};

class LocalLightBrightness : public ILightBrightness, LightObject {
public:
    using LightObject::LightObject;
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    // Any range checking of percent is left to ChangeLightBrightness; this method only routes the
    // value to the indexed light.
    HRESULT SetBrightness(uint32_t percent) override {
        return ChangeLight([percent](LightMemory& light) { return ChangeLightBrightness(light, percent); });
    }
    HRESULT GetBrightness(uint32_t& percent) override {
        return ReadLight([&](const LightMemory& light) {
            percent = light.brightness;
            return S_OK;
        });
    }
};

class LocalLightEffect : public ILightEffect, LightObject {
public:
    using LightObject::LightObject;
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    // The three values are copied into the lambda and packed as one LightEffectValue, so
    // ChangeLightEffect receives the effect and its two parameters together.
    HRESULT SetEffect(uint32_t effect, uint32_t first, uint32_t second) override {
        return ChangeLight([=](LightMemory& light) {
            return ChangeLightEffect(light, LightEffectValue{effect, first, second});
        });
    }
    HRESULT GetEffect(uint32_t& effect, uint32_t& first, uint32_t& second) override {
        return ReadLight([&](const LightMemory& light) {
            effect = light.effect;
            first = light.effectFirst;
            second = light.effectSecond;
            return S_OK;
        });
    }
};

class LocalLight : public ILight, LightObject, public std::enable_shared_from_this<LocalLight> {
public:
    using LightObject::LightObject;
    // Each part interface yields a fresh object built from the same context, profile GUID and
    // index, and none of them keeps this LocalLight alive. ILight hands back this object through
    // shared_from_this, which needs it to be owned by a shared_ptr.
    HRESULT QueryInterface(const plat::GUID& iid, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        if (iid == ILight::IID) {
            return Offer(shared_from_this(), out);
        }
        if (iid == ILightColor::IID) {
            return Offer(std::make_shared<LocalLightColor>(Context(), m_id, m_index), out);
        }
        if (iid == ILightBrightness::IID) {
            return Offer(std::make_shared<LocalLightBrightness>(Context(), m_id, m_index), out);
        }
        if (iid == ILightEffect::IID) {
            return Offer(std::make_shared<LocalLightEffect>(Context(), m_id, m_index), out);
        }
        return E_NOINTERFACE;
    }
    // Sets the flag directly rather than through a rule helper, so once the light resolves, the
    // lambda itself returns S_OK.
    HRESULT TurnOn() override {
        return ChangeLight([](LightMemory& light) {
            light.on = true;
            return S_OK;
        });
    }
    HRESULT TurnOff() override {
        return ChangeLight([](LightMemory& light) {
            light.on = false;
            return S_OK;
        });
    }
    HRESULT GetState(bool& on) override {
        return ReadLight([&](const LightMemory& light) {
            on = light.on;
            return S_OK;
        });
    }
    HRESULT GetNumber(uint32_t& number) override {
        return ReadLight([&](const LightMemory& light) {
            number = light.number;
            return S_OK;
        });
    }
};

class LocalLighting : public ILighting, LocalMouseObject {
public:
    LocalLighting(const LocalContext& context, const plat::GUID& id) : LocalMouseObject(context), m_id(id) {}
    HRESULT QueryInterface(const plat::GUID&, std::shared_ptr<IServiceObject>& out) override {
        out.reset();
        return E_NOINTERFACE;
    }
    // Checks the index once against the current list and answers E_NO_MORE_ITEMS past the end,
    // which is where an enumerating caller stops. The returned light re-checks its index on every
    // later call.
    HRESULT GetLight(uint32_t index, std::shared_ptr<ILight>& light) override {
        light.reset();
        return ReadProfile(m_id, [&](const ProfileMemory& profile, const ModelDescriptor&) {
            if (index >= profile.lights.size()) {
                return E_NO_MORE_ITEMS;
            }
            light = std::make_shared<LocalLight>(Context(), m_id, index);
            return S_OK;
        });
    }

private:
    plat::GUID m_id;
};

} // namespace

// Defines the factory that MakeLocalProfileFeature reaches for ILighting::IID.
std::shared_ptr<IServiceObject> MakeLocalProfileLighting(const LocalContext& context, const plat::GUID& id) {
    return std::make_shared<LocalLighting>(context, id);
}
