// The layout writer against the reader: every shipped layout, and the fields a shipped layout
// does not use, read back as they were written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/JsonReader.h"
#include "game/GameAssets.h"
#include "game/editor/LevelLayoutWriter.h"

namespace {

// Archer indexes from 0 to 3 are valid with this count; the sample uses 0 and 2.
constexpr int kArcherModels = 4;

// The layout read from `text`, with the reader's problems as a failure.
game::LevelLayout ReadBack(const std::string& text, int archerModels = kArcherModels) {
    // Failures here are EXPECTs, since an ASSERT can only be used in a function that returns void.
    // The layout is returned even when the reader complained.
    std::vector<std::string> problems;
    engine::JsonReader reader("written", problems);
    EXPECT_TRUE(reader.Parse(text)) << text;
    game::LevelLayout layout = game::LevelLayout::Read(reader, archerModels);
    EXPECT_TRUE(problems.empty()) << problems.front() << "\n" << text;
    return layout;
}

TEST(LevelLayoutWriterTest, EveryShippedLayoutReadsBackAsItWas) {
    std::vector<std::string> problems;
    const auto assets = game::GameAssets::Load(QUELLMOOR_SOURCE_ASSETS, problems);
    ASSERT_NE(assets, nullptr) << problems.front();
    ASSERT_EQ(assets->layouts.size(), 20u);
    // The shipped number of models sets the range of archer indexes the reader accepts.
    const int models = static_cast<int>(assets->archerModels.size());
    for (const game::LevelLayout& layout : assets->layouts) {
        const std::string text = game::LevelLayoutWriter::Write(layout);
        const game::LevelLayout again = ReadBack(text, models);
        EXPECT_TRUE(again == layout) << layout.name << "\n" << text;
        // Writing the result again must give the same text. This also catches differences that
        // comparing floats with == passes over, such as the sign of a zero.
        EXPECT_EQ(game::LevelLayoutWriter::Write(again), text) << layout.name;
    }
}

// A layout of awkward values: text that needs escaping or is not ASCII, and numbers that only come
// back equal if enough digits are written.
game::LevelLayout Sample() {
    game::LevelLayout layout;
    layout.name = "Odd \"Quotes\" \\ and ü";
    // 0.1 has no exact binary form, the zero is negative, and 1e-7 is small enough to call for an
    // exponent.
    layout.position = {0.1f, -0.0f, 1e-7f};
    layout.rotation = {0.0f, 0.0f, -7.25f};
    layout.enemyCastle.position = {27.3f, 0.0f, 0.0f};
    game::LayoutCastlePart storey{"storey", {-1.0f / 3.0f, 0.0f, 0.0f}, {2.5f, 3.0f, 2.0f}, {}};
    storey.isNotIncrease = true;
    storey.slots.push_back({{-0.6f, 3.0f, 0.0f}, 2, false});
    // A slot without an archer, with its last flag set, against the slot before it that has an
    // archer and the flag clear.
    storey.slots.push_back({{0.6f, 3.0f, 0.0f}, std::nullopt, true});
    layout.enemyCastle.parts.push_back(storey);
    layout.enemyCastle.parts.push_back({"block", {3.0f, 0.0f, 0.0f}, {1.0f, 0.3f, 1.0f}, {}});
    game::LayoutBalloonPlatform platform;
    platform.position = {19.0f, 6.0f, 0.0f};
    platform.size = {2.4f, 0.3f, 1.6f};
    platform.explosionRadius = 2.75f;
    platform.balloonType = game::BalloonType::Black;
    // The deck's slot holds archer 0, an index that must not be mistaken for an empty slot.
    platform.part = {"block", {0.0f, 0.0f, 0.0f}, {2.0f, 0.5f, 1.4f}, {{{0.0f, 0.5f, 0.0f}, 0}}};
    // Two platforms, so that index 1 of the first balloon is in range.
    layout.platforms = {platform, platform};
    layout.balloons = {{game::BalloonType::Black, {19.0f, 9.6f, 0.0f}, 1},
                       {game::BalloonType::Red, {18.0f, 9.0f, 0.0f}, 0}};
    // 0 and 99 are the ends of the range the reader allows for a chest's counts.
    layout.chests = {{{22.0f, 1.0f, 0.0f}, 3, 0}, {{24.0f, 0.0f, 0.0f}, 0, 99}};
    return layout;
}

TEST(LevelLayoutWriterTest, FieldsTheShippedLayoutsLeaveOutReadBack) {
    game::LevelLayout layout = Sample();
    EXPECT_TRUE(ReadBack(game::LevelLayoutWriter::Write(layout)) == layout);
    // Empty lists (the block has no slots) are written as lists.
    layout.platforms.clear();
    // The balloons have to go with the platforms, because a balloon's platform index is refused
    // when the layout has none.
    layout.balloons.clear();
    layout.chests.clear();
    EXPECT_TRUE(ReadBack(game::LevelLayoutWriter::Write(layout)) == layout);
}

TEST(LevelLayoutWriterTest, OneSlotOneBalloonOneChestALine) {
    const std::string text = game::LevelLayoutWriter::Write(Sample());
    // The search includes the line breaks and the indent, so it proves the slot has a line to
    // itself. The number is written short, as -0.6, and the flag that is false is left out.
    EXPECT_NE(text.find("\n          {\"position\": [-0.6, 3, 0], \"archer\": 2},\n"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find("\n    {\"type\": \"black\", \"position\": [19, 9.6, 0], \"platform\": 1},\n"),
        std::string::npos)
        << text;
    // The last chest has no comma after it, unlike the slot and the balloon above.
    EXPECT_NE(
        text.find("\n    {\"position\": [24, 0, 0], \"numberOfBombs\": 0, \"numberOfHammer\": "
                  "99}\n"),
        std::string::npos)
        << text;
    // The fields in the reader's order, the same for every layout.
    const std::size_t name = text.find("\"name\"");
    // Each find gives the first place a key occurs, so comparing the positions compares the order
    // in the text.
    const std::size_t castle = text.find("\"enemyCastle\"");
    const std::size_t platforms = text.find("\"platforms\"");
    const std::size_t chests = text.find("\"chests\"");
    EXPECT_LT(name, castle);
    EXPECT_LT(castle, platforms);
    EXPECT_LT(platforms, chests);
}

}  // namespace
