/*
 * Assembles a castle part from a layout entry, either straight onto an object with Build or later
 * through the prefab that Make returns. What hangs under "castleModel" is the wall and the back
 * merlons, the pieces whose layer CastlePart switches. The banner, the dressing, the preview
 * collider and the slots are its siblings under the root, so that switch passes them by. Build
 * ends by handing the CastlePart its model, collider and slots, which that component relies on
 * when it wakes and starts.
 */
#include "game/castle/CastlePartTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/castle/CastleCharacterPosition.h"
#include "game/castle/CastlePart.h"
#include "game/castle/CastlePartLook.h"

namespace game {
namespace {

constexpr float kMerlonSize = Battlements::kMerlonSize;
constexpr float kDotMargin = 0.1f;   // the preview collider reaches a little past the walls
constexpr float kPoleHeight = 1.8f;  // above the battlements
constexpr float kPoleWidth = 0.08f;
constexpr float kFlagLength = 1.1f;
constexpr float kFlagHeight = 0.7f;
constexpr float kFlagThickness = 0.06f;

void AddBlock(engine::GameObject& model, const char* name, engine::Vector3 centre,
              engine::Vector3 size, const std::shared_ptr<engine::Material>& stone) {
    engine::GameObject& block = model.CreateChild(name);
    // This tag marks the solid pieces; the preview collider carries "Castle" instead.
    block.tag = "castlePart";
    block.transform().SetLocalPosition(centre);
    block.transform().SetLocalScale(size);
    block.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box, stone);
    block.AddComponent<engine::BoxCollider>();
}

// Battlements along the back edge, where they hide no archer from the camera.
void AddMerlons(engine::GameObject& model, const LayoutCastlePart& part,
                const std::shared_ptr<engine::Material>& stone) {
    const Battlements row = Battlements::Along(part.size.x);
    // The merlon's back face is flush with the wall's: on a part 2 m deep the centre is at 0.8 and
    // the merlon runs from 0.6 to 1.0.
    const float back = part.size.z * 0.5f - kMerlonSize * 0.5f;
    for (int i = 0; i < row.count; ++i) {
        AddBlock(model, "merlon",
                 {row.CentreX(part.size.x, i), part.size.y + kMerlonSize * 0.5f, back},
                 engine::Vector3(kMerlonSize), stone);
    }
}

// A pole at the back left corner with the side's flag, square or a pennant, flying towards the
// middle of the part. No colliders: arrows and dots pass through it.
void AddBanner(engine::GameObject& model, const LayoutCastlePart& part, const CastleBanner& banner,
               const std::shared_ptr<engine::Material>& stone) {
    // Build passes the part's root here, not its castleModel, so the banner keeps its layer when
    // the model's children change theirs.
    engine::GameObject& root = model.CreateChild("banner");
    const float top = part.size.y + kMerlonSize + kPoleHeight;
    // The same x and z as the first back merlon, so the pole rises through that merlon's middle.
    root.transform().SetLocalPosition(
        {-part.size.x * 0.5f + kMerlonSize * 0.5f, 0.0f, part.size.z * 0.5f - kMerlonSize * 0.5f});
    engine::GameObject& pole = root.CreateChild("bannerPole");
    // The pole starts at the wall's top, not the merlon's. On a part 3 m tall it runs from 3 to
    // 5.2, with its centre at 4.1 and a y scale of 1.1.
    pole.transform().SetLocalPosition(
        {0.0f, part.size.y + (kMerlonSize + kPoleHeight) * 0.5f, 0.0f});
    pole.transform().SetLocalScale(
        {kPoleWidth, (kMerlonSize + kPoleHeight) * 0.5f, kPoleWidth});  // the unit cylinder is 2 m
    pole.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cylinder, stone);
    engine::GameObject& flag = root.CreateChild("bannerFlag");
    // The flag's upper edge is level with the pole's top: for the same 3 m part the centre is at
    // 4.85 and the flag spans 4.5 to 5.2.
    const float centreY = top - kFlagHeight * 0.5f;
    if (banner.shape == BannerShape::Flag) {
        // Half a length along x puts the flag's near edge on the pole's axis.
        flag.transform().SetLocalPosition({kFlagLength * 0.5f, centreY, 0.0f});
        flag.transform().SetLocalScale({kFlagLength, kFlagHeight, kFlagThickness});
        flag.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box, banner.material);
        return;
    }
    // The unit cone points up along y and is 2 m tall; turned, it points along +x.
    flag.transform().SetLocalPosition({kFlagLength * 0.5f, centreY, 0.0f});
    flag.transform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    // The scale applies before the turn, so local y becomes the pennant's length, 2 * 0.55 = 1.1
    // m, and local x its height.
    flag.transform().SetLocalScale({kFlagHeight, kFlagLength * 0.5f, kFlagThickness});
    flag.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cone, banner.material);
}

