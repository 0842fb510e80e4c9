#include "engine/render/Material.h"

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

}  // namespace engine
