// Writing the configuration's changes to the mouse.
#include "device/mouse_writer.h"

#include "device/device_text.h"
#include "device/function_record_table.h"
#include "model/assign_type.h"
#include "model/assignment_payload.h"
#include "model/category_id.h"
#include "model/macro.h"
#include "model/macro_exchange.h"
#include "platform/core/clock.h"
#include "platform/text/byte_writer.h"
#include "platform/text/compare.h"

#include <utility>

namespace {

constexpr plat::DWORD kNameSettleTime = 500;
constexpr int kNameReadTries = 3;
// The flags property takes the bits to change in its low half and their new state in its
// high half.
std::vector<uint8_t> FlagWord(uint32_t flag, bool on) {
    std::vector<uint8_t> bytes;
    plat::ByteWriter(bytes).U16(static_cast<uint16_t>(flag)).U16(on ? 1 : 0);
    return bytes;
}

std::vector<uint8_t> ApplicationNameBytes(const std::u16string& name) {
    std::vector<uint8_t> bytes;
    plat::ByteWriter(bytes).Utf16Field(name, kApplicationNameBytes / 2);
    return bytes;
}

// The mouse knows macros and profiles by id only: a reference by name goes as the id of what
// it names, once that has one. Sent as it stands, the name's first bytes would reach the
// mouse as an id and the button would come back pointing at nothing.
AssignmentRecord ByIdWherePossible(const IMouseConfig& config, const AssignmentRecord& record) {
    if (record.kind == AT_MACRO_BY_NAME) {
        const CMacro* macro = config.FindMacroByName(GetMacroName(record));
        if (macro != nullptr && !macro->GetId().IsNull()) {
            return MakeMacroAssignment(macro->GetId(), macro->GetName(), GetMacroPlayMode(record),
                                       GetMacroRepeatCount(record));
        }
    } else if (record.kind == AT_PROFILE_BY_NAME) {
        const IMouseProfile* profile = config.FindProfileByName(GetProfileName(record));
        if (profile != nullptr && !profile->GetGUID().IsNull()) {
            return MakeProfileAssignment(profile->GetGUID(), profile->GetName());
        }
    }
    return record;
}

bool IsByName(tAssignType kind) {
    return kind == AT_MACRO_BY_NAME || kind == AT_PROFILE_BY_NAME;
}

std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
    std::vector<uint8_t> bytes;
    plat::ByteWriter out(bytes);
    for (uint32_t word : words) {
        out.U32(word);
    }
    return bytes;
}

// The whole write stored as one change of the mouse, when the service offers that: a crash
// in the middle then leaves the mouse as it was. Without it (another client's write is open,
// or an older service) each call is stored on its own. Left without Commit, it aborts.
class WriteTransactionScope {
public:
    explicit WriteTransactionScope(IDevice& device) {
        if (SUCCEEDED(GetDeviceFeature(device, m_transaction)) && FAILED(m_transaction->Begin())) {
            m_transaction.reset();
        }
    }
    ~WriteTransactionScope() {
        if (m_transaction) {
            m_transaction->Abort();
        }
    }
    WriteTransactionScope(const WriteTransactionScope&) = delete;
    WriteTransactionScope& operator=(const WriteTransactionScope&) = delete;

    bool Commit() {
        const std::shared_ptr<IWriteTransaction> transaction = std::exchange(m_transaction, nullptr);
        return !transaction || SUCCEEDED(transaction->Commit());
    }

private:
    std::shared_ptr<IWriteTransaction> m_transaction;
};

// A profile's changes gathered for one IProfileBatch call, when the service offers it;
// without it every change goes out in its own call, as the steps make them.
class ProfileBatchScope {
public:
    explicit ProfileBatchScope(IProfile& device) { GetProfileFeature(device, m_batch); }
    explicit operator bool() const { return m_batch != nullptr; }
    ProfileChanges& Changes() { return m_changes; }

    // Sends what has been gathered so far; true when there was nothing to send.
    bool Send() {
        const ProfileChanges changes = std::exchange(m_changes, ProfileChanges{});
        return !m_batch || changes.Empty() || SUCCEEDED(m_batch->Write(changes));
    }

private:
    std::shared_ptr<IProfileBatch> m_batch;
    ProfileChanges m_changes;
};

} // namespace

