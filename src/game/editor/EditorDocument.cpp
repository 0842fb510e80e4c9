/*
 * Holds the level layout being edited and keeps its undo history, selection and problem list in
 * step with it. An edit calls BeforeChange to store a snapshot, alters layout_, and ends in
 * AfterChange, which raises the revision, drops a selection that no longer exists and checks the
 * layout again. The check runs on the JSON text, and the field path quoted in a problem line is
 * parsed back into the element it concerns. Between BeginGesture and EndGesture only the first
 * change stores a snapshot, so a whole drag is undone in one step.
 */
#include "game/editor/EditorDocument.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "game/editor/EditorGeometry.h"
#include "game/editor/LevelLayoutWriter.h"

namespace game {
namespace {

using Kind = EditorElementKind;

// Each step is a full copy of the layout, so the count bounds the memory the history takes.
constexpr std::size_t kMostUndoSteps = 200;
// Keeps a part from being shrunk to nothing when its dragged size rounds to zero or goes negative.
constexpr float kSmallestSide = EditorDocument::kSnapStep;
// Slot heights are floats, so Resize compares them with the part's top within this tolerance and
// not for equality.
constexpr float kSameHeight = 1e-4f;

const engine::Vector3 kStoreySize{3.0f, 3.0f, 2.0f};
const engine::Vector3 kBlockSize{2.0f, 1.0f, 1.4f};
const engine::Vector3 kDeckSize{2.4f, 0.3f, 1.6f};
const engine::Vector3 kDeckPartSize{2.0f, 0.5f, 1.4f};
// Measured from the platform's position: a platform at y = 2 gets its balloon at y = 5.6.
constexpr float kBalloonAboveDeck = 3.6f;
constexpr float kDeckExplosionRadius = 3.0f;

// Expects an index already checked against the layout; -1 would wrap round to a huge number.
std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

// "[3]..." at `pos`: 3, with `pos` past the bracket.
std::optional<int> IndexAt(std::string_view path, std::size_t& pos) {
    if (pos >= path.size() || path[pos] != '[') {
        return std::nullopt;
    }
    const std::size_t close = path.find(']', pos);
    // An empty "[]" is refused here, since the loop below would read it as 0.
    if (close == std::string_view::npos || close == pos + 1) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = pos + 1; i < close; ++i) {
        // The bound is tested before the next digit is added, so value cannot pass 1000009 and the
        // int cannot overflow.
        if (path[i] < '0' || path[i] > '9' || value > 100000) {
            return std::nullopt;
        }
        value = value * 10 + (path[i] - '0');
    }
    pos = close + 1;
    return value;
}

// The index after `prefix` at the start of `path`, with `pos` past it.
std::optional<int> IndexAfter(std::string_view path, std::string_view prefix, std::size_t& pos) {
    // pos may equal the path's length, where substr gives an empty view. It moves only on success,
    // so a caller can try another prefix from the same place.
    if (path.substr(pos, prefix.size()) != prefix) {
        return std::nullopt;
    }
    std::size_t at = pos + prefix.size();
    const std::optional<int> index = IndexAt(path, at);
    if (index) {
        pos = at;
    }
    return index;
}

// The innermost element named wins and the rest of the path is ignored:
// "enemyCastle.parts[2].slots[1].position" gives slot 1 of part 2, "enemyCastle.parts[2].size"
// gives part 2. A path that starts with none of the four lists, such as "name", gives the empty
// element.
EditorElement ElementOfPath(std::string_view path) {
    std::size_t pos = 0;
    if (const auto part = IndexAfter(path, "enemyCastle.parts", pos)) {
        if (const auto slot = IndexAfter(path, ".slots", pos)) {
            return EditorElement::Slot(*part, *slot);
        }
        return EditorElement::Part(*part);
    }
    if (const auto platform = IndexAfter(path, "platforms", pos)) {
        if (const auto slot = IndexAfter(path, ".part.slots", pos)) {
            return EditorElement::PlatformSlot(*platform, *slot);
        }
        return EditorElement::Platform(*platform);
    }
    if (const auto balloon = IndexAfter(path, "balloons", pos)) {
        return EditorElement::Balloon(*balloon);
    }
    if (const auto chest = IndexAfter(path, "chests", pos)) {
        return EditorElement::Chest(*chest);
    }
    return {};
}

BalloonType Other(BalloonType type) {
    return type == BalloonType::Red ? BalloonType::Black : BalloonType::Red;
}

}  // namespace

