/*
 * Runs tables of texts through `ParseWholeNumber` and `ParseRealNumber` and compares both halves
 * of each result. A good text gives a value and an empty problem; a bad one gives no value and one
 * exact sentence, made of the text, its fault and the range expected. The sentences are compared
 * whole, so any change of wording in the parsers has to be made here too.
 */
#include "app/NumberArgument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace app {
namespace {

constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();

// One text with the range it is read against; the bounds come back in the expected problem, so the
// two have to agree.
struct WholeCase {
    std::string text;
    std::uint64_t least;
    std::uint64_t most;
    std::optional<std::uint64_t> value;
    std::string problem;
};

TEST(NumberArgumentTest, WholeNumbersAreDigitsInTheirRangeAndEachFaultIsNamed) {
    const std::string levels = "; expected a whole number from 1 to 100000";
    const std::string seeds = "; expected a whole number from 0 to 18446744073709551615";
    const WholeCase cases[] = {
        {"3", 1, 100000, 3, ""},
        {"100000", 1, 100000, 100000, ""},
        {"18446744073709551615", 0, kMost, kMost, ""},
        {"0", 0, kMost, 0, ""},
        {"abc", 1, 100000, std::nullopt, "abc is not a number" + levels},
        {"", 1, 100000, std::nullopt, "\"\" is not a number" + levels},
        {"12abc", 1, 100000, std::nullopt, "12abc is not a number" + levels},
        {"+3", 1, 100000, std::nullopt, "+3 is not a number" + levels},
        {"nan", 1, 100000, std::nullopt, "nan is not a number" + levels},
        {"0", 1, 100000, std::nullopt, "0 is out of range" + levels},
        {"100001", 1, 100000, std::nullopt, "100001 is out of range" + levels},
        {"-5", 0, kMost, std::nullopt, "-5 is out of range" + seeds},
        {"18446744073709551616", 0, kMost, std::nullopt,
         "18446744073709551616 is out of range" + seeds},
        {"99999999999999999999999", 0, kMost, std::nullopt,
         "99999999999999999999999 is out of range" + seeds},
        {"1.5", 1, 100000, std::nullopt, "1.5 is not a whole number" + levels},
        {"-1.5", 0, kMost, std::nullopt, "-1.5 is not a whole number" + seeds},
        {"1e3", 1, 100000, std::nullopt, "1e3 is not a whole number" + levels},
    };
    // Digits too big for 64 bits are out of range and must not wrap: 18446744073709551616 is
    // `kMost` + 1 and would become 0, a value inside its range. `1e3` is refused although it
    // equals 1000, since only plain digits count as whole.
    for (const WholeCase& c : cases) {
        const ParsedNumber<std::uint64_t> parsed = ParseWholeNumber(c.text, c.least, c.most);
        EXPECT_EQ(parsed.value, c.value) << c.text;
        EXPECT_EQ(parsed.problem, c.problem) << c.text;
    }
}

struct RealCase {
    std::string text;
    std::optional<double> value;
    std::string problem;
};

// Infinity and an overflowing `1e999` are numbers beyond the range, while `nan` is no number at
// all.
TEST(NumberArgumentTest, RealNumbersAreFiniteInTheirRangeWithTheLimitsWrittenShort) {
    const std::string skill = "; expected a number from 0 to 1";
    const RealCase cases[] = {
        {"0.25", 0.25, ""},
        {"1", 1.0, ""},
        {"0", 0.0, ""},
        {"2.5e-1", 0.25, ""},
        {"2", std::nullopt, "2 is out of range" + skill},
        {"-0.1", std::nullopt, "-0.1 is out of range" + skill},
        {"inf", std::nullopt, "inf is out of range" + skill},
        {"1e999", std::nullopt, "1e999 is out of range" + skill},
        {"nan", std::nullopt, "nan is not a number" + skill},
        {"x", std::nullopt, "x is not a number" + skill},
        {"0.5s", std::nullopt, "0.5s is not a number" + skill},
    };
    for (const RealCase& c : cases) {
        const ParsedNumber<double> parsed = ParseRealNumber(c.text, 0.0, 1.0);
        EXPECT_EQ(parsed.value, c.value) << c.text;
        EXPECT_EQ(parsed.problem, c.problem) << c.text;
    }
    // A larger limit must be written as 3600, with no decimals or exponent.
    EXPECT_EQ(ParseRealNumber("4000", 0.0, 3600.0).problem,
              "4000 is out of range; expected a number from 0 to 3600");
}

}  // namespace
}  // namespace app
