#pragma once
// What an archer model wears, built on the bones of its rag doll so that a falling archer
// keeps it: the face and headgear on the head, and on the chest what it carries on its back.
// Drawn only, nothing to hit; the pieces in the side's colour tell the armies apart too.

#include <memory>
#include <utility>

#include "engine/render/Material.h"
#include "game/castle/ArcherLook.h"
#include "game/castle/ArcherModelInfo.h"

namespace engine {
class GameObject;
}

namespace game {

class ArcherOutfit {
public:
    ArcherOutfit(const ArcherModelInfo& model, const ArcherLook& look,
                 std::shared_ptr<engine::Material> side);

    void DressHead(engine::GameObject& head) const;
    void DressBack(engine::GameObject& chest) const;

private:
    void AddHood(engine::GameObject& head) const;
    void AddHat(engine::GameObject& head) const;
    void AddHelmet(engine::GameObject& head) const;
    void AddQuiver(engine::GameObject& chest) const;
    void AddCape(engine::GameObject& chest) const;
    void AddShield(engine::GameObject& chest) const;

    const ArcherModelInfo& model_;
    const ArcherLook& look_;
    std::shared_ptr<engine::Material> side_;
};

}  // namespace game
