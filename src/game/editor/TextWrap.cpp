/*
 * Cuts the text at its own line breaks and has WrapLine fill each piece greedily, word by word.
 */
#include "game/editor/TextWrap.h"

namespace game {
namespace {

void WrapLine(std::string_view line, std::size_t width, std::string& out) {
    std::size_t column = 0;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t space = line.find(' ', pos);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        const std::string_view word = line.substr(pos, end - pos);
        // At width 10, "hello" leaves column at 5 and "world" would need 5 + 1 + 5 = 11, so it
        // moves down. Testing column first keeps an overlong word from leaving an empty line above
        // it.
        if (column > 0 && column + 1 + word.size() > width) {
            out += '\n';
            column = 0;
        } else if (column > 0) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        pos = end + 1;
    }
}

}  // namespace

std::string WrapText(std::string_view text, std::size_t width) {
    std::string out;
    std::size_t start = 0;
    // Equality is let in so that a text ending in a line break keeps it.
    while (start <= text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        if (start > 0) {
            out += '\n';
        }
        WrapLine(text.substr(start, end - start), width, out);
        if (newline == std::string_view::npos) {
            break;
        }
        start = newline + 1;
    }
    return out;
}

}  // namespace game
