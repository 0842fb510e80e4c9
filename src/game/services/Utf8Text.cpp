/*
 * Walks the bytes one sequence at a time: SequenceLength checks the sequence at a position and
 * gives its length, and IsValid steps over it or stops at the first malformed one. Empty input is
 * valid.
 */
#include "game/services/Utf8Text.h"

namespace Save_System::Scripts {
namespace {

unsigned char ByteAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

bool Utf8Text::IsValid(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = SequenceLength(bytes, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::size_t Utf8Text::SequenceLength(std::string_view bytes, std::size_t at) {
    const unsigned char lead = ByteAt(bytes, at);
    if (lead < 0x80) {
        return 1;
    }
    // The allowed range of the second byte narrows for the leads that could otherwise spell
    // an overlong form, a surrogate or a code point past U+10FFFF.
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    // C0 and C1 could only start overlong two-byte forms, so the leads begin at C2; a stray
    // continuation byte matches no branch and ends in 0 too.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        // After F4 the second byte stops at 8F, so F4 8F BF BF, which is U+10FFFF, is the last
        // sequence accepted.
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the input is malformed; testing this first keeps the reads
    // below in bounds.
    if (at + length > bytes.size()) {
        return 0;
    }
    const unsigned char second = ByteAt(bytes, at + 1);
    if (second < secondLow || second > secondHigh) {
        return 0;
    }
    for (std::size_t next = at + 2; next < at + length; ++next) {
        if (!IsContinuation(ByteAt(bytes, next))) {
            return 0;
        }
    }
    return length;
}

}  // namespace Save_System::Scripts
