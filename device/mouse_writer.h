// The write of a transfer: brings the mouse in line with what changed in the configuration
// (stale profiles removed, new ones created, then per-feature writes of changed values, one
// call per profile where the service takes a profile's changes at once), reporting progress,
// and commits everything at the end.
#pragma once

#include "device/mouse_reader.h"

#include <optional>
#include <vector>

class CMouseWriter : private CTransferSteps {
public:
    explicit CMouseWriter(const TransferContext& context) : CTransferSteps(context.model), m_c(context) {}

    bool Write(uint32_t mask);

    bool WriteIdentity(IProfile& device, IMouseProfile& profile);
    bool WriteDpi(IProfile& device, IMouseProfile& profile);
    bool WriteButtons(IProfile& device, IMouseProfile& profile);
    bool WriteKeys(IProfile& device, IMouseProfile& profile);
    bool WriteLighting(IProfile& device, IMouseProfile& profile);

private:
    void WriteProfiles();
    bool RemoveStaleProfiles(IProfileManager& manager);
    bool DeleteProfile(IProfileManager& manager, IProfile& profile);
    bool SyncProfile(IProfileManager& manager, IMouseProfile& profile, std::shared_ptr<IProfile>& found);
    void WriteOneProfile(IProfile& device, IMouseProfile& profile, const std::u16string& prefix);
    static bool GatherIdentity(IMouseProfile& profile, ProfileChanges& changes);
    static void GatherDpi(IMouseProfile& profile, ProfileChanges& changes);
    std::vector<FunctionRecord> ButtonRecords(IMouseProfile& profile);
    bool WriteReferencesByName();
    bool GatherLighting(IProfile& device, IMouseProfile& profile, ProfileChanges& changes);
    static LightChanges LightChangesOf(IMouseProfile& profile, uint32_t number);
    static bool WriteLight(ILight& light, const LightChanges& changes);
    bool WriteAcceleration();
    bool WritePolling();
    bool WriteMacros();
    bool WriteOneMacro(IMacroManager& manager, CMacro& macro);
    bool WritePowerEntries();
    bool WritePowerSettings();
    bool WriteSensor();
    bool WriteActiveProfile();

    const TransferContext& m_c;
    // The light numbers of the mouse's profiles, once read in this write.
    std::optional<std::vector<uint32_t>> m_lightNumbers;
    // A button went by name because what it names had no id yet (a macro made in this write).
    bool m_namedPending{false};
    // Profiles whose steps ran; they count as agreed with the mouse only when the whole
    // write succeeded.
    std::vector<IMouseProfile*> m_written;
};