// Checks at once, so the problems of a layout just opened are known before its first edit. The
// checker must therefore be callable already.
EditorDocument::EditorDocument(LevelLayout layout, Checker checker, int archerModels)
    : layout_(std::move(layout)), checker_(std::move(checker)), archerModels_(archerModels) {
    Check();
}

LevelLayout EditorDocument::NewLayout(const std::string& name) {
    LevelLayout layout;
    layout.name = name;
    layout.enemyCastle.position = {28.0f, 0.0f, 0.0f};
    LayoutCastlePart storey{"storey", engine::Vector3(0.0f), kStoreySize, {}};
    // Slot positions are relative to the part, with y counted from its foot: y = 3 is the top of
    // this storey, and x = 0.75 lies halfway between its middle and its edge.
    storey.slots.push_back({{-0.75f, kStoreySize.y, 0.0f}, 0});
    storey.slots.push_back({{0.75f, kStoreySize.y, 0.0f}, 0});
    layout.enemyCastle.parts.push_back(storey);
    return layout;
}

std::string EditorDocument::Json() const {
    return LevelLayoutWriter::Write(layout_);
}

// Runs after every change, each step of a drag included, so the cost of the checker is felt while
// dragging.
void EditorDocument::Check() {
    problems_.clear();
    checker_(Json(), problems_);
}

// Takes the first quoted field of the line: field "chests[2].position" leads to chest 2. A line
// without one, or with the closing quote missing, belongs to no element.
EditorElement EditorDocument::ElementOfProblem(const std::string& line) {
    constexpr std::string_view kField = "field \"";
    const std::size_t start = line.find(kField);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t from = start + kField.size();
    const std::size_t end = line.find('"', from);
    if (end == std::string::npos) {
        return {};
    }
    return ElementOfPath(std::string_view(line).substr(from, end - from));
}

