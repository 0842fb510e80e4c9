/*
 * Builds the editor scene when the host runs the registered builder. Build makes the camera, then
 * the manager, then the view that reads from it, and last the side panel, whose labels and buttons
 * EditorHooks ties to the manager by name.
 */
#include "game/editor/EditorScene.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/SceneHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/editor/EditorBindings.h"
#include "game/editor/EditorManager.h"
#include "game/editor/EditorSetup.h"
#include "game/editor/EditorView.h"
#include "game/presentation/UiLayoutBuilder.h"

namespace game {
namespace {

// The panel's names: the manager's labels and actions.
class EditorHooks final : public UiLayoutHooks {
public:
    explicit EditorHooks(EditorManager& manager) : manager_(manager) {}

    // A binding that names no editor label, or an element without a Text, is passed over silently.
    void Bind(engine::GameObject& element, std::string_view binding) override {
        const std::optional<EditorLabel> label = EditorBindings::FindLabel(binding);
        engine::Text* text = element.GetComponent<engine::Text>();
        if (label && text != nullptr) {
            manager_.BindLabel(*label, *text);
        }
    }

    void Wire(engine::Button& button, std::string_view action) override {
        if (const std::optional<EditorAction> found = EditorBindings::FindAction(action)) {
            // The click handler outlives these hooks, which are a local of Build, so it captures
            // its own Ref and the action by value, never `this`. The Ref is tested at each click.
            engine::Ref<EditorManager> manager = manager_;
            const EditorAction run = *found;
            button.onClick.Subscribe(&button, [manager, run] {
                if (manager) {
                    manager->Run(run);
                }
            });
        }
    }

private:
    EditorManager& manager_;
};

void Build(engine::SceneHost& host, EditorSetup& setup) {
    engine::GameObject& cameraObject = host.CreateObject("Main Camera");
    cameraObject.tag = std::string(engine::Camera::kMainCameraTag);
    cameraObject.transform().SetPosition(
        {EditorScene::kCameraX, EditorScene::kCameraY, -EditorScene::kCameraDistance});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& editor = host.CreateObject("Editor");
    EditorManager& manager = editor.AddComponent<EditorManager>();
    manager.fieldCamera = camera;
    // The manager's document pointer starts null and the view dereferences it in LateUpdate, so
    // opening belongs here, before the first frame.
    manager.Open(setup);
    host.CreateObject("EditorView").AddComponent<EditorView>().Setup(manager, *setup.assets);
    EditorHooks hooks(manager);
    UiLayoutBuilder::Build(host, setup.ui, hooks);
}

}  // namespace

void EditorScene::Register(engine::SceneHost& host, EditorSetup& setup) {
    // Only a reference is captured: the setup is read when the builder runs, not at registration.
    host.RegisterScene(std::string(kName),
                       [&setup](engine::SceneHost& scene) { Build(scene, setup); });
}

}  // namespace game
