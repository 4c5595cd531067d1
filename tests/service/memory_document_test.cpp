// The stored document and the profile and macro files: round trips, and refusal of
// anything the mouse could not hold.
#include "service/event_block.h"
#include "service/factory_state.h"
#include "service/memory_document.h"
#include "service/memory_rules.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace {

// The helper dereferences FindModel's result without a check, so the tests rely on this product id
// naming a known model.
const ModelDescriptor& Refresh() {
    return *FindModel(kProductRefresh);
}
// Like Refresh, this dereferences FindModel's result directly, so the product id must name a known
// model.
const ModelDescriptor& Legacy() {
    return *FindModel(kProductLegacy);
}

// Starts from the Refresh factory memory and changes profile 1, the macro list and two global
// settings away from their defaults, so that a round trip which dropped any of them would show.
MouseMemory SampleMemory() {
    MouseMemory memory = MakeFactoryMemory(Refresh());
    // A name with a character outside ASCII checks that the text encoding carries it unchanged.
    memory.profiles[1].name = u"Spiel \u00fc";
    memory.profiles[1].application = u"/usr/bin/game";
    // A single stage whose two axes differ, so swapped or merged axes would not compare equal.
    memory.profiles[1].stages = {{800, 1600}};
    memory.profiles[1].activeStage = 0;
    // The events are given as raw bytes, so the round trip and macro file tests carry a non-empty
    // block.
    memory.macros.push_back(
        {plat::GUID{1, 2, 3, {4}}, u"Copy", {0, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0}});
    memory.accelerationOn = true;
    memory.pollingInterval = kInterval125Hz;
    return memory;
}

// Every model's factory memory must pass IsValidMemory for that model, and its active profile must
// be the first one.
TEST(FactoryState, IsAMemoryEveryModelCanHold) {
    for (const ModelDescriptor& model : AllModels()) {
        const MouseMemory memory = MakeFactoryMemory(model);
        EXPECT_TRUE(IsValidMemory(model, memory)) << model.productId;
        EXPECT_EQ(memory.ActiveProfile(), &memory.profiles[0]);
    }
}

TEST(MemoryDocument, RoundTripsEveryField) {
    const MouseMemory memory = SampleMemory();
    MouseMemory read;
    // ASSERT stops the test before comparing, so a failed parse is not reported twice.
    ASSERT_TRUE(MemoryFromText(MemoryToText(memory, Refresh()), Refresh(), read));
    EXPECT_EQ(read, memory);
}

