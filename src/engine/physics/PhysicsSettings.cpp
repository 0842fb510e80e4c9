/*
 * Reads physics settings from JSON, checks them strictly and installs them for the whole process.
 * FromJson fills a fresh object and returns it only if every check passes; the first problem is
 * reported and ends the reading. Layers are read before the collision matrix, because its rows
 * refer to layers by name. Nothing global changes until Apply, so a file that fails to load leaves
 * the settings in use as they were.
 */
#include "engine/physics/PhysicsSettings.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SettingsProblems.h"
#include "engine/resources/JsonFields.h"

namespace engine {
namespace {

using Problems = physics_detail::SettingsProblems;

constexpr std::string_view kDefaultLayer = "Default";

std::string Indexed(std::string_view field, std::size_t index) {
    return std::string(field) + "[" + std::to_string(index) + "]";
}

// Adds the value itself for a number, string or boolean. An array or object would put its whole
// content into the message, and for null the type already says everything.
std::string Got(const nlohmann::json& value) {
    std::string got = DescribeJsonType(value);
    if (value.is_primitive() && !value.is_null()) {
        got += " " + value.dump();
    }
    return got;
}

const nlohmann::json* Member(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() ? &*found : nullptr;
}

// A number written as 3.0 is not an integer to the JSON library and is refused. The range is
// tested on a long long because 4294967296, cut to 32 bits, would pass as layer 0.
bool IsLayerNumber(const nlohmann::json& value) {
    return value.is_number_integer() && value.get<long long>() >= 0 &&
           value.get<long long>() < Layers::kCount;
}

// Layer numbers start at 0, so -1 can stand for a name that is not in the list.
int NumberOf(const std::vector<PhysicsSettings::Layer>& layers, const std::string& name) {
    const auto found = std::find_if(layers.begin(), layers.end(),
                                    [&name](const auto& layer) { return layer.name == name; });
    return found != layers.end() ? found->number : -1;
}

// False after reporting a field of `object` that is not among `known`.
bool OnlyKnownFields(const nlohmann::json& object, const std::string& field,
                     std::initializer_list<std::string_view> known, Problems& problems) {
    if (const std::optional<std::string> unknown = FirstUnknownField(object, known)) {
        const std::string path = field.empty() ? *unknown : field + "." + *unknown;
        return problems.Report(path, UnknownFieldMessage(known));
    }
    return true;
}

// Adds the entry to `layers` only after it has passed every check, so the list holds nothing but
// valid, distinct layers.
bool ReadLayer(const nlohmann::json& entry, const std::string& field,
               std::vector<PhysicsSettings::Layer>& layers, Problems& problems) {
    if (!entry.is_object()) {
        return problems.Report(field, "expected object, got " + Got(entry));
    }
    if (!OnlyKnownFields(entry, field, {"number", "name"}, problems)) {
        return false;
    }
    const nlohmann::json* number = Member(entry, "number");
    const nlohmann::json* name = Member(entry, "name");
    if (number == nullptr || !IsLayerNumber(*number)) {
        return problems.Report(field + ".number", "expected a layer number 0..31, got " +
                                                      (number ? Got(*number) : "nothing"));
    }
    if (name == nullptr || !name->is_string() || name->get<std::string>().empty()) {
        return problems.Report(
            field + ".name", "expected a non-empty string, got " + (name ? Got(*name) : "nothing"));
    }
    PhysicsSettings::Layer layer{number->get<int>(), name->get<std::string>()};
    // The list holds only earlier entries at this point, so a match means a repeat. Unique names
    // give each name in the matrix exactly one layer number.
    if (NumberOf(layers, layer.name) >= 0) {
        return problems.Report(field + ".name", "layer name \"" + layer.name + "\" is used twice");
    }
    for (const auto& other : layers) {
        if (other.number == layer.number) {
            return problems.Report(
                field + ".number",
                "layer number " + std::to_string(layer.number) + " is used twice");
        }
    }
    // Fails when just one of the two conditions holds: number 0 named "Water" is refused, and so
    // is number 3 named "Default". A list that mentions neither passes.
    if ((layer.name == kDefaultLayer) != (layer.number == 0)) {
        return problems.Report(field, "layer 0 is \"Default\", and \"Default\" is layer 0");
    }
    layers.push_back(std::move(layer));
    return true;
}

// The layer a matrix entry names, or -1 after a report.
int KnownLayer(const nlohmann::json& value, const std::string& field,
               const std::vector<PhysicsSettings::Layer>& layers, Problems& problems) {
    if (!value.is_string()) {
        problems.Report(field, "expected a layer name, got " + Got(value));
        return -1;
    }
    const int number = NumberOf(layers, value.get<std::string>());
    if (number < 0) {
        problems.Report(field, "unknown layer \"" + value.get<std::string>() + "\"");
    }
    return number;
}

}  // namespace

PhysicsSettings::PhysicsSettings() : gravity_(Physics::kDefaultGravity) {
    // Every pair touches at first, so a layer without a row in the file restricts nothing from its
    // own side.
    rows_.fill(kAllLayers);
}

std::optional<PhysicsSettings> PhysicsSettings::Load(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::ifstream in(file);
    if (!in) {
        Log::Error(name + ": cannot be read");
        return std::nullopt;
    }
    // With false as the last argument, a syntax error gives a discarded value instead of an
    // exception.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        Log::Error(name + ": not valid JSON");
        return std::nullopt;
    }
    return FromJson(json, name);
}

