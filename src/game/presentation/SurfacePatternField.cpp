/*
 * Turns a string field of a JSON object into a surface pattern, falling back to Plain with a
 * reported problem.
 */
#include "game/presentation/SurfacePatternField.h"

#include <optional>
#include <string>

namespace game {

engine::SurfacePattern ReadSurfacePattern(engine::JsonReader& reader,
                                          const engine::JsonReader::Node& object,
                                          std::string_view name) {
    const engine::JsonReader::Node field = reader.Field(object, name);
    // value is read only once present() holds; a number such as 3 ends up as no pattern, just like
    // an unknown name.
    const std::optional<engine::SurfacePattern> pattern =
        field.present() && field.value->is_string()
            ? engine::Material::PatternNamed(field.value->get<std::string>())
            : std::nullopt;
    if (!pattern) {
        reader.Problem(field, engine::Material::kPatternNames);
        return engine::SurfacePattern::Plain;
    }
    return *pattern;
}

}  // namespace game
