/*
 * Logs the name of the object whose collider enters the trigger, then deactivates that object.
 */
#include "game/weapons/LowBoundaryManager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/services/CustomDebug.h"

namespace game {

void LowBoundaryManager::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& fallen = other.gameObject();
    Custom_Debug_Log::Scripts::CustomDebug::Log(fallen.name);
    fallen.SetActive(false);
}

}  // namespace game
