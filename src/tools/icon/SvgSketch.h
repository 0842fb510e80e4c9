#pragma once
// The icon as a vector drawing: the same scene from the same camera, each shape flattened to
// its outline on screen and filled with its colour in the sun's light, the farthest first, over
// the sky's gradient and the ground, clipped to the icon's rounded square. A sketch, not the
// rendered picture: round shapes become the outlines of their sampled points, boxes keep the
// faces the camera sees, each lit as a whole.

#include <filesystem>

namespace engine {
class Camera;
class SceneHost;
}  // namespace engine

namespace tools {

// `side`: the picture's side in pixels, as the camera draws it (Screen's size). False when the
// file cannot be written.
bool WriteSvgSketch(const engine::SceneHost& host, const engine::Camera& camera, int side,
                    float cornerShare, const std::filesystem::path& file);

}  // namespace tools
