#include "game/aiming/TrajectoryDotTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/aiming/TrajectoryDot.h"

namespace game {
namespace {

// The sprite sits on a child so that its size is authored apart from the dot's scale, which
// the preview sets; the trigger on the root shrinks with the dot.
engine::SpriteRenderer& AddSprite(engine::GameObject& root, const TrajectoryDotLook& look,
                                  float alpha) {
    engine::GameObject& sprite = root.CreateChild("sprite");
    sprite.transform().SetLocalScale(engine::Vector3(look.spriteSize));
    engine::SpriteRenderer& renderer = sprite.AddComponent<engine::SpriteRenderer>("dot");
    renderer.color = look.color;
    renderer.color.a = alpha;
    renderer.billboard = true;
    renderer.overUi = true;  // the preview must not vanish under the HUD's panels
    renderer.minimumPixelSize = look.minimumPixelSize;
    return renderer;
}

}  // namespace

std::unique_ptr<engine::Prefab> TrajectoryDotTemplate::MakeDot(const TrajectoryDotLook& look) {
    return std::make_unique<engine::Prefab>(kDotName, [look](engine::GameObject& root) {
        // Static triggers report other triggers too, so the dot needs no body.
        root.SetLayer(engine::Layers::NameToLayer("DotCollider"));
        engine::SphereCollider& trigger = root.AddComponent<engine::SphereCollider>();
        trigger.SetTrigger(true);
        trigger.SetRadius(look.triggerRadius);
        TrajectoryDot& dot = root.AddComponent<TrajectoryDot>();
        dot.spriteRenderer = AddSprite(root, look, look.color.a);
        dot.touchColor = look.touchColor;
    });
}

std::unique_ptr<engine::Prefab> TrajectoryDotTemplate::MakePreviousDot(
    const TrajectoryDotLook& look) {
    return std::make_unique<engine::Prefab>(kPreviousDotName, [look](engine::GameObject& root) {
        AddSprite(root, look, look.previousAlpha);
    });
}

}  // namespace game
