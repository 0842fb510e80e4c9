#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// "null", "bool", "integer", "number", "string", "array", "object" (or "binary").
std::string DescribeJsonType(const nlohmann::json& value);

}  // namespace engine
