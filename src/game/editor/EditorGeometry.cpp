/*
 * Translates between a layout's elements and the places they take up when the field is seen from
 * the side. AnchorOf adds the nested positions together, BoxOf builds the drawn box around that
 * anchor, and the picking functions test those same boxes, so what is seen and what is picked
 * agree. Nothing is stored: each answer comes from the layout passed in. AnchorOf and BoxOf index
 * straight into the layout's lists, so they need an element the layout has; Has and PartOf accept
 * one it lacks.
 */
#include "game/editor/EditorGeometry.h"

#include <cmath>

namespace game {
namespace {

using Kind = EditorElementKind;

engine::Vector3 Up(float y) {
    return {0.0f, y, 0.0f};
}

// The default index of -1 fails the first test, so an element left unset is never in range.
bool InRange(int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

// Positions name the foot while a box keeps its centre, hence half the height up: a foot at y 2
// and a height of 3 give a centre at 3.5, spanning 2 to 5.
EditorBox Standing(const engine::Vector3& foot, const engine::Vector3& size) {
    return {foot + Up(size.y * 0.5f), size};
}

}  // namespace

// The edges count as inside: a centre at x 4 with a width of 3 holds x from 2.5 to 5.5.
bool EditorBox::ContainsSide(const engine::Vector2& point) const {
    return std::abs(point.x - centre.x) <= size.x * 0.5f &&
           std::abs(point.y - centre.y) <= size.y * 0.5f;
}

// A slot element carries its owner's index, so a part and its slots lead to the same entry;
// `slot.slot` is not looked at here. The result points into the layout itself and is null for an
// index out of range or another kind.
const LayoutCastlePart* EditorGeometry::PartOf(const LevelLayout& layout,
                                               const EditorElement& slot) {
    if (slot.kind == Kind::Slot || slot.kind == Kind::Part) {
        return InRange(slot.index, layout.enemyCastle.parts.size())
                   ? &layout.enemyCastle.parts[static_cast<std::size_t>(slot.index)]
                   : nullptr;
    }
    if (slot.kind == Kind::PlatformSlot || slot.kind == Kind::Platform) {
        return InRange(slot.index, layout.platforms.size())
                   ? &layout.platforms[static_cast<std::size_t>(slot.index)].part
                   : nullptr;
    }
    return nullptr;
}

bool EditorGeometry::Has(const LevelLayout& layout, const EditorElement& element) {
    switch (element.kind) {
        case Kind::Part:
        case Kind::Platform:
            // A platform holds its part by value, so a part found means the platform's index is in
            // range.
            return PartOf(layout, element) != nullptr;
        case Kind::Slot:
        case Kind::PlatformSlot: {
            const LayoutCastlePart* part = PartOf(layout, element);
            return part != nullptr && InRange(element.slot, part->slots.size());
        }
        case Kind::Balloon:
            return InRange(element.index, layout.balloons.size());
        case Kind::Chest:
            return InRange(element.index, layout.chests.size());
        case Kind::None:
            break;
    }
    return false;
}

// Positions are relative to their owner and are summed on the way down: a castle at x 10, a part
// at 2 and a slot at 0.5 give 12.5.
engine::Vector3 EditorGeometry::AnchorOf(const LevelLayout& layout, const EditorElement& element) {
    const auto at = [](std::size_t index) { return index; };
    const std::size_t i = at(static_cast<std::size_t>(element.index));
    // For an element without a slot, -1 turns into a huge number here; only the two slot cases
    // read it.
    const std::size_t s = at(static_cast<std::size_t>(element.slot));
    switch (element.kind) {
        case Kind::Part:
            return layout.enemyCastle.position + layout.enemyCastle.parts[i].position;
        case Kind::Slot:
            return AnchorOf(layout, EditorElement::Part(element.index)) +
                   layout.enemyCastle.parts[i].slots[s].position;
        case Kind::Platform:
            return layout.platforms[i].position;
        case Kind::PlatformSlot: {
            const LayoutBalloonPlatform& platform = layout.platforms[i];
            return platform.position + platform.part.position + platform.part.slots[s].position;
        }
        case Kind::Balloon:
            return layout.balloons[i].position;
        case Kind::Chest:
            return layout.chests[i].position;
        case Kind::None:
            break;
    }
    return engine::Vector3(0.0f);
}

EditorBox EditorGeometry::BoxOf(const LevelLayout& layout, const EditorElement& element) {
    const engine::Vector3 anchor = AnchorOf(layout, element);
    switch (element.kind) {
        case Kind::Part:
            return Standing(anchor, PartOf(layout, element)->size);
        case Kind::Slot:
        case Kind::PlatformSlot:
            return Standing(anchor, {kArcherWidth, kArcherHeight, kArcherWidth});
        case Kind::Platform: {
            const engine::Vector3 deck =
                layout.platforms[static_cast<std::size_t>(element.index)].size;
            // The anchor is the top of the deck, so the box hangs below it: a top at y 5 and a
            // thickness of 0.4 give a centre at 4.8. The part on the platform is not in this box.
            return {anchor - Up(deck.y * 0.5f), deck};
        }
        case Kind::Balloon:
            return {anchor, engine::Vector3(kBalloonDiameter)};
        case Kind::Chest:
            return {anchor, kChestSize};
        case Kind::None:
            break;
    }
    return {};
}

EditorBox EditorGeometry::ResizeHandleOf(const LevelLayout& layout, int part) {
    const EditorBox box = BoxOf(layout, EditorElement::Part(part));
    const engine::Vector3 corner =
        box.centre + engine::Vector3(box.size.x, box.size.y, 0.0f) * 0.5f;
    // The handle is centred on the corner, so with a size of 0.5 it reaches 0.25 beyond the part
    // to the right and above.
    return {corner, engine::Vector3(kHandleSize)};
}

std::optional<int> EditorGeometry::PartAt(const LevelLayout& layout, const engine::Vector2& point) {
    // The last drawn lies on top.
    for (int i = static_cast<int>(layout.enemyCastle.parts.size()) - 1; i >= 0; --i) {
        if (BoxOf(layout, EditorElement::Part(i)).ContainsSide(point)) {
            return i;
        }
    }
    return std::nullopt;
}

float EditorGeometry::HandlePlaneOf(const LevelLayout& layout, int part) {
    // Half the depth towards negative z, the side the camera looks from: a depth of 3 gives -1.5.
    return -BoxOf(layout, EditorElement::Part(part)).size.z * 0.5f;
}

// The first box hit wins, so the order of the loops is the order of picking. Only slots are tested
// against `markerPoint`; the rest use `point`.
EditorElement EditorGeometry::ElementAt(const LevelLayout& layout, const engine::Vector2& point,
                                        const engine::Vector2& markerPoint) {
    const auto hit = [&](const EditorElement& element) {
        return BoxOf(layout, element).ContainsSide(point);
    };
    const auto hitMarker = [&](const EditorElement& element) {
        return BoxOf(layout, element).ContainsSide(markerPoint);
    };
    const int parts = static_cast<int>(layout.enemyCastle.parts.size());
    const int platforms = static_cast<int>(layout.platforms.size());
    for (int i = 0; i < parts; ++i) {
        const int slots =
            static_cast<int>(layout.enemyCastle.parts[static_cast<std::size_t>(i)].slots.size());
        for (int s = 0; s < slots; ++s) {
            if (hitMarker(EditorElement::Slot(i, s))) {
                return EditorElement::Slot(i, s);
            }
        }
    }
    for (int i = 0; i < platforms; ++i) {
        const int slots =
            static_cast<int>(layout.platforms[static_cast<std::size_t>(i)].part.slots.size());
        for (int s = 0; s < slots; ++s) {
            if (hitMarker(EditorElement::PlatformSlot(i, s))) {
                return EditorElement::PlatformSlot(i, s);
            }
        }
    }
    for (int i = 0; i < static_cast<int>(layout.balloons.size()); ++i) {
        if (hit(EditorElement::Balloon(i))) {
            return EditorElement::Balloon(i);
        }
    }
    for (int i = 0; i < static_cast<int>(layout.chests.size()); ++i) {
        if (hit(EditorElement::Chest(i))) {
            return EditorElement::Chest(i);
        }
    }
    for (int i = 0; i < platforms; ++i) {
        const LayoutBalloonPlatform& platform = layout.platforms[static_cast<std::size_t>(i)];
        // BoxOf gives only the deck, so the part on it is tested separately; a hit on either picks
        // the platform as a whole.
        const EditorBox part =
            Standing(platform.position + platform.part.position, platform.part.size);
        if (hit(EditorElement::Platform(i)) || part.ContainsSide(point)) {
            return EditorElement::Platform(i);
        }
    }
    // Castle parts come last, since a part's box would otherwise take the pointer from the slots
    // on it.
    if (const std::optional<int> part = PartAt(layout, point)) {
        return EditorElement::Part(*part);
    }
    return {};
}

}  // namespace game
