/*
 * Reads a JSON document through nodes, which pair a value with its path, and gathers readable
 * problems instead of stopping at the first. Load or parse first, walk down from Root() with
 * Field, OptionalField and Elements, then convert with the As functions, which report a bad value
 * and return a fallback. The reader shares two records across these calls: paths already reported,
 * which keeps one mistake to one line, and names asked for in each object. ReportUnknownFields
 * compares the second record with the document, so it belongs after the reading is done.
 */
#include "engine/resources/JsonReader.h"

#include "engine/log/RichTextTags.h"
#include "engine/resources/JsonFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {
namespace {

// A number that a float holds: finite, and not so large that it would turn into an infinity.
bool IsFloat(const nlohmann::json& value) {
    if (!value.is_number()) {
        return false;
    }
    const double number = value.get<double>();
    // Checked as a double before narrowing: 1e39 is a finite double but lies above the largest
    // float, about 3.4e38.
    return std::isfinite(number) && std::abs(number) <= std::numeric_limits<float>::max();
}

// The largest size_t stands for no upper limit. So (0, no limit) gives "an array", (1, no limit)
// "an array of at least 1 entries", (0, 8) "an array of at most 8 entries" and (2, 4) "an array of
// 2 to 4 entries".
std::string ArrayOf(std::size_t minimumCount, std::size_t maximumCount) {
    const bool bounded = maximumCount != std::numeric_limits<std::size_t>::max();
    if (!bounded) {
        return minimumCount == 0
                   ? std::string("an array")
                   : "an array of at least " + std::to_string(minimumCount) + " entries";
    }
    if (minimumCount == 0) {
        return "an array of at most " + std::to_string(maximumCount) + " entries";
    }
    return "an array of " + std::to_string(minimumCount) + " to " + std::to_string(maximumCount) +
           " entries";
}

}  // namespace

// Keeps a pointer to the caller's list, which must outlive the reader. Lines are appended, so
// several readers can share one list, while problemCount_ counts this reader's own.
JsonReader::JsonReader(std::string fileLabel, std::vector<std::string>& problems)
    : fileLabel_(std::move(fileLabel)), problems_(&problems) {}

bool JsonReader::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Problem("cannot be read (missing or not a file)");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file opens normally and fails here, as invalid JSON.
    return Parse(text.str());
}

bool JsonReader::Parse(std::string_view text) {
    // The last argument turns parse exceptions off; a syntax error comes back as a discarded value
    // instead.
    document_ = nlohmann::json::parse(text, nullptr, false);
    if (document_.is_discarded()) {
        // Leaves an ordinary null behind, so reading on from Root() after a failure meets a plain
        // JSON value rather than a discarded one.
        document_ = nullptr;
        Problem("is not valid JSON");
        return false;
    }
    return true;
}

JsonReader::Node JsonReader::Root() const {
    // The node points into document_, so it and the nodes reached from it must not be used after
    // another Parse or after the reader is gone.
    return {&document_, ""};
}

// Top-level names stand alone, as "speed"; deeper ones are dotted, as "player.speed".
std::string JsonReader::Join(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

std::string JsonReader::Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return value.dump();
        case nlohmann::json::value_t::string: {
            const std::string dumped = value.dump();
            // The limit counts the quotes and escapes that dump() adds: 38 plain characters make
            // 40 and are shown, 39 make 41 and become "a string".
            return dumped.size() > 40 ? "a string" : dumped;
        }
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "binary data";
    }
}

// For trouble with the file as a whole; unlike the node forms, it does not check for repeats.
void JsonReader::Problem(std::string_view message) {
    problems_->push_back(fileLabel_ + ": " + std::string(message));
    ++problemCount_;
}

// Has a side effect: a true result also records the path, so a second call for it gives false.
// Nodes under a bad parent are turned away before the insert, since the parent's own line covers
// them.
bool JsonReader::FirstReportOf(const Node& node) {
    return !node.underBadParent && reportedPaths_.insert(node.path).second;
}

void JsonReader::Problem(const Node& node, std::string_view expected) {
    if (!FirstReportOf(node)) {
        return;
    }
    std::string line =
        fileLabel_ + ": field \"" + node.path + "\": expected " + std::string(expected);
    line += node.present() ? ", got " + Describe(*node.value) : ": missing";
    problems_->push_back(std::move(line));
    ++problemCount_;
}

void JsonReader::Problem(const Node& node, std::string_view expected, std::string_view got) {
    if (!FirstReportOf(node)) {
        return;
    }
    problems_->push_back(fileLabel_ + ": field \"" + node.path + "\": expected " +
                         std::string(expected) + ", got " + std::string(got));
    ++problemCount_;
}

// Files the name under the object's path, once, in the order of first asking; unknown-field
// messages list the known names in that order.
void JsonReader::NoteAsked(const Node& object, std::string_view name) {
    std::vector<std::string>& asked = askedFields_[object.path];
    if (std::find(asked.begin(), asked.end(), name) == asked.end()) {
        asked.emplace_back(name);
    }
}