bool CMouseWriter::Write(uint32_t mask) {
    Begin(mask);
    m_written.clear();
    m_lightNumbers.reset();
    WriteTransactionScope transaction(m_c.device);
    if (m_c.model.Has(CAP_PROFILES)) {
        WriteProfiles();
    }
    Step(CAP_ACCELERATION, MASK_ACCELERATION, [this] { return WriteAcceleration(); });
    Step(CAP_POLLING, MASK_POLLING, [this] { return WritePolling(); });
    Step(CAP_MACROS, MASK_MACROS, [this] { return WriteMacros(); });
    if (std::exchange(m_namedPending, false)) {
        Record(WriteReferencesByName());
    }
    Step(CAP_POWER_ENTRIES, MASK_POWER_ENTRIES, [this] { return WritePowerEntries(); });
    Step(CAP_POWER_SETTINGS, MASK_POWER_SETTINGS, [this] { return WritePowerSettings(); });
    Step(CAP_SENSOR, MASK_SENSOR, [this] { return WriteSensor(); });
    Step(CAP_PROFILES, MASK_ANY_PROFILE, [this] { return WriteActiveProfile(); });
    Record(transaction.Commit());
    // After a failure nothing is committed: the service dropped the transaction (or kept
    // only part of it), and the next Apply must send every change again.
    if (Ok()) {
        for (IMouseProfile* profile : m_written) {
            profile->CommitAll();
        }
        m_c.config.CommitAll();
    }
    return Ok();
}

void CMouseWriter::WriteProfiles() {
    const std::u16string prefix = TranslateDeviceText(u"$Profile:");
    std::shared_ptr<IProfileManager> manager;
    if (FAILED(GetDeviceFeature(m_c.device, manager))) {
        Fail();
    }
    if (Ok()) {
        Record(RemoveStaleProfiles(*manager));
    }
    for (int i = 0; i < m_c.config.GetProfileCount(); ++i) {
        IMouseProfile* profile = m_c.config.GetProfile(i);
        if (profile == nullptr) {
            continue;
        }
        std::shared_ptr<IProfile> device;
        if (Ok()) {
            Record(SyncProfile(*manager, *profile, device));
        }
        if (device || (manager && SUCCEEDED(manager->FindProfile(profile->GetGUID(), device)))) {
            WriteOneProfile(*device, *profile, prefix);
        } else {
            m_written.push_back(profile);
        }
    }
}

bool CMouseWriter::RemoveStaleProfiles(IProfileManager& manager) {
    bool ok = true;
    std::shared_ptr<IProfile> device;
    uint32_t index = 0;
    while (SUCCEEDED(manager.GetProfile(index, device))) {
        GUID id;
        if (SUCCEEDED(device->GetGuid(id)) && m_c.config.FindProfileByGUID(id) != nullptr) {
            ++index;
        } else if (!DeleteProfile(manager, *device)) {
            ok = false;
            ++index;
        }
    }
    return ok && index <= static_cast<uint32_t>(m_c.config.GetProfileCount());
}

// The active profile cannot be deleted: another profile becomes active first. That is the
// device's first profile, unless the first is the one to delete.
bool CMouseWriter::DeleteProfile(IProfileManager& manager, IProfile& profile) {
    const HRESULT hr = manager.DeleteProfile(profile);
    if (hr != E_ACCESSDENIED) {
        return SUCCEEDED(hr);
    }
    std::shared_ptr<IProfile> other;
    for (uint32_t index = 0; SUCCEEDED(manager.GetProfile(index, other)); ++index) {
        if (other.get() != &profile) {
            GUID otherId;
            GUID id;
            if (SUCCEEDED(other->GetGuid(otherId)) && SUCCEEDED(profile.GetGuid(id)) && otherId != id) {
                break;
            }
        }
        other.reset();
    }
    return other && SUCCEEDED(manager.SetActiveProfile(*other)) && SUCCEEDED(manager.DeleteProfile(profile));
}

