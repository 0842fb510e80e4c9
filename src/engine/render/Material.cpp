/*
 * Keeps colours by property name in a flat list and translates pattern names into SurfacePattern
 * values. The colour methods share IndexOf, whose result equals the list's size when the name is
 * missing and must be tested before indexing. SetColor appends only names it did not find, so each
 * name occurs once.
 */
#include "engine/render/Material.h"

#include <array>

namespace engine {

std::size_t Material::IndexOf(std::string_view property) const {
    std::size_t index = 0;
    while (index < colors_.size() && colors_[index].first != property) {
        ++index;
    }
    return index;
}

bool Material::HasProperty(std::string_view property) const {
    return IndexOf(property) < colors_.size();
}

Color Material::GetColor(std::string_view property) const {
    const std::size_t index = IndexOf(property);
    return index < colors_.size() ? colors_[index].second : Color{};
}

void Material::SetColor(std::string_view property, const Color& color) {
    const std::size_t index = IndexOf(property);
    if (index < colors_.size()) {
        colors_[index].second = color;
    } else {
        colors_.emplace_back(std::string(property), color);
    }
}

std::optional<SurfacePattern> Material::PatternNamed(std::string_view name) {
    // Keep these names in step with kPatternNames in the header. The match is exact: "Stone"
    // yields nullopt.
    constexpr std::array<std::pair<std::string_view, SurfacePattern>, 5> kNamed{{
        {"plain", SurfacePattern::Plain},
        {"stone", SurfacePattern::Stone},
        {"wood", SurfacePattern::Wood},
        {"grass", SurfacePattern::Grass},
        {"ground", SurfacePattern::Ground},
    }};
    for (const auto& [named, pattern] : kNamed) {
        if (named == name) {
            return pattern;
        }
    }
    return std::nullopt;
}

}  // namespace engine
