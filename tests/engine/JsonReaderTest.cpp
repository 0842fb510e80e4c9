/*
 * Feeds small JSON documents to a JsonReader and compares the problems it collects, word for word
 * and in order. A reader is built with the name to show in messages and a vector owned by the
 * test; it appends to that vector and carries on, so one run can report several bad fields. The
 * order of use is parse, take the root, then read fields by name. Unknown fields are looked for
 * last, since a field becomes known by being asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/JsonReader.h"

namespace {

using engine::JsonReader;

// One document and the exact messages that reading it must give; an empty list means the document
// is good.
struct ReadCase {
    const char* name;
    const char* json;
    // In the order in which the reads run, so moving a read in the test body means reordering
    // these.
    std::vector<std::string> problems;
};

class JsonReaderCaseTest : public ::testing::TestWithParam<ReadCase> {};

// Reads the same handful of fields from every document; only the problems differ.
TEST_P(JsonReaderCaseTest, ReportsEachBadFieldOnceWithItsPath) {
    std::vector<std::string> problems;
    JsonReader reader("levels.json", problems);
    // Parsing succeeds for every document in the table, even the one whose top level is an array:
    // it checks syntax only, and wrong shapes come to light in the reads that follow.
    ASSERT_TRUE(reader.Parse(GetParam().json));
    const JsonReader::Node root = reader.Root();
    reader.Int(root, "count", 1, 10);
    reader.Float(root, "speed", 0.0f, 100.0f);
    reader.String(root, "name");
    reader.Vec3(root, "position");
    reader.Vec2(root, "size");
    // At least one entry is required, so an empty list is itself a problem. A list that is missing
    // or refused gives no entries, and the loop body is then skipped without further messages.
    for (const JsonReader::Node& entry : reader.Elements(reader.Field(root, "entries"), 1)) {
        reader.Bool(entry, "on");
        reader.ColorValue(entry, "tint");
    }
    EXPECT_EQ(problems, GetParam().problems);
    // The reader's own verdict has to agree with the list: ok() holds exactly when nothing was
    // reported.
    EXPECT_EQ(reader.ok(), GetParam().problems.empty());
}

// The two entries give their tint in different forms, one as hex text and one as a list of three
// numbers, so both pass through the same read.
const char* const kGood =
    R"({"count": 3, "speed": 12.5, "name": "a", "position": [1, 2, 3], "size": [4, 5],
        "entries": [{"on": true, "tint": "#FF8000"}, {"on": false, "tint": [1, 0.5, 0]}]})";

// A value of the wrong kind ends in "got ...", an absent one in ": missing". A whole number is not
// rounded, so 2.5 is refused for "count". 1e39 is valid JSON but above the largest float, about
// 3.4e38. A bad parent is named once and the reads beneath it stay silent: entry 7 gives one
// message though two fields are asked of it. The "~" delimiter is needed because "(top level)"
// followed by a quote would end a plain raw string.
INSTANTIATE_TEST_SUITE_P(
    Documents, JsonReaderCaseTest,
    ::testing::Values(
        ReadCase{"Good", kGood, {}},
        ReadCase{
            "OutOfRangeAndWrongTypes",
            R"({"count": 0, "speed": "fast", "name": "", "position": [1, 2], "size": [1, "2"],
                     "entries": [{"on": 1, "tint": "orange"}]})",
            {R"(levels.json: field "count": expected a whole number from 1 to 10, got 0)",
             R"(levels.json: field "speed": expected a number from 0 to 100, got "fast")",
             R"(levels.json: field "name": expected a non-empty string, got "")",
             R"(levels.json: field "position": expected [x, y, z] of three numbers, got an array)",
             R"(levels.json: field "size": expected [x, y] of two numbers, got an array)",
             R"(levels.json: field "entries[0].on": expected true or false, got 1)",
             R"(levels.json: field "entries[0].tint": expected a colour: "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1, got "orange")"}},
        ReadCase{
            "MissingFieldsAndEmptyList",
            R"({"count": 2.5, "entries": []})",
            {R"(levels.json: field "count": expected a whole number from 1 to 10, got 2.5)",
             R"(levels.json: field "speed": expected a number from 0 to 100: missing)",
             R"(levels.json: field "name": expected a non-empty string: missing)",
             R"(levels.json: field "position": expected [x, y, z] of three numbers: missing)",
             R"(levels.json: field "size": expected [x, y] of two numbers: missing)",
             R"(levels.json: field "entries": expected an array of at least 1 entries, got an array)"}},
        // Beyond a float's range they became infinities that passed every later check.
        ReadCase{
            "VectorsBeyondAFloat",
            R"({"count": 1, "speed": 1, "name": "n", "position": [1e39, 0, 0],
                     "size": [1, -1e300], "entries": [{"on": true, "tint": "#FFFFFF"}]})",
            {R"(levels.json: field "position": expected [x, y, z] of three numbers, got an array)",
             R"(levels.json: field "size": expected [x, y] of two numbers, got an array)"}},
        ReadCase{"EntryThatIsNotAnObjectIsNamedOnce",
                 R"({"count": 1, "speed": 1, "name": "n", "position": [0, 0, 0], "size": [1, 1],
                     "entries": [7]})",
                 {R"(levels.json: field "entries[0]": expected an object, got 7)"}},
        ReadCase{"TopLevelNotAnObject",
                 R"([1, 2])",
                 {R"~(levels.json: field "(top level)": expected an object, got an array)~"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A field nobody asks for is most likely misspelt: it is named with the fields known there.
TEST(JsonReaderTest, FieldsNoReaderAskedForAreNamedOnceEach) {
    std::vector<std::string> problems;
    JsonReader reader("levels.json", problems);
    ASSERT_TRUE(reader.Parse(R"({"count": 1, "cuont": 2, "tag": {"colour": 1},
        "entries": [{"on": true}, {"on": false, "of": 1}],
        "notAnObject": 5, "skipped": {"anything": 1}})"));
    const JsonReader::Node root = reader.Root();
    reader.Int(root, "count");
    reader.OptionalField(root, "label");  // asked for and absent: known all the same
    for (const JsonReader::Node& entry : reader.Elements(reader.Field(root, "entries"))) {
        reader.Bool(entry, "on");
    }
    reader.Field(reader.Field(root, "notAnObject"), "inner");  // reported as not an object
    reader.Field(root, "skipped");                             // asked for, never looked into
    // Has to follow the reads: called earlier, it would find fields that simply had not been asked
    // for yet.
    reader.ReportUnknownFields();
    reader.ReportUnknownFields();  // a second pass adds nothing
    // Lists the names asked for at the root in the order of asking, whether present or not, and
    // leaves out "cuont" and "tag".
    const std::string known =
        R"((known here: "count", "label", "entries", "notAnObject", "skipped"))";
    // The first message comes from the read itself, the rest from the report. Those follow the
    // field names, not the document, where "tag" stands before "entries". Only the outermost
    // unknown field is named, so "tag" hides its "colour", and nothing inside "skipped" is
    // reported because nobody read into it. Entries have a known list of their own, here just
    // "on".
    EXPECT_EQ(
        problems,
        (std::vector<std::string>{
            R"(levels.json: field "notAnObject": expected an object, got 5)",
            R"(levels.json: field "cuont": not a field the game reads )" + known,
            R"(levels.json: field "entries[1].of": not a field the game reads (known here: "on"))",
            R"(levels.json: field "tag": not a field the game reads )" + known}));
    EXPECT_FALSE(reader.ok());
}

TEST(JsonReaderTest, ListsLongerThanTheirMostAreOneLineAndNotRead) {
    std::vector<std::string> problems;
    JsonReader reader("l.json", problems);
    ASSERT_TRUE(reader.Parse(R"({"a": [1, 2, 3], "b": [1, 2, 3], "c": [1, 2]})"));
    const JsonReader::Node root = reader.Root();
    // Three entries against a most of two: the whole list is refused rather than cut to its first
    // two. The least allowed changes the wording, "1 to 2" here but "at most 2" when it is zero.
    EXPECT_TRUE(reader.Elements(reader.Field(root, "a"), 1, 2).empty());
    EXPECT_TRUE(reader.Elements(reader.Field(root, "b"), 0, 2).empty());
    EXPECT_EQ(reader.Elements(reader.Field(root, "c"), 0, 2).size(), 2u);
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  R"(l.json: field "a": expected an array of 1 to 2 entries, got 3 entries)",
                  R"(l.json: field "b": expected an array of at most 2 entries, got 3 entries)"}));
}

// Both readers append to one vector, and the name each was built with tells their messages apart.
// It is that name, not the path given to LoadFile, that appears.
TEST(JsonReaderTest, FilesThatCannotBeReadOrParsedAreNamed) {
    std::vector<std::string> problems;
    JsonReader missing("gone.json", problems);
    EXPECT_FALSE(missing.LoadFile("/nonexistent/gone.json"));
    JsonReader broken("broken.json", problems);
    EXPECT_FALSE(broken.Parse("{\"a\": "));
    EXPECT_EQ(problems,
              (std::vector<std::string>{"gone.json: cannot be read (missing or not a file)",
                                        "broken.json: is not valid JSON"}));
}

TEST(JsonReaderTest, ColoursParseHexAndLists) {
    std::vector<std::string> problems;
    JsonReader reader("c.json", problems);
    // Hex 80 is 128, so the alpha of "a" is 128 / 255, about 0.502. The list has no fourth number,
    // and its alpha becomes 1.
    ASSERT_TRUE(reader.Parse(R"({"a": "#FF000080", "b": [0, 1, 0]})"));
    const engine::Color a = reader.ColorValue(reader.Root(), "a");
    EXPECT_FLOAT_EQ(a.r, 1.0f);
    EXPECT_NEAR(a.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(reader.ColorValue(reader.Root(), "b"), (engine::Color{0, 1, 0, 1}));
    EXPECT_TRUE(problems.empty());
}

}  // namespace