// New profiles are created and take the service's GUID; known ones get their name when it
// differs other than in letter case. A profile whose GUID the device no longer knows is
// created again, so its settings are not lost. `found` is the device profile that now
// carries the profile's GUID, when there is one.
bool CMouseWriter::SyncProfile(IProfileManager& manager, IMouseProfile& profile,
                               std::shared_ptr<IProfile>& found) {
    std::shared_ptr<IProfile> device;
    if (!profile.GetGUID().IsNull() && SUCCEEDED(manager.FindProfile(profile.GetGUID(), device))) {
        found = device;
        std::u16string name;
        bool haveName = false;
        for (int attempt = 0; attempt < kNameReadTries && !haveName; ++attempt) {
            plat::Sleep(kNameSettleTime);
            haveName = SUCCEEDED(device->GetName(name));
        }
        if (haveName && !plat::EqualsNoCase(name, profile.GetName())) {
            return SUCCEEDED(device->SetName(profile.GetName()));
        }
        return true;
    }
    GUID id;
    if (FAILED(manager.CreateProfile(device)) || FAILED(device->GetGuid(id))) {
        return false;
    }
    profile.SetGUID(id);
    found = device;
    return SUCCEEDED(device->SetName(profile.GetName()));
}

// With the batch write the steps gather the profile's changes and one call carries them at
// the end; the steps and their progress stay as they are. What must go out in single calls
// (the legacy model's DPI, keys) sends what was gathered before it first, so the mouse sees
// the changes in the order of the steps.
void CMouseWriter::WriteOneProfile(IProfile& device, IMouseProfile& profile, const std::u16string& prefix) {
    m_c.channel.ReportText(prefix + profile.GetName());
    m_c.channel.ReportProgress(10);
    ProfileBatchScope batch(device);
    Step(CAP_IDENTITY, MASK_IDENTITY,
         [&] { return batch ? GatherIdentity(profile, batch.Changes()) : WriteIdentity(device, profile); });
    if (m_c.model.productId == kProductLegacy) {
        // The legacy model refuses some DPI writes; the rest of the profile still goes out,
        // so a refusal must not take the other changes with it.
        Record(batch.Send());
        if (Wants(CAP_DPI, MASK_DPI)) {
            WriteDpi(device, profile);
        }
    } else {
        Step(CAP_DPI, MASK_DPI, [&] {
            if (batch) {
                GatherDpi(profile, batch.Changes());
                return true;
            }
            return WriteDpi(device, profile);
        });
    }
    m_c.channel.ReportProgress(30);
    Step(CAP_BUTTONS, MASK_BUTTONS, [&] {
        if (batch) {
            batch.Changes().functions = ButtonRecords(profile);
            return true;
        }
        return WriteButtons(device, profile);
    });
    m_c.channel.ReportProgress(60);
    if (Wants(CAP_KEYS, MASK_KEYS) && !m_c.keys.empty()) {
        Record(batch.Send());
    }
    Step(CAP_KEYS, MASK_KEYS, [&] { return WriteKeys(device, profile); });
    m_c.channel.ReportProgress(90);
    Step(CAP_LIGHTING, MASK_LIGHTING, [&] {
        return batch ? GatherLighting(device, profile, batch.Changes()) : WriteLighting(device, profile);
    });
    Record(batch.Send());
    m_c.channel.ReportProgress(100);
    m_written.push_back(&profile);
}

// The name and then the property writes. False (with the name gathered all the same) for
// an application name too long to write.
bool CMouseWriter::GatherIdentity(IMouseProfile& profile, ProfileChanges& changes) {
    changes.name = profile.GetName();
    const std::u16string& application = profile.GetApplicationName();
    if (application.size() > kMaxApplicationNameUnits) {
        return false;
    }
    const bool link = !application.empty() && profile.GetApplicationLink();
    changes.properties = {
        {kPropertyApplicationName, ApplicationNameBytes(application)},
        {kPropertyProfileFlags, FlagWord(kProfileFlagApplicationLink, link)},
        {kPropertyProfileFlags, FlagWord(kProfileFlagDpiDisplay, profile.GetDPIOSD())},
        {kPropertyProfileFlags, FlagWord(kProfileFlagProfileDisplay, profile.GetProfileOSD())}};
    return true;
}

