/*
 * Reads a command-line text as a number within bounds, or says in one line why it is not one. Read
 * sorts a text into three outcomes with std::from_chars, and the parsers add the check of the
 * bounds. For whole numbers, a text that fails is read again in other ways, only to choose the
 * fitting words for the problem.
 */
#include "app/NumberArgument.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace app {
namespace {

enum class Reading { NotANumber, Number, OutOfRange };

// An empty argument is shown as a pair of quotes, so the message still has something to name.
std::string Shown(std::string_view text) {
    return text.empty() ? std::string("\"\"") : std::string(text);
}

// Without a precision, to_chars writes the shortest text that reads back as the same double, such
// as 0.01. That is at most 24 characters, so the buffer suffices.
std::string Shortest(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

template <typename T>
ParsedNumber<T> Problem(std::string_view text, const char* what, const std::string& expected) {
    return {std::nullopt, Shown(text) + " " + what + "; expected " + expected};
}

// The whole text, or nothing: "12abc" is not a number.
template <typename T>
Reading Read(std::string_view text, T& value) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checked before the range, because from_chars moves past the whole number even when its value
    // does not fit: "1e999x" is not a number, while "1e999" is out of range.
    if (text.empty() || end != text.data() + text.size()) {
        return Reading::NotANumber;
    }
    if (failure == std::errc::result_out_of_range) {
        return Reading::OutOfRange;  // 1e999, or more digits than 64 bits hold
    }
    return failure == std::errc() ? Reading::Number : Reading::NotANumber;
}

Reading ReadReal(std::string_view text, double& value) {
    const Reading reading = Read(text, value);
    // from_chars accepts "nan", which would fail both bounds and be called out of range. "inf"
    // stays a number and is left to the bounds.
    return reading == Reading::Number && std::isnan(value) ? Reading::NotANumber : reading;
}

}  // namespace

ParsedNumber<std::uint64_t> ParseWholeNumber(std::string_view text, std::uint64_t least,
                                             std::uint64_t most) {
    const std::string expected =
        "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
    std::uint64_t value = 0;
    switch (Read(text, value)) {
        case Reading::Number:
            if (value >= least && value <= most) {
                return {value, {}};
            }
            [[fallthrough]];
        case Reading::OutOfRange:
            return Problem<std::uint64_t>(text, "is out of range", expected);
        case Reading::NotANumber:
            break;
    }
    // A minus sign before digits: a number, but below every range here.
    if (text.size() > 1 && text.front() == '-' &&
        Read(text.substr(1), value) != Reading::NotANumber) {
        // "-5" ends up here because from_chars takes no minus sign for an unsigned type; "-0" is
        // refused the same way.
        return Problem<std::uint64_t>(text, "is out of range", expected);
    }
    // "1.5" stopped at the point above but reads as a real number, so it is called not whole. So
    // is "1e3", whatever its value.
    double real = 0.0;
    if (ReadReal(text, real) != Reading::NotANumber) {
        return Problem<std::uint64_t>(text, "is not a whole number", expected);
    }
    return Problem<std::uint64_t>(text, "is not a number", expected);
}

ParsedNumber<double> ParseRealNumber(std::string_view text, double least, double most) {
    const std::string expected = "a number from " + Shortest(least) + " to " + Shortest(most);
    double value = 0.0;
    switch (ReadReal(text, value)) {
        case Reading::Number:
            if (value >= least && value <= most) {
                return {value, {}};
            }
            [[fallthrough]];
        case Reading::OutOfRange:
            return Problem<double>(text, "is out of range", expected);
        case Reading::NotANumber:
            break;
    }
    return Problem<double>(text, "is not a number", expected);
}

}  // namespace app
