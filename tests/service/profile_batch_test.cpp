// A profile's whole write in one call: every field arrives as the single calls would leave it,
// on both models, through the record's bytes; a record with any bad part changes nothing;
// bytes that are not a whole record do not decode.
#include "emulator_fixture.h"

#include "platform/text/byte_writer.h"
#include "platform/text/format.h"

namespace {

// Encodes the name as a UTF-16 field of kApplicationNameBytes / 2 code units, the length the
// application name property carries.
std::vector<uint8_t> ApplicationBytes(std::u16string_view name) {
    std::vector<uint8_t> bytes;
    plat::ByteWriter(bytes).Utf16Field(name, kApplicationNameBytes / 2);
    return bytes;
}

// A flag property is a 16-bit flag id followed by a 16-bit on or off value, 4 bytes in all; the
// cast keeps only the flag's low 16 bits.
std::vector<uint8_t> FlagBytes(uint32_t flag, bool on) {
    std::vector<uint8_t> bytes;
    plat::ByteWriter(bytes).U16(static_cast<uint16_t>(flag)).U16(on ? 1 : 0);
    return bytes;
}

// Button 64 and light 2 are left out of these lists because the refusal cases below use them as
// unknown.
const std::vector<uint32_t> kButtonFlags{1, 2, 4, 8, 16, 128, 256, 512, 1024};
const std::vector<uint32_t> kLightNumbers{1, 4, 7};

// Distinct values for every field of profile `i`.
ProfileChanges ChangesFor(uint32_t i, uint32_t dpiMax) {
    // Trace for i = 3: the stages are {400,400}, {500,700}, {600,600}, {700,900}; the active stage
    // is 3; and the sensitivity is {dpiMax, dpiMax - 300}.
    ProfileChanges changes;
    changes.name = plat::Format(u"Batch %d", static_cast<int>(i));
    // The flag properties differ by bit: the application link follows i's parity, the DPI display
    // follows bit 1 of i, and the profile display is always on.
    changes.properties = {
        {kPropertyApplicationName, ApplicationBytes(plat::Format(u"app%d", static_cast<int>(i)))},
        {kPropertyProfileFlags, FlagBytes(kProfileFlagApplicationLink, i % 2 == 1)},
        {kPropertyProfileFlags, FlagBytes(kProfileFlagDpiDisplay, (i / 2) % 2 == 1)},
        {kPropertyProfileFlags, FlagBytes(kProfileFlagProfileDisplay, true)}};
    // emplace gives the optional a value and returns a reference to it, so the loop fills
    // changes.stages in place.
    std::vector<DpiPair>& stages = changes.stages.emplace();
    // i % 5 + 1 stages, so one to five; odd k gets a y axis 200 above x.
    for (uint32_t k = 0; k <= i % 5; ++k) {
        stages.push_back({100 * (k + 1 + i), k % 2 ? 100 * (k + 3 + i) : 100 * (k + 1 + i)});
    }
    // The last stage is made active, which differs from the first whenever there is more than one
    // stage.
    changes.activeStage = static_cast<uint32_t>(stages.size() - 1);
    changes.sensitivity = DpiPair{dpiMax, dpiMax - 100 * i};
    for (size_t b = 0; b < kButtonFlags.size(); ++b) {
        FunctionRecord record;
        record.buttonFlag = kButtonFlags[b];
        // Function types cycle through 0 to kFunctionTypeLimit, so every accepted type appears
        // across the buttons and profiles.
        record.functionType = static_cast<uint32_t>((b + i) % (kFunctionTypeLimit + 1));
        // The first and last data bytes mark the profile and the button, so no two records in the
        // test are equal.
        record.data[0] = static_cast<uint8_t>(i);
        record.data[19] = static_cast<uint8_t>(b);
        changes.functions.push_back(record);
    }
    for (uint32_t n : kLightNumbers) {
        // For i = 3 and n = 4: on is true, the colour is 0x040810, the brightness is 34 and the
        // effect is {1, 3, 4}; the % 101 and % 6 keep the brightness at 0 to 100 and the effect at
        // 0 to 5.
        changes.lights.push_back({n, (i + n) % 2 == 1, 0x010203 * (i + 1) + n, (10 * i + n) % 101,
                                  LightEffectValue{(i + n) % 6, i, n}});
    }
    return changes;
}

class ProfileBatchTest : public EmulatorTest {
protected:
    // The mouse of `product`, holding `count` profiles.
    std::string MouseWith(uint32_t product, uint32_t count) {
        // A non-Refresh product is swapped in by unplugging the attached mouse and plugging the
        // product under the same serial; this assumes the attached mouse is a Refresh.
        std::string serial = m_emulator->AttachedSerials().at(0);
        if (product != kProductRefresh) {
            EXPECT_EQ(m_emulator->Unplug(serial), S_OK);
            EXPECT_EQ(m_emulator->Plug(product, serial), S_OK);
        }
        auto manager = Profiles();
        uint32_t have = 0;
        EXPECT_EQ(manager->GetProfileCount(have), S_OK);
        // Profiles are only added until there are `count` of them; a mouse that already holds more
        // keeps them all.
        for (std::shared_ptr<IProfile> created; have < count; ++have) {
            EXPECT_EQ(manager->CreateProfile(created), S_OK);
        }
        return serial;
    }

