#pragma once
// Which pairs of the 32 layers touch (collide and raise contacts). Process-wide, like the layer
// names: the settings are loaded once per run and every physics world reads them.
//
// Symmetric by construction; every pair touches until told otherwise. Queries (raycasts,
// overlap tests) ignore the matrix and filter by their own layer mask.

#include "engine/core/Layers.h"

namespace engine {

class LayerCollisionMatrix {
public:
    static bool Touches(int layerA, int layerB);
    // Out-of-range layers are ignored.
    static void SetTouches(int layerA, int layerB, bool touch);
    // The layers that `layer` touches, as a mask; 0 for an out-of-range layer.
    static LayerMask RowMask(int layer);
    // Every pair touches again.
    static void Reset();
    // Grows on every change, so worlds can refresh their filters once.
    static unsigned revision();
};

}  // namespace engine
