/*
 * Checks how tagged text is split into runs of one style each, and that repeating the work is
 * cheap. One table drives two tests: the parser's runs, and the label's plain text against the
 * log's own tag stripper, so both must agree on what counts as a tag. The remaining tests parse
 * into runs that already hold an earlier text, and count heap allocations while a label changes
 * again and again.
 */
#include "engine/ui/RichTextRuns.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/log/RichText.h"
#include "engine/ui/Text.h"
#include "support/HeapAllocations.h"

namespace engine {

// Stays outside the unnamed namespace so that the test library finds it through RichTextRun.
// Colour and size are optional and are printed only when set, which keeps "no colour" apart from
// black.
std::ostream& operator<<(std::ostream& os, const RichTextRun& run) {
    os << '"' << run.text << '"';
    if (run.style.bold)
        os << " bold";
    if (run.style.italic)
        os << " italic";
    if (run.style.superscript)
        os << " sup";
    if (run.style.color) {
        const Color& c = *run.style.color;
        os << " color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
    }
    if (run.style.size)
        os << " size " << *run.style.size;
    return os;
}

namespace {

struct ParseCase {
    std::string name;
    std::string input;
    RichTextRuns runs;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

RichTextStyle Bold() {
    RichTextStyle style;
    style.bold = true;
    return style;
}
RichTextStyle Italic() {
    RichTextStyle style;
    style.italic = true;
    return style;
}
RichTextStyle Sup() {
    RichTextStyle style;
    style.superscript = true;
    return style;
}
RichTextStyle Colored(Color color, bool bold = false) {
    RichTextStyle style;
    style.bold = bold;
    style.color = color;
    return style;
}
RichTextStyle Sized(float size) {
    RichTextStyle style;
    style.size = size;
    return style;
}

class RichTextRunsTest : public testing::TestWithParam<ParseCase> {};

TEST_P(RichTextRunsTest, SplitsTextIntoStyledRuns) {
    EXPECT_EQ(ParseRichText(GetParam().input), GetParam().runs);
}

// SetText must keep the tags in text(); they are dropped in PlainText alone.
TEST_P(RichTextRunsTest, PlainTextDropsTheSameTagsAsTheLog) {
    Text text;
    text.SetText(GetParam().input);
    EXPECT_EQ(text.text(), GetParam().input);
    EXPECT_EQ(text.PlainText(), StripRichText(GetParam().input));
}

// Neighbouring pieces of equal style form one run: a stray closer vanishes and leaves "ab" whole.
// A named colour is dropped as a tag but changes nothing, so "abc" stays in the outer red. Unknown
// or malformed tags remain as text. In ColorWithAlpha the last pair, 80 in hex, is 128, hence 128
// / 255.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextRunsTest,
    testing::Values(
        ParseCase{"Empty", "", {}}, ParseCase{"Plain", "no tags", {{"no tags", {}}}},
        ParseCase{"Degree", "<sup>o</sup>", {{"o", Sup()}}},
        ParseCase{"SupInsideText", "20<sup>o</sup>C", {{"20", {}}, {"o", Sup()}, {"C", {}}}},
        ParseCase{"NestedBoldAndColor",
                  "<b>a<color=#FF0000>b</color></b>c",
                  {{"a", Bold()}, {"b", Colored(kRed, true)}, {"c", {}}}},
        ParseCase{"NestedColorsRestoreTheOuter",
                  "<color=#ff0000>a<color=#0000FF>b</color>c</color>",
                  {{"a", Colored(kRed)}, {"b", Colored(kBlue)}, {"c", Colored(kRed)}}},
        ParseCase{"ColorWithAlpha",
                  "<color=#00ff0080>x</color>",
                  {{"x", Colored({0.0f, 1.0f, 0.0f, 128.0f / 255.0f})}}},
        ParseCase{"QuotedColor", "<color=\"#FF0000\">x</color>", {{"x", Colored(kRed)}}},
        ParseCase{"NamedColorKeepsTheEnclosing",
                  "<color=#FF0000>a<color=red>b</color>c</color>",
                  {{"abc", Colored(kRed)}}},
        ParseCase{"NestedItalicEndsAtTheOuterCloser",
                  "<i>a<i>b</i>c</i>d",
                  {{"abc", Italic()}, {"d", {}}}},
        ParseCase{"Size", "<size=20>big</size>", {{"big", Sized(20.0f)}}},
        ParseCase{"UnknownTagStaysText", "<u>x</u>", {{"<u>x</u>", {}}}},
        ParseCase{"MalformedTagsStayText",
                  "a < b <color=>c <b=1>d <b",
                  {{"a < b <color=>c <b=1>d <b", {}}}},
        ParseCase{"StrayCloserIsDropped", "a</b>b", {{"ab", {}}}},
        ParseCase{"UnclosedStyleRunsToTheEnd", "<b>open", {{"open", Bold()}}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// Parsed into the runs of an earlier text, whatever its shape, a text gives the runs a fresh
// parse does.
TEST(RichTextRunsReuseTest, ParsingOverEarlierRunsGivesTheSameRuns) {
    const std::vector<std::string> texts = {
        "plain",
        "<b>a</b>b<color=#ff0000>c</color>",
        "",
        "20<sup>o</sup>C and <size=20>big</size>",
        "<i>one run only</i>",
        "x<b>y</b>",
    };
    // Each text is tried over each, itself included: 36 pairs. They cover growing, shrinking to
    // nothing, and styles left behind in a reused run.
    for (const std::string& earlier : texts) {
        for (const std::string& later : texts) {
            RichTextRuns runs = ParseRichText(earlier);
            ParseRichText(later, runs);
            EXPECT_EQ(runs, ParseRichText(later))
                << "\"" << later << "\" over \"" << earlier << "\"";
        }
    }
}

// The force shown while the player drags: a new number every frame, no heap once warm.
TEST(RichTextRunsReuseTest, ALabelChangingEveryFrameAllocatesNothingOnceWarm) {
    Text force;
    // The warm-up includes a text of two runs, so the label has already met a shape larger than
    // any in the loop.
    force.SetText("10%");
    force.SetText("<b>11</b>%");
    force.SetText("12%");
    const long before = testing_support::HeapAllocations();
    for (int value = 13; value < 100; ++value) {
        // The strings built here have three characters, which common standard libraries store
        // inside the string object, so the test adds no allocations of its own.
        force.SetText(std::to_string(value) + "%");
        force.SetText(std::to_string(value) + "%");  // the same again
    }
    EXPECT_EQ(testing_support::HeapAllocations() - before, 0);
    // Asked after the count is taken, so anything PlainText allocates is left out of it.
    EXPECT_EQ(force.PlainText(), "99%");
}

}  // namespace
}  // namespace engine
