/*
 * Dresses a castle part with drawn pieces placed from its size alone. Dress picks the materials
 * and the set of pieces, and the helpers work in the part's own space: foot at y = 0, middle at x
 * = z = 0, front at negative z. SlitCount and AddSlits share PlinthHeight and SlitHeight, so the
 * slit that was tested for fit is the slit that is drawn. Battlements holds the spacing arithmetic
 * for a row of merlons.
 */
#include "game/castle/CastlePartLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/PrimitiveShape.h"

namespace game {
namespace {

using engine::AddPrimitiveShape;
using engine::PrimitiveMesh;
using engine::Vector3;

constexpr float kBandRise = 0.02f;  // the band's top above the wall's, so the two never fight
constexpr float kFrontMerlonDepth = 0.3f;
constexpr float kMerlonSink = 0.01f;  // into the band, so no seam shows under a merlon
constexpr float kSlitWidth = 0.1f;
constexpr float kSlitDepth = 0.04f;
constexpr float kSlitSpacing = 1.5f;    // metres of wall per slit
constexpr float kSlitClearance = 0.4f;  // wall kept above and below a slit
constexpr float kCorbelSpacing = 0.6f;
constexpr Vector3 kCorbelSize{0.18f, 0.16f, CastlePartLook::kTrimOut};

float SlitHeight(float partHeight) {
    // The 0.8 m cap takes over on parts taller than about 2.67 m.
    return std::min(0.8f, 0.3f * partHeight);
}

// A band wider than the wall on every side, its top just above the wall's top.
void AddTopBand(engine::GameObject& look, const char* name, const LayoutCastlePart& part,
                const std::shared_ptr<engine::Material>& trim) {
    const float out = 2.0f * CastlePartLook::kTrimOut;
    AddPrimitiveShape(look, name, PrimitiveMesh::Box, trim,
                      {0.0f, part.size.y + kBandRise - CastlePartLook::kTopBand * 0.5f, 0.0f},
                      {part.size.x + out, CastlePartLook::kTopBand, part.size.z + out});
}

void AddPlinth(engine::GameObject& look, const LayoutCastlePart& part,
               const std::shared_ptr<engine::Material>& trim) {
    const float height = CastlePartLook::PlinthHeight(part.size.y);
    const float out = CastlePartLook::kTrimOut;  // half of it on each side
    AddPrimitiveShape(look, "plinth", PrimitiveMesh::Box, trim, {0.0f, height * 0.5f, 0.0f},
                      {part.size.x + out, height, part.size.z + out});
}

// The row the camera sees, standing on the band's front edge; the back row is the part's own.
void AddFrontMerlons(engine::GameObject& look, const LayoutCastlePart& part,
                     const std::shared_ptr<engine::Material>& stone) {
    const Battlements row = Battlements::Along(part.size.x);
    const float size = Battlements::kMerlonSize;
    // Puts the merlon's front face flush with the band's. On a part 2 m deep the centre is at
    // -0.95, so the merlon runs from -1.1 to -0.8.
    const float front = -part.size.z * 0.5f - CastlePartLook::kTrimOut + kFrontMerlonDepth * 0.5f;
    const float y = part.size.y + kBandRise - kMerlonSink + size * 0.5f;
    for (int i = 0; i < row.count; ++i) {
        AddPrimitiveShape(look, "frontMerlon", PrimitiveMesh::Box, stone,
                          {row.CentreX(part.size.x, i), y, front}, {size, size, kFrontMerlonDepth});
    }
}

void AddSlits(engine::GameObject& look, const LayoutCastlePart& part,
              const std::shared_ptr<engine::Material>& slit) {
    const int count = CastlePartLook::SlitCount(part.size);
    const float plinth = CastlePartLook::PlinthHeight(part.size.y);
    const float y = (plinth + part.size.y - CastlePartLook::kTopBand) * 0.5f;
    // The slit ends up 0.03 out of the wall and 0.01 inside it.
    const float z = -part.size.z * 0.5f - kSlitDepth * 0.25f;  // a little proud of the face
    for (int i = 0; i < count; ++i) {
        // Each slit takes the middle of an equal share of the wall: four on 6 m stand at -2.25,
        // -0.75, 0.75 and 2.25. A count of 0 never gets here, so nothing divides by it.
        const float x = part.size.x * ((static_cast<float>(i) + 0.5f) / count - 0.5f);
        AddPrimitiveShape(look, "arrowSlit", PrimitiveMesh::Box, slit, {x, y, z},
                          {kSlitWidth, SlitHeight(part.size.y), kSlitDepth});
    }
}

// Corbels under the coping's front overhang, as if it stood out on them.
void AddCorbels(engine::GameObject& look, const LayoutCastlePart& part,
                const std::shared_ptr<engine::Material>& trim) {
    // Two at least, or the spacing below would divide by zero. A 4 m wall gives 6 corbels 0.764 m
    // apart, the outer two flush with its ends.
    const int count = std::max(2, static_cast<int>(std::floor(part.size.x / kCorbelSpacing)));
    const float spacing = (part.size.x - kCorbelSize.x) / static_cast<float>(count - 1);
    // The corbel's top meets the band's underside, and its depth equals the band's overhang, so it
    // fills the space from the wall's face to the coping's front.
    const float y = part.size.y + kBandRise - CastlePartLook::kTopBand - kCorbelSize.y * 0.5f;
    const float z = -part.size.z * 0.5f - kCorbelSize.z * 0.5f;
    for (int i = 0; i < count; ++i) {
        const float x =
            -part.size.x * 0.5f + kCorbelSize.x * 0.5f + spacing * static_cast<float>(i);
        AddPrimitiveShape(look, "corbel", PrimitiveMesh::Box, trim, {x, y, z}, kCorbelSize);
    }
}

}  // namespace

Battlements Battlements::Along(float width) {
    Battlements row;
    // A merlon and a crenel of the same size take 0.8 m. For 5 m that is 6.25, so 6 merlons,
    // spaced 4.6 / 5 = 0.92 with crenels of 0.52. The minimum of two keeps the divisor below from
    // reaching zero.
    row.count = std::max(2, static_cast<int>(std::floor(width / (2.0f * kMerlonSize))));
    row.spacing = (width - kMerlonSize) / static_cast<float>(row.count - 1);
    return row;
}

float Battlements::CentreX(float width, int index) const {
    return -width * 0.5f + kMerlonSize * 0.5f + spacing * static_cast<float>(index);
}

float CastlePartLook::PlinthHeight(float partHeight) {
    return std::clamp(0.15f * partHeight, 0.12f, 0.45f);
}

int CastlePartLook::SlitCount(Vector3 size) {
    const float wall = size.y - PlinthHeight(size.y) - kTopBand;
    // A part 2 m tall has 1.56 m of wall and needs 0.6 + 0.8 = 1.4, so it gets slits; at 1.5 m it
    // has 1.135 against 1.25 and gets none.
    if (wall < SlitHeight(size.y) + 2.0f * kSlitClearance) {
        return 0;
    }
    // Rounded to the nearest, so 5 m gives 3, and a narrow wall that is tall enough still gets
    // one.
    return std::max(1, static_cast<int>(std::lround(size.x / kSlitSpacing)));
}

engine::GameObject& CastlePartLook::Dress(engine::GameObject& root, const LayoutCastlePart& part,
                                          const std::shared_ptr<engine::Material>& stone,
                                          const CastleMasonry& masonry) {
    engine::GameObject& look = root.CreateChild("castleLook");
    // Without a trim material the bands and the plinth take the wall's stone; without a slit
    // material the slits are left out.
    const std::shared_ptr<engine::Material>& trim = masonry.trim ? masonry.trim : stone;
    AddPlinth(look, part, trim);
    if (masonry.slit) {
        AddSlits(look, part, masonry.slit);
    }
    if (part.type == "storey") {
        AddTopBand(look, "stringCourse", part, trim);
        AddFrontMerlons(look, part, stone);
        return look;
    }
    AddTopBand(look, "coping", part, trim);
    AddCorbels(look, part, trim);
    return look;
}

}  // namespace game
