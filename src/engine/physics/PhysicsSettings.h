#pragma once
// The physics settings file: layer names, the layer collision matrix and gravity.
//
//   {
//     "layers": [ {"number": 0, "name": "Default"}, {"number": 7, "name": "Probe"} ],
//     "collisionMatrix": [ {"layer": "Probe", "touches": ["Default"]} ],
//     "gravity": [0, -9.81, 0]
//   }
//
// "layers" names layers 0..31, each number and name once; "Default" is layer 0. A layer without
// a matrix row touches every layer; a row lists exactly the layers its layer touches, and a
// pair touches only when neither side's row leaves the other out. "collisionMatrix" may be
// left out (every pair touches). "gravity" (world units per second squared) may be left out
// (Physics::kDefaultGravity); it is the one gravity of the game, for bodies and for anything
// that predicts their flight. A bad file gives one error line naming the file and the field,
// and no settings.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

namespace physics_detail {
class SettingsProblems;
}

class PhysicsSettings {
public:
    struct Layer {
        int number = 0;
        std::string name;
    };

    static std::optional<PhysicsSettings> Load(const std::filesystem::path& file);
    static std::optional<PhysicsSettings> FromJson(const nlohmann::json& json,
                                                   std::string_view fileForErrors);

    // Replaces the layer names (engine::Layers), the collision matrix and the default gravity;
    // physics worlds take the new matrix at their next step, worlds made afterwards the gravity.
    void Apply() const;

    const std::vector<Layer>& layers() const { return layers_; }
    const Vector3& gravity() const { return gravity_; }
    bool Touches(int layerA, int layerB) const;

private:
    PhysicsSettings();
    bool ReadMatrix(const nlohmann::json& matrix, physics_detail::SettingsProblems& problems);
    bool ReadGravity(const nlohmann::json& gravity, physics_detail::SettingsProblems& problems);

    std::vector<Layer> layers_;
    std::array<LayerMask, Layers::kCount> rows_;
    Vector3 gravity_;
};

}  // namespace engine