    MouseMemory Memory(const std::string& serial) {
        MouseMemory memory;
        // Copies the emulated mouse's whole memory inside the WithMouse callback, so the test
        // compares stored state rather than what the profile interface reports.
        m_emulator->WithMouse(serial, [&memory](EmulatedMouse& mouse) {
            memory = mouse.Memory();
            return S_OK;
        });
        return memory;
    }

    // The record goes through its bytes, as it does on the bus.
    HRESULT Write(uint32_t index, const ProfileChanges& changes) {
        std::shared_ptr<IProfileBatch> batch;
        EXPECT_EQ(GetProfileFeature(*Profile(index), batch), S_OK);
        // The decoded record must equal the original; a decode failure is returned as E_INVALIDARG
        // without calling the batch.
        const std::optional<ProfileChanges> decoded = ProfileChanges::FromBytes(changes.ToBytes());
        EXPECT_EQ(decoded, changes);
        return decoded ? batch->Write(*decoded) : E_INVALIDARG;
    }
};

// Checks one stored profile against the record that ChangesFor(i) built for it.
void ExpectProfileHolds(const ProfileMemory& profile, const ProfileChanges& changes, uint32_t i) {
    EXPECT_EQ(profile.name, *changes.name);
    EXPECT_EQ(profile.application, plat::Format(u"app%d", static_cast<int>(i)));
    // The expected flag word is rebuilt from the same parities ChangesFor used, ORed with the
    // profile display bit that is always set.
    EXPECT_EQ(profile.flags, (i % 2 ? kProfileFlagApplicationLink : 0u) |
                                 ((i / 2) % 2 ? kProfileFlagDpiDisplay : 0u) | kProfileFlagProfileDisplay);
    EXPECT_EQ(profile.stages, *changes.stages);
    EXPECT_EQ(profile.activeStage, *changes.activeStage);
    EXPECT_EQ(profile.sensitivity, *changes.sensitivity);
    ASSERT_EQ(profile.functions.size(), changes.functions.size());
    for (size_t b = 0; b < changes.functions.size(); ++b) {
        // Stored functions are encoded records, so each is compared with its record's bytes.
        EXPECT_EQ(profile.functions[b], changes.functions[b].ToBytes()) << "button " << b;
    }
    ASSERT_EQ(profile.lights.size(), changes.lights.size());
    for (size_t l = 0; l < changes.lights.size(); ++l) {
        const LightChanges& want = changes.lights[l];
        const LightMemory& light = profile.lights[l];
        EXPECT_EQ(light.number, want.number);
        EXPECT_EQ(light.on, *want.on);
        EXPECT_EQ(light.color, *want.color);
        EXPECT_EQ(light.brightness, *want.brightness);
        // The stored effect is split into three fields and is put back together to compare with
        // the written value.
        const LightEffectValue effect{light.effect, light.effectFirst, light.effectSecond};
        EXPECT_EQ(effect, *want.effect);
    }
}

// Each model is written with its own profile count and maximum DPI; every profile is written
// before any is read, so a write that disturbed another profile would show.
TEST_F(ProfileBatchTest, EveryFieldOfEveryProfileArrivesOnBothModels) {
    const struct {
        uint32_t product;
        uint32_t profiles;
        uint32_t dpiMax;
    } models[] = {{kProductRefresh, 7, 6400}, {kProductLegacy, 5, 5600}};
    for (const auto& model : models) {
        SCOPED_TRACE(model.product);
        const std::string serial = MouseWith(model.product, model.profiles);
        for (uint32_t i = 0; i < model.profiles; ++i) {
            EXPECT_EQ(Write(i, ChangesFor(i, model.dpiMax)), S_OK) << i;
        }
        const MouseMemory memory = Memory(serial);
        // The size check also confirms that MouseWith left exactly this many profiles.
        ASSERT_EQ(memory.profiles.size(), model.profiles);
        for (uint32_t i = 0; i < model.profiles; ++i) {
            SCOPED_TRACE(i);
            ExpectProfileHolds(memory.profiles[i], ChangesFor(i, model.dpiMax), i);
        }
    }
}

TEST_F(ProfileBatchTest, KeepsANameThatDiffersOnlyInCaseAndAnActiveStageThatIsAlreadySet) {
    const std::string serial = MouseWith(kProductRefresh, 1);
    ProfileChanges setup;
    setup.name = u"Quiet Room";
    setup.stages = std::vector<DpiPair>{{400, 400}, {800, 800}};
    setup.activeStage = 1;
    setup.sensitivity = DpiPair{1200, 1200};
    ASSERT_EQ(Write(0, setup), S_OK);

    // Setting the active stage again would put the sensitivity back to the stage's DPI.
    ProfileChanges again;
    // A name that differs only in case leaves the stored spelling as it was.
    again.name = u"QUIET ROOM";
    // The same active stage as before leaves the sensitivity at 1200 instead of resetting it to
    // the stage's 800.
    again.activeStage = 1;
    ASSERT_EQ(Write(0, again), S_OK);
    const ProfileMemory profile = Memory(serial).profiles[0];
    EXPECT_EQ(profile.name, u"Quiet Room");
    EXPECT_EQ(profile.sensitivity, (DpiPair{1200, 1200}));

    // A stage that differs is made active, and the sensitivity follows it.
    ProfileChanges other;
    other.activeStage = 0;
    ASSERT_EQ(Write(0, other), S_OK);
    EXPECT_EQ(Memory(serial).profiles[0].sensitivity, (DpiPair{400, 400}));
    // Restores two stages with stage 1 active and the sensitivity at 1200 for the next step.
    ASSERT_EQ(Write(0, setup), S_OK);

    // Fewer stages pull the active stage in before it is compared.
    ProfileChanges fewer;
    fewer.stages = std::vector<DpiPair>{{400, 400}};
    fewer.activeStage = 0;
    // With one stage, active stage 1 is pulled in to 0, which then equals the requested 0, so the
    // sensitivity stays at 1200.
    ASSERT_EQ(Write(0, fewer), S_OK);
    EXPECT_EQ(Memory(serial).profiles[0].sensitivity, (DpiPair{1200, 1200}));
}

// Each case spoils one part of a full record; Write must return E_INVALIDARG and leave the whole
// memory equal to the snapshot.
TEST_F(ProfileBatchTest, ARecordWithABadPartChangesNothing) {
    const std::string serial = MouseWith(kProductRefresh, 1);
    const struct {
        const char* name;
        std::function<void(ProfileChanges&)> spoil;
    } cases[] = {
        {"name over 255 characters", [](ProfileChanges& c) { c.name = std::u16string(256, u'n'); }},
        {"empty name", [](ProfileChanges& c) { c.name = u""; }},
        {"flag word of 3 bytes",
         [](ProfileChanges& c) {
             // FlagBytes makes 4 bytes, so this flag property is one byte short.
             c.properties.push_back({kPropertyProfileFlags, {1, 0, 1}});
         }},
        {"application name without its terminator",
         [](ProfileChanges& c) {
             // Every code unit gets 'x' in its low byte, so the field holds no zero unit.
             std::vector<uint8_t> full(kApplicationNameBytes, 0);
             for (size_t i = 0; i < full.size(); i += 2) {
                 full[i] = 'x';
             }
             c.properties.push_back({kPropertyApplicationName, full});
         }},
        {"unknown property",
         [](ProfileChanges& c) {
             c.properties.push_back({0x80000004, {0, 0, 0, 0}});
         }},
        {"six stages",
         [](ProfileChanges& c) {
             // ChangesFor never makes more than five stages, so six lies past the accepted range.
             c.stages = std::vector<DpiPair>(6, {800, 800});
         }},
        {"no stages", [](ProfileChanges& c) { c.stages = std::vector<DpiPair>{}; }},
        {"stage off the step",
         [](ProfileChanges& c) {
             c.stages = std::vector<DpiPair>{{850, 850}};
         }},
        {"active stage past the stages", [](ProfileChanges& c) { c.activeStage = 5; }},
        {"sensitivity over the range",
         [](ProfileChanges& c) {
             // 6500 lies above the 6400 maximum used for this model.
             c.sensitivity = DpiPair{6500, 800};
         }},
        {"unknown button", [](ProfileChanges& c) { c.functions.back().buttonFlag = 64; }},
        {"function type past the known ones",
         [](ProfileChanges& c) { c.functions.back().functionType = 13; }},
        {"record version 2", [](ProfileChanges& c) { c.functions.back().version = 2; }},
        {"unknown light",
         [](ProfileChanges& c) {
             // Light 2 is not among the lights 1, 4 and 7 that ChangesFor writes.
             c.lights.push_back({2, true, {}, {}, {}});
         }},
        {"colour over 24 bits", [](ProfileChanges& c) { c.lights.back().color = 0x1000000; }},
        {"brightness 101", [](ProfileChanges& c) { c.lights.back().brightness = 101; }},
        {"effect 6",
         [](ProfileChanges& c) {
             c.lights.back().effect = LightEffectValue{6, 0, 0};
         }},
    };
    const MouseMemory before = Memory(serial);
    for (const auto& c : cases) {
        // Every other part is valid and would change the profile.
        ProfileChanges changes = ChangesFor(3, 6400);
        c.spoil(changes);
        EXPECT_EQ(Write(0, changes), E_INVALIDARG) << c.name;
        EXPECT_EQ(Memory(serial), before) << c.name;
    }
    // The unspoilt record is accepted, which shows that each refusal came from its spoilt part.
    EXPECT_EQ(Write(0, ChangesFor(3, 6400)), S_OK);
}

TEST_F(ProfileBatchTest, AProfileThatIsGoneIsNotFound) {
    auto manager = Profiles();
    std::shared_ptr<IProfile> created;
    ASSERT_EQ(manager->CreateProfile(created), S_OK);
    std::shared_ptr<IProfileBatch> batch;
    // The batch is taken before the profile is deleted; writing through it afterwards must return
    // E_NOT_FOUND.
    ASSERT_EQ(GetProfileFeature(*created, batch), S_OK);
    ASSERT_EQ(manager->DeleteProfile(*created), S_OK);
    EXPECT_EQ(batch->Write(ChangesFor(0, 6400)), E_NOT_FOUND);
}

TEST(ProfileChangesBytes, OnlyAWholeRecordDecodes) {
    const std::vector<uint8_t> whole = ChangesFor(4, 6400).ToBytes();
    // Every proper prefix of the record, from empty up to one byte short, must fail to decode.
    for (size_t size = 0; size < whole.size(); ++size) {
        EXPECT_FALSE(ProfileChanges::FromBytes(std::span(whole).first(size))) << size;
    }
    std::vector<uint8_t> longer = whole;
    longer.push_back(0);
    EXPECT_FALSE(ProfileChanges::FromBytes(longer));

    // version, parts, property count, function count, light count
    const std::vector<uint8_t> empty{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(ProfileChanges::FromBytes(empty), ProfileChanges{});
    const struct {
        const char* name;
        size_t offset;
        uint8_t value;
    } spoiled[] = {
        {"version 2", 0, 2},
        {"unknown part", 4, 0x10},
        {"a property count the bytes cannot hold", 11, 0x10},
        {"a function count the bytes cannot hold", 12, 1},
        {"a light count the bytes cannot hold", 19, 0xFF},
    };
    for (const auto& s : spoiled) {
        std::vector<uint8_t> bytes = empty;
        bytes[s.offset] = s.value;
        EXPECT_FALSE(ProfileChanges::FromBytes(bytes)) << s.name;
    }

    // A light's values: "on" is 0 or 1, and a part not present is zero.
    ProfileChanges light;
    light.lights.push_back({1, {}, {}, {}, {}});
    const std::vector<uint8_t> lightBytes = light.ToBytes();
    // The light is the record's last 32 bytes, eight 4-byte words; `at` is where they start.
    const size_t at = lightBytes.size() - 32;
    for (const auto& [word, value] :
         std::vector<std::pair<size_t, uint8_t>>{{1, 0x10}, {2, 1}, {3, 1}, {7, 1}}) {
        std::vector<uint8_t> bytes = lightBytes;
        bytes[at + 4 * word] = value;
        EXPECT_FALSE(ProfileChanges::FromBytes(bytes)) << "word " << word;
    }
    std::vector<uint8_t> onTwo = lightBytes;
    onTwo[at + 4] = 1;
    onTwo[at + 8] = 2;
    // Word 1 set to 1 with word 2 set to 2 is still refused, matching the rule that "on" is 0 or
    // 1.
    EXPECT_FALSE(ProfileChanges::FromBytes(onTwo));
}

} // namespace
