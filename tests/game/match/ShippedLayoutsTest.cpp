// The shipped level list: enough castles of their own for endless mode to keep showing new
// ones, and a random draw that reaches every one of them.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/GameAssets.h"

namespace {

TEST(ShippedLayoutsTest, TwentyDistinctCastlesAndTheRandomDrawReachesEach) {
    std::vector<std::string> problems;
    const auto assets = game::GameAssets::Load(QUELLMOOR_SOURCE_ASSETS, problems);
    ASSERT_NE(assets, nullptr) << (problems.empty() ? "" : problems.front());
    ASSERT_GE(assets->layouts.size(), 20u);
    std::set<std::string> names;
    for (const game::LevelLayout& layout : assets->layouts) {
        EXPECT_TRUE(names.insert(layout.name).second) << layout.name << " twice";
        EXPECT_GT(layout.ArcherCount(), 0) << layout.name;
    }
    // In endless mode each scene load draws its layout so.
    game::LevelInformationSo levels = assets->levelInformationSo;
    ASSERT_EQ(levels.levelReferences.size(), assets->layouts.size());
    engine::Random::InitState(5);
    std::set<int> drawn;
    for (int i = 0; i < 2000; ++i) {
        drawn.insert(levels.GetRandomIndex());
    }
    EXPECT_EQ(drawn.size(), assets->layouts.size()) << "every layout comes up at random";
    EXPECT_EQ(*drawn.begin(), 0);
    EXPECT_EQ(*drawn.rbegin(), static_cast<int>(assets->layouts.size()) - 1);
}

}  // namespace
