#pragma once
// The icon's outline: a square with rounded corners. Sets every pixel's alpha (a drawn
// frame's alpha means nothing): opaque inside, see-through outside, and on the edge as opaque
// as the part of the pixel that lies inside.

#include "render/PixelReader.h"

namespace tools {

// The corner radius as a share of the picture's side.
constexpr float kCornerShare = 0.18f;

void RoundCorners(render::Pixels& pixels, float cornerShare = kCornerShare);

}  // namespace tools
