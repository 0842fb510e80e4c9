#pragma once
// One thing of a layout the editor can select: a castle part, a slot of one, a balloon
// platform, a slot of a platform's part, a balloon or a chest, by its place in the layout's
// lists (the order the problem lines name them in).

namespace game {

enum class EditorElementKind { None, Part, Slot, Platform, PlatformSlot, Balloon, Chest };

struct EditorElement {
    EditorElementKind kind = EditorElementKind::None;
    int index = -1;  // the part, platform, balloon or chest
    int slot = -1;   // for the slots: the slot of that part or platform's part

    bool operator==(const EditorElement&) const = default;
    bool empty() const { return kind == EditorElementKind::None; }

    static EditorElement Part(int part) { return {EditorElementKind::Part, part}; }
    static EditorElement Slot(int part, int slot) { return {EditorElementKind::Slot, part, slot}; }
    static EditorElement Platform(int platform) { return {EditorElementKind::Platform, platform}; }
    static EditorElement PlatformSlot(int platform, int slot) {
        return {EditorElementKind::PlatformSlot, platform, slot};
    }
    static EditorElement Balloon(int balloon) { return {EditorElementKind::Balloon, balloon}; }
    static EditorElement Chest(int chest) { return {EditorElementKind::Chest, chest}; }
};

}  // namespace game
