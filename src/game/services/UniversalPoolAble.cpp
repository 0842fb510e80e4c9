#include "game/services/UniversalPoolAble.h"

#include "engine/core/GameObject.h"
#include "game/services/UniversalPoolManager.h"

namespace game {

void UniversalPoolAble::OnDisable() {
    // Still on in the hierarchy: only this component was disabled, or the object is being
    // destroyed. Neither makes it free for reuse.
    if (gameObject().activeInHierarchy()) {
        return;
    }
    // No pool (or one already gone, as while a scene unloads): the object is simply dropped.
    if (UniversalPoolManager* pool = UniversalPoolManager::Instance.Get()) {
        pool->ReturnObject(*this);
    }
}

}  // namespace game