engine::GameObject& AddDotCollider(engine::GameObject& root, const LayoutCastlePart& part) {
    engine::GameObject& dot = root.CreateChild("dotCollider");
    dot.tag = "Castle";
    // SetLayerMask does not reach this object, so the layer set here outlasts a switch of the
    // model's layer.
    dot.SetLayer(engine::Layers::NameToLayer("DotCollider"));
    engine::BoxCollider& box = dot.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetCenter({0.0f, part.size.y * 0.5f, 0.0f});
    // The margin is split between opposite faces, so the box reaches 0.05 m past each one, the
    // foot included.
    box.SetSize(part.size + engine::Vector3(kDotMargin));
    return dot;
}

}  // namespace

CastlePart& CastlePartTemplate::Build(engine::GameObject& root, const LayoutCastlePart& part,
                                      const std::shared_ptr<engine::Material>& stone,
                                      const CastleBanner& banner, const CastleMasonry* masonry) {
    root.transform().SetLocalPosition(part.position);
    engine::GameObject& model = root.CreateChild("castleModel");
    AddBlock(model, "wall", {0.0f, part.size.y * 0.5f, 0.0f}, part.size, stone);
    // Any other type is built as a plain block: no merlons, and no banner even when one is given.
    if (part.type == "storey") {
        AddMerlons(model, part, stone);
        if (banner.material) {
            AddBanner(root, part, banner, stone);
        }
    }
    if (masonry != nullptr) {
        CastlePartLook::Dress(root, part, stone, *masonry);
    }
    CastlePart& castlePart = root.AddComponent<CastlePart>();
    castlePart.castleModel = model.transform();
    // The layout can close a part to new archers even with empty slots; CheckIncreasePossible only
    // ever sets this flag, so it cannot reopen the part.
    castlePart.isNotIncrease = part.isNotIncrease;
    castlePart.dotCollider = AddDotCollider(root, part).transform();
    for (const LayoutSlot& slot : part.slots) {
        engine::GameObject& slotObject = root.CreateChild("slot");
        slotObject.transform().SetLocalPosition(slot.position);
        CastleCharacterPosition& position = slotObject.AddComponent<CastleCharacterPosition>();
        position.isFilled = slot.filled;
        // CastlePart::Awake takes its slot transforms and its total from this list, so a slot
        // added after it has run would be missing from both.
        castlePart.positions.emplace_back(position);
    }
    return castlePart;
}

std::unique_ptr<engine::Prefab> CastlePartTemplate::Make(const LayoutCastlePart& part,
                                                         std::shared_ptr<engine::Material> stone,
                                                         CastleBanner banner,
                                                         std::optional<CastleMasonry> masonry) {
    // The lambda holds its own copies of the part, the banner and the masonry, and a share in the
    // stone, so the prefab can outlive Make's arguments. Absent masonry becomes a null pointer,
    // which leaves the part undressed.
    return std::make_unique<engine::Prefab>(
        part.type, [part, stone, banner, masonry](engine::GameObject& root) {
            Build(root, part, stone, banner, masonry ? &*masonry : nullptr);
        });
}

}  // namespace game