void JsonReader::ReportUnknownFields() {
    ReportUnknownFieldsIn(document_, "");
}

void JsonReader::ReportUnknownFieldsIn(const nlohmann::json& value, const std::string& path) {
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Element paths must be spelled exactly as Elements spells them, for example
            // "waves[0]", or the lookup in askedFields_ would miss.
            ReportUnknownFieldsIn(value[i], path + "[" + std::to_string(i) + "]");
        }
        return;
    }
    // An object no reader looked into was either reported as a whole or is not read at all.
    const auto asked = value.is_object() ? askedFields_.find(path) : askedFields_.end();
    if (asked == askedFields_.end()) {
        return;
    }
    const std::vector<std::string>& known = asked->second;
    for (const auto& [name, member] : value.items()) {
        const std::string memberPath = Join(path, name);
        if (std::find(known.begin(), known.end(), name) != known.end()) {
            ReportUnknownFieldsIn(member, memberPath);
            continue;
        }
        // A path that already has a line gets no second one. Otherwise, with only "speed" asked
        // for, a member "sped" gives: field "sped": not a field the game reads (known here:
        // "speed").
        if (!FirstReportOf(Node{&member, memberPath})) {
            continue;
        }
        problems_->push_back(fileLabel_ + ": field \"" + memberPath +
                             "\": " + UnknownFieldMessage(known));
        ++problemCount_;
    }
}

// Finds a required member. A missing one is not reported here: the node comes back without a value
// but with its path, and the As function or Elements call that receives it reports it. If the
// object itself is bad, that is reported once and the returned node is marked so that reads below
// it stay quiet. With "player": 5, asking for both player.speed and player.name gives a single
// line about "player".
JsonReader::Node JsonReader::Field(const Node& object, std::string_view name) {
    Node field{nullptr, Join(object.path, name), true};
    if (!object.present() || !object.value->is_object()) {
        Node named = object;
        if (object.path.empty()) {
            // The root's path is empty, which would read as field "" in the message.
            named.path = "(top level)";
        }
        Problem(named, "an object");
        return field;
    }
    field.underBadParent = false;
    NoteAsked(object, name);
    const auto found = object.value->find(name);
    if (found == object.value->end()) {
        return field;
    }
    field.value = &*found;
    return field;
}

// Absent and null both give nullopt with no problem line, and so does a parent that is not an
// object. The name is noted before the lookup, so it counts as known even when this object lacks
// it.
std::optional<JsonReader::Node> JsonReader::OptionalField(const Node& object,
                                                          std::string_view name) {
    if (!object.present() || !object.value->is_object()) {
        return std::nullopt;
    }
    NoteAsked(object, name);
    const auto found = object.value->find(name);
    if (found == object.value->end() || found->is_null()) {
        return std::nullopt;
    }
    return Node{&*found, Join(object.path, name)};
}

// Splits an array into nodes, or returns an empty list if it is missing, of another type or
// outside the size limits. An empty result can therefore also mean a valid empty array when
// minimumCount is 0.
std::vector<JsonReader::Node> JsonReader::Elements(const Node& array, std::size_t minimumCount,
                                                   std::size_t maximumCount) {
    std::vector<Node> elements;
    if (array.underBadParent) {
        return elements;
    }
    if (!array.present() || !array.value->is_array() || array.value->size() < minimumCount) {
        Problem(array, ArrayOf(minimumCount, maximumCount));
        return elements;
    }
    // Kept apart from the check above so that the message can give the actual count, where
    // Describe would say just "an array".
    if (array.value->size() > maximumCount) {
        // Not read at all: a list of thousands is an authoring slip, not a level.
        Problem(array, ArrayOf(minimumCount, maximumCount),
                std::to_string(array.value->size()) + " entries");
        return elements;
    }
    for (std::size_t i = 0; i < array.value->size(); ++i) {
        elements.push_back({&(*array.value)[i], array.path + "[" + std::to_string(i) + "]"});
    }
    return elements;
}

bool JsonReader::AsBool(const Node& node, bool fallback) {
    if (node.present() && node.value->is_boolean()) {
        return node.value->get<bool>();
    }
    Problem(node, "true or false");
    return fallback;
}

// The type test goes by how the number is written: 3 is an integer, but 3.0 is stored as floating
// point and refused.
int JsonReader::AsInt(const Node& node, int minimum, int maximum, int fallback) {
    const bool isInteger =
        node.present() && (node.value->is_number_integer() || node.value->is_number_unsigned());
    if (isInteger) {
        const long long value = node.value->is_number_unsigned()
                                    ? static_cast<long long>(node.value->get<unsigned long long>())
                                    : node.value->get<long long>();
        if (value >= minimum && value <= maximum) {
            return static_cast<int>(value);
        }
    }
    // Limits that span the whole int range mean the caller set none, so the message leaves them
    // out.
    if (minimum == std::numeric_limits<int>::min() && maximum == std::numeric_limits<int>::max()) {
        Problem(node, "a whole number");
    } else {
        Problem(node, "a whole number from " + std::to_string(minimum) + " to " +
                          std::to_string(maximum));
    }
    return fallback;
}

