/*
 * Turns whatever the store holds under a key into an int within the caller's range. Read returns a
 * whole number in range unchanged and lets IntRange::Fit choose the replacement for anything else.
 * CorrectionLine words each correction, and the finished line doubles as the key by which
 * reported_ knows it was logged. An absent key is fitted from 0 without a line.
 */
#include "engine/prefs/StoredIntGuard.h"

#include <charconv>
#include <cstdio>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {
namespace {

constexpr std::size_t kShownTextLength = 40;

// Text as it can stand in one log line: quoted, control characters escaped, cut after `limit`.
std::string QuotedText(std::string_view text, std::size_t limit) {
    std::string shown = "\"";
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The quote and backslash are escaped as well, so the closing quote stays unmistakable.
        // The limit counts stored bytes, not escaped ones: 40 tabs come out as 160 characters.
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    shown += text.size() > limit ? "\"..." : "\"";
    return shown;
}

std::string ShortestReal(double value) {
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // at most 24 characters, so the buffer suffices.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : "?";
}

// What is stored, as the log line names it.
std::string Described(const StoredValue& stored) {
    switch (stored.type) {
        case StoredValue::Type::Integer:
            return std::to_string(stored.integer);
        case StoredValue::Type::Real:
            return "the real number " + ShortestReal(stored.real);
        case StoredValue::Type::Text:
            return "the text " + QuotedText(stored.bytes, kShownTextLength);
        case StoredValue::Type::Blob:
            return "a blob of " + std::to_string(stored.bytes.size()) + " bytes";
        case StoredValue::Type::Absent:
            break;
    }
    return "absent";
}

}  // namespace

int StoredIntGuard::Read(std::string_view key, IntRange valid) {
    const StoredValue stored = store_.Lookup(key);
    if (stored.type == StoredValue::Type::Absent) {
        return valid.Fit(0);
    }
    const bool whole = stored.type == StoredValue::Type::Integer;
    if (whole && valid.Contains(stored.integer)) {
        return static_cast<int>(stored.integer);
    }
    const int used = valid.Fit(whole ? stored.integer : 0);
    std::string line = CorrectionLine(key, stored, valid, used);
    // The insert succeeds only for a line not seen before, so a key whose bad value changes is
    // logged again.
    if (reported_.insert(line).second) {
        Log::Error(line);
    }
    return used;
}

std::string StoredIntGuard::CorrectionLine(std::string_view key, const StoredValue& stored,
                                           IntRange valid, int used) {
    std::string line =
        "stored preference " + QuotedText(key, key.size()) + " is " + Described(stored);
    if (stored.type == StoredValue::Type::Integer) {
        line += ", outside " + std::to_string(valid.min()) + " to " + std::to_string(valid.max());
    } else {
        line += ", not a whole number";
    }
    return line + "; using " + std::to_string(used);
}

}  // namespace engine
