#pragma once
// Reads a UI layout file into a UiLayoutDesc, one problem line per bad field: unknown
// fields, bindings and button actions (those the file's schema does not name), a binding on an
// element without the part it needs, and element names used twice (other builders find
// elements by name) are problems too. A layout that reads well is then checked for everything
// the game needs of it (UiLayoutNeeds), so the game never meets an unbound element. Without a
// schema it reads the game's HUD, game-ui.json.

#include <set>
#include <string>
#include <utility>

#include "engine/resources/JsonReader.h"
#include "game/presentation/UiLayoutDesc.h"
#include "game/presentation/UiLayoutSchema.h"

namespace game {

class UiLayoutReader {
public:
    explicit UiLayoutReader(engine::JsonReader& reader);
    UiLayoutReader(engine::JsonReader& reader, UiLayoutSchema schema)
        : reader_(reader), schema_(std::move(schema)) {}

    UiLayoutDesc Read();

private:
    using Node = engine::JsonReader::Node;

    // `level` counts from 1 for the layout's top elements.
    UiElementDesc ReadElement(const Node& node, int level);
    void ReadRect(const Node& node, UiElementDesc& element);
    UiImageDesc ReadImage(const Node& node);
    UiTextDesc ReadText(const Node& node);
    UiButtonDesc ReadButton(const Node& node);
    void ReadBinding(const Node& node, UiElementDesc& element);
    engine::TextAlignment ReadAlignment(const Node& node);

    engine::JsonReader& reader_;
    UiLayoutSchema schema_;
    std::set<std::string> names_;
    std::set<std::string> binds_;
};

}  // namespace game
