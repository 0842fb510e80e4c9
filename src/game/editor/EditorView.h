#pragma once
// Draws the layout being edited as the field seen from the side: castle parts as stone boxes,
// archers as figures in the enemy's cloth (a shade for each model), empty slots as grey pads,
// platforms with their parts, balloons and chests in their game colours, the selection in
// yellow, every element `check` finds a problem with in red, the selected part's resize
// handle, and the field and archer areas the layout must keep to as thin frames.
//
// The shapes are pooled: redrawing after a change reuses them and switches off the rest.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/editor/EditorGeometry.h"
#include "game/match/LayoutBounds.h"

namespace game {

class EditorManager;
class GameAssets;

class EditorView : public engine::Component {
public:
    void Setup(EditorManager& manager, const GameAssets& assets);
    void LateUpdate() override;
    // Shapes switched on now; for tests.
    std::size_t shapesShown() const { return used_; }

private:
    using MaterialPtr = std::shared_ptr<engine::Material>;

    void Redraw();
    void DrawElement(const EditorElement& element, engine::PrimitiveMesh mesh,
                     const MaterialPtr& look, float z = 0.0f);
    void DrawBox(const EditorBox& box, engine::PrimitiveMesh mesh, const MaterialPtr& look);
    void DrawFrame(const BoundsBox& area, const MaterialPtr& look, float z);
    void DrawSlots(const LayoutCastlePart& part, bool onPlatform, int owner);
    const MaterialPtr& Marked(const EditorElement& element, const MaterialPtr& look) const;
    static MaterialPtr Colour(const char* name, engine::Color colour);

    engine::Ref<EditorManager> manager_;
    const GameAssets* assets_ = nullptr;
    std::vector<engine::Ref<engine::MeshRenderer>> pool_;
    std::size_t used_ = 0;
    int shownRevision_ = -1;
    MaterialPtr stone_, selected_, problem_, emptySlot_, handle_, fieldFrame_, archerFrame_;
    std::vector<MaterialPtr> archers_;  // one per model
};

}  // namespace game
