/*
 * Converts between raw bytes and Base64 text with OpenSSL's block functions, adding the checks and
 * length corrections these leave to the caller. Decode strips white space, validates the text and
 * counts its padding before OpenSSL sees it, then uses that count to trim the result.
 */
#include "game/services/Base64Text.h"

#include <openssl/evp.h>

#include <cctype>
#include <limits>

namespace Save_System::Scripts {
namespace {

bool IsAlphabet(char c) {
    // The cast matters: a negative char passed to isalnum is undefined behaviour. "=" is left out,
    // so padding in the wrong place fails this test.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '/';
}

bool IsWhiteSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// OpenSSL counts in int; anything longer is refused by the callers before it gets here.
int CheckedLength(std::size_t size) {
    // The limit is 1610612733 bytes, whose encoding takes 2147483644 characters and so still fits
    // in an int.
    return size <= static_cast<std::size_t>(std::numeric_limits<int>::max() / 4 * 3)
               ? static_cast<int>(size)
               : -1;
}

}  // namespace

std::string Base64Text::Encode(std::string_view bytes) {
    const int length = CheckedLength(bytes.size());
    if (length < 0) {
        // Input that is too long gives an empty string, the same result as empty input.
        return {};
    }
    // EVP_EncodeBlock writes no line breaks and ends the text with a NUL.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    // For 5 bytes the buffer holds 4 * 2 + 1 = 9 chars; 8 are reported as written, and the resize
    // drops the NUL.
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), length);
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::optional<std::string> Base64Text::Decode(std::string_view text) {
    const std::string compact = WithoutWhiteSpace(text);
    const std::optional<std::size_t> padding = CheckedPadding(compact);
    if (!padding || CheckedLength(compact.size()) < 0) {
        return std::nullopt;
    }
    // Every 4 characters give 3 bytes, padding included. "TWE=" decodes to 3 bytes, and taking off
    // its one padding place leaves the 2 bytes "Ma". Empty text gives an empty string, not
    // nullopt.
    std::string bytes(compact.size() / 4 * 3, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                        reinterpret_cast<const unsigned char*>(compact.data()),
                                        static_cast<int>(compact.size()));
    if (written < 0) {
        return std::nullopt;
    }
    // EVP_DecodeBlock counts the bytes that the padding stands for as zeros.
    bytes.resize(static_cast<std::size_t>(written) - *padding);
    return bytes;
}

std::string Base64Text::WithoutWhiteSpace(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (!IsWhiteSpace(c)) {
            compact.push_back(c);
        }
    }
    return compact;
}

std::optional<std::size_t> Base64Text::CheckedPadding(std::string_view text) {
    // Expects text already free of white space, which would otherwise count towards the length.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    // Stops at two, so a third "=" falls to the alphabet check below and is refused: "TQ==" gives
    // 2, "T===" gives nullopt. The size test covers empty text.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (std::size_t at = 0; at + padding < text.size(); ++at) {
        if (!IsAlphabet(text[at])) {
            return std::nullopt;
        }
    }
    return padding;
}

}  // namespace Save_System::Scripts
