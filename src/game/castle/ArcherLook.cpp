/*
 * Builds the four materials that all copies of one archer model and side share.
 */
#include "game/castle/ArcherLook.h"

namespace game {
namespace {

std::shared_ptr<engine::Material> Coloured(const std::string& name, const engine::Color& color) {
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(color);
    return material;
}

}  // namespace

// The cloth takes the clothColor argument, and model.clothColor is not read; the string's
// off-white is the same for every model.
ArcherLook::ArcherLook(const ArcherModelInfo& model, const engine::Color& clothColor)
    : skin(Coloured(model.name + " skin", model.skinColor)),
      cloth(Coloured(model.name + " cloth", clothColor)),
      headgear(Coloured(model.name + " headgear", model.headgearColor)),
      wood(Coloured(model.name + " bow string", {0.9f, 0.9f, 0.85f, 1.0f})) {}

}  // namespace game
