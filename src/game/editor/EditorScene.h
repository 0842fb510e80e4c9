#pragma once
// The editor scene: a camera looking at the field from the side, the editor's manager and
// view, and its side panel built from assets/ui/editor-ui.json.

#include <string_view>

namespace engine {
class SceneHost;
}

namespace game {

struct EditorSetup;

class EditorScene {
public:
    static constexpr std::string_view kName = "Editor";
    // Where the camera stands: the field's areas and the archers' whole reach in view, left
    // of the side panel.
    static constexpr float kCameraX = 29.0f;
    static constexpr float kCameraY = 10.5f;
    static constexpr float kCameraDistance = 22.0f;

    // Registers the builder with the host; the setup (and its assets) must outlive every load.
    static void Register(engine::SceneHost& host, EditorSetup& setup);
};

}  // namespace game
