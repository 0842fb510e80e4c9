// What `check` accepts can be played: every shipped layout, and layouts drawn at random within
// the bounds of config/levels.json (fixed seeds), each the only level of an assets folder and
// played by the bot from a fresh data folder, ends with a win or a loss. A drawn layout that
// `check` refuses is not played; most of them must pass for the test to mean something.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::ProgramRun;

const fs::path kShipped = QUELLMOOR_SOURCE_ASSETS;

// The parser throws on a missing or malformed file, which fails the test that asked for it.
json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

void WriteJson(const fs::path& file, const json& document) {
    std::ofstream(file) << document.dump(2);
}

// An assets folder whose only level is `layout`, under `folder`.
fs::path AssetsWith(const fs::path& folder, const json& layout) {
    // Works on a full copy, so the shipped assets stay as they are and the program finds its other
    // files in their usual places.
    const fs::path assets = folder / "assets";
    fs::copy(kShipped, assets, fs::copy_options::recursive);
    WriteJson(assets / "levels" / "only.json", layout);
    json levels = ReadJson(assets / "config" / "levels.json");
    // The list is replaced, not extended. Other shipped layouts remain in the copied levels
    // folder, but the configuration no longer refers to them.
    levels["levelReferences"] = json::array({{{"levelNumber", 1}, {"layout", "only.json"}}});
    // This value and the next were set for the shipped list. With a single entry left, 0 is the
    // only index that exists.
    levels["currentLevel"] = 0;
    levels["minimumRandomIndex"] = 0;
    WriteJson(assets / "config" / "levels.json", levels);
    return assets;
}

// Takes the assets and data folders separately, so that check and autoplay can be run on the same
// pair one after the other.
ProgramRun Quellmoor(const fs::path& assets, const fs::path& data, const std::string& command) {
    return testing_support::RunCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") +
                                       QUELLMOOR_PROGRAM + " --assets '" + assets.string() +
                                       "' --data-dir '" + data.string() + "' " + command);
}

// One level of `layout` by the bot; a failure names the layout.
void ExpectAResult(const json& layout, const fs::path& assets, const fs::path& data,
                   const std::string& bot) {
    const ProgramRun run = Quellmoor(assets, data, "autoplay --levels 1 " + bot);
    // For a layout named Meadow this is "level 1  Meadow  ", with double spaces between the
    // columns.
    const std::string line = "level 1  " + layout["name"].get<std::string>() + "  ";
    EXPECT_EQ(run.exitCode, 0) << run.output << "\nthe layout: " << layout.dump();
    EXPECT_EQ(run.output.rfind(line, 0), 0u) << run.output;
    // The double spaces on both sides tie the match to the result column, so a layout name
    // containing "win" inside a word does not count as a result.
    EXPECT_TRUE(run.output.find("  win  ") != std::string::npos ||
                run.output.find("  loss  ") != std::string::npos)
        << run.output;
}

TEST(PlayableLayoutsTest, EveryShippedLayoutEndsWithAResult) {
    const json levels = ReadJson(kShipped / "config" / "levels.json");
    for (const json& entry : levels["levelReferences"]) {
        const std::string file = entry["layout"];
        SCOPED_TRACE(file);
        const json layout = ReadJson(kShipped / "levels" / file);
        // Made inside the loop, so each layout starts from an empty data folder and no progress
        // carries over from the one before.
        testing_support::TempFolder folder;
        const fs::path assets = AssetsWith(folder.path(), layout);
        // A refusal stops the test here, unlike in the drawn layouts below, since what is shipped
        // must pass the check.
        ASSERT_EQ(Quellmoor(assets, folder.path() / "data", "check").output, "assets ok\n");
        ExpectAResult(layout, assets, folder.path() / "data", "--seed 3");
    }
}

// One archer of the strongest model on a part, its feet at `x`, `y` of the field.
json Lonely(const std::string& name, double x, double y, double partHeight) {
    // The castle stands at x, and the part and the slot add 0 to it, so the archer is at x. Its
    // height comes from the slot alone and need not equal the part's height.
    const json slot{{"position", {0, y, 0}}, {"archer", 3}};
    const json part{{"type", "block"},
                    {"position", {0, 0, 0}},
                    {"size", {1, partHeight, 2}},
                    {"slots", {slot}}};
    return {{"name", name},
            {"position", {0, 0, 0}},
            {"rotation", {0, 0, 0}},
            {"enemyCastle", {{"position", {x, 0, 0}}, {"parts", {part}}}}};
}