bool CMouseWriter::WriteIdentity(IProfile& device, IMouseProfile& profile) {
    ProfileChanges changes;
    const bool writable = GatherIdentity(profile, changes);
    // A name that changed only in letter case stays as the device has it, as in the
    // name check before the feature writes.
    std::u16string name;
    if (FAILED(device.GetName(name)) ||
        (!plat::EqualsNoCase(name, *changes.name) && FAILED(device.SetName(*changes.name)))) {
        return false;
    }
    std::shared_ptr<IPropertyStore> store;
    if (!writable || FAILED(GetProfileFeature(device, store))) {
        return false;
    }
    for (const PropertyChange& change : changes.properties) {
        if (FAILED(store->WriteProperty(change.property, change.data))) {
            return false;
        }
    }
    return true;
}

void CMouseWriter::GatherDpi(IMouseProfile& profile, ProfileChanges& changes) {
    if (profile.IsCategoryModified(CAT_DPI_STAGES) || profile.IsCategoryModified(CAT_DPI_STAGE_COUNT)) {
        std::vector<DpiPair>& stages = changes.stages.emplace();
        for (int n = 1; n <= static_cast<int>(profile.GetDPIStageCount()); ++n) {
            const uint32_t joined = profile.GetStageDPI(n);
            stages.push_back(profile.GetStageSeparateAxes(n)
                                 ? DpiPair{profile.GetStageDPIX(n), profile.GetStageDPIY(n)}
                                 : DpiPair{joined, joined});
        }
    }
    if (profile.IsCategoryModified(CAT_ACTIVE_STAGE)) {
        // The device counts stages from 0, the configuration from 1.
        changes.activeStage = static_cast<uint32_t>(std::max(profile.GetActiveStage() - 1, 0));
    }
    if (profile.IsCategoryModified(CAT_SENSITIVITY)) {
        const bool separate = profile.GetSensitivitySeparateAxes();
        changes.sensitivity = DpiPair{separate ? profile.GetSensitivityDPIX() : profile.GetSensitivityDPI(),
                                      separate ? profile.GetSensitivityDPIY() : profile.GetSensitivityDPI()};
    }
}

bool CMouseWriter::WriteDpi(IProfile& device, IMouseProfile& profile) {
    std::shared_ptr<IDpi> dpi;
    if (FAILED(GetProfileFeature(device, dpi))) {
        return false;
    }
    ProfileChanges changes;
    GatherDpi(profile, changes);
    if (changes.stages && FAILED(dpi->SetStages(*changes.stages))) {
        return false;
    }
    uint32_t current = 0;
    if (changes.activeStage &&
        (FAILED(dpi->GetActiveStage(current)) ||
         (current != *changes.activeStage && FAILED(dpi->SetActiveStage(*changes.activeStage))))) {
        return false;
    }
    return !changes.sensitivity ||
           SUCCEEDED(dpi->SetSensitivity(changes.sensitivity->x, changes.sensitivity->y));
}

// The records of the changed assignments, when the assignments changed at all.
std::vector<FunctionRecord> CMouseWriter::ButtonRecords(IMouseProfile& profile) {
    const CFunctionRecordTable& table = CFunctionRecordTable::Instance();
    std::vector<FunctionRecord> records;
    if (!profile.IsCategoryModified(CAT_BUTTON_ASSIGNMENTS)) {
        return records;
    }
    for (uint32_t flag : m_c.buttons) {
        const tMouseButton button = table.ButtonOfFlag(flag);
        if (button != MB_NULL && profile.IsButtonAssignmentModified(false, button)) {
            const AssignmentRecord assignment =
                ByIdWherePossible(m_c.config, profile.GetButtonAssignment(button));
            m_namedPending = m_namedPending || IsByName(assignment.kind);
            records.push_back(table.RecordFromAssignment(button, assignment));
        }
    }
    return records;
}

