/*
 * Makes the given object a wide trigger box whose contacts LowBoundaryManager handles.
 */
#include "game/weapons/LowBoundaryTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/weapons/LowBoundaryManager.h"

namespace game {

LowBoundaryManager& LowBoundaryTemplate::Build(engine::GameObject& root) {
    // The position is the box's centre: -3 - 25 gives y = -28, with the bottom at -53.
    root.transform().SetPosition({0.0f, kTop - kDepth * 0.5f, 0.0f});
    engine::BoxCollider& volume = root.AddComponent<engine::BoxCollider>();
    volume.SetTrigger(true);
    volume.SetSize({kWidth, kDepth, kWidth});
    return root.AddComponent<LowBoundaryManager>();
}

}  // namespace game
