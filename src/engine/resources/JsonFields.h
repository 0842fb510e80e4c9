#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Typed reads of one field of a settings object. A missing field or one of the wrong type
// gives nullopt and one error line:
//   <file>: field "<field>": expected <type>: missing
//   <file>: field "<field>": expected <type>, got <what it is>
// Types are strict: a bool is not a number, 1.5 is not an int, an int outside the 32-bit
// range is not an int. A float field takes any number.

std::optional<bool> ReadBool(const nlohmann::json& obj, std::string_view field,
                             std::string_view fileForErrors);
std::optional<int> ReadInt(const nlohmann::json& obj, std::string_view field,
                           std::string_view fileForErrors);
std::optional<float> ReadFloat(const nlohmann::json& obj, std::string_view field,
                               std::string_view fileForErrors);
std::optional<std::string> ReadString(const nlohmann::json& obj, std::string_view field,
                                      std::string_view fileForErrors);

// The first field of `obj` whose name is not in `known`, nullopt when there is none or `obj`
// is not an object: a misspelt name would otherwise be silently ignored.
std::optional<std::string> FirstUnknownField(const nlohmann::json& obj,
                                             std::initializer_list<std::string_view> known);
// "not a field the game reads (known here: "a", "b")", for the line about such a field.
std::string UnknownFieldMessage(std::initializer_list<std::string_view> known);
std::string UnknownFieldMessage(const std::vector<std::string>& known);

// "null", "bool", "integer", "number", "string", "array", "object" (or "binary").
std::string DescribeJsonType(const nlohmann::json& value);

}  // namespace engine
