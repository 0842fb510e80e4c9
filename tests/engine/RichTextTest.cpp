/*
 * Runs one table of inputs through both StripRichText and RichTextToAnsi, each row holding the
 * text expected from either. Recognised tags disappear from the stripped text, and bold, italic
 * and hex colours turn into terminal escape sequences. Text that merely looks like a tag has to
 * come through both functions unchanged.
 */
#include "engine/log/RichText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace engine {
namespace {

struct RichTextCase {
    std::string name;
    std::string input;
    std::string stripped;
    std::string ansi;
};

void PrintTo(const RichTextCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kRed = "\x1b[38;2;255;0;0m";
const std::string kBlue = "\x1b[38;2;0;0;255m";
// Code 39 restores the default text colour and code 22 ends bold, each leaving other styles alone.
// Code 0 clears everything.
const std::string kDefaultColor = "\x1b[39m";
const std::string kBoldOn = "\x1b[1m";
const std::string kBoldOff = "\x1b[22m";
const std::string kReset = "\x1b[0m";

class RichTextTest : public testing::TestWithParam<RichTextCase> {};

TEST_P(RichTextTest, StripsOurTagsOnly) {
    EXPECT_EQ(StripRichText(GetParam().input), GetParam().stripped);
}

TEST_P(RichTextTest, RendersOurTagsAsAnsi) {
    EXPECT_EQ(RichTextToAnsi(GetParam().input), GetParam().ansi);
}

// A full reset ends the output where a sequence was written, so Plain, BadHex and SupAndSize rows
// have none. Closing a nested colour writes the enclosing one again: red, blue, red, then the
// default. A named colour writes nothing but still takes its own closer, otherwise c would lose
// the red. Nested bold is written once and ends at the outer closer. The alpha digits cc in the
// quoted colour have no effect.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTest,
    testing::Values(
        RichTextCase{"Plain", "no tags here", "no tags here", "no tags here"},
        RichTextCase{"Bold", "<b>loud</b>", "loud", kBoldOn + "loud" + kBoldOff + kReset},
        RichTextCase{"Italic", "<i>soft</i>", "soft", "\x1b[3msoft\x1b[23m" + kReset},
        RichTextCase{"HexColor", "<color=#FF8000>hot</color>!", "hot!",
                     "\x1b[38;2;255;128;0mhot" + kDefaultColor + "!" + kReset},
        RichTextCase{"HexColorWithAlphaAndQuotes", "<color=\"#0000ffcc\">sky</color>", "sky",
                     kBlue + "sky" + kDefaultColor + kReset},
        RichTextCase{"NestedColorsRestoreTheEnclosingOne",
                     "<color=#ff0000>a<color=#0000ff>b</color>c</color>d", "abcd",
                     kRed + "a" + kBlue + "b" + kRed + "c" + kDefaultColor + "d" + kReset},
        RichTextCase{"NamedColorKeepsTheEnclosingOne",
                     "<color=#ff0000>a<color=red>b</color>c</color>", "abc",
                     kRed + "abc" + kDefaultColor + kReset},
        RichTextCase{"BadHexIsStrippedWithoutColor", "<color=#12345G>z</color>", "z", "z"},
        RichTextCase{"NestedBoldEndsAtTheOuterCloser", "<b>a<b>b</b>c</b>d", "abcd",
                     kBoldOn + "abc" + kBoldOff + "d" + kReset},
        RichTextCase{"SupAndSizeOnlyLoseTheirTags", "x<sup>2</sup> <size=20>big</size>", "x2 big",
                     "x2 big"},
        RichTextCase{"UnclosedStyleIsResetAtTheEnd", "<b>open", "open", kBoldOn + "open" + kReset},
        RichTextCase{"StrayClosersVanish", "a</color></b></i>", "a", "a"},
        RichTextCase{"OtherAngleBracketsStay", "<tag> a < b > c <color> <size=> </b=x> <B> <b",
                     "<tag> a < b > c <color> <size=> </b=x> <B> <b",
                     "<tag> a < b > c <color> <size=> </b=x> <B> <b"},
        RichTextCase{"TagRightAfterALoneBracket", "<<b>x</b>", "<x",
                     "<" + kBoldOn + "x" + kBoldOff + kReset}),
    [](const testing::TestParamInfo<RichTextCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