float JsonReader::AsFloat(const Node& node, float minimum, float maximum, float fallback) {
    if (node.present() && node.value->is_number()) {
        const double value = node.value->get<double>();
        // Compared as a double, before the cast: even with the widest float limits this keeps out
        // 1e39, which a float cannot hold.
        if (std::isfinite(value) && value >= minimum && value <= maximum) {
            return static_cast<float>(value);
        }
    }
    const bool bounded =
        minimum > -std::numeric_limits<float>::max() || maximum < std::numeric_limits<float>::max();
    if (bounded) {
        // A stream prints limits briefly, "from 0 to 1", where std::to_string would give
        // "0.000000" and "1.000000".
        std::ostringstream range;
        range << "a number from " << minimum << " to " << maximum;
        Problem(node, range.str());
    } else {
        Problem(node, "a number");
    }
    return fallback;
}

// There is no fallback parameter: failure returns an empty string, so where empty is allowed just
// the problem list tells the two apart.
std::string JsonReader::AsString(const Node& node, bool allowEmpty) {
    if (node.present() && node.value->is_string()) {
        std::string value = node.value->get<std::string>();
        if (allowEmpty || !value.empty()) {
            return value;
        }
    }
    Problem(node, allowEmpty ? "a string" : "a non-empty string");
    return {};
}

// All or nothing: one bad entry or a wrong length returns the whole fallback, not a mix. Whole
// numbers are accepted as well.
Vector3 JsonReader::AsVec3(const Node& node, Vector3 fallback) {
    const nlohmann::json* v = node.value;
    if (node.present() && v->is_array() && v->size() == 3 && IsFloat((*v)[0]) && IsFloat((*v)[1]) &&
        IsFloat((*v)[2])) {
        return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
    }
    Problem(node, "[x, y, z] of three numbers");
    return fallback;
}

Vector2 JsonReader::AsVec2(const Node& node, Vector2 fallback) {
    const nlohmann::json* v = node.value;
    if (node.present() && v->is_array() && v->size() == 2 && IsFloat((*v)[0]) && IsFloat((*v)[1])) {
        return {(*v)[0].get<float>(), (*v)[1].get<float>()};
    }
    Problem(node, "[x, y] of two numbers");
    return fallback;
}

// Takes either a hex string or an array of channels; a string that ParseHexColor rejects falls
// through to the same report as a wrong type.
Color JsonReader::AsColor(const Node& node, Color fallback) {
    const nlohmann::json* v = node.value;
    if (node.present() && v->is_string()) {
        if (auto color = ParseHexColor(v->get<std::string>())) {
            return *color;
        }
    } else if (node.present() && v->is_array() && (v->size() == 3 || v->size() == 4)) {
        // Alpha starts at 1, so a three-entry array such as [1, 0, 0] gives an opaque colour.
        float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        bool valid = true;
        for (std::size_t i = 0; i < v->size(); ++i) {
            // The order matters: is_number() must pass before get<float>(), which throws on a
            // string. Once valid is false it stays false, and later entries are not converted.
            valid = valid && (*v)[i].is_number() && (*v)[i].get<float>() >= 0.0f &&
                    (*v)[i].get<float>() <= 1.0f;
            channels[i] = valid ? (*v)[i].get<float>() : 0.0f;
        }
        if (valid) {
            return {channels[0], channels[1], channels[2], channels[3]};
        }
    }
    Problem(node, "a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0..1");
    return fallback;
}

// This and the shortcuts below read a required field in one step: Field finds it and the matching
// As function checks it, so a missing field is reported as well as a bad one. For a field that may
// be left out, use OptionalField and then the As function.
bool JsonReader::Bool(const Node& object, std::string_view name, bool fallback) {
    return AsBool(Field(object, name), fallback);
}
int JsonReader::Int(const Node& object, std::string_view name, int minimum, int maximum,
                    int fallback) {
    return AsInt(Field(object, name), minimum, maximum, fallback);
}
float JsonReader::Float(const Node& object, std::string_view name, float minimum, float maximum,
                        float fallback) {
    return AsFloat(Field(object, name), minimum, maximum, fallback);
}
std::string JsonReader::String(const Node& object, std::string_view name, bool allowEmpty) {
    return AsString(Field(object, name), allowEmpty);
}
Vector3 JsonReader::Vec3(const Node& object, std::string_view name, Vector3 fallback) {
    return AsVec3(Field(object, name), fallback);
}
Vector2 JsonReader::Vec2(const Node& object, std::string_view name, Vector2 fallback) {
    return AsVec2(Field(object, name), fallback);
}
Color JsonReader::ColorValue(const Node& object, std::string_view name, Color fallback) {
    return AsColor(Field(object, name), fallback);
}

}  // namespace engine
