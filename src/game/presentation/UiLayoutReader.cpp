/*
 * Turns the JSON tree of a layout into a UiLayoutDesc, going on after a bad value so that one pass
 * can gather many problems. Read takes the canvas, then the sprites if the schema has them, then
 * the top elements; ReadElement fills one element through the part readers and calls itself for
 * the children. names_ and binds_ live in the reader and span the whole tree, which is how a
 * repeat in another branch is noticed, and why one reader object serves one layout. Unknown fields
 * are reported after the whole tree has been read, and the check of what the game needs runs last,
 * on a clean read.
 */
#include "game/presentation/UiLayoutReader.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "game/presentation/UiBindings.h"
#include "game/presentation/UiLayoutNeeds.h"

namespace game {
namespace {

// Names are compared exactly, so "middlecenter" is not accepted for "MiddleCenter". The size is
// written out and must grow with a new entry.
constexpr std::array<std::pair<std::string_view, engine::TextAlignment>, 9> kAlignments{{
    {"UpperLeft", engine::TextAlignment::UpperLeft},
    {"UpperCenter", engine::TextAlignment::UpperCenter},
    {"UpperRight", engine::TextAlignment::UpperRight},
    {"MiddleLeft", engine::TextAlignment::MiddleLeft},
    {"MiddleCenter", engine::TextAlignment::MiddleCenter},
    {"MiddleRight", engine::TextAlignment::MiddleRight},
    {"LowerLeft", engine::TextAlignment::LowerLeft},
    {"LowerCenter", engine::TextAlignment::LowerCenter},
    {"LowerRight", engine::TextAlignment::LowerRight},
}};

// Bounds each side of an element's size in both directions, from -10000 to 10000.
constexpr float kLargestCanvas = 10000.0f;
constexpr int kMostSortingOrder = 1000;
// Elements are read, built and destroyed by recursion, so the nesting is bounded; the shipped
// layout uses three levels.
constexpr int kDeepestElement = 16;

}  // namespace

UiLayoutReader::UiLayoutReader(engine::JsonReader& reader)
    : UiLayoutReader(reader, UiBindings::Schema()) {}

// An optional field that is absent leaves the default of UiLayoutDesc in place, here and in the
// methods below.
UiLayoutDesc UiLayoutReader::Read() {
    UiLayoutDesc layout;
    const Node root = reader_.Root();
    const Node canvas = reader_.Field(root, "canvas");
    layout.referenceResolution = reader_.Vec2(canvas, "referenceResolution", {1280.0f, 720.0f});
    // Both sides must reach 1: 1280 by 0.5 is a problem even though its width is fine.
    if (layout.referenceResolution.x < 1.0f || layout.referenceResolution.y < 1.0f) {
        reader_.Problem(reader_.Field(canvas, "referenceResolution"), "a positive size");
    }
    layout.matchWidthOrHeight = reader_.Float(canvas, "matchWidthOrHeight", 0.0f, 1.0f, 0.5f);
    // The size is tested only when the file gives one, so the default in UiLayoutDesc is not held
    // to the limit of 1. The same goes for fitSize.
    if (auto least = reader_.OptionalField(canvas, "leastSize")) {
        layout.leastSize = reader_.AsVec2(*least);
        if (layout.leastSize.x < 1.0f || layout.leastSize.y < 1.0f) {
            reader_.Problem(*least, "a positive size");
        }
    }
    if (auto fit = reader_.OptionalField(canvas, "fitSize")) {
        layout.fitSize = reader_.AsVec2(*fit);
        if (layout.fitSize.x < 1.0f || layout.fitSize.y < 1.0f) {
            reader_.Problem(*fit, "a positive size");
        }
    }
    if (auto order = reader_.OptionalField(canvas, "sortingOrder")) {
        layout.sortingOrder = reader_.AsInt(*order, -kMostSortingOrder, kMostSortingOrder);
    }
    // A schema without sprites does not ask for the block, and the four names keep their defaults.
    if (schema_.hasSprites) {
        const Node sprites = reader_.Field(root, "sprites");
        layout.bombSprite = reader_.String(sprites, "bomb");
        layout.hammerSprite = reader_.String(sprites, "hammer");
        layout.activeSprite = reader_.String(sprites, "active");
        layout.deactivateSprite = reader_.String(sprites, "deactivate");
    }
    for (const Node& element : reader_.Elements(reader_.Field(root, "elements"), 1)) {
        layout.elements.push_back(ReadElement(element, 1));
    }
    // Has to follow the last read of a field, since it is given no list of the known ones. It
    // precedes the ok() test so that an unknown field also holds back the needs check.
    reader_.ReportUnknownFields();
    // What is missing can be told only of a layout that reads well.
    if (reader_.ok()) {
        // Built afresh for this layout, because the checker gathers state as it goes. It reports
        // to the same reader, so its problems join those found above.
        UiLayoutNeeds(reader_, schema_).Check(layout);
    }
    // The layout is returned with or without problems, possibly with defaults or cut-off children
    // in it; the caller has to ask the JSON reader whether it read well.
    return layout;
}

// Reads one element and, through itself, the tree below it. A problem does not drop the element:
// it is still returned and added to its parent.
UiElementDesc UiLayoutReader::ReadElement(const Node& node, int level) {
    UiElementDesc element;
    const Node name = reader_.Field(node, "name");
    element.name = reader_.AsString(name);
    // insert gives false in `second` when the name is already there. Empty names stay out of the
    // set, so two of them are not also called duplicates.
    if (!element.name.empty() && !names_.insert(element.name).second) {
        reader_.Problem(name, "a name no other element uses");
    }
    ReadRect(node, element);
    if (auto active = reader_.OptionalField(node, "active")) {
        element.active = reader_.AsBool(*active, true);
    }
    if (auto image = reader_.OptionalField(node, "image")) {
        element.image = ReadImage(*image);
    }
    if (auto text = reader_.OptionalField(node, "text")) {
        element.text = ReadText(*text);
    }
    if (auto button = reader_.OptionalField(node, "button")) {
        element.button = ReadButton(*button);
    }
    if (auto view = reader_.OptionalField(node, "view")) {
        element.view = UiViewDesc{reader_.Bool(*view, "visible", true)};
        // Without this field the view keeps the default of UiViewDesc; UiLayoutNeeds treats a
        // value above 0 as a view that hides itself.
        if (auto hideAfter = reader_.OptionalField(*view, "hideAfter")) {
            element.view->hideAfter = reader_.AsFloat(*hideAfter, 0.0f, 600.0f);
        }
    }
    // Must come after the parts are read: it looks at the element's text, image and view to tell
    // whether the binding fits, and would find them empty any earlier.
    ReadBinding(node, element);
    if (auto children = reader_.OptionalField(node, "children")) {
        // Top elements are level 1, so an element at level 16 may exist and may carry an empty
        // children list, but not a child. Returning here stops the recursion, and the children
        // beyond the limit are left unread.
        if (level == kDeepestElement && !children->value->empty()) {
            reader_.Problem(*children, "elements nested at most " +
                                           std::to_string(kDeepestElement) + " levels deep");
            return element;
        }
        for (const Node& child : reader_.Elements(*children)) {
            element.children.push_back(ReadElement(child, level + 1));
        }
    }
    return element;
}

void UiLayoutReader::ReadRect(const Node& node, UiElementDesc& element) {
    if (auto anchor = reader_.OptionalField(node, "anchor")) {
        // One anchor sets both corners, which pins the element to a point. anchorMax is read next
        // and moves the far corner: anchor (0, 0) with anchorMax (1, 1) spans the parent. In the
        // opposite order, anchor would overwrite anchorMax.
        element.anchorMin = element.anchorMax = reader_.AsVec2(*anchor, {0.5f, 0.5f});
    }
    if (auto anchorMax = reader_.OptionalField(node, "anchorMax")) {
        element.anchorMax = reader_.AsVec2(*anchorMax, element.anchorMin);
    }
    if (auto pivot = reader_.OptionalField(node, "pivot")) {
        element.pivot = reader_.AsVec2(*pivot, {0.5f, 0.5f});
    }
    if (auto position = reader_.OptionalField(node, "position")) {
        element.position = reader_.AsVec2(*position);
    }
    if (auto size = reader_.OptionalField(node, "size")) {
        element.size = reader_.AsVec2(*size, {100.0f, 100.0f});
        // Negative sizes are accepted down to the same bound: -10000 and 10000 pass, 10001 does
        // not. The value stays in the element after the problem is reported.
        if (element.size.x < -kLargestCanvas || element.size.x > kLargestCanvas ||
            element.size.y < -kLargestCanvas || element.size.y > kLargestCanvas) {
            reader_.Problem(*size, "a size within the canvas");
        }
    }
}

// The colour is asked for outright, while sprite, fill and raycast target are optional and
// otherwise keep the defaults of UiImageDesc.
UiImageDesc UiLayoutReader::ReadImage(const Node& node) {
    UiImageDesc image;
    image.color = reader_.ColorValue(node, "color");
    if (auto sprite = reader_.OptionalField(node, "sprite")) {
        image.sprite = reader_.AsString(*sprite);
    }
    if (auto fill = reader_.OptionalField(node, "horizontalFill")) {
        image.horizontalFill = reader_.AsBool(*fill);
    }
    if (auto raycast = reader_.OptionalField(node, "raycastTarget")) {
        image.raycastTarget = reader_.AsBool(*raycast);
    }
    return image;
}

UiTextDesc UiLayoutReader::ReadText(const Node& node) {
    UiTextDesc text;
    if (auto value = reader_.OptionalField(node, "value")) {
        text.value = reader_.AsString(*value, true);
    }
    if (auto fontSize = reader_.OptionalField(node, "fontSize")) {
        // Accepts 6 to 400 and hands over the descriptor's own default, so that number is kept in
        // one place. The colour below does the same.
        text.fontSize = reader_.AsInt(*fontSize, 6, 400, text.fontSize);
    }
    if (auto align = reader_.OptionalField(node, "align")) {
        text.alignment = ReadAlignment(*align);
    }
    if (auto color = reader_.OptionalField(node, "color")) {
        text.color = reader_.AsColor(*color, text.color);
    }
    return text;
}

engine::TextAlignment UiLayoutReader::ReadAlignment(const Node& node) {
    const std::string name = reader_.AsString(node);
    for (const auto& [known, alignment] : kAlignments) {
        if (known == name) {
            return alignment;
        }
    }
    // An unknown name is reported and falls back to MiddleCenter. An empty one takes the same
    // fallback with no further problem added here.
    if (!name.empty()) {
        reader_.Problem(node, "an alignment such as \"MiddleCenter\" or \"UpperLeft\"");
    }
    return engine::TextAlignment::MiddleCenter;
}

UiButtonDesc UiLayoutReader::ReadButton(const Node& node) {
    UiButtonDesc button;
    for (const Node& action : reader_.Elements(reader_.Field(node, "actions"))) {
        std::string name = reader_.AsString(action);
        if (!name.empty() && !schema_.HasAction(name)) {
            reader_.Problem(
                action, "a button action such as \"" + std::string(schema_.actionExample) + "\"");
        }
        // An unknown action is stored as well. That does not reach the needs check, because the
        // problem just reported keeps Read from starting it.
        button.actions.push_back(std::move(name));
    }
    if (auto navigable = reader_.OptionalField(node, "navigable")) {
        button.navigable = reader_.AsBool(*navigable, true);
    }
    if (auto preferred = reader_.OptionalField(node, "preferred")) {
        button.preferred = reader_.AsBool(*preferred, false);
    }
    return button;
}

// Checks a binding in three steps: the schema must know the name, no earlier element may have
// taken it, and the element must have the part that the rule's kind calls for.
void UiLayoutReader::ReadBinding(const Node& node, UiElementDesc& element) {
    const std::optional<Node> bind = reader_.OptionalField(node, "bind");
    if (!bind) {
        return;
    }
    element.bind = reader_.AsString(*bind);
    const UiBindRule* binding = schema_.FindBinding(element.bind);
    // An unknown name ends here and does not enter binds_, so using it twice gives two
    // unknown-field problems and no duplicate.
    if (binding == nullptr) {
        if (!element.bind.empty()) {
            reader_.Problem(*bind, "a UI field of the game, such as \"" +
                                       std::string(schema_.bindingExample) + "\"");
        }
        return;
    }
    // Reading goes on after a duplicate, so the same binding can also be reported for a lacking
    // part.
    if (!binds_.insert(element.bind).second) {
        reader_.Problem(*bind, "a field no other element is bound to");
    }
    // Text, Image and View need the matching part: a Text binding on an element with just an image
    // fails. Object and Transform suit any element.
    const bool hasPart = (binding->kind == UiBindKind::Text && element.text) ||
                         (binding->kind == UiBindKind::Image && element.image) ||
                         (binding->kind == UiBindKind::View && element.view) ||
                         binding->kind == UiBindKind::Object ||
                         binding->kind == UiBindKind::Transform;
    if (!hasPart) {
        reader_.Problem(*bind, "a field whose part the element has (text, image or view)");
    }
}

}  // namespace game
