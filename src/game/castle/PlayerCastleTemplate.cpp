/*
 * Turns the authored castle layout into a live player's castle. The constructor makes one template
 * for each part, and Build instantiates them under the given root. The castle component is wired
 * inside a batch, so that its Awake, which reads characterInfo, upgradeSo and both part lists,
 * runs only after all of them are set. Build leaves the templates unchanged, so they can serve for
 * another root.
 */
#include "game/castle/PlayerCastleTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/castle/CastlePart.h"
#include "game/castle/CastlePartTemplate.h"
#include "game/castle/PlayerCastleManager.h"

namespace game {
namespace {

std::vector<std::unique_ptr<engine::Prefab>> MakeParts(
    const std::vector<LayoutCastlePart>& parts, const std::shared_ptr<engine::Material>& stone,
    const CastleBanner& banner, const std::optional<CastleMasonry>& masonry) {
    std::vector<std::unique_ptr<engine::Prefab>> templates;
    // The layout's order is kept, and with it the order in which Castle upgrades build, since they
    // take parts from the front of the list.
    for (const LayoutCastlePart& part : parts) {
        templates.push_back(CastlePartTemplate::Make(part, stone, banner, masonry));
    }
    return templates;
}

// Every part template must carry a CastlePart, as the result is dereferenced at once.
CastlePart& AddPart(engine::GameObject& root, const engine::Prefab& part) {
    return *engine::Instantiate(part, &root.transform()).GetComponent<CastlePart>();
}

}  // namespace

PlayerCastleTemplate::PlayerCastleTemplate(const PlayerCastleInfo& info,
                                           const std::shared_ptr<engine::Material>& stone,
                                           const CastleBanner& banner,
                                           const std::optional<CastleMasonry>& masonry)
    : info_(info),
      castleParts_(MakeParts(info.castleParts, stone, banner, masonry)),
      availableCastleParts_(MakeParts(info.availableCastleParts, stone, banner, masonry)) {}

PlayerCastleManager& PlayerCastleTemplate::Build(engine::GameObject& root,
                                                 CharacterSo& characterInfo,
                                                 UpgradeSo& upgradeSo) const {
    // One batch: nothing wakes before the whole castle is wired, and the buildable parts wake
    // only when they are built.
    engine::SceneHost& host = *root.host();
    host.BeginBatch();
    root.transform().SetPosition(info_.position);
    // First on the castle, so it rebuilds from the store before its parts wake.
    PlayerCastleManager& castle = root.AddComponent<PlayerCastleManager>();
    castle.characterInfo = &characterInfo;
    castle.upgradeSo = &upgradeSo;
    castle.deActiveLayerMask = info_.deActiveLayerMask;
    castle.playerTrajectorySpawnTransform = root.CreateChild("playerTrajectorySpawn").transform();
    for (const auto& part : castleParts_) {
        castle.castleParts.emplace_back(AddPart(root, *part));
    }
    for (const auto& part : availableCastleParts_) {
        CastlePart& buildable = AddPart(root, *part);
        // UpgradeCastleResponse switches the part on again when it is bought or replayed from the
        // store.
        buildable.gameObject().SetActive(false);
        castle.availableCastleParts.emplace_back(buildable);
    }
    host.EndBatch();
    return castle;
}

}  // namespace game
