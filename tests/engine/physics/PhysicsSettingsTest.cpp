/*
 * Loads physics settings from JSON files and checks what they hold, what applying them changes and
 * how bad files are reported. Write puts the text into a temporary folder, Load turns it into
 * settings or nothing, and Apply passes layer names, matrix and gravity on to process-wide state.
 * A log sink collects the error lines, so a test can count them and look for the file and field
 * they name. TearDown undoes the layer and matrix changes between tests.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneHost.h"
#include "engine/log/Log.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/TempFolder.h"

using engine::LayerCollisionMatrix;
using engine::Layers;
using engine::PhysicsSettings;

namespace {

struct CapturingSink : engine::LogSink {
    std::vector<std::string> errors;
    void Write(engine::LogSeverity severity, std::string_view text) override {
        if (severity == engine::LogSeverity::Error) {
            // Stores a copy as a string, since the text is a view that need not outlive the call.
            errors.emplace_back(text);
        }
    }
};

class PhysicsSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        engine::Log::AddSink(&sink_);
    }
    void TearDown() override {
        // The log was given the address of sink_, so it has to let go before the fixture and its
        // sink are destroyed.
        engine::Log::RemoveSink(&sink_);
        engine::Log::SetStderrEnabled(true);
        Layers::Reset();
        LayerCollisionMatrix::Reset();
    }

    std::filesystem::path Write(const std::string& text) {
        const std::filesystem::path file = folder_.path() / "physics.json";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned. A second call in the same test replaces the first
        // file.
        std::ofstream(file) << text;
        return file;
    }

    CapturingSink sink_;
    testing_support::TempFolder folder_;
};

// Ghost has the one matrix row and touches Floor and itself. Probe has no row of its own, yet 7
// and 8 do not touch, because Ghost's row leaves Probe out; Probe and Default still touch, as no
// row speaks of either.
constexpr const char* kGood = R"({
  "layers": [
    {"number": 0, "name": "Default"},
    {"number": 6, "name": "Floor"},
    {"number": 7, "name": "Probe"},
    {"number": 8, "name": "Ghost"}
  ],
  "collisionMatrix": [
    {"layer": "Ghost", "touches": ["Floor", "Ghost"]}
  ]
})";

TEST_F(PhysicsSettingsTest, LoadsAndAppliesLayersAndMatrix) {
    // A name from before the load, which Apply has to clear along with the rest of the old table.
    Layers::SetName(20, "Stale");
    std::optional<PhysicsSettings> settings = PhysicsSettings::Load(Write(kGood));
    ASSERT_TRUE(settings.has_value());
    EXPECT_TRUE(sink_.errors.empty());
    EXPECT_EQ(settings->layers().size(), 4u);
    EXPECT_FALSE(settings->Touches(8, 0));
    EXPECT_FALSE(settings->Touches(7, 8));
    EXPECT_TRUE(settings->Touches(8, 6));
    EXPECT_TRUE(settings->Touches(7, 0));

    settings->Apply();
    EXPECT_EQ(Layers::NameToLayer("Probe"), 7);
    EXPECT_EQ(Layers::LayerToName(0), "Default");
    EXPECT_EQ(Layers::NameToLayer("Stale"), -1);
    // These pairs are asked in the reverse order of the checks above, so the applied matrix has to
    // be symmetric. Layers 20 and 21 are not in the file and still touch.
    EXPECT_FALSE(LayerCollisionMatrix::Touches(0, 8));
    EXPECT_FALSE(LayerCollisionMatrix::Touches(8, 7));
    EXPECT_TRUE(LayerCollisionMatrix::Touches(6, 8));
    EXPECT_TRUE(LayerCollisionMatrix::Touches(7, 7));
    EXPECT_TRUE(LayerCollisionMatrix::Touches(20, 21));
}

TEST_F(PhysicsSettingsTest, GravityIsTheDefaultOfWorldsMadeAfterwards) {
    const engine::Vector3 before = engine::Physics::defaultGravity();
    std::optional<PhysicsSettings> settings = PhysicsSettings::Load(
        Write(R"({"layers": [{"number": 0, "name": "Default"}], "gravity": [0, -4.5, 1]})"));
    ASSERT_TRUE(settings.has_value());
    settings->Apply();
    engine::ManualClock clock;
    engine::SceneHost host(clock);
    engine::PhysicsWorld world(host);
    EXPECT_EQ(world.gravity(), engine::Vector3(0.0f, -4.5f, 1.0f));
    EXPECT_EQ(engine::Physics::gravity(), engine::Vector3(0.0f, -4.5f, 1.0f));
    // TearDown does not restore the default gravity, so the value saved at the start is put back
    // here for the tests that follow.
    engine::Physics::SetDefaultGravity(before);

    settings = PhysicsSettings::Load(Write(R"({"layers": [{"number": 0, "name": "Default"}]})"));
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->gravity(), engine::Physics::kDefaultGravity) << "left out";
}

TEST_F(PhysicsSettingsTest, ShippedSettingsLoad) {
    std::optional<PhysicsSettings> settings = PhysicsSettings::Load(SHIPPED_PHYSICS_SETTINGS);
    // front() on an empty vector is undefined, hence the check before the first error is added to
    // the message.
    ASSERT_TRUE(settings.has_value()) << (sink_.errors.empty() ? "" : sink_.errors.front());
    settings->Apply();
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_GT(settings->layers().size(), 1u);
}

struct BadFile {
    const char* name;
    std::string text;
    std::string expected;  // part of the one error line
};

class PhysicsSettingsErrorTest : public PhysicsSettingsTest,
                                 public ::testing::WithParamInterface<BadFile> {};

TEST_P(PhysicsSettingsErrorTest, BadFileGivesOneLineNamingFileAndField) {
    const std::filesystem::path file = Write(GetParam().text);
    EXPECT_FALSE(PhysicsSettings::Load(file).has_value());
    // Stops the test unless there is exactly one line, because the checks below index it.
    ASSERT_EQ(sink_.errors.size(), 1u);
    EXPECT_NE(sink_.errors[0].find(file.string()), std::string::npos) << sink_.errors[0];
    EXPECT_NE(sink_.errors[0].find(GetParam().expected), std::string::npos) << sink_.errors[0];
}

// Builds a file that already has a valid Default layer at index 0. The layers text is pasted after
// that entry, so it has to start with a comma: ', {"number": 32, "name": "Far"}' becomes
// layers[1]. The matrix text is a whole JSON array.
std::string WithLayers(const std::string& layers, const std::string& matrix = "[]") {
    return R"({"layers": [{"number": 0, "name": "Default"})" + layers +
           R"(], "collisionMatrix": )" + matrix + "}";
}

// Indexes in the expected field paths count from 0, and for duplicates the later entry is blamed:
// of the two layers called Twin at indexes 1 and 2, the error names layers[2]. The two gravity
// cases have an empty layer list, yet the one line has to name gravity.
INSTANTIATE_TEST_SUITE_P(
    Settings, PhysicsSettingsErrorTest,
    ::testing::Values(
        BadFile{"NotJson", "{ layers", "not valid JSON"},
        BadFile{"NoLayers", R"({"collisionMatrix": []})", "field \"layers\""},
        BadFile{"GravityOfTwo", R"({"layers": [], "gravity": [0, -9.81]})",
                "field \"gravity\": expected an array of three numbers"},
        BadFile{"GravityNotNumbers", R"({"layers": [], "gravity": ["down", 0, 0]})",
                "field \"gravity\""},
        BadFile{"NumberTooHigh", WithLayers(R"(, {"number": 32, "name": "Far"})"),
                "field \"layers[1].number\""},
        BadFile{"NumberNegative", WithLayers(R"(, {"number": -1, "name": "Far"})"),
                "field \"layers[1].number\""},
        BadFile{"NameTwice",
                WithLayers(R"(, {"number": 3, "name": "Twin"}, {"number": 4, "name": "Twin"})"),
                "field \"layers[2].name\""},
        BadFile{"NumberTwice",
                WithLayers(R"(, {"number": 3, "name": "One"}, {"number": 3, "name": "Two"})"),
                "field \"layers[2].number\""},
        BadFile{"EmptyName", WithLayers(R"(, {"number": 3, "name": ""})"),
                "field \"layers[1].name\""},
        BadFile{"DefaultElsewhere", R"({"layers": [{"number": 2, "name": "Default"}]})",
                "field \"layers[0]\""},
        BadFile{"MatrixUnknownRow", WithLayers("", R"([{"layer": "Nowhere", "touches": []}])"),
                "field \"collisionMatrix[0].layer\": unknown layer \"Nowhere\""},
        BadFile{"MatrixUnknownEntry",
                WithLayers("", R"([{"layer": "Default", "touches": ["Default", "Nowhere"]}])"),
                "field \"collisionMatrix[0].touches[1]\": unknown layer \"Nowhere\""},
        BadFile{"MatrixRowTwice", WithLayers("", R"([{"layer": "Default", "touches": []},
                                   {"layer": "Default", "touches": []}])"),
                "field \"collisionMatrix[1].layer\""},
        BadFile{"MatrixTouchesNotList",
                WithLayers("", R"([{"layer": "Default", "touches": "Default"}])"),
                "field \"collisionMatrix[0]\""}),
    [](const auto& info) { return info.param.name; });

TEST_F(PhysicsSettingsTest, MissingFileIsOneError) {
    EXPECT_FALSE(PhysicsSettings::Load(folder_.path() / "absent.json").has_value());
    ASSERT_EQ(sink_.errors.size(), 1u);
    EXPECT_NE(sink_.errors[0].find("absent.json"), std::string::npos);
}

}  // namespace
