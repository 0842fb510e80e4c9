/*
 * Keeps one mask per layer for the whole process, where the bit of layer b in row a says whether
 * the two touch. SetTouches writes both rows, so Touches needs to look at only one.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <array>

namespace engine {
namespace {

struct MatrixState {
    std::array<LayerMask, Layers::kCount> rows;
    unsigned revision = 0;
    MatrixState() { rows.fill(kAllLayers); }
};

// Built on first use, so every pair already touches whichever function is called first.
MatrixState& State() {
    static MatrixState state;
    return state;
}

bool InRange(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

}  // namespace

bool LayerCollisionMatrix::Touches(int layerA, int layerB) {
    return InRange(layerA) && InRange(layerB) && (RowMask(layerA) & Layers::MaskOf(layerB)) != 0;
}

void LayerCollisionMatrix::SetTouches(int layerA, int layerB, bool touch) {
    if (!InRange(layerA) || !InRange(layerB)) {
        return;
    }
    auto& rows = State().rows;
    auto set = [touch](LayerMask& row, int layer) {
        row = touch ? (row | Layers::MaskOf(layer)) : (row & ~Layers::MaskOf(layer));
    };
    set(rows[static_cast<std::size_t>(layerA)], layerB);
    set(rows[static_cast<std::size_t>(layerB)], layerA);
    // Rises even if the pair already had this value, so a new revision does not prove a
    // difference.
    ++State().revision;
}

LayerMask LayerCollisionMatrix::RowMask(int layer) {
    return InRange(layer) ? State().rows[static_cast<std::size_t>(layer)] : 0u;
}

void LayerCollisionMatrix::Reset() {
    State().rows.fill(kAllLayers);
    ++State().revision;
}

unsigned LayerCollisionMatrix::revision() {
    return State().revision;
}

}  // namespace engine
