#pragma once
// The layout being edited, with its undo and redo history, the selection, the grid snap and
// the problems `check` finds in it.
//
// Every change is checked at once the way `check` checks a file: the layout is written as
// JSON and read back by the checker the document was given, and its problem lines are kept
// as they come, each shown on the element its field path names. A change that leaves
// problems is kept and marked (the author may pass through a bad place on the way to a good
// one); whoever saves asks `HasProblems` first, so nothing check rejects is written.
//
// A gesture (a drag) is one step of the history however many moves it makes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/editor/EditorElement.h"
#include "game/match/LevelLayout.h"

namespace game {

class EditorDocument {
public:
    // Reads and checks a layout's JSON as `check` does: the layout, or empty with the
    // problem lines.
    using Checker = std::function<std::optional<LevelLayout>(const std::string& json,
                                                             std::vector<std::string>& problems)>;

    static constexpr float kSnapStep = 0.25f;  // metres
    static constexpr int kMostPowerUps = 99;

    EditorDocument(LevelLayout layout, Checker checker, int archerModels);

    // What a new layout starts as: a storey with two archers, within the usual bounds.
    static LevelLayout NewLayout(const std::string& name);

    const LevelLayout& layout() const { return layout_; }
    std::string Json() const;

    // Problems.
    const std::vector<std::string>& problems() const { return problems_; }
    bool HasProblems() const { return !problems_.empty(); }
    // The lines about that element (a part's include those of its slots).
    std::vector<std::string> ProblemsOf(const EditorElement& element) const;
    // Whether a line is about that element itself (not one of its slots).
    bool HasProblemOn(const EditorElement& element) const;
    // The element a problem line is about; empty for one about the whole layout.
    static EditorElement ElementOfProblem(const std::string& line);

    // Selection.
    const EditorElement& selection() const { return selection_; }
    void Select(const EditorElement& element);

    // Snap.
    bool snap() const { return snap_; }
    void SetSnap(bool on);
    float Snapped(float value) const;

    // Adding: each selects what it added. A slot goes on top of the castle part at
    // `point`'s x; false when there is no part there.
    void AddPart(const std::string& type, const engine::Vector2& point);
    bool AddSlot(int part, const engine::Vector2& point);
    bool AddPlatformSlot(int platform, const engine::Vector2& point);
    void AddPlatform(const engine::Vector2& point);
    void AddChest(const engine::Vector2& point);

    // Changing: the element's anchor (see EditorGeometry) goes to `anchor`, snapped; a
    // platform takes its balloons along. A part's size keeps its foot and middle.
    void MoveTo(const EditorElement& element, const engine::Vector2& anchor);
    void Resize(int part, const engine::Vector2& size);
    void Remove(const EditorElement& element);
    // A slot: no archer, then each archer model in turn. A part: storey or block. A platform
    // or a balloon: red or black.
    void CycleArcher(const EditorElement& slot);
    void CycleType(const EditorElement& element);
    void ChangePowerUps(int chest, int bombs, int hammers);
    void SetName(const std::string& name);
    // A whole layout in place of this one (a paste); one step of the history.
    void Replace(const LevelLayout& layout);

    // History.
    void BeginGesture();
    void EndGesture();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    void Undo();
    void Redo();
    // Whether the layout differs from what was last saved (or opened).
    bool changed() const { return changed_; }
    void MarkSaved() { changed_ = false; }
    // Counts every change of the layout, the selection and the snap: what the view follows.
    int revision() const { return revision_; }

private:
    struct Step {
        LevelLayout layout;
        EditorElement selection;
    };

    // Keeps the state before a change for undo (once per gesture).
    void BeforeChange();
    void AfterChange();
    void Check();
    engine::Vector3 SnappedPoint(const engine::Vector2& point, float z) const;
    LayoutCastlePart* PartOf(const EditorElement& element);

    LevelLayout layout_;
    Checker checker_;
    int archerModels_;
    std::vector<std::string> problems_;
    EditorElement selection_;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
    bool snap_ = true;
    bool inGesture_ = false;
    bool gestureChanged_ = false;
    bool changed_ = false;
    int revision_ = 0;
};

}  // namespace game