std::optional<PhysicsSettings> PhysicsSettings::FromJson(const nlohmann::json& json,
                                                         std::string_view fileForErrors) {
    Problems problems(fileForErrors);
    PhysicsSettings settings;
    if (!OnlyKnownFields(json, "", {"gravity", "layers", "collisionMatrix"}, problems)) {
        return std::nullopt;
    }
    const nlohmann::json* layers = json.is_object() ? Member(json, "layers") : nullptr;
    // The layer list is required, whereas the matrix and gravity may be left out and then keep the
    // values from the constructor.
    if (layers == nullptr || !layers->is_array()) {
        problems.Report("layers", "expected array, got " + (layers ? Got(*layers) : "nothing"));
        return std::nullopt;
    }
    for (std::size_t i = 0; i < layers->size(); ++i) {
        if (!ReadLayer((*layers)[i], Indexed("layers", i), settings.layers_, problems)) {
            return std::nullopt;
        }
    }
    const nlohmann::json* matrix = Member(json, "collisionMatrix");
    if (matrix != nullptr && !settings.ReadMatrix(*matrix, problems)) {
        return std::nullopt;
    }
    const nlohmann::json* gravity = Member(json, "gravity");
    if (gravity != nullptr && !settings.ReadGravity(*gravity, problems)) {
        return std::nullopt;
    }
    return settings;
}

bool PhysicsSettings::ReadGravity(const nlohmann::json& gravity, Problems& problems) {
    // The array is checked as a whole before anything is stored, so a bad component cannot leave
    // gravity half changed.
    const bool threeNumbers =
        gravity.is_array() && gravity.size() == 3 &&
        std::all_of(gravity.begin(), gravity.end(), [](const auto& value) {
            return value.is_number() && std::isfinite(value.template get<double>());
        });
    if (!threeNumbers) {
        return problems.Report("gravity",
                               "expected an array of three numbers, got " + Got(gravity));
    }
    gravity_ = Vector3(gravity[0].get<float>(), gravity[1].get<float>(), gravity[2].get<float>());
    return true;
}

// Replaces the mask of each layer that has a row with exactly the layers listed there. Rows are
// stored as written and not mirrored; Touches settles any disagreement between two rows.
bool PhysicsSettings::ReadMatrix(const nlohmann::json& matrix, Problems& problems) {
    if (!matrix.is_array()) {
        return problems.Report("collisionMatrix", "expected array, got " + Got(matrix));
    }
    std::array<bool, Layers::kCount> hasRow{};
    for (std::size_t i = 0; i < matrix.size(); ++i) {
        const std::string field = Indexed("collisionMatrix", i);
        const nlohmann::json& row = matrix[i];
        const nlohmann::json* layer = row.is_object() ? Member(row, "layer") : nullptr;
        const nlohmann::json* touches = row.is_object() ? Member(row, "touches") : nullptr;
        if (layer == nullptr || touches == nullptr || !touches->is_array()) {
            return problems.Report(field, "expected {\"layer\": name, \"touches\": [names]}");
        }
        if (!OnlyKnownFields(row, field, {"layer", "touches"}, problems)) {
            return false;
        }
        const int own = KnownLayer(*layer, field + ".layer", layers_, problems);
        if (own < 0) {
            return false;
        }
        // A second row would silently overwrite the mask of the first, so it is refused.
        if (hasRow[static_cast<std::size_t>(own)]) {
            return problems.Report(field + ".layer",
                                   "layer \"" + layer->get<std::string>() + "\" has two rows");
        }
        hasRow[static_cast<std::size_t>(own)] = true;
        // Starts empty, so only listed layers remain, and the layer itself is not implied. With
        // "Default" as 0 and "Water" as 4, listing both sets bits 0 and 4; an empty list leaves
        // the layer touching nothing.
        LayerMask allowed = 0;
        for (std::size_t t = 0; t < touches->size(); ++t) {
            const int other =
                KnownLayer((*touches)[t], Indexed(field + ".touches", t), layers_, problems);
            if (other < 0) {
                return false;
            }
            allowed |= Layers::MaskOf(other);
        }
        rows_[static_cast<std::size_t>(own)] = allowed;
    }
    return true;
}

bool PhysicsSettings::Touches(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) {
        return false;
    }
    // Both rows have to allow the pair, so one side is enough to forbid it. If the row of layer 3
    // leaves out 5 and layer 5 has no row, row 5 still has bit 3 set, but the pair does not touch.
    return (rows_[static_cast<std::size_t>(layerA)] & Layers::MaskOf(layerB)) != 0 &&
           (rows_[static_cast<std::size_t>(layerB)] & Layers::MaskOf(layerA)) != 0;
}

// The two resets clear names and pairs left by settings applied earlier. They have to come before
// the new values are written, or they would wipe those out too.
void PhysicsSettings::Apply() const {
    Layers::Reset();
    for (const Layer& layer : layers_) {
        Layers::SetName(layer.number, layer.name);
    }
    Physics::SetDefaultGravity(gravity_);
    LayerCollisionMatrix::Reset();
    for (int a = 0; a < Layers::kCount; ++a) {
        // SetTouches writes both directions, so starting at `a` visits each pair once, including a
        // layer with itself: 32 * 33 / 2 = 528 pairs.
        for (int b = a; b < Layers::kCount; ++b) {
            // After the reset every pair touches, so only the forbidden ones need writing.
            if (!Touches(a, b)) {
                LayerCollisionMatrix::SetTouches(a, b, false);
            }
        }
    }
}

}  // namespace engine