// The profiles go before the macros, so a button given a macro made in this write could only
// name it; now that the macro has an id, the button is sent again with it.
bool CMouseWriter::WriteReferencesByName() {
    std::shared_ptr<IProfileManager> manager;
    if (FAILED(GetDeviceFeature(m_c.device, manager))) {
        return false;
    }
    const CFunctionRecordTable& table = CFunctionRecordTable::Instance();
    bool ok = true;
    for (int i = 0; i < m_c.config.GetProfileCount(); ++i) {
        IMouseProfile* profile = m_c.config.GetProfile(i);
        std::shared_ptr<IProfile> device;
        if (profile == nullptr || profile->GetGUID().IsNull() ||
            FAILED(manager->FindProfile(profile->GetGUID(), device))) {
            continue;
        }
        std::shared_ptr<IButtons> buttons;
        for (uint32_t flag : m_c.buttons) {
            const tMouseButton button = table.ButtonOfFlag(flag);
            const AssignmentRecord named = profile->GetButtonAssignment(button);
            const AssignmentRecord byId = ByIdWherePossible(m_c.config, named);
            if (button == MB_NULL || !IsByName(named.kind) || IsByName(byId.kind)) {
                continue;
            }
            if (!buttons && FAILED(GetProfileFeature(*device, buttons))) {
                return false;
            }
            ok = SUCCEEDED(buttons->SetFunctions({table.RecordFromAssignment(button, byId)})) && ok;
        }
    }
    return ok;
}

bool CMouseWriter::WriteButtons(IProfile& device, IMouseProfile& profile) {
    const std::vector<FunctionRecord> records = ButtonRecords(profile);
    if (records.empty()) {
        return true;
    }
    std::shared_ptr<IButtons> buttons;
    if (FAILED(GetProfileFeature(device, buttons))) {
        return false;
    }
    for (const FunctionRecord& record : records) {
        if (FAILED(buttons->SetFunctions({record}))) {
            return false;
        }
    }
    return true;
}

bool CMouseWriter::WriteKeys(IProfile& device, IMouseProfile& profile) {
    if (!profile.IsCategoryModified(CAT_KEY_ASSIGNMENTS) || m_c.keys.empty()) {
        return true;
    }
    std::shared_ptr<IKeys> keys;
    if (FAILED(GetProfileFeature(device, keys))) {
        return false;
    }
    const CFunctionRecordTable& table = CFunctionRecordTable::Instance();
    std::vector<FunctionRecord> records;
    for (int32_t key : m_c.keys) {
        FunctionRecord record = table.RecordFromAssignment(MB_LEFT, profile.GetKeyAssignment(key));
        record.buttonFlag = static_cast<uint32_t>(key);
        records.push_back(record);
    }
    return SUCCEEDED(keys->SetFunctions(records));
}

// What changed of the light with `number`: its zone's state, colour, brightness and effect.
LightChanges CMouseWriter::LightChangesOf(IMouseProfile& profile, uint32_t number) {
    const tLEDType zone = CMouseReader::ZoneOfLight(number);
    LightChanges changes;
    changes.number = number;
    if (profile.IsLedModified(CAT_LED_STATE, zone)) {
        changes.on = profile.GetLedState(zone);
    }
    if (profile.IsLedModified(CAT_LED_COLOUR, zone)) {
        changes.color = profile.GetLedColour(zone);
    }
    if (profile.IsLedModified(CAT_LED_BRIGHTNESS, zone)) {
        changes.brightness = profile.GetLedBrightness(zone);
    }
    if (profile.IsLedModified(CAT_LED_EFFECT, zone)) {
        const auto kind = static_cast<uint32_t>(
            CMouseReader::KnownEffect(static_cast<uint32_t>(profile.GetLedEffect(zone))));
        changes.effect = LightEffectValue{kind, 0, 0};
    }
    return changes;
}

// Every profile of a mouse has the same lights, so their numbers are read once a write.
bool CMouseWriter::GatherLighting(IProfile& device, IMouseProfile& profile, ProfileChanges& changes) {
    if (!m_lightNumbers) {
        std::shared_ptr<ILighting> lighting;
        if (FAILED(GetProfileFeature(device, lighting))) {
            return false;
        }
        std::vector<uint32_t> numbers;
        std::shared_ptr<ILight> light;
        for (uint32_t index = 0; SUCCEEDED(lighting->GetLight(index, light)); ++index) {
            if (FAILED(light->GetNumber(numbers.emplace_back()))) {
                return false;
            }
        }
        m_lightNumbers = std::move(numbers);
    }
    for (uint32_t number : *m_lightNumbers) {
        LightChanges light = LightChangesOf(profile, number);
        if (light.on || light.color || light.brightness || light.effect) {
            changes.lights.push_back(std::move(light));
        }
    }
    return true;
}

