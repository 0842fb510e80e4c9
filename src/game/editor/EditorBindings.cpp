/*
 * Ties the names an editor layout may use to the enum values the editor works with, through two
 * constant tables. The Find functions turn a name into its value, Schema turns the same tables
 * into the lists of permitted names, and Load reads the layout file against that schema. A row
 * added to a table therefore reaches lookup and schema together.
 */
#include "game/editor/EditorBindings.h"

#include <array>

#include "engine/resources/JsonReader.h"
#include "game/presentation/UiLayoutReader.h"

namespace game {
namespace {

// A new EditorAction needs a row here: without one FindAction cannot return it and the schema does
// not list it.
constexpr std::array kActions = {
    EditorActionName{"AddStorey", EditorAction::AddStorey},
    EditorActionName{"AddBlock", EditorAction::AddBlock},
    EditorActionName{"AddSlot", EditorAction::AddSlot},
    EditorActionName{"AddPlatform", EditorAction::AddPlatform},
    EditorActionName{"AddChest", EditorAction::AddChest},
    EditorActionName{"EditName", EditorAction::EditName},
    EditorActionName{"CycleArcher", EditorAction::CycleArcher},
    EditorActionName{"CycleType", EditorAction::CycleType},
    EditorActionName{"MoreBombs", EditorAction::MoreBombs},
    EditorActionName{"FewerBombs", EditorAction::FewerBombs},
    EditorActionName{"MoreHammers", EditorAction::MoreHammers},
    EditorActionName{"FewerHammers", EditorAction::FewerHammers},
    EditorActionName{"Delete", EditorAction::Delete},
    EditorActionName{"Undo", EditorAction::Undo},
    EditorActionName{"Redo", EditorAction::Redo},
    EditorActionName{"ToggleSnap", EditorAction::ToggleSnap},
    EditorActionName{"Copy", EditorAction::Copy},
    EditorActionName{"Paste", EditorAction::Paste},
    EditorActionName{"Save", EditorAction::Save},
    EditorActionName{"TestPlay", EditorAction::TestPlay},
};

// These names differ from their enumerators: a layout writes "snapLabel" for EditorLabel::Snap.
constexpr std::array kLabels = {
    EditorLabelName{"nameLabel", EditorLabel::Name},
    EditorLabelName{"toolLabel", EditorLabel::Tool},
    EditorLabelName{"selectionLabel", EditorLabel::Selection},
    EditorLabelName{"snapLabel", EditorLabel::Snap},
    EditorLabelName{"statusLabel", EditorLabel::Status},
    EditorLabelName{"problemsLabel", EditorLabel::Problems},
};

}  // namespace

// The span views a constant table that lives as long as the program, so callers may keep it.
std::span<const EditorActionName> EditorBindings::Actions() {
    return kActions;
}

std::span<const EditorLabelName> EditorBindings::Labels() {
    return kLabels;
}

// The match is exact, case included: "Undo" is found, "undo" gives nullopt.
std::optional<EditorAction> EditorBindings::FindAction(std::string_view name) {
    for (const EditorActionName& entry : kActions) {
        if (entry.name == name) {
            return entry.action;
        }
    }
    return std::nullopt;
}

std::optional<EditorLabel> EditorBindings::FindLabel(std::string_view name) {
    for (const EditorLabelName& entry : kLabels) {
        if (entry.name == name) {
            return entry.label;
        }
    }
    return std::nullopt;
}

UiLayoutSchema EditorBindings::Schema() {
    UiLayoutSchema schema;
    for (const EditorLabelName& entry : kLabels) {
        schema.bindings.push_back({entry.name, UiBindKind::Text});
    }
    for (const EditorActionName& entry : kActions) {
        schema.actions.push_back(entry.name);
    }
    // Both examples are rows of the tables above; rename them here as well when a row is renamed.
    schema.bindingExample = "statusLabel";
    schema.actionExample = "AddStorey";
    return schema;
}

std::optional<UiLayoutDesc> EditorBindings::Load(const std::filesystem::path& assetsFolder,
                                                 std::vector<std::string>& problems) {
    const std::filesystem::path file = assetsFolder / "ui" / "editor-ui.json";
    engine::JsonReader reader(file.string(), problems);
    if (!reader.LoadFile(file)) {
        return std::nullopt;
    }
    // Read hands back a layout even if it met problems, so ok() is asked only afterwards and a
    // faulty layout is dropped. The reader was given the caller's problem list, which is where the
    // reasons go.
    UiLayoutDesc layout = UiLayoutReader(reader, Schema()).Read();
    return reader.ok() ? std::optional<UiLayoutDesc>(std::move(layout)) : std::nullopt;
}

}  // namespace game
