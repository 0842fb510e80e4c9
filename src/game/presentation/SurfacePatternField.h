#pragma once
// A material's surface pattern as the data files name it: "pattern": "stone" and the like.

#include <string_view>

#include "engine/render/Material.h"
#include "engine/resources/JsonReader.h"

namespace game {

// The named pattern of `object`'s field `name`; plain, with a problem line, when the field is
// missing or names no pattern.
engine::SurfacePattern ReadSurfacePattern(engine::JsonReader& reader,
                                          const engine::JsonReader::Node& object,
                                          std::string_view name);

}  // namespace game
