#pragma once
// The editor's hands: the pointer and keys turned into edits of the document, the side
// panel's tools and buttons, saving, copying and pasting, test-play, and the labels that tell
// the author what is selected and what `check` says.
//
// Pointer: a tap selects what lies under it (slots over parts), a drag moves it, a drag of the
// selected part's corner handle resizes it; with a tool armed a tap places its element.
// Keys: Ctrl+Z / Ctrl+Y undo and redo, Ctrl+S saves, Ctrl+C / Ctrl+V copy and paste the
// layout's JSON, F5 test-plays, G toggles the snap, Delete removes the selection, Escape
// drops the tool and the selection.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/editor/EditorBindings.h"
#include "game/editor/EditorDocument.h"
#include "game/editor/EditorSetup.h"

namespace game {

class EditorManager : public engine::Component {
public:
    static constexpr std::size_t kNameLength = 40;

    // Set by the scene's builder before the first frame.
    void Open(EditorSetup& setup);
    engine::Ref<engine::Camera> fieldCamera;
    void BindLabel(EditorLabel label, engine::Text& text);

    void Update() override;

    void Run(EditorAction action);
    EditorDocument& document() { return *document_; }
    const EditorDocument& document() const { return *document_; }
    const std::string& status() const { return status_; }
    // The point of the plane z = planeZ (the field's own by default) under a screen point.
    engine::Vector2 FieldPoint(const engine::Vector2& screen, float planeZ = 0.0f) const;
    // False with the status saying why: problems, or the file could not be written.
    bool Save();
    // Whether the editor may close now: true unless there are unsaved changes not yet warned
    // of; the first close of such a layout only warns, in the status.
    bool ConfirmClose();
    // Something the panel shows changed outside the document (a status).
    int revision() const { return document_->revision() + ownRevision_; }

private:
    enum class Tool { None, Storey, Block, Slot, Platform, Chest };
    enum class Drag { None, Move, Resize };

    void HandleKeys();
    void TypeName();
    void HandlePointer();
    void PointerDown(const engine::Vector2& screen);
    void Place(const engine::Vector2& point);
    void Arm(Tool tool);
    void Copy();
    void Paste();
    void ForgetRefusedPaste();
    void TestPlay();
    void ChangeChest(int bombs, int hammers);
    void SetStatus(std::string text);
    void RefreshLabels();
    void SetLabel(EditorLabel label, const std::string& text);
    std::string Origin() const;

    EditorSetup* setup_ = nullptr;
    std::unique_ptr<EditorDocument> document_;
    std::array<engine::Ref<engine::Text>, 6> labels_;
    Tool tool_ = Tool::None;
    Drag drag_ = Drag::None;
    float dragPlane_ = 0.0f;                // the plane the dragged element is drawn in
    engine::Vector2 grab_{0.0f};            // from the pointer to the dragged element's anchor
    std::optional<std::string> nameDraft_;  // while the name is typed
    std::string status_;
    std::vector<std::string> pasteProblems_;
    int ownRevision_ = 0;
    int closeWarnedAt_ = -1;  // the document's revision when a close was last refused
    int shownRevision_ = -1;
};

}  // namespace game