// The archer area's corners: nearest and farthest, on the lowest part and above the highest.
TEST(PlayableLayoutsTest, ArchersAtTheCornersOfTheirAreaEndWithAResult) {
    // The value must be copied. The document it comes from is a temporary that is gone after this
    // line, so a reference would dangle. The area below may be a reference because it points into
    // this copy.
    const json bounds = ReadJson(kShipped / "config" / "levels.json")["layoutBounds"];
    const json& area = bounds["archerArea"];
    const double lowPart = bounds["partSize"]["min"][1].get<double>();
    const double highPart = bounds["partSize"]["max"][1].get<double>();
    // Two distances times two heights give four layouts.
    for (const double x : {area["min"][0].get<double>(), area["max"][0].get<double>()}) {
        for (const bool high : {false, true}) {
            // The high archer stands at the top of the area whatever the part's height. The low
            // one stands exactly on top of the lowest part, so its y and the part height are the
            // same number.
            const json layout =
                high ? Lonely("High corner", x, area["max"][1].get<double>(), highPart)
                     : Lonely("Low corner", x, lowPart, lowPart);
            SCOPED_TRACE(layout.dump());
            testing_support::TempFolder folder;
            const fs::path assets = AssetsWith(folder.path(), layout);
            ASSERT_EQ(Quellmoor(assets, folder.path() / "data", "check").output, "assets ok\n");
            ExpectAResult(layout, assets, folder.path() / "data", "--seed 5 --skill 0.5");
        }
    }
}

// A layout drawn within the bounds as an author might make one: a row of parts rising away
// from the player with archers on them, a few platforms hanging from balloons in front, a few
// chests.
class LayoutDraw {
public:
    // Only a reference to the bounds is kept, so the caller's object must outlive this one. The
    // seed fixes the layout, and adding, removing or reordering a draw changes the layouts that
    // follow from the same seed.
    LayoutDraw(const json& bounds, unsigned seed) : bounds_(bounds), random_(seed) {}