bool CMouseWriter::WriteLighting(IProfile& device, IMouseProfile& profile) {
    std::shared_ptr<ILighting> lighting;
    if (FAILED(GetProfileFeature(device, lighting))) {
        return false;
    }
    std::shared_ptr<ILight> light;
    for (uint32_t index = 0; SUCCEEDED(lighting->GetLight(index, light)); ++index) {
        uint32_t number = 0;
        if (FAILED(light->GetNumber(number)) || !WriteLight(*light, LightChangesOf(profile, number))) {
            return false;
        }
    }
    return true;
}

bool CMouseWriter::WriteLight(ILight& light, const LightChanges& changes) {
    if (changes.on && FAILED(*changes.on ? light.TurnOn() : light.TurnOff())) {
        return false;
    }
    std::shared_ptr<ILightColor> colour;
    if (changes.color && (FAILED(QueryAs(light, colour)) || FAILED(colour->SetColor(*changes.color)))) {
        return false;
    }
    std::shared_ptr<ILightBrightness> brightness;
    if (changes.brightness &&
        (FAILED(QueryAs(light, brightness)) || FAILED(brightness->SetBrightness(*changes.brightness)))) {
        return false;
    }
    std::shared_ptr<ILightEffect> effect;
    return !changes.effect || (SUCCEEDED(QueryAs(light, effect)) &&
                               SUCCEEDED(effect->SetEffect(changes.effect->effect, changes.effect->first,
                                                           changes.effect->second)));
}

bool CMouseWriter::WriteAcceleration() {
    std::shared_ptr<IAcceleration> acceleration;
    if (FAILED(GetDeviceFeature(m_c.device, acceleration))) {
        return false;
    }
    if (m_c.config.IsCategoryModified(CAT_ACCELERATION) &&
        FAILED(acceleration->SetLevel(m_c.config.GetAcceleration()))) {
        return false;
    }
    if (m_c.config.IsCategoryModified(CAT_ACCELERATION_ON)) {
        return SUCCEEDED(m_c.config.GetAccelerationOn() ? acceleration->TurnOn() : acceleration->TurnOff());
    }
    return true;
}

bool CMouseWriter::WritePolling() {
    if (!m_c.config.IsCategoryModified(CAT_POLLING_RATE)) {
        return true;
    }
    const std::optional<uint32_t> code = PollingIntervalOfIndex(m_c.config.GetPollingRate());
    std::shared_ptr<IPolling> polling;
    return code && SUCCEEDED(GetDeviceFeature(m_c.device, polling)) && SUCCEEDED(polling->SetInterval(*code));
}

bool CMouseWriter::WriteMacros() {
    std::shared_ptr<IMacroManager> manager;
    if (FAILED(GetDeviceFeature(m_c.device, manager))) {
        return false;
    }
    bool ok = true;
    std::shared_ptr<IMacro> device;
    uint32_t index = 0;
    while (SUCCEEDED(manager->GetMacro(index, device))) {
        GUID id;
        if (SUCCEEDED(device->GetGuid(id)) && m_c.config.FindMacroByGUID(id) != nullptr) {
            ++index;
        } else if (FAILED(manager->DeleteMacro(*device))) {
            ok = false;
            ++index;
        }
    }
    for (int i = 0; ok && i < m_c.config.GetMacroCount(); ++i) {
        CMacro* macro = m_c.config.GetMacro(i);
        if (macro != nullptr && m_c.config.IsElementModified(CAT_MACRO, i)) {
            ok = WriteOneMacro(*manager, *macro);
        }
    }
    return ok;
}

