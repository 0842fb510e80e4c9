/*
 * Turns the given object into a chest: it is placed in its parent's space, given a visible box and
 * a trigger volume, and then the component that holds the contents and handles contacts.
 */
#include "game/weapons/ChestBoxTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/PrimitiveShape.h"
#include "game/weapons/ChestBoxManager.h"

namespace game {

ChestBoxManager& ChestBoxTemplate::Build(engine::GameObject& root, const LayoutChest& authored,
                                         const FieldPropLooks& looks) {
    root.transform().SetLocalPosition(authored.position);
    engine::AddPrimitiveShape(root, "chestMesh", engine::PrimitiveMesh::Box, looks.chest,
                              engine::Vector3(0.0f), looks.chestSize);
    engine::BoxCollider& volume = root.AddComponent<engine::BoxCollider>();
    volume.SetTrigger(true);
    // The same size as the mesh, so contact begins where the chest is seen.
    volume.SetSize(looks.chestSize);
    ChestBoxManager& chest = root.AddComponent<ChestBoxManager>();
    chest.SetContents(authored.numberOfBombs, authored.numberOfHammer);
    return chest;
}

}  // namespace game
