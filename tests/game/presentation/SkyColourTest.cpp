// The sky colour progression: one step every (d + 1) wins through the list but its last colour,
// then a random colour at every level for good; the state lives in the preference store and
// the environment puts the level's colour on the sky material at each scene load.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/resources/JsonReader.h"
#include "game/presentation/BackgroundColorSo.h"
#include "game/presentation/EnvironmentManager.h"
#include "game/presentation/SkyConfigReader.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace {

// Tests the sky's progress through its colours by counting wins on a BackgroundColorSo, reloading
// a small level and reading both the preference store and the sky material. A win writes to the
// store at once, while the material changes at a load, so the tests look at the two separately.
// The object stays the same across loads; states from an earlier run are imitated by writing the
// three keys before loading. The settings tests at the end replace one field of a JSON text and
// compare the problem line.
constexpr const char* kIndexKey = "sky_index";
constexpr const char* kRandomKey = "sky_random";
constexpr const char* kCountKey = "sky_count";

class SkyColourTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        engine::Prefs::Install(&store);
        sky.backGroundIndex = kIndexKey;
        sky.backGroundRandom = kRandomKey;
        sky.backGroundCountString = kCountKey;
        sky.skyboxMaterial = std::make_shared<engine::Material>("Sky");
        // The builder runs again at each load, so every load gets a new EnvironmentManager that
        // points at the same sky object. This is what lets a test change the colours or the store
        // between loads.
        host.RegisterScene("level", [this](engine::SceneHost& scene) {
            engine::GameObject& environment = scene.CreateObject("Environment");
            environment.AddComponent<game::EnvironmentManager>().backgroundColorSo = &sky;
        });
    }
    void TearDown() override { engine::Prefs::Install(nullptr); }

    // Colours told apart by their red channel.
    void UseColours(int count, int levelDifference) {
        sky.backgroundColors.clear();
        for (int i = 0; i < count; ++i) {
            sky.backgroundColors.push_back({0.1f * static_cast<float>(i), 0.5f, 0.8f, 0.9f});
        }
        sky.backgroundLevelDifference = levelDifference;
    }
    void LoadLevel() { ASSERT_TRUE(host.LoadSceneImmediately("level")); }
    // The index of the colour on the sky, -1 when it is none of the list.
    int Shown() const {
        const engine::Color high =
            sky.skyboxMaterial->GetColor(engine::RenderEnvironment::kSkyHigh);
        for (std::size_t i = 0; i < sky.backgroundColors.size(); ++i) {
            if (sky.backgroundColors[i] == high) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Writes the state straight to the store, so a test can begin in random mode without playing
    // the wins that lead there.
    void StoreRandomMode(int index, int count) {
        store.SetInt(kIndexKey, index);
        store.SetInt(kCountKey, count);
        store.SetInt(kRandomKey, 1);
    }

    testing_support::TempFolder folder;
    // Must stay below the folder: its path comes from the folder, and the reverse order of
    // destruction closes the file before the folder is removed.
    engine::PreferenceStore store{folder.path() / "prefs.sqlite3"};
    game::BackgroundColorSo sky;
};

TEST_F(SkyColourTest, FirstRunShowsTheFirstColourAndStoresNothing) {
    UseColours(4, 2);
    LoadLevel();
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(sky.skyboxMaterial->GetColor(engine::RenderEnvironment::kSkyHigh).a, 0.9f)
        << "all four channels as stored";
    // Loading only reads. If it wrote defaults, a player who never won would already have stored
    // progress.
    EXPECT_FALSE(store.HasKey(kIndexKey) || store.HasKey(kCountKey) || store.HasKey(kRandomKey));
}

TEST_F(SkyColourTest, AWinIsStoredAtOnceAndShownFromTheNextLoad) {
    UseColours(4, 0);
    LoadLevel();
    sky.IncreaseBackgroundCount();
    EXPECT_EQ(store.GetInt(kIndexKey), 1);
    EXPECT_EQ(Shown(), 0) << "this level keeps its sky";
    LoadLevel();
    EXPECT_EQ(Shown(), 1);
}

// The stored count of 1 tells both mistakes apart from the right result: counting on would give 2
// or more, a step would reset it to 0.
TEST_F(SkyColourTest, RandomModeWinsChangeNothingInTheStore) {
    UseColours(4, 0);
    StoreRandomMode(2, 1);
    LoadLevel();
    for (int win = 0; win < 3; ++win) {
        sky.IncreaseBackgroundCount();
    }
    EXPECT_EQ(store.GetInt(kIndexKey), 2);
    EXPECT_EQ(store.GetInt(kCountKey), 1);
    EXPECT_EQ(store.GetInt(kRandomKey), 1);
}

TEST_F(SkyColourTest, EachLoadInRandomModeAvoidsTheStoredColourAndStoresNothing) {
    UseColours(4, 0);
    StoreRandomMode(2, 0);
    std::set<int> shown;
    // Three colours remain beside the stored one. If they are equally likely, 20 loads show a
    // single colour only about once in a billion runs, so the size check below practically never
    // fails by chance.
    for (int load = 0; load < 20; ++load) {
        LoadLevel();
        EXPECT_NE(Shown(), 2);
        EXPECT_GE(Shown(), 0);
        shown.insert(Shown());
    }
    EXPECT_GT(shown.size(), 1u) << "a fresh choice at every load";
    EXPECT_EQ(store.GetInt(kIndexKey), 2);
}

TEST_F(SkyColourTest, StoredIndexPastTheListShowsTheFirstColour) {
    UseColours(3, 0);
    store.SetInt(kIndexKey, 7);  // a longer list was used on an earlier run
    LoadLevel();
    EXPECT_EQ(Shown(), 0);
}

// Counts no win could have stored: the colour steps at the next win and the count starts
// again, rather than the count wrapping round and the sky never changing.
TEST_F(SkyColourTest, StoredWinCountPastTheDifferenceStepsAtTheNextWin) {
    // With a difference of 2 a win stores at most 2, so 3 is the first impossible count. INT_MAX
    // is the extreme one, where adding 1 before comparing would overflow.
    for (int stored : {3, INT_MAX}) {
        UseColours(7, 2);
        // Set again in each pass, since the pass before left the index at 2.
        store.SetInt(kIndexKey, 1);
        store.SetInt(kCountKey, stored);
        LoadLevel();
        sky.IncreaseBackgroundCount();
        EXPECT_EQ(store.GetInt(kIndexKey), 2) << stored;
        EXPECT_EQ(store.GetInt(kCountKey), 0) << stored;
    }
}

TEST_F(SkyColourTest, NegativeStoredIndexShowsTheFirstColourAndStepsFromIt) {
    UseColours(7, 0);
    store.SetInt(kIndexKey, -1);
    LoadLevel();
    EXPECT_EQ(Shown(), 0);
    sky.IncreaseBackgroundCount();
    // The step starts from the colour shown, 0, and so reaches 1; adding 1 to the stored -1 would
    // give 0 and keep the same sky for another win.
    EXPECT_EQ(store.GetInt(kIndexKey), 1);
}

// The choice avoids the current colour, and here that is the only one. Redrawing until the index
// differs would never end, so the draw has to give up and keep it.
TEST_F(SkyColourTest, RandomChoiceFromASingleColourEndsOnIt) {
    UseColours(1, 0);
    sky.currentColorIndex = 0;
    EXPECT_EQ(sky.GetRandomBackGroundColor(), 0) << "the only colour, after every redraw";
    EXPECT_EQ(sky.currentColorIndex, 0);
}

// Wins in a row from a first run: what the store holds after each.
struct ProgressionCase {
    const char* name;
    int colours;
    int levelDifference;
    // Stored index after each win; kRandom: random mode began with this win.
    std::vector<int> indexAfterWin;
    // Read with the same position as indexAfterWin, so both lists need the same length.
    std::vector<int> countAfterWin;
};

// Cannot be mistaken for a list position, since those start at 0. It may stand only at the end of
// a run, because the test stops if a random win follows another.
constexpr int kRandom = -1;

class SkyProgressionTest : public SkyColourTest,
                           public ::testing::WithParamInterface<ProgressionCase> {};

TEST_P(SkyProgressionTest, StepsEveryFewWinsAndTurnsRandomAtTheLastColour) {
    const ProgressionCase& run = GetParam();
    UseColours(run.colours, run.levelDifference);
    LoadLevel();
    for (std::size_t win = 0; win < run.indexAfterWin.size(); ++win) {
        // Read before the win, so the test can tell the win that starts random mode from one that
        // finds it already on.
        const bool wasRandom = store.GetInt(kRandomKey) == 1;
        sky.IncreaseBackgroundCount();
        const int index = store.GetInt(kIndexKey);
        EXPECT_EQ(store.GetInt(kCountKey), run.countAfterWin[win]) << "win " << win + 1;
        if (run.indexAfterWin[win] != kRandom) {
            EXPECT_EQ(index, run.indexAfterWin[win]) << "win " << win + 1;
            EXPECT_EQ(store.GetInt(kRandomKey), 0) << "win " << win + 1;
            continue;
        }
        ASSERT_FALSE(wasRandom) << "random mode begins with this win";
        EXPECT_EQ(store.GetInt(kRandomKey), 1);
        // The random choice avoids the last colour, the one the step would have reached.
        const int last = run.colours - 1;
        // With 5 colours the fourth win would step to index 4, so the draw has to give 0 to 3. A
        // single colour is exempt, because its last index is also its only one.
        EXPECT_TRUE(index >= 0 && index < run.colours && (index != last || run.colours == 1))
            << index;
        LoadLevel();
        EXPECT_GE(Shown(), 0);
    }
}

// With a difference of 2 the count goes 1, 2, 0 and the index moves on the 0, which is every third
// win. With one colour the first step already reaches the last index, so random mode begins at win
// 1 without a wait and at win 2 with a difference of 1.
INSTANTIATE_TEST_SUITE_P(
    Runs, SkyProgressionTest,
    ::testing::Values(
        ProgressionCase{"EveryWinSteps", 7, 0, {1, 2, 3}, {0, 0, 0}},
        ProgressionCase{"EveryThirdWinSteps", 7, 2, {0, 0, 1, 1, 1, 2}, {1, 2, 0, 1, 2, 0}},
        ProgressionCase{
            "FiveColoursNeverReachTheFifthInOrder", 5, 0, {1, 2, 3, kRandom}, {0, 0, 0, 0}},
        ProgressionCase{"SingleColourTurnsRandomAtTheFirstStep", 1, 0, {kRandom}, {0}},
        ProgressionCase{"SingleColourAfterTheWait", 1, 1, {0, kRandom}, {1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The sky settings file.
std::string SkyConfigWith(const std::string& field, const std::string& value) {
    nlohmann::json document = nlohmann::json::parse(R"({"backgroundColorSo": {
        "backgroundColors": ["#4F8FD6FF", [0.5, 0.7, 0.9], "#E8965A"],
        "horizonColor": "#DDE6EEFF",
        "backgroundLevelDifference": 2,
        "backGroundIndex": "i", "backGroundRandom": "r", "backGroundCountString": "c"}})");
    if (!field.empty()) {
        document["backgroundColorSo"][field] = nlohmann::json::parse(value);
    }
    return document.dump();
}

TEST(SkyConfigTest, ReadsTheColoursKeysAndMaterial) {
    std::vector<std::string> problems;
    engine::JsonReader reader("sky.json", problems);
    ASSERT_TRUE(reader.Parse(SkyConfigWith("", "")));
    game::BackgroundColorSo sky;
    game::SkyConfigReader(reader).ReadBackgroundColorSo(sky);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    ASSERT_EQ(sky.backgroundColors.size(), 3u);
    // Three numbers were given, so the alpha is filled in as 1.
    EXPECT_EQ(sky.backgroundColors[1], engine::Color(0.5f, 0.7f, 0.9f, 1.0f));
    EXPECT_EQ(sky.backgroundLevelDifference, 2);
    EXPECT_EQ(sky.backGroundIndex, "i");
    EXPECT_EQ(sky.backGroundRandom, "r");
    EXPECT_EQ(sky.backGroundCountString, "c");
    ASSERT_TRUE(sky.skyboxMaterial);
    // The reader builds the material too and puts the first colour on it, so there is a sky before
    // an EnvironmentManager has run.
    EXPECT_EQ(sky.skyboxMaterial->GetColor(engine::RenderEnvironment::kSkyHigh),
              sky.backgroundColors[0]);
    const engine::Color horizon = sky.skyboxMaterial->GetColor(engine::RenderEnvironment::kSkyLow);
    // DD in hex is 221, and 221 / 255 is about 0.867; the tolerance covers the rounding of the
    // division.
    EXPECT_NEAR(horizon.r, 0xDD / 255.0f, 1e-6f);
}

struct SkyConfigCase {
    const char* name;
    const char* field;
    const char* value;
    // Starts with the field's name, because the reported place can be more exact than the damaged
    // field: the ChannelPastOne case damages backgroundColors and is told about
    // backgroundColors[1].
    const char* expectedLine;
};

class SkyConfigErrorTest : public ::testing::TestWithParam<SkyConfigCase> {};

TEST_P(SkyConfigErrorTest, NamesTheBadField) {
    std::vector<std::string> problems;
    engine::JsonReader reader("sky.json", problems);
    ASSERT_TRUE(reader.Parse(SkyConfigWith(GetParam().field, GetParam().value)));
    game::BackgroundColorSo sky;
    game::SkyConfigReader(reader).ReadBackgroundColorSo(sky);
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.front());
    EXPECT_EQ(problems[0],
              std::string("sky.json: field \"backgroundColorSo.") + GetParam().expectedLine);
}

// In ChannelPastOne the first colour is valid and the second has a green of 1.5, so the index in
// the message shows that the entries are checked one by one. An empty key is refused although it
// is a string.
INSTANTIATE_TEST_SUITE_P(
    Fields, SkyConfigErrorTest,
    ::testing::Values(
        SkyConfigCase{"NoColours", "backgroundColors", "[]",
                      "backgroundColors\": expected an array of at least 1 entries, got an array"},
        SkyConfigCase{"ChannelPastOne", "backgroundColors", "[\"#FFFFFF\", [0.2, 1.5, 0.2]]",
                      "backgroundColors[1]\": expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or "
                      "[r, g, b(, a)] in 0..1, got an array"},
        SkyConfigCase{"NegativeDifference", "backgroundLevelDifference", "-1",
                      "backgroundLevelDifference\": expected a whole number from 0 to 1000, "
                      "got -1"},
        SkyConfigCase{"EmptyKey", "backGroundRandom", "\"\"",
                      "backGroundRandom\": expected a non-empty string, got \"\""},
        SkyConfigCase{"NoHorizon", "horizonColor", "null",
                      "horizonColor\": expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or "
                      "[r, g, b(, a)] in 0..1, got null"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
