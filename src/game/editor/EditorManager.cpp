/*
 * Turns keys, pointer and panel actions into calls on an EditorDocument, and shows the outcome in
 * the panel's labels. Open must come first, as it sets the setup and the document the other
 * methods use. Each Update handles keys, then the pointer, then rewrites the labels if the
 * revision moved. Shortcuts go through Run, while field clicks go through PointerDown, which
 * either places the armed tool's element or selects and starts a drag. State outside the layout
 * (status, name draft, refused paste) counts up `ownRevision_` to get shown.
 */
#include "game/editor/EditorManager.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Clipboard.h"
#include "game/GameAssets.h"
#include "game/editor/EditorGeometry.h"
#include "game/editor/EditorPanelText.h"
#include "game/editor/LayoutFile.h"

namespace game {
namespace {

using engine::Input;
using engine::Key;
using Kind = EditorElementKind;

const char* ToolName(int tool) {
    // Indexed by the value of Tool, so the names must keep the order of its enumerators, and
    // `tool` must lie from 0 to 5.
    constexpr const char* kNames[] = {"", "storey", "block", "slot", "platform", "chest"};
    return kNames[tool];
}

// The last character of UTF-8 text, however many bytes it takes.
void PopCharacter(std::string& text) {
    while (!text.empty()) {
        const unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Bytes of the form 10xxxxxx continue a character, so removal goes on until a byte that
        // starts one. For "é" (C3 A9), A9 is removed and the loop continues, then C3 is removed
        // and it stops.
        if ((last & 0xC0) != 0x80) {
            return;
        }
    }
}

}  // namespace

// The setup is kept by pointer and its assets are used by the checker, so both must outlive the
// editing.
void EditorManager::Open(EditorSetup& setup) {
    // Set before the call to Origin, which reads it.
    setup_ = &setup;
    const GameAssets* assets = setup.assets;
    const std::string origin = Origin();
    document_ = std::make_unique<EditorDocument>(
        setup.layout,
        [assets, this](const std::string& json, std::vector<std::string>& problems) {
            // Origin is asked anew at each check, so for a layout without a file the name given to
            // the checker follows a renaming.
            return assets->ReadLayoutText(json, Origin(), problems);
        },
        static_cast<int>(assets->archerModels.size()));
    if (!setup.openProblems.empty()) {
        SetStatus(setup.file.filename().string() +
                  " has problems: nothing is written to it until you save");
    } else {
        // A file path that is set but does not exist yet also counts as a new layout; Save will
        // create it.
        SetStatus(setup.file.empty() || !std::filesystem::exists(setup.file)
                      ? "A new layout: Save writes " + origin
                      : "Opened " + setup.file.filename().string());
    }
}

// The name of the file in use, or the one the layout's name would give. Until the first document
// exists, the name comes from the setup's layout.
std::string EditorManager::Origin() const {
    if (!setup_->file.empty()) {
        return setup_->file.filename().string();
    }
    return LayoutFile::FileNameFor(document_ ? document_->layout().name : setup_->layout.name);
}

void EditorManager::BindLabel(EditorLabel label, engine::Text& text) {
    labels_[static_cast<std::size_t>(label)] = text;
}

void EditorManager::Update() {
    HandleKeys();
    HandlePointer();
    // Labels are rebuilt only when something has changed, so a change that should show must move
    // the revision.
    if (revision() != shownRevision_) {
        RefreshLabels();
        shownRevision_ = revision();
    }
}

// Finds where the pointer's ray meets the plane z = `planeZ`. The camera's conversion wants a
// distance from the camera, not a world z: from a camera at z -20, the plane at -1.7 is 18.3 away.
// The same screen position gives different x and y on different planes.
engine::Vector2 EditorManager::FieldPoint(const engine::Vector2& screen, float planeZ) const {
    const float depth = planeZ - fieldCamera->transform().position().z;
    const engine::Vector3 world = fieldCamera->ScreenToWorldPoint({screen.x, screen.y, depth});
    return {world.x, world.y};
}

void EditorManager::HandleKeys() {
    // While a name is typed the keyboard belongs to it; otherwise a "g" in the name would also
    // toggle the snap.
    if (nameDraft_) {
        TypeName();
        return;
    }
    if (Input::GetKey(Key::Ctrl)) {
        constexpr std::pair<Key, EditorAction> kShortcuts[] = {{Key::Z, EditorAction::Undo},
                                                               {Key::Y, EditorAction::Redo},
                                                               {Key::S, EditorAction::Save},
                                                               {Key::C, EditorAction::Copy},
                                                               {Key::V, EditorAction::Paste}};
        for (const auto& [key, action] : kShortcuts) {
            if (Input::GetKeyDown(key)) {
                Run(action);
            }
        }
        // Returns even when no shortcut matched, so Ctrl+G does not act as a plain G.
        return;
    }
    if (Input::GetKeyDown(Key::F5)) {
        Run(EditorAction::TestPlay);
    }
    if (Input::GetKeyDown(Key::G)) {
        Run(EditorAction::ToggleSnap);
    }
    if (Input::GetKeyDown(Key::Delete)) {
        Run(EditorAction::Delete);
    }
    if (Input::GetKeyDown(Key::Escape)) {
        tool_ = Tool::None;
        document_->Select({});
    }
}

void EditorManager::TypeName() {
    std::string& draft = *nameDraft_;
    const bool shift = Input::GetKey(Key::Shift);
    for (int i = 0; i < 26; ++i) {
        // Relies on the key codes for A to Z being consecutive, as the digits below do. The limit
        // counts bytes, not characters; every character typed here is one byte.
        if (Input::GetKeyDown(static_cast<Key>(static_cast<int>(Key::A) + i)) &&
            draft.size() < kNameLength) {
            draft += static_cast<char>((shift ? 'A' : 'a') + i);
        }
    }
    for (int i = 0; i < 10; ++i) {
        if (Input::GetKeyDown(static_cast<Key>(static_cast<int>(Key::Digit0) + i)) &&
            draft.size() < kNameLength) {
            draft += static_cast<char>('0' + i);
        }
    }
    if (Input::GetKeyDown(Key::Space) && draft.size() < kNameLength) {
        draft += ' ';
    }
    if (Input::GetKeyDown(Key::Backspace)) {
        // The draft starts from the layout's name, which may hold longer characters than can be
        // typed here, so a whole one is removed at a time.
        PopCharacter(draft);
    }
    // Counted on every frame of typing, whether or not a key was pressed, so the name label keeps
    // up with the draft.
    ++ownRevision_;
    if (Input::GetKeyDown(Key::Enter)) {
        // Copied first because `draft` refers to the text inside `nameDraft_`, which the reset
        // destroys.
        const std::string name = draft;
        nameDraft_.reset();
        document_->SetName(name);
        SetStatus("Named \"" + name + "\"");
    } else if (Input::GetKeyDown(Key::Escape)) {
        nameDraft_.reset();
        SetStatus("The name stays as it was");
    }
}

// A press starts a drag, and later frames with the button held move it. The release is checked
// apart from both, so a gesture that was begun is ended even when the pointer is over the panel by
// then.
void EditorManager::HandlePointer() {
    if (Input::GetMouseButtonDown(0) && !Input::IsPointerOverUI()) {
        const engine::Vector3 screen = Input::mousePosition();
        PointerDown({screen.x, screen.y});
    } else if (drag_ != Drag::None && Input::GetMouseButton(0)) {
        const engine::Vector3 screen = Input::mousePosition();
        // Measured in the plane the drag began in, so the element stays under the pointer.
        const engine::Vector2 point = FieldPoint({screen.x, screen.y}, dragPlane_);
        const EditorElement selected = document_->selection();
        if (drag_ == Drag::Move) {
            document_->MoveTo(selected, point + grab_);
        } else {
            const engine::Vector3 foot = EditorGeometry::AnchorOf(document_->layout(), selected);
            // A part grows evenly about its middle, so the width is twice the pointer's distance
            // from it: 1.5 to the side gives 3. The absolute value keeps the width positive when
            // the pointer crosses to the left.
            document_->Resize(selected.index,
                              {2.0f * std::abs(point.x - foot.x), point.y - foot.y});
        }
    }
    if (drag_ != Drag::None && !Input::GetMouseButton(0)) {
        document_->EndGesture();
        drag_ = Drag::None;
    }
}

void EditorManager::PointerDown(const engine::Vector2& screen) {
    ForgetRefusedPaste();
    const engine::Vector2 point = FieldPoint(screen);
    // A click on the field accepts the name being typed, as Enter does; only Escape drops it.
    if (nameDraft_) {
        document_->SetName(*nameDraft_);
        nameDraft_.reset();
    }
    if (tool_ != Tool::None) {
        Place(point);
        return;
    }
    const LevelLayout& layout = document_->layout();
    const EditorElement selected = document_->selection();
    // The handle and the slots are drawn nearer the camera than the field's plane: each is
    // picked where the pointer meets its own plane, so it is taken where it is seen.
    if (selected.kind == Kind::Part) {
        // The handle is tried before the other elements, since it overlaps its own part and would
        // otherwise start a move.
        const float handlePlane = EditorGeometry::HandlePlaneOf(layout, selected.index);
        if (EditorGeometry::ResizeHandleOf(layout, selected.index)
                .ContainsSide(FieldPoint(screen, handlePlane))) {
            drag_ = Drag::Resize;
            dragPlane_ = handlePlane;
            document_->BeginGesture();
            return;
        }
    }
    const EditorElement hit =
        EditorGeometry::ElementAt(layout, point, FieldPoint(screen, EditorGeometry::kMarkerZ));
    // An empty hit clears the selection, and no drag begins.
    document_->Select(hit);
    if (!hit.empty()) {
        const bool slot = hit.kind == Kind::Slot || hit.kind == Kind::PlatformSlot;
        dragPlane_ = slot ? EditorGeometry::kMarkerZ : 0.0f;
        const engine::Vector3 anchor = EditorGeometry::AnchorOf(layout, hit);
        // The offset from the pressed point to the anchor, added back on each move so that the
        // element does not jump to the pointer. An anchor at x 4 pressed at 4.3 gives -0.3; moving
        // the pointer to 5.3 then asks for an anchor at 5.
        grab_ = engine::Vector2(anchor.x, anchor.y) - FieldPoint(screen, dragPlane_);
        drag_ = Drag::Move;
        document_->BeginGesture();
    }
}

void EditorManager::Place(const engine::Vector2& point) {
    const Tool tool = tool_;
    // Cleared before placing, so one arming places one element, and a tap that misses disarms the
    // tool too.
    tool_ = Tool::None;
    const LevelLayout& layout = document_->layout();
    switch (tool) {
        case Tool::Storey:
            document_->AddPart("storey", point);
            break;
        case Tool::Block:
            document_->AddPart("block", point);
            break;
        case Tool::Slot: {
            const EditorElement hit = EditorGeometry::ElementAt(layout, point, point);
            const std::optional<int> part = EditorGeometry::PartAt(layout, point);
            // A platform or one of its slots under the point takes the new slot, `hit.index` being
            // the platform in both cases. For other hits the castle part under the point is used,
            // so tapping a chest in front of a part still reaches the part. With neither, `added`
            // is false and the layout stays as it was.
            const bool added = (hit.kind == Kind::Platform || hit.kind == Kind::PlatformSlot)
                                   ? document_->AddPlatformSlot(hit.index, point)
                                   : part && document_->AddSlot(*part, point);
            if (!added) {
                SetStatus("A slot goes on a castle part or a platform: tap one");
                return;
            }
            break;
        }
        case Tool::Platform:
            document_->AddPlatform(point);
            break;
        case Tool::Chest:
            document_->AddChest(point);
            break;
        case Tool::None:
            return;
    }
    SetStatus(std::string("Added a ") + ToolName(static_cast<int>(tool)));
}

void EditorManager::Arm(Tool tool) {
    tool_ = tool;
    SetStatus(std::string("Tap the field where the ") + ToolName(static_cast<int>(tool)) + " goes");
}

// Counts a revision only if there were lines to remove, so ordinary clicks do not force the labels
// to be rebuilt.
void EditorManager::ForgetRefusedPaste() {
    if (!pasteProblems_.empty()) {
        pasteProblems_.clear();
        ++ownRevision_;
    }
}

// The one entry for shortcuts and other actions. Adding only arms a tool, and the element appears
// with the next click on the field.
void EditorManager::Run(EditorAction action) {
    if (action != EditorAction::Paste) {
        ForgetRefusedPaste();  // its problems are listed until the author goes on
    }
    const EditorElement selected = document_->selection();
    switch (action) {
        case EditorAction::AddStorey:
            return Arm(Tool::Storey);
        case EditorAction::AddBlock:
            return Arm(Tool::Block);
        case EditorAction::AddSlot:
            return Arm(Tool::Slot);
        case EditorAction::AddPlatform:
            return Arm(Tool::Platform);
        case EditorAction::AddChest:
            return Arm(Tool::Chest);
        case EditorAction::EditName:
            // The draft is a copy: the document keeps its name until the draft is accepted, so
            // typing a name adds no steps to the history.
            nameDraft_ = document_->layout().name;
            return SetStatus("Type the name, then Enter");
        case EditorAction::CycleArcher:
            if (selected.kind != Kind::Slot && selected.kind != Kind::PlatformSlot) {
                return SetStatus("Select a slot to choose its archer");
            }
            return document_->CycleArcher(selected);
        case EditorAction::CycleType:
            return document_->CycleType(selected);
        case EditorAction::MoreBombs:
            // The arguments are differences, not totals: one bomb more, hammers unchanged.
            return ChangeChest(1, 0);
        case EditorAction::FewerBombs:
            return ChangeChest(-1, 0);
        case EditorAction::MoreHammers:
            return ChangeChest(0, 1);
        case EditorAction::FewerHammers:
            return ChangeChest(0, -1);
        case EditorAction::Delete:
            return document_->Remove(selected);
        case EditorAction::Undo:
            return document_->Undo();
        case EditorAction::Redo:
            return document_->Redo();
        case EditorAction::ToggleSnap:
            return document_->SetSnap(!document_->snap());
        case EditorAction::Copy:
            return Copy();
        case EditorAction::Paste:
            return Paste();
        case EditorAction::Save:
            // The result is for callers that must know whether it was written; here the status
            // line tells the author.
            Save();
            return;
        case EditorAction::TestPlay:
            return TestPlay();
    }
}

void EditorManager::ChangeChest(int bombs, int hammers) {
    const EditorElement selected = document_->selection();
    if (selected.kind != Kind::Chest) {
        return SetStatus("Select a chest to change what it holds");
    }
    document_->ChangePowerUps(selected.index, bombs, hammers);
}

// Returns true only when the file was written. On either failure the document stays marked as
// changed and the status says why.
bool EditorManager::Save() {
    if (document_->HasProblems()) {
        const std::size_t count = document_->problems().size();
        SetStatus("Not saved: " + std::to_string(count) + (count == 1 ? " problem" : " problems") +
                  " to mend first (listed at the top)");
        return false;
    }
    // Without a file, the target is worked out from the layout's current name at each save.
    const std::filesystem::path file =
        setup_->file.empty() ? setup_->levelsFolder / Origin() : setup_->file;
    std::string error;
    if (!LayoutFile::WriteAtomically(file, document_->Json(), &error)) {
        SetStatus(error);
        return false;
    }
    // Only after the write has succeeded, or ConfirmClose would let unsaved work go without a
    // warning.
    document_->MarkSaved();
    setup_->openProblems.clear();
    SetStatus("Saved " + file.string());
    return true;
}

// The first call with unsaved changes warns and returns false; a second at the same document
// revision returns true. Any change in between, even of the selection or the snap, brings the
// warning back. The document's count is used because SetStatus moves `ownRevision_`, so the
// warning does not cancel itself.
bool EditorManager::ConfirmClose() {
    if (!document_->changed() || closeWarnedAt_ == document_->revision()) {
        return true;
    }
    closeWarnedAt_ = document_->revision();
    SetStatus("Not saved yet: close again to leave without saving, or Ctrl+S to save");
    return false;
}

void EditorManager::Copy() {
    // Copying does not ask HasProblems, so an unfinished layout can be copied too, though Paste
    // will refuse it until its problems are gone.
    engine::Clipboard::SetText(document_->Json());
    SetStatus("Copied the layout's JSON");
}

// The text is read and checked in full before the document is touched, so a refused paste leaves
// the layout and its history alone.
void EditorManager::Paste() {
    const std::optional<std::string> text = engine::Clipboard::GetText();
    if (!text) {
        return SetStatus("Nothing to paste: the clipboard holds no text");
    }
    std::vector<std::string> problems;
    const std::optional<LevelLayout> layout =
        setup_->assets->ReadLayoutText(*text, "pasted layout", problems);
    if (!layout) {
        pasteProblems_ = std::move(problems);
        return SetStatus("Paste refused: the pasted layout has problems (listed at the top)");
    }
    // Run leaves the earlier refusal's lines in place for a paste, so a successful one has to
    // clear them here.
    pasteProblems_.clear();
    document_->Replace(*layout);
    SetStatus("Pasted \"" + layout->name + "\"");
}

void EditorManager::TestPlay() {
    if (document_->HasProblems()) {
        return SetStatus("Test-play needs a layout without problems");
    }
    // The callback is optional, and calling an empty std::function would throw.
    if (!setup_->testPlay) {
        return SetStatus("Test-play needs a window");
    }
    // Set before the call, so the message is already in place when the author returns; nothing
    // here runs after the callback.
    SetStatus("Back from test-play");
    setup_->testPlay(document_->layout());
}

void EditorManager::SetStatus(std::string text) {
    status_ = std::move(text);
    // Counted even when the text is the same as before.
    ++ownRevision_;
}

void EditorManager::SetLabel(EditorLabel label, const std::string& text) {
    // A label with no text object behind it is skipped, and the others are still filled.
    if (engine::Text* shown = labels_[static_cast<std::size_t>(label)].Get()) {
        shown->SetText(text);
    }
}

void EditorManager::RefreshLabels() {
    const LevelLayout& layout = document_->layout();
    // While a name is being typed its draft is shown in place of the layout's name, with "_" as a
    // cursor: "Name: Keep_".
    SetLabel(EditorLabel::Name, nameDraft_ ? "Name: " + *nameDraft_ + "_" : "Name: " + layout.name);
    SetLabel(EditorLabel::Tool, tool_ == Tool::None ? "" : ToolName(static_cast<int>(tool_)));
    SetLabel(EditorLabel::Snap, document_->snap() ? "Snap: on" : "Snap: off");
    SetLabel(EditorLabel::Status, EditorPanelText::Panel(status_));
    SetLabel(EditorLabel::Selection, EditorPanelText::Selection(*document_, Origin()));
    SetLabel(EditorLabel::Problems,
             EditorPanelText::Problems(*document_, *setup_, pasteProblems_, Origin()));
}

}  // namespace game
