/*
 * Wraps a level layout in a prefab whose build function creates the whole level under the root it
 * is given. The castle is built first, because its manager also collects the parts and objects of
 * the balloon platforms; platforms come before balloons, because each balloon refers to its
 * platform by index. Castle parts and platform parts take the same path: slot flags are cleared,
 * the part is built, and then archers are placed in the slots that now exist.
 */
#include "game/match/LevelTemplate.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "game/castle/CastleCharacterPosition.h"
#include "game/castle/CastlePart.h"
#include "game/castle/CastlePartTemplate.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/weapons/BalloonPlatformManager.h"
#include "game/weapons/BalloonTemplate.h"
#include "game/weapons/ChestBoxTemplate.h"
#include "game/weapons/LowBoundaryTemplate.h"

namespace game {
namespace {

// The archers stand in their slots as the layout places them; each fills its slot when the
// slot is created.
void PlaceArchers(CastlePart& part, const LayoutCastlePart& authored,
                  const EnemyCastleInfo& castle) {
    // Slot i of the layout is matched with part.positions[i], so the part must have been built
    // from this same list of slots, in the same order.
    for (std::size_t i = 0; i < authored.slots.size(); ++i) {
        if (const std::optional<int>& model = authored.slots[i].archerModel) {
            // The model number indexes the castle's archer prefabs; `at` throws if the layout was
            // read against a larger model count than this list holds.
            const engine::Prefab& archer = *castle.archers.at(static_cast<std::size_t>(*model));
            // The archer becomes a child of the slot's object and so moves with the slot, the part
            // and, on a platform, the platform.
            archer.Build(part.positions[i]->gameObject().CreateChild(archer.name()));
        }
    }
}

// A slot without an archer stays empty, whatever the layout says.
LayoutCastlePart FilledOnlyByArchers(LayoutCastlePart authored) {
    // The parameter is a copy, so the layout held by the template stays as authored for the next
    // instance.
    for (LayoutSlot& slot : authored.slots) {
        slot.filled = false;
    }
    return authored;
}

// Returns the manager so that the platforms built afterwards can join the same army.
EnemyCastleManager& BuildCastle(engine::GameObject& castleObject, const LayoutCastle& layout,
                                const EnemyCastleInfo& castle) {
    castleObject.transform().SetLocalPosition(layout.position);
    EnemyCastleManager& manager = castleObject.AddComponent<EnemyCastleManager>();
    manager.enemyPowerSo = castle.enemyPowerSo;
    manager.deActiveLayerMask = castle.deActiveLayerMask;
    for (const LayoutCastlePart& layoutPart : layout.parts) {
        const LayoutCastlePart authored = FilledOnlyByArchers(layoutPart);
        CastlePart& part =
            CastlePartTemplate::Build(castleObject.CreateChild(authored.type), authored,
                                      castle.stone, castle.banner, &castle.masonry);
        // Must follow Build, which creates the slot objects that the archers are attached to.
        PlaceArchers(part, authored, castle);
        manager.castleParts.emplace_back(part);
    }
    return manager;
}

// The archers on a platform belong to the enemy's army, and the platform switches between
// hittable and not with the castle: while the enemy's own volley flies its arrows pass it.
void BuildPlatforms(engine::GameObject& root, const LevelLayout& layout,
                    const EnemyCastleInfo& castle, const FieldPropLooks& looks,
                    EnemyCastleManager& manager) {
    // Both lists follow the order of layout.platforms, which lets a balloon's index pick the
    // platform and its part together.
    std::vector<BalloonPlatformManager*> platforms;
    std::vector<CastlePart*> parts;
    for (const LayoutBalloonPlatform& authored : layout.platforms) {
        BalloonPlatformManager& platform =
            BalloonTemplate::BuildPlatform(root.CreateChild("BalloonPlatform"), authored, looks);
        const LayoutCastlePart part = FilledOnlyByArchers(authored.part);
        // Built without the banner and masonry that the castle's own parts receive.
        CastlePart& castlePart = CastlePartTemplate::Build(
            platform.gameObject().CreateChild(part.type), part, castle.stone);
        PlaceArchers(castlePart, part, castle);
        // Platform parts follow the castle's own in castleParts, so code walking that list covers
        // both.
        manager.castleParts.emplace_back(castlePart);
        manager.castleProps.emplace_back(platform.gameObject());
        platforms.push_back(&platform);
        parts.push_back(&castlePart);
    }
    // A separate pass, since a balloon can name any platform: with platform 1 it gets platforms[1]
    // and parts[1].
    for (const LayoutBalloon& balloon : layout.balloons) {
        const auto index = static_cast<std::size_t>(balloon.platform);
        // A negative platform number turns into a huge index in the cast above, so `at` throws for
        // it as it does for one past the end.
        BalloonTemplate::BuildBalloon(root.CreateChild("Balloon"), root, balloon,
                                      *platforms.at(index), *parts.at(index), looks);
    }
}

void BuildFieldProps(engine::GameObject& root, const LevelLayout& layout,
                     const EnemyCastleInfo& castle, const FieldPropLooks& looks,
                     EnemyCastleManager& manager) {
    BuildPlatforms(root, layout, castle, looks, manager);
    for (const LayoutChest& chest : layout.chests) {
        ChestBoxTemplate::Build(root.CreateChild("Chest"), chest, looks);
    }
    LowBoundaryTemplate::Build(root.CreateChild("LowBoundary"));
}

}  // namespace

std::unique_ptr<engine::Prefab> MakeLevelTemplate(const LevelLayout& layout,
                                                  const EnemyCastleInfo& castle,
                                                  const FieldPropLooks& looks) {
    // The layout is copied into the build function and may be discarded by the caller, while
    // `castle` and `looks` are held by reference and read again at each instantiation.
    return std::make_unique<engine::Prefab>(
        layout.name, [layout, &castle, &looks](engine::GameObject& root) {
            root.transform().SetLocalPosition(layout.position);
            root.transform().SetLocalEulerAngles(layout.rotation);
            EnemyCastleManager& manager =
                BuildCastle(root.CreateChild("EnemyCastle"), layout.enemyCastle, castle);
            BuildFieldProps(root, layout, castle, looks, manager);
        });
}

std::unique_ptr<engine::Prefab> MakeLevelTemplate(const LevelLayout& layout,
                                                  const EnemyCastleInfo& castle) {
    // Static because the returned prefab keeps a reference to it; a plain local would be gone
    // before the first instantiation.
    static const FieldPropLooks plain;
    return MakeLevelTemplate(layout, castle, plain);
}

}  // namespace game