// Each case edits one field of an otherwise good document; MemoryFromText must return false for
// every one of them.
TEST(MemoryDocument, RefusesDocumentsTheMouseCouldNotHold) {
    using Edit = std::function<void(nlohmann::json&)>;
    const struct {
        const char* name;
        Edit edit;
    } cases[] = {
        {"another format", [](nlohmann::json& d) { d["format"] = "kavox-profile"; }},
        {"a newer version", [](nlohmann::json& d) { d["version"] = 2; }},
        {"version beyond any integer", [](nlohmann::json& d) { d["version"] = 1e53; }},
        {"fractional version", [](nlohmann::json& d) { d["version"] = 1.5; }},
        {"version as text", [](nlohmann::json& d) { d["version"] = "1"; }},
        {"format of the wrong type", [](nlohmann::json& d) { d["format"] = 5; }},
        {"another product", [](nlohmann::json& d) { d["productId"] = 23; }},
        {"stage above the range",
         [](nlohmann::json& d) {
             // 6400 is accepted for this model, as the profile file test below shows, so 6500 lies
             // just past the range.
             d["profiles"][0]["stages"][0] = {6500, 6500};
         }},
        {"stage off the step",
         [](nlohmann::json& d) {
             // The stages accepted elsewhere are multiples of 100; 850 falls between two of them.
             d["profiles"][0]["stages"][0] = {850, 850};
         }},
        {"negative number", [](nlohmann::json& d) { d["pollingInterval"] = -1; }},
        {"unknown polling code", [](nlohmann::json& d) { d["pollingInterval"] = 3; }},
        {"active profile not held",
         [](nlohmann::json& d) { d["activeProfile"] = "{00000000-0000-0000-0000-000000000009}"; }},
        {"duplicate profile ids", [](nlohmann::json& d) { d["profiles"][1]["id"] = d["profiles"][0]["id"]; }},
        {"no profiles", [](nlohmann::json& d) { d["profiles"] = nlohmann::json::array(); }},
        {"function of the wrong length",
         [](nlohmann::json& d) { d["profiles"][0]["functions"][0] = "0100"; }},
        {"function not hex",
         [](nlohmann::json& d) { d["profiles"][0]["functions"][0] = std::string(64, 'z'); }},
        {"missing light", [](nlohmann::json& d) { d["profiles"][0]["lights"].erase(0); }},
        {"brightness above 100",
         [](nlohmann::json& d) { d["profiles"][0]["lights"][0]["brightness"] = 101; }},
        {"broken macro block", [](nlohmann::json& d) { d["macros"][0]["events"] = "0000000002000000"; }},
        {"empty profile name", [](nlohmann::json& d) { d["profiles"][0]["name"] = ""; }},
        {"name of the wrong type", [](nlohmann::json& d) { d["profiles"][0]["name"] = 5; }},
        {"nested deeper than any document",
         [](nlohmann::json& d) {
             // The starting array plus 100 wrappings gives 101 levels of nesting under one key.
             nlohmann::json deep = nlohmann::json::array();
             for (int i = 0; i < 100; ++i) {
                 deep = nlohmann::json::array({deep});
             }
             d["notes"] = deep;
         }},
    };
    // The good text is produced once, and each case reparses it, so no edit carries over into the
    // next case.
    const std::string good = MemoryToText(SampleMemory(), Refresh());
    for (const auto& c : cases) {
        nlohmann::json document = nlohmann::json::parse(good);
        c.edit(document);
        MouseMemory read;
        EXPECT_FALSE(MemoryFromText(document.dump(), Refresh(), read)) << c.name;
    }
    MouseMemory read;
    // Half of the good text is never a complete document.
    EXPECT_FALSE(MemoryFromText(good.substr(0, good.size() / 2), Refresh(), read)) << "truncated";
    // These two bytes are not valid UTF-8.
    EXPECT_FALSE(MemoryFromText("\xff\xfe", Refresh(), read)) << "not text";
}

// The profile file leaves out the profile's id, so it reads back null; copying the id over lets
// every other field be compared at once.
TEST(ProfileFile, RoundTripsWithoutItsIdentity) {
    const ProfileMemory profile = SampleMemory().profiles[1];
    ProfileMemory read;
    ASSERT_TRUE(ParseProfileFile(ProfileFileText(profile, Refresh()), Refresh(), read));
    EXPECT_TRUE(read.id.IsNull());
    read.id = profile.id;
    EXPECT_EQ(read, profile);
}

// The 6400 stages are written for Refresh both times; only the model passed to ParseProfileFile
// changes, so the check is made against the importing model.
TEST(ProfileFile, RefusesStagesOutsideTheImportingModel) {
    ProfileMemory profile = MakeFactoryProfile(Refresh(), u"Fast");
    profile.stages = {{6400, 6400}};
    profile.activeStage = 0;
    ProfileMemory read;
    EXPECT_TRUE(ParseProfileFile(ProfileFileText(profile, Refresh()), Refresh(), read));
    EXPECT_FALSE(ParseProfileFile(ProfileFileText(profile, Refresh()), Legacy(), read));
}

TEST(MacroFile, RoundTripsAndRefusesOtherFiles) {
    const MacroMemory macro = SampleMemory().macros[0];
    MacroMemory read;
    // Only the name and events are compared, because the id is not expected to survive the macro
    // file.
    ASSERT_TRUE(ParseMacroFile(MacroFileText(macro), read));
    EXPECT_EQ(read.name, macro.name);
    EXPECT_EQ(read.events, macro.events);
    // A profile file and an empty object must both be refused as macro files.
    EXPECT_FALSE(ParseMacroFile(ProfileFileText(SampleMemory().profiles[0], Refresh()), read));
    EXPECT_FALSE(ParseMacroFile("{}", read));
}

} // namespace