bool CMouseWriter::WriteOneMacro(IMacroManager& manager, CMacro& macro) {
    std::shared_ptr<IMacro> device;
    const bool known = !macro.GetId().IsNull() && SUCCEEDED(manager.FindMacro(macro.GetId(), device));
    if (macro.GetEvents().empty()) {
        // An empty macro is never kept on the mouse.
        const bool deleted = !known || SUCCEEDED(manager.DeleteMacro(*device));
        macro.SetId(GUID{});
        return deleted;
    }
    if (!known) {
        GUID id;
        if (FAILED(manager.CreateMacro(device)) || FAILED(device->GetGuid(id))) {
            return false;
        }
        macro.SetId(id);
        return SUCCEEDED(device->SetEvents(PackMacroEvents(macro.GetEvents()))) &&
               SUCCEEDED(device->SetName(macro.GetName()));
    }
    CMacro stored;
    std::u16string name;
    MacroEventBlock block;
    std::vector<MacroEvent> events;
    if (SUCCEEDED(device->GetName(name)) && SUCCEEDED(device->GetEvents(block)) &&
        CMouseReader::EventsOfBlock(block, events)) {
        stored.SetName(name);
        stored.SetId(macro.GetId());
        stored.SetEvents(std::move(events));
        if (stored == macro) {
            return true;
        }
    }
    if (FAILED(device->SetEvents(PackMacroEvents(macro.GetEvents())))) {
        return false;
    }
    return plat::EqualsNoCase(name, macro.GetName()) || SUCCEEDED(device->SetName(macro.GetName()));
}

bool CMouseWriter::WritePowerEntries() {
    std::shared_ptr<IPowerManager> power;
    if (FAILED(GetDeviceFeature(m_c.device, power))) {
        return false;
    }
    std::vector<std::vector<uint8_t>> entries;
    for (int i = 0; i < m_c.config.GetPowerEntryCount(); ++i) {
        uint32_t value = 0;
        uint32_t second = 0;
        uint32_t key = 0;
        m_c.config.GetPowerEntryValue(i, value);
        m_c.config.GetPowerEntryValues(i, second, key);
        entries.push_back(Words({value, second, key}));
    }
    return SUCCEEDED(power->SetEntries(entries));
}

bool CMouseWriter::WritePowerSettings() {
    std::shared_ptr<IPowerSettings> settings;
    if (FAILED(GetDeviceFeature(m_c.device, settings))) {
        return false;
    }
    IMouseConfig& c = m_c.config;
    return (!c.IsCategoryModified(CAT_REDUCED_BRIGHTNESS) ||
            SUCCEEDED(settings->SetReducedBrightness(c.GetReducedBrightness()))) &&
           (!c.IsCategoryModified(CAT_IDLE_TIME) || SUCCEEDED(settings->SetIdleTime(c.GetIdleTime()))) &&
           (!c.IsCategoryModified(CAT_FLASH_WARNING_STAGE) ||
            SUCCEEDED(settings->SetFlashWarningStage(c.GetFlashWarningStage())));
}

bool CMouseWriter::WriteSensor() {
    std::shared_ptr<ISensor> sensor;
    if (FAILED(GetDeviceFeature(m_c.device, sensor))) {
        return false;
    }
    IMouseConfig& c = m_c.config;
    if (c.IsCategoryModified(CAT_SURFACE_CALIBRATION) &&
        FAILED(c.GetSurfaceCalibration() ? sensor->CalibrationOn() : sensor->CalibrationOff())) {
        return false;
    }
    if (c.IsCategoryModified(CAT_LIFT_OFF_AUTOMATIC) &&
        FAILED(sensor->SetLiftOffMode(c.GetLiftOffAutomatic() ? kLiftOffAutomatic : kLiftOffCustom))) {
        return false;
    }
    return !c.IsCategoryModified(CAT_LIFT_OFF_DISTANCE) ||
           SUCCEEDED(sensor->SetLiftOffDistance(c.GetLiftOffDistance()));
}

bool CMouseWriter::WriteActiveProfile() {
    IMouseProfile* active = m_c.config.GetActiveProfile();
    std::shared_ptr<IProfileManager> manager;
    std::shared_ptr<IProfile> device;
    if (active == nullptr) {
        return true;
    }
    return SUCCEEDED(GetDeviceFeature(m_c.device, manager)) &&
           SUCCEEDED(manager->FindProfile(active->GetGUID(), device)) &&
           SUCCEEDED(manager->SetActiveProfile(*device));
}
