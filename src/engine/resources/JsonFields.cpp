/*
 * Reads single typed values out of a JSON object and logs an error when that fails. The Read
 * functions hand a type name and a test to ReadField, which finds the field, tests it and converts
 * it only after the test passes. Both kinds of failure end in nullopt, leaving the choice of a
 * default to the caller. The unknown-field helpers log nothing themselves: they return a name or a
 * text for the caller to report.
 */
#include "engine/resources/JsonFields.h"

#include <algorithm>
#include <climits>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::string FieldPrefix(std::string_view file, std::string_view field, std::string_view type) {
    return std::string(file) + ": field \"" + std::string(field) + "\": expected " +
           std::string(type);
}

// The field's value, or nullptr after reporting it missing.
const nlohmann::json* FindField(const nlohmann::json& obj, std::string_view field,
                                std::string_view file, std::string_view type) {
    if (obj.is_object()) {
        auto it = obj.find(std::string(field));
        if (it != obj.end())
            return &*it;
        Log::Error(FieldPrefix(file, field, type) + ": missing");
    } else {
        Log::Error(FieldPrefix(file, field, type) + ": missing (top level is " +
                   DescribeJsonType(obj) + ", not object)");
    }
    return nullptr;
}

void ReportWrongType(const nlohmann::json& value, std::string_view field, std::string_view file,
                     std::string_view type) {
    std::string got = DescribeJsonType(value);
    // Scalars are quoted with their value, as in "got integer 3000000000"; arrays and objects are
    // named by type alone to keep the line short. Null is left out because its type name already
    // says it.
    if (value.is_primitive() && !value.is_null())
        got += " " + value.dump();
    Log::Error(FieldPrefix(file, field, type) + ", got " + got);
}

// The unsigned test must come first, because is_number_integer() is also true for unsigned values.
// Read as long long, 18446744073709551615 would turn into -1 and seem to fit. 3000000000 is
// refused as above 2147483647, and 1.0 is refused because the parser stores it as floating point.
bool FitsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned())
        return value.get<unsigned long long>() <= INT_MAX;
    if (value.is_number_integer()) {
        long long n = value.get<long long>();
        return n >= INT_MIN && n <= INT_MAX;
    }
    return false;
}

// Finds the field and checks it with `accepts`; reports whichever of the two failed.
template <typename T, typename Accepts>
std::optional<T> ReadField(const nlohmann::json& obj, std::string_view field, std::string_view file,
                           std::string_view type, Accepts accepts) {
    const nlohmann::json* value = FindField(obj, field, file, type);
    if (!value)
        return std::nullopt;
    // The test guards the conversion below: get<T>() throws on a mismatched type such as a string
    // read as a number, and would quietly turn 1.5 into 1 for an int.
    if (!accepts(*value)) {
        ReportWrongType(*value, field, file, type);
        return std::nullopt;
    }
    return value->get<T>();
}

// A template so that lists of string_view and of std::string share one wording; converting each
// name to std::string works for both.
template <class Names>
std::string UnknownFieldText(const Names& known) {
    std::string message = "not a field the game reads (known here:";
    bool first = true;
    for (const auto& name : known) {
        message += (first ? " \"" : ", \"") + std::string(name) + "\"";
        first = false;
    }
    return message + ")";
}

}  // namespace

std::optional<bool> ReadBool(const nlohmann::json& obj, std::string_view field,
                             std::string_view fileForErrors) {
    return ReadField<bool>(obj, field, fileForErrors, "bool",
                           [](const nlohmann::json& v) { return v.is_boolean(); });
}

std::optional<int> ReadInt(const nlohmann::json& obj, std::string_view field,
                           std::string_view fileForErrors) {
    return ReadField<int>(obj, field, fileForErrors, "32-bit integer", FitsInt);
}

std::optional<float> ReadFloat(const nlohmann::json& obj, std::string_view field,
                               std::string_view fileForErrors) {
    return ReadField<float>(obj, field, fileForErrors, "number",
                            [](const nlohmann::json& v) { return v.is_number(); });
}

std::optional<std::string> ReadString(const nlohmann::json& obj, std::string_view field,
                                      std::string_view fileForErrors) {
    return ReadField<std::string>(obj, field, fileForErrors, "string",
                                  [](const nlohmann::json& v) { return v.is_string(); });
}

std::optional<std::string> FirstUnknownField(const nlohmann::json& obj,
                                             std::initializer_list<std::string_view> known) {
    if (!obj.is_object()) {
        return std::nullopt;
    }
    // nlohmann::json keeps object members sorted by name, so the "first" unknown field is the
    // first alphabetically, not the first in the file.
    for (const auto& [name, value] : obj.items()) {
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            return name;
        }
    }
    return std::nullopt;
}

std::string UnknownFieldMessage(std::initializer_list<std::string_view> known) {
    return UnknownFieldText(known);
}

std::string UnknownFieldMessage(const std::vector<std::string>& known) {
    return UnknownFieldText(known);
}

// The parser stores non-negative whole numbers as unsigned and negative ones as signed; both are
// called "integer" here, so messages don't depend on the sign.
std::string DescribeJsonType(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "bool";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "integer";
        case nlohmann::json::value_t::number_float:
            return "number";
        case nlohmann::json::value_t::string:
            return "string";
        case nlohmann::json::value_t::array:
            return "array";
        case nlohmann::json::value_t::object:
            return "object";
        case nlohmann::json::value_t::binary:
            return "binary";
        case nlohmann::json::value_t::discarded:
            return "discarded";
    }
    return "unknown";
}

}  // namespace engine