std::vector<std::string> EditorDocument::ProblemsOf(const EditorElement& element) const {
    std::vector<std::string> lines;
    for (const std::string& line : problems_) {
        const EditorElement about = ElementOfProblem(line);
        // A part or platform also answers for its slots. The kinds are compared as well as the
        // index, because part 1 and platform 1 share the number 1.
        const bool slotOfIt = (element.kind == Kind::Part && about.kind == Kind::Slot) ||
                              (element.kind == Kind::Platform && about.kind == Kind::PlatformSlot);
        if (about == element || (slotOfIt && about.index == element.index)) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Stricter than ProblemsOf: a fault in a slot does not count against the part that holds it.
bool EditorDocument::HasProblemOn(const EditorElement& element) const {
    for (const std::string& line : problems_) {
        if (ElementOfProblem(line) == element) {
            return true;
        }
    }
    return false;
}

// An element that is not in the layout clears the selection. Selecting stores no undo step of its
// own, but each snapshot carries the selection of its moment.
void EditorDocument::Select(const EditorElement& element) {
    selection_ = EditorGeometry::Has(layout_, element) ? element : EditorElement{};
    ++revision_;
}

void EditorDocument::SetSnap(bool on) {
    snap_ = on;
    ++revision_;
}

float EditorDocument::Snapped(float value) const {
    // Rounds to the nearest multiple of the step, halves away from zero: 2.4 steps become 2, 2.5
    // steps become 3.
    return snap_ ? std::round(value / kSnapStep) * kSnapStep : value;
}

engine::Vector3 EditorDocument::SnappedPoint(const engine::Vector2& point, float z) const {
    // The height is held at or above the ground even with snapping off; x may go negative.
    return {Snapped(point.x), std::max(0.0f, Snapped(point.y)), z};
}

// The pointer leads into layout_'s vectors, so adding or removing a part or platform can
// invalidate it. Casting const away is allowed because layout_ itself is not const here.
LayoutCastlePart* EditorDocument::PartOf(const EditorElement& element) {
    return const_cast<LayoutCastlePart*>(EditorGeometry::PartOf(layout_, element));
}

// Must run before layout_ is touched, or the snapshot would already hold the edit. Later changes
// of a gesture return early, as the first one has stored the state to go back to.
void EditorDocument::BeforeChange() {
    if (inGesture_ && gestureChanged_) {
        return;
    }
    undo_.push_back({layout_, selection_});
    if (undo_.size() > kMostUndoSteps) {
        undo_.erase(undo_.begin());
    }
    // The redo snapshots follow from a state that this edit now leaves behind.
    redo_.clear();
    // Outside a gesture this stays false, so every change gets its own step.
    gestureChanged_ = inGesture_;
}

// Undo and Redo end here too, so they count as changes and get the same selection test and check.
void EditorDocument::AfterChange() {
    changed_ = true;
    ++revision_;
    if (!EditorGeometry::Has(layout_, selection_)) {
        selection_ = {};
    }
    Check();
}

void EditorDocument::AddPart(const std::string& type, const engine::Vector2& point) {
    BeforeChange();
    const engine::Vector3 size = type == "block" ? kBlockSize : kStoreySize;
    // The point is in world space but parts are stored relative to the castle: with the castle at
    // x = 28, a click at x = 31 stores 3. Snapping comes first, so it is the world position that
    // lies on the grid.
    const engine::Vector3 foot = SnappedPoint(point, 0.0f) - layout_.enemyCastle.position;
    layout_.enemyCastle.parts.push_back({type, {foot.x, foot.y, 0.0f}, size, {}});
    selection_ = EditorElement::Part(static_cast<int>(layout_.enemyCastle.parts.size()) - 1);
    AfterChange();
}

bool EditorDocument::AddSlot(int part, const engine::Vector2& point) {
    LayoutCastlePart* target = PartOf(EditorElement::Part(part));
    if (target == nullptr) {
        return false;
    }
    // This copies layout_ without moving it, so target stays valid.
    BeforeChange();
    const float half = target->size.x * 0.5f;
    const float x =
        Snapped(point.x) - EditorGeometry::AnchorOf(layout_, EditorElement::Part(part)).x;
    // Only the x of the click counts: the slot lands on the part's top and is held within its
    // width. On a part 3 wide, a click 2.3 right of the middle gives 1.5.
    target->slots.push_back({{std::clamp(x, -half, half), target->size.y, 0.0f}, 0});
    selection_ = EditorElement::Slot(part, static_cast<int>(target->slots.size()) - 1);
    AfterChange();
    return true;
}

bool EditorDocument::AddPlatformSlot(int platform, const engine::Vector2& point) {
    LayoutCastlePart* target = PartOf(EditorElement::Platform(platform));
    if (target == nullptr) {
        return false;
    }
    BeforeChange();
    const float half = target->size.x * 0.5f;
    const LayoutBalloonPlatform& deck = layout_.platforms[At(platform)];
    // The part has its own offset on the platform, so both positions are subtracted to get an x
    // relative to the part.
    const float x = Snapped(point.x) - (deck.position.x + target->position.x);
    target->slots.push_back({{std::clamp(x, -half, half), target->size.y, 0.0f}, 0});
    selection_ = EditorElement::PlatformSlot(platform, static_cast<int>(target->slots.size()) - 1);
    AfterChange();
    return true;
}

void EditorDocument::AddPlatform(const engine::Vector2& point) {
    BeforeChange();
    LayoutBalloonPlatform platform;
    platform.position = SnappedPoint(point, 0.0f);
    platform.size = kDeckSize;
    platform.explosionRadius = kDeckExplosionRadius;
    platform.balloonType = BalloonType::Red;
    platform.part = {"block", engine::Vector3(0.0f), kDeckPartSize, {}};
    platform.part.slots.push_back({{0.0f, kDeckPartSize.y, 0.0f}, 0});
    layout_.platforms.push_back(platform);
    const int index = static_cast<int>(layout_.platforms.size()) - 1;
    // The platform comes with a balloon of the same type, linked by the platform's index. Moving,
    // retyping and removing the platform all find the balloon by that link.
    layout_.balloons.push_back({BalloonType::Red,
                                platform.position + engine::Vector3(0.0f, kBalloonAboveDeck, 0.0f),
                                index});
    selection_ = EditorElement::Platform(index);
    AfterChange();
}

void EditorDocument::AddChest(const engine::Vector2& point) {
    BeforeChange();
    layout_.chests.push_back({SnappedPoint(point, 0.0f), 1, 0});
    selection_ = EditorElement::Chest(static_cast<int>(layout_.chests.size()) - 1);
    AfterChange();
}

void EditorDocument::MoveTo(const EditorElement& element, const engine::Vector2& anchor) {
    if (!EditorGeometry::Has(layout_, element)) {
        return;
    }
    const engine::Vector3 from = EditorGeometry::AnchorOf(layout_, element);
    // The move is worked out as a difference because elements are stored relative to different
    // parents, and the same difference fits each of them. A drag too short to reach the next grid
    // point gives zero and leaves no undo step.
    const engine::Vector3 delta = SnappedPoint(anchor, from.z) - from;
    if (delta == engine::Vector3(0.0f)) {
        return;
    }
    BeforeChange();
    const std::size_t i = At(element.index);
    switch (element.kind) {
        case Kind::Part:
            layout_.enemyCastle.parts[i].position += delta;
            break;
        case Kind::Slot:
        case Kind::PlatformSlot:
            PartOf(element)->slots[At(element.slot)].position += delta;
            break;
        case Kind::Platform:
            layout_.platforms[i].position += delta;
            // Balloons hold positions of their own and must be moved along; the platform's slots
            // are relative to it and follow by themselves.
            for (LayoutBalloon& balloon : layout_.balloons) {
                if (balloon.platform == element.index) {
                    balloon.position += delta;
                }
            }
            break;
        case Kind::Balloon:
            layout_.balloons[i].position += delta;
            break;
        case Kind::Chest:
            layout_.chests[i].position += delta;
            break;
        case Kind::None:
            break;
    }
    AfterChange();
}

void EditorDocument::Resize(int part, const engine::Vector2& size) {
    LayoutCastlePart* target = PartOf(EditorElement::Part(part));
    if (target == nullptr) {
        return;
    }
    const engine::Vector3 resized{std::max(kSmallestSide, Snapped(size.x)),
                                  std::max(kSmallestSide, Snapped(size.y)), target->size.z};
    if (resized == target->size) {
        return;
    }
    BeforeChange();
    // The archers on its top stay on it.
    for (LayoutSlot& slot : target->slots) {
        // Compares with the old height, so this loop has to run before size is assigned. When a
        // storey grows from 3 to 4, a slot at y = 3 goes to 4, while one at 1.5 stays.
        if (std::abs(slot.position.y - target->size.y) < kSameHeight) {
            slot.position.y = resized.y;
        }
    }
    target->size = resized;
    AfterChange();
}

void EditorDocument::Remove(const EditorElement& element) {
    if (!EditorGeometry::Has(layout_, element)) {
        return;
    }
    BeforeChange();
    switch (element.kind) {
        case Kind::Part:
            layout_.enemyCastle.parts.erase(layout_.enemyCastle.parts.begin() + element.index);
            break;
        case Kind::Slot:
        case Kind::PlatformSlot: {
            std::vector<LayoutSlot>& slots = PartOf(element)->slots;
            slots.erase(slots.begin() + element.slot);
            break;
        }
        case Kind::Platform: {
            layout_.platforms.erase(layout_.platforms.begin() + element.index);
            // Balloons of the removed platform go first; after the renumbering below, the next
            // platform's balloons would carry the same index and be erased with them.
            std::erase_if(layout_.balloons, [&](const LayoutBalloon& balloon) {
                return balloon.platform == element.index;
            });
            for (LayoutBalloon& balloon : layout_.balloons) {
                // Later platforms have moved down by one: after platform 1 is removed, a balloon
                // linked to 3 now links to 2, and one linked to 0 is left alone.
                balloon.platform -= balloon.platform > element.index ? 1 : 0;
            }
            break;
        }
        case Kind::Balloon:
            layout_.balloons.erase(layout_.balloons.begin() + element.index);
            break;
        case Kind::Chest:
            layout_.chests.erase(layout_.chests.begin() + element.index);
            break;
        case Kind::None:
            break;
    }
    // AfterChange would not catch this: with part 1 of three removed, index 1 still exists but
    // names the following part.
    selection_ = {};
    AfterChange();
}

void EditorDocument::CycleArcher(const EditorElement& slot) {
    if ((slot.kind != Kind::Slot && slot.kind != Kind::PlatformSlot) ||
        !EditorGeometry::Has(layout_, slot)) {
        return;
    }
    BeforeChange();
    std::optional<int>& archer = PartOf(slot)->slots[At(slot.slot)].archerModel;
    // Steps through the models and then an empty slot: with three models the order is 0, 1, 2,
    // none, 0.
    if (!archer) {
        archer = 0;
    } else if (*archer + 1 < archerModels_) {
        archer = *archer + 1;
    } else {
        archer.reset();
    }
    AfterChange();
}

// BeforeChange is called inside the cases, so slots and chests, which have no type to switch,
// return without an undo step.
void EditorDocument::CycleType(const EditorElement& element) {
    if (!EditorGeometry::Has(layout_, element)) {
        return;
    }
    const std::size_t i = At(element.index);
    switch (element.kind) {
        case Kind::Part: {
            BeforeChange();
            std::string& type = layout_.enemyCastle.parts[i].type;
            // Any type other than "storey" becomes "storey". The size is kept, not reset to the
            // new type's default.
            type = type == "storey" ? "block" : "storey";
            break;
        }
        case Kind::Platform: {
            BeforeChange();
            const BalloonType type = Other(layout_.platforms[i].balloonType);
            layout_.platforms[i].balloonType = type;
            // Linked balloons take the platform's new type, whatever they had before. A balloon
            // cycled by itself leaves its platform's type as it was.
            for (LayoutBalloon& balloon : layout_.balloons) {
                if (balloon.platform == element.index) {
                    balloon.type = type;
                }
            }
            break;
        }
        case Kind::Balloon:
            BeforeChange();
            layout_.balloons[i].type = Other(layout_.balloons[i].type);
            break;
        default:
            return;
    }
    AfterChange();
}

// bombs and hammers are amounts to add, negative to take away. Taking one from a count of 0 is
// clamped back to 0, and if neither count changes no undo step is stored.
void EditorDocument::ChangePowerUps(int chest, int bombs, int hammers) {
    if (!EditorGeometry::Has(layout_, EditorElement::Chest(chest))) {
        return;
    }
    LayoutChest& target = layout_.chests[At(chest)];
    const int newBombs = std::clamp(target.numberOfBombs + bombs, 0, kMostPowerUps);
    const int newHammers = std::clamp(target.numberOfHammer + hammers, 0, kMostPowerUps);
    if (newBombs == target.numberOfBombs && newHammers == target.numberOfHammer) {
        return;
    }
    BeforeChange();
    target.numberOfBombs = newBombs;
    target.numberOfHammer = newHammers;
    AfterChange();
}

void EditorDocument::SetName(const std::string& name) {
    if (name == layout_.name) {
        return;
    }
    BeforeChange();
    layout_.name = name;
    AfterChange();
}

// One undoable edit like the others, so the former layout can be brought back. The selection is
// dropped because its indices belonged to that layout.
void EditorDocument::Replace(const LevelLayout& layout) {
    BeforeChange();
    layout_ = layout;
    selection_ = {};
    AfterChange();
}

// Must be paired with EndGesture, or all later edits would merge into a single undo step. A
// gesture that changes nothing leaves no step.
void EditorDocument::BeginGesture() {
    inGesture_ = true;
    gestureChanged_ = false;
}

void EditorDocument::EndGesture() {
    inGesture_ = false;
    gestureChanged_ = false;
}

void EditorDocument::Undo() {
    if (undo_.empty()) {
        return;
    }
    // The current state is saved before it is overwritten. BeforeChange is not used, as it would
    // clear the redo list being filled here.
    redo_.push_back({layout_, selection_});
    layout_ = std::move(undo_.back().layout);
    selection_ = undo_.back().selection;
    undo_.pop_back();
    AfterChange();
}

void EditorDocument::Redo() {
    if (redo_.empty()) {
        return;
    }
    // Needs no limit check: it only puts back steps that Undo took off, so the list cannot outgrow
    // its earlier size.
    undo_.push_back({layout_, selection_});
    layout_ = std::move(redo_.back().layout);
    selection_ = redo_.back().selection;
    redo_.pop_back();
    AfterChange();
}

}  // namespace game
