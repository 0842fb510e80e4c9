#pragma once
// What an element of the editor's layout (editor-ui.json) may be bound to and what its buttons
// may do; the layout reader checks the file against these tables.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/presentation/UiLayoutDesc.h"
#include "game/presentation/UiLayoutSchema.h"

namespace game {

enum class EditorAction {
    AddStorey,
    AddBlock,
    AddSlot,
    AddPlatform,
    AddChest,
    EditName,
    CycleArcher,
    CycleType,
    MoreBombs,
    FewerBombs,
    MoreHammers,
    FewerHammers,
    Delete,
    Undo,
    Redo,
    ToggleSnap,
    Copy,
    Paste,
    Save,
    TestPlay,
};

// The labels the editor writes.
enum class EditorLabel { Name, Tool, Selection, Snap, Status, Problems };

struct EditorActionName {
    std::string_view name;
    EditorAction action;
};

struct EditorLabelName {
    std::string_view name;
    EditorLabel label;
};

class EditorBindings {
public:
    static std::span<const EditorActionName> Actions();
    static std::span<const EditorLabelName> Labels();
    static std::optional<EditorAction> FindAction(std::string_view name);
    static std::optional<EditorLabel> FindLabel(std::string_view name);
    static UiLayoutSchema Schema();
    // Reads assets/ui/editor-ui.json; empty with one line per problem.
    static std::optional<UiLayoutDesc> Load(const std::filesystem::path& assetsFolder,
                                            std::vector<std::string>& problems);
};

}  // namespace game