    json Layout(const std::string& name) {
        const json& area = bounds_["archerArea"];
        // Has to be drawn before the platforms, whose right limit depends on it. The margin of 6
        // at each end needs an area at least 12 wide, or the range would be reversed.
        castleX_ = Uniform(area["min"][0].get<double>() + 6.0, area["max"][0].get<double>() - 6.0);
        // Elements of a braced list are evaluated from left to right, so the draws inside it
        // happen in a fixed order and a seed keeps its meaning.
        json layout{{"name", name},
                    {"position", {Uniform(-1.0, 1.0), 0, 0}},
                    {"rotation", {0, 0, Uniform(0.0, std::min(3.0, Max("rotation", 2)))}},
                    {"enemyCastle", {{"position", {castleX_, 0, 0}}, {"parts", Parts()}}}};
        json platforms = json::array(), balloons = json::array(), chests = json::array();
        // The number is drawn once, in the loop's first clause, and then counted down. Drawing it
        // in the condition would give a new limit on each pass.
        for (int i = Count(0, std::min(2, bounds_["mostPlatforms"].get<int>())); i > 0; --i) {
            AddPlatform(platforms, balloons);
        }
        for (int i = Count(0, bounds_["mostChests"].get<int>()); i > 0; --i) {
            // These ranges are fixed here and not read from the bounds, so tighter bounds would
            // show up as draws that the check refuses.
            chests.push_back({{"position", {Uniform(10.0, 18.0), Uniform(2.0, 6.0), 0}},
                              {"numberOfBombs", Count(0, 2)},
                              {"numberOfHammer", Count(0, 2)}});
        }
        layout["platforms"] = platforms;
        layout["balloons"] = balloons;
        layout["chests"] = chests;
        // Comes last because it edits the archers inside the finished layout, those on platforms
        // included.
        KeepTheArmyWithinItsBounds(layout);
        return layout;
    }

private:
    double Uniform(double low, double high) {
        // The distribution is made anew for each call and keeps nothing between calls, so the
        // sequence depends on the generator alone.
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    // Both ends can come up, so Count(0, 3) has four outcomes.
    int Count(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    double Min(const char* box, int axis) const { return bounds_[box]["min"][axis].get<double>(); }
    double Max(const char* box, int axis) const { return bounds_[box]["max"][axis].get<double>(); }

    // One draw in four leaves the slot empty. Otherwise a second, separate draw picks a model from
    // 0 to 3.
    json Archer() { return Count(0, 3) == 0 ? json(nullptr) : json(Count(0, 3)); }

    // Slots spread along the top of a part.
    json Slots(double width, double height, int most) {
        json slots = json::array();
        // At most one slot for each full unit of width: 3.7 wide with a limit of 5 gives 1 to 3.
        // The inner maximum keeps the range valid when the width or the limit is below 1.
        const int count = Count(1, std::max(1, std::min(most, static_cast<int>(width))));
        for (int i = 0; i < count; ++i) {
            // Puts each slot in the middle of an equal share of the width. With width 4 and two
            // slots the places are -1 and 1, measured from the part's centre.
            const double x = -width * 0.5 + (i + 0.5) * width / count;
            slots.push_back({{"position", {x, height, 0}}, {"archer", Archer()}});
        }
        return slots;
    }

    json Parts() {
        json parts = json::array();
        const int count = Count(1, std::min(4, bounds_["mostParts"].get<int>()));
        // Starts the row left of the castle's centre by half of 5 per part, 5 being the greatest
        // width: two parts start at -5.
        double left = -count * 2.5;
        // Carried from part to part. Each new height is drawn between the last one and 2 more,
        // capped by the bound, so after 3 comes 3 to 5 and the row never gets lower.
        double height = std::max(0.5, Min("partSize", 1));
        for (int i = 0; i < count; ++i) {
            const double width =
                Uniform(std::max(2.0, Min("partSize", 0)), std::min(5.0, Max("partSize", 0)));
            // No part hides the archers behind it from the player.
            height = Uniform(height, std::min(height + 2.0, Max("partSize", 1)));
            // A part's position is its centre, hence the half width: with left at -5 and a width
            // of 4 the centre is -3.
            parts.push_back(
                {{"type", Count(0, 1) == 0 ? "storey" : "block"},
                 {"position", {left + width * 0.5, 0, 0}},
                 {"size", {width, height, Uniform(Min("partSize", 2), Max("partSize", 2))}},
                 {"slots", Slots(width, height, bounds_["mostSlots"].get<int>())}});
            // Moves past this part and a gap of up to 1.5, so neighbours may touch but do not
            // overlap.
            left += width + Uniform(0.0, 1.5);
        }
        return parts;
    }

    void AddPlatform(json& platforms, json& balloons) {
        const double x = Uniform(Min("fieldArea", 0) + 8.0, castleX_ - 4.0);
        const double y = Uniform(4.0, 8.0);
        const char* type = Count(0, 1) == 0 ? "black" : "red";
        // The balloon must be added before its platform. The size is then the index the platform
        // is about to get, 0 for the first; the other way round it would point one too far.
        balloons.push_back({{"type", type},
                            {"position", {x, y + 3.6, 0}},
                            {"platform", static_cast<int>(platforms.size())}});
        // The slots are made for width 2.0 and height 0.5, the part's own size. Change them
        // together, or the archers will float above the part or sink into it.
        platforms.push_back({{"position", {x, y, 0}},
                             {"size", {2.4, 0.3, 1.6}},
                             {"explosionRadius", Uniform(1.0, 3.0)},
                             {"balloonType", type},
                             {"part",
                              {{"type", "block"},
                               {"position", {0, 0, 0}},
                               {"size", {2, 0.5, 1.4}},
                               {"slots", Slots(2.0, 0.5, 2)}}}});
    }

    // At least one archer, and no more than the bounds allow.
    void KeepTheArmyWithinItsBounds(json& layout) const {
        int archers = 0;
        const int most = bounds_["mostArchers"].get<int>();
        // The count is captured by reference, so it runs on from part to part and the limit holds
        // for the layout as a whole.
        const auto keep = [&archers, most](json& part) {
            for (json& slot : part["slots"]) {
                // Counts first and compares after, so with a limit of 6 the sixth archer stays and
                // the seventh is removed.
                archers += slot["archer"].is_null() ? 0 : 1;
                if (archers > most) {
                    slot["archer"] = nullptr;
                }
            }
        };
        // The castle goes first, so when there are too many archers it is the later ones, on the
        // platforms, that are dropped.
        for (json& part : layout["enemyCastle"]["parts"]) {
            keep(part);
        }
        for (json& platform : layout["platforms"]) {
            keep(platform["part"]);
        }
        if (archers == 0) {
            // The first slot is sure to exist, as at least one part and one slot are drawn. 0 is a
            // model here; an empty slot is null.
            layout["enemyCastle"]["parts"][0]["slots"][0]["archer"] = 0;
        }
    }

    const json& bounds_;
    std::mt19937 random_;
    double castleX_ = 0.0;
};

TEST(PlayableLayoutsTest, DrawnLayoutsThatCheckAcceptsEachEndWithAResult) {
    const json bounds = ReadJson(kShipped / "config" / "levels.json")["layoutBounds"];
    constexpr unsigned kDraws = 24;
    unsigned accepted = 0;
    for (unsigned seed = 1; seed <= kDraws; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const json layout = LayoutDraw(bounds, seed).Layout("Drawn " + std::to_string(seed));
        testing_support::TempFolder folder;
        const fs::path assets = AssetsWith(folder.path(), layout);
        // A refused draw is passed over, not failed. The count after the loop keeps the test from
        // passing when too many are refused.
        if (Quellmoor(assets, folder.path() / "data", "check").exitCode != 0) {
            continue;
        }
        ++accepted;
        // Half of them by a bot that misses now and then.
        const std::string skill = seed % 2 == 0 ? "1" : "0.5";
        ExpectAResult(layout, assets, folder.path() / "data",
                      "--seed " + std::to_string(seed) + " --skill " + skill);
    }
    // 24 * 3 / 4 is 18, so at most six draws may be refused.
    EXPECT_GE(accepted, kDraws * 3 / 4) << "most drawn layouts keep within the bounds";
}

}  // namespace
