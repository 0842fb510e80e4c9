/*
 * Mirrors the edited layout as simple meshes. LateUpdate compares the document's revision with the
 * last one drawn and, when they differ, Redraw walks the whole layout again. Each shape passes
 * through DrawBox, which takes the next renderer from the pool and grows the pool when it runs
 * out. Marked chooses the material, so selection and problems show without separate shapes.
 */
#include "game/editor/EditorView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/GameAssets.h"
#include "game/editor/EditorManager.h"

namespace game {
namespace {

using engine::PrimitiveMesh;
using Kind = EditorElementKind;

constexpr float kFrameThickness = 0.06f;
constexpr float kPadHeight = 0.12f;
constexpr float kCapsuleHeight = 2.0f;  // a unit capsule's

// Clamps each channel, since a factor above 1 can overshoot: 0.95 times 1.1 is 1.045 and becomes
// 1. Alpha is always 1.
engine::Color Shade(const engine::Color& colour, float factor) {
    return {std::clamp(colour.r * factor, 0.0f, 1.0f), std::clamp(colour.g * factor, 0.0f, 1.0f),
            std::clamp(colour.b * factor, 0.0f, 1.0f), 1.0f};
}

}  // namespace

EditorView::MaterialPtr EditorView::Colour(const char* name, engine::Color colour) {
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(colour);
    return material;
}

void EditorView::Setup(EditorManager& manager, const GameAssets& assets) {
    manager_ = manager;
    assets_ = &assets;
    stone_ = assets.stoneMaterial;
    selected_ = Colour("EditorSelected", {1.0f, 0.82f, 0.25f, 1.0f});
    problem_ = Colour("EditorProblem", {0.9f, 0.18f, 0.15f, 1.0f});
    emptySlot_ = Colour("EditorEmptySlot", {0.78f, 0.78f, 0.8f, 1.0f});
    handle_ = Colour("EditorHandle", {1.0f, 1.0f, 1.0f, 1.0f});
    fieldFrame_ = Colour("EditorFieldFrame", {0.55f, 0.8f, 1.0f, 1.0f});
    archerFrame_ = Colour("EditorArcherFrame", {0.45f, 0.95f, 0.45f, 1.0f});
    // At least one look is made even without archer models, because DrawSlots computes
    // archers_.size() - 1, which would wrap round on an empty list.
    const int models = std::max<int>(1, static_cast<int>(assets.archerModels.size()));
    for (int i = 0; i < models; ++i) {
        // Darker for each stronger model.
        const float factor = 1.1f - 0.5f * static_cast<float>(i) / static_cast<float>(models);
        archers_.push_back(Colour("EditorArcher", Shade(assets.enemyLook.cloth, factor)));
    }
}

void EditorView::LateUpdate() {
    // A change that leaves the revision alone is not drawn. The counter starts at -1, so a
    // document whose revision starts at 0 or above is drawn the first time.
    if (manager_ && manager_->document().revision() != shownRevision_) {
        shownRevision_ = manager_->document().revision();
        Redraw();
    }
}

// Selection wins over a problem, so a faulty element turns red only once it is no longer selected.
// The result refers to a member or to the caller's own `look`, which must stay alive while it is
// used.
const EditorView::MaterialPtr& EditorView::Marked(const EditorElement& element,
                                                  const MaterialPtr& look) const {
    const EditorDocument& document = manager_->document();
    if (document.selection() == element) {
        return selected_;
    }
    return document.HasProblemOn(element) ? problem_ : look;
}

void EditorView::Redraw() {
    // Rewinds the pool: the shapes of the last redraw are handed out again from the first,
    // whatever they showed before.
    used_ = 0;
    const LevelLayout& layout = manager_->document().layout();
    const FieldPropLooks& looks = assets_->fieldPropLooks;
    for (int i = 0; i < static_cast<int>(layout.enemyCastle.parts.size()); ++i) {
        DrawElement(EditorElement::Part(i), PrimitiveMesh::Box, stone_);
        DrawSlots(layout.enemyCastle.parts[static_cast<std::size_t>(i)], false, i);
    }
    for (int i = 0; i < static_cast<int>(layout.platforms.size()); ++i) {
        const LayoutBalloonPlatform& platform = layout.platforms[static_cast<std::size_t>(i)];
        const EditorElement element = EditorElement::Platform(i);
        DrawElement(element, PrimitiveMesh::Box, looks.platform);
        // The part's position is relative to its platform, and their sum is the middle of its
        // underside. Boxes are placed by their centre, hence the lift by half the height: a foot
        // at y 5 with a part 2 high gives a centre at y 6. Platform and part are marked as the
        // same element, so they change colour together.
        const engine::Vector3 foot = platform.position + platform.part.position;
        DrawBox(
            {foot + engine::Vector3(0.0f, platform.part.size.y * 0.5f, 0.0f), platform.part.size},
            PrimitiveMesh::Box, Marked(element, stone_));
        DrawSlots(platform.part, true, i);
    }
    for (int i = 0; i < static_cast<int>(layout.balloons.size()); ++i) {
        DrawElement(EditorElement::Balloon(i), PrimitiveMesh::Sphere,
                    looks.Balloon(layout.balloons[static_cast<std::size_t>(i)].type));
    }
    for (int i = 0; i < static_cast<int>(layout.chests.size()); ++i) {
        DrawElement(EditorElement::Chest(i), PrimitiveMesh::Box, looks.chest);
    }
    const EditorElement selected = manager_->document().selection();
    if (selected.kind == Kind::Part) {
        // On the corner of the part's front face.
        EditorBox handle = EditorGeometry::ResizeHandleOf(layout, selected.index);
        handle.centre.z = EditorGeometry::HandlePlaneOf(layout, selected.index);
        DrawBox(handle, PrimitiveMesh::Box, handle_);
    }
    // Each frame in the plane of what it bounds, so an element that crosses it is seen to.
    DrawFrame(assets_->layoutBounds().fieldArea, fieldFrame_, 0.0f);
    DrawFrame(assets_->layoutBounds().archerArea, archerFrame_, EditorGeometry::kMarkerZ);
    // Switches off what this pass did not need: after 40 shapes, a redraw with 35 hides numbers 35
    // to 39. They stay in the pool for later.
    for (std::size_t i = used_; i < pool_.size(); ++i) {
        pool_[i]->gameObject().SetActive(false);
    }
}

void EditorView::DrawSlots(const LayoutCastlePart& part, bool onPlatform, int owner) {
    for (int s = 0; s < static_cast<int>(part.slots.size()); ++s) {
        const EditorElement slot =
            onPlatform ? EditorElement::PlatformSlot(owner, s) : EditorElement::Slot(owner, s);
        const std::optional<int> model = part.slots[static_cast<std::size_t>(s)].archerModel;
        if (model) {
            // Models beyond the last look share it: with three looks, model 7 uses index 2. A
            // negative number turns huge in the cast and also ends at the last.
            const std::size_t look =
                std::min<std::size_t>(static_cast<std::size_t>(*model), archers_.size() - 1);
            DrawElement(slot, PrimitiveMesh::Capsule, archers_[look], EditorGeometry::kMarkerZ);
        } else {
            // The anchor is where the feet stand, so the pad is raised by half its height to rest
            // on it: feet at y 3 put its centre at 3.06.
            const engine::Vector3 feet =
                EditorGeometry::AnchorOf(manager_->document().layout(), slot);
            const float width = EditorGeometry::kArcherWidth;
            DrawBox({{feet.x, feet.y + kPadHeight * 0.5f, EditorGeometry::kMarkerZ},
                     {width, kPadHeight, width}},
                    PrimitiveMesh::Box, Marked(slot, emptySlot_));
        }
    }
}

void EditorView::DrawElement(const EditorElement& element, PrimitiveMesh mesh,
                             const MaterialPtr& look, float z) {
    EditorBox box = EditorGeometry::BoxOf(manager_->document().layout(), element);
    // Zero, the default, keeps the depth BoxOf gave; any other value moves the element to that
    // plane.
    if (z != 0.0f) {
        box.centre.z = z;
    }
    // The scale multiplies a capsule already 2 high, so the height is halved: a box 1.8 high needs
    // a scale of 0.9.
    if (mesh == PrimitiveMesh::Capsule) {
        box.size.y /= kCapsuleHeight;
    }
    DrawBox(box, mesh, Marked(element, look));
}

// Draws the top, left and right edges as thin boxes centred on the area's borders; the bottom edge
// is not drawn. For x from 2 to 10 the top bar is 8 wide, centred at 6.
void EditorView::DrawFrame(const BoundsBox& area, const MaterialPtr& look, float z) {
    const float width = area.max.x - area.min.x;
    const float height = area.max.y - area.min.y;
    const float middleX = (area.min.x + area.max.x) * 0.5f;
    const float middleY = (area.min.y + area.max.y) * 0.5f;
    DrawBox({{middleX, area.max.y, z}, {width, kFrameThickness, kFrameThickness}},
            PrimitiveMesh::Box, look);
    DrawBox({{area.min.x, middleY, z}, {kFrameThickness, height, kFrameThickness}},
            PrimitiveMesh::Box, look);
    DrawBox({{area.max.x, middleY, z}, {kFrameThickness, height, kFrameThickness}},
            PrimitiveMesh::Box, look);
}

void EditorView::DrawBox(const EditorBox& box, PrimitiveMesh mesh, const MaterialPtr& look) {
    // used_ never exceeds the pool's size, so equality means every shape is taken and one more is
    // created.
    if (used_ == pool_.size()) {
        engine::GameObject& shape = gameObject().CreateChild("EditorShape");
        pool_.push_back(shape.AddComponent<engine::MeshRenderer>(mesh, look));
    }
    engine::MeshRenderer& renderer = *pool_[used_++];
    // A reused shape may have been any mesh, material or size, and may be switched off, so
    // everything is set again. The position is local to this view's object, which must stay
    // unmoved and unscaled for shapes to match the field.
    renderer.mesh = mesh;
    if (renderer.sharedMaterial() != look) {
        renderer.SetSharedMaterial(look);
    }
    engine::Transform& transform = renderer.gameObject().transform();
    transform.SetLocalPosition(box.centre);
    transform.SetLocalScale(box.size);
    renderer.gameObject().SetActive(true);
}

}  // namespace game
