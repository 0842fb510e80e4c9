#pragma once
// Reads a JSON data file field by field and collects every problem as one line:
//   <file>: field "<path>": expected <what>, got <what it is>
//   <file>: field "<path>": expected <what>: missing
// where <path> names nested fields like "parts[2].slots[0].position". A bad field gives the
// fallback value, so one pass over a file reports all of its problems. The reader remembers
// which fields were asked for, so a field the game never reads (a misspelt "archre") can be
// named too.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class JsonReader {
public:
    // A value inside the document and the path that names it.
    struct Node {
        const nlohmann::json* value = nullptr;
        std::string path;
        bool underBadParent = false;  // its parent was reported already; it says nothing more
        bool present() const { return value != nullptr; }
    };

    JsonReader(std::string fileLabel, std::vector<std::string>& problems);

    // Reads and parses the file; false (with one problem line) when it cannot.
    bool LoadFile(const std::filesystem::path& file);
    bool Parse(std::string_view text);

    Node Root() const;
    // The field of an object; a problem when it is missing or `object` is not an object.
    Node Field(const Node& object, std::string_view name);
    // The field when present (null counts as absent), with no problem when it is not.
    std::optional<Node> OptionalField(const Node& object, std::string_view name);
    std::vector<Node> Elements(const Node& array, std::size_t minimumCount = 0,
                               std::size_t maximumCount = std::numeric_limits<std::size_t>::max());

    bool Bool(const Node& object, std::string_view name, bool fallback = false);
    int Int(const Node& object, std::string_view name,
            int minimum = std::numeric_limits<int>::min(),
            int maximum = std::numeric_limits<int>::max(), int fallback = 0);
    float Float(const Node& object, std::string_view name,
                float minimum = -std::numeric_limits<float>::max(),
                float maximum = std::numeric_limits<float>::max(), float fallback = 0.0f);
    std::string String(const Node& object, std::string_view name, bool allowEmpty = false);
    // [x, y, z]
    Vector3 Vec3(const Node& object, std::string_view name, Vector3 fallback = Vector3(0.0f));
    Vector2 Vec2(const Node& object, std::string_view name, Vector2 fallback = Vector2(0.0f));
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with channels in 0..1.
    Color ColorValue(const Node& object, std::string_view name, Color fallback = {});

    // Values of an already located node.
    bool AsBool(const Node& node, bool fallback = false);
    int AsInt(const Node& node, int minimum, int maximum, int fallback = 0);
    float AsFloat(const Node& node, float minimum, float maximum, float fallback = 0.0f);
    std::string AsString(const Node& node, bool allowEmpty = false);
    Vector3 AsVec3(const Node& node, Vector3 fallback = Vector3(0.0f));
    Vector2 AsVec2(const Node& node, Vector2 fallback = Vector2(0.0f));
    Color AsColor(const Node& node, Color fallback = {});

    // Adds a problem about a node in this file's format.
    void Problem(const Node& node, std::string_view expected);
    // The same with what was found told in words, e.g. a position after the layout's turn.
    void Problem(const Node& node, std::string_view expected, std::string_view got);
    void Problem(std::string_view message);

    // One problem for every field of an object the readers looked into that none of them asked
    // for. Call it once the whole file has been read.
    void ReportUnknownFields();

    const std::string& fileLabel() const { return fileLabel_; }
    // True when this reader has recorded no problem.
    bool ok() const { return problemCount_ == 0; }

private:
    static std::string Describe(const nlohmann::json& value);
    static std::string Join(const std::string& path, std::string_view name);
    void NoteAsked(const Node& object, std::string_view name);
    void ReportUnknownFieldsIn(const nlohmann::json& value, const std::string& path);
    // False when that path was reported already or lies under a bad parent.
    bool FirstReportOf(const Node& node);

    std::string fileLabel_;
    std::vector<std::string>* problems_;
    nlohmann::json document_;
    std::set<std::string> reportedPaths_;  // one line per bad field, however often it is read
    // The field names asked of each object, by the object's path, in the order first asked.
    std::map<std::string, std::vector<std::string>> askedFields_;
    int problemCount_ = 0;
};

}  // namespace engine
