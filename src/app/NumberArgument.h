#pragma once
// Numbers given on the command line, read strictly (the whole text is the number), with what
// is wrong said in words: "abc is not a number; expected a whole number from 1 to 100000".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

template <typename T>
struct ParsedNumber {
    std::optional<T> value;
    std::string problem;  // one line, when there is no value
};

// Digits only. After a minus sign the number is out of range (there are no negative ones here);
// with a point or an exponent it is not a whole number.
ParsedNumber<std::uint64_t> ParseWholeNumber(std::string_view text, std::uint64_t least,
                                             std::uint64_t most);

// A finite decimal number ("0.5", "1e-2") from least to most.
ParsedNumber<double> ParseRealNumber(std::string_view text, double least, double most);

}  // namespace app
