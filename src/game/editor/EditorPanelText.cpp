/*
 * Turns the document's state into the plain strings the editor's labels show. Selection describes
 * one element by its kind and adds its position and first problems, while Problems picks a single
 * list from three possible sources and caps it. Both build the whole text first and pass it to
 * WrapText last, each with its own width. Nothing is kept between calls, so the same document and
 * setup give the same text.
 */
#include "game/editor/EditorPanelText.h"

#include <cmath>
#include <sstream>

#include "game/editor/EditorGeometry.h"
#include "game/editor/TextWrap.h"

namespace game {
namespace {

using Kind = EditorElementKind;

// Rounds to centimetres; the stream then drops trailing zeros, so 2.504 becomes 250 hundredths and
// prints as "2.5", and 3.0 prints as "3".
std::string Metres(float value) {
    std::ostringstream text;
    text << std::round(value * 100.0f) / 100.0f;
    return text.str();
}

// "1 bomb", "2 bombs".
std::string Count(int count, const char* thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// The problem line without the file name in front.
std::string WithoutOrigin(const std::string& line, const std::string& origin) {
    // Searching back from position 0 can match only at the very start, so an origin named later in
    // the line stays, and a line without the prefix comes back whole.
    const std::string prefix = origin + ": ";
    return line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line;
}

}  // namespace

std::string EditorPanelText::Panel(const std::string& text) {
    return WrapText(text, kPanelWidth);
}

std::string EditorPanelText::Selection(const EditorDocument& document, const std::string& origin) {
    const EditorElement selected = document.selection();
    const LevelLayout& layout = document.layout();
    // This return must stay ahead of AnchorOf and the switch, which use the selection's indices to
    // reach into the layout.
    if (selected.empty()) {
        return "Nothing selected: tap an element";
    }
    const engine::Vector3 at = EditorGeometry::AnchorOf(layout, selected);
    std::string text;
    switch (selected.kind) {
        case Kind::Part: {
            const LayoutCastlePart& part =
                layout.enemyCastle.parts[static_cast<std::size_t>(selected.index)];
            // Any type other than "block" reads as a storey.
            text = (part.type == "block" ? "Block " : "Storey ") + Metres(part.size.x) + " x " +
                   Metres(part.size.y) + " m, " +
                   Count(static_cast<int>(part.slots.size()), "slot");
            break;
        }
        case Kind::Slot:
        case Kind::PlatformSlot: {
            // PartOf finds the owning part for both kinds, so castle slots and platform slots
            // share one description.
            const LayoutSlot& slot = EditorGeometry::PartOf(layout, selected)
                                         ->slots[static_cast<std::size_t>(selected.slot)];
            // Tests whether a model is set, not its value: model 0 reads "archer model 0", not
            // "empty".
            text = slot.archerModel ? "Slot: archer model " + std::to_string(*slot.archerModel)
                                    : std::string("Slot: empty");
            break;
        }
        case Kind::Platform: {
            const LayoutBalloonPlatform& platform =
                layout.platforms[static_cast<std::size_t>(selected.index)];
            text = std::string("Platform, ") +
                   (platform.balloonType == BalloonType::Black ? "black" : "red") + " balloon";
            break;
        }
        case Kind::Balloon:
            text =
                layout.balloons[static_cast<std::size_t>(selected.index)].type == BalloonType::Black
                    ? "Black balloon"
                    : "Red balloon";
            break;
        case Kind::Chest: {
            const LayoutChest& chest = layout.chests[static_cast<std::size_t>(selected.index)];
            text = "Chest: " + Count(chest.numberOfBombs, "bomb") + ", " +
                   Count(chest.numberOfHammer, "hammer");
            break;
        }
        case Kind::None:
            break;
    }
    text += "\nat x " + Metres(at.x) + ", y " + Metres(at.y);
    const std::vector<std::string> problems = document.ProblemsOf(selected);
    // Takes the first kSelectionProblems only, with no note of how many were left out.
    for (std::size_t i = 0; i < problems.size() && i < kSelectionProblems; ++i) {
        text += "\n" + WithoutOrigin(problems[i], origin);
    }
    return WrapText(text, kPanelWidth);
}

std::string EditorPanelText::Problems(const EditorDocument& document, const EditorSetup& setup,
                                      const std::vector<std::string>& pasteProblems,
                                      const std::string& origin) {
    std::vector<std::string> lines;
    std::string heading;
    // The first source that applies wins and hides the others: a refused paste covers the layout's
    // own problems until its list is emptied.
    if (!pasteProblems.empty()) {
        heading = "The paste was refused; check says of it:";
        lines = pasteProblems;
    } else if (!setup.openProblems.empty() && !document.changed()) {
        heading = setup.file.string() + " as opened; check says:";
        lines = setup.openProblems;
    } else if (document.HasProblems()) {
        heading = "Check says of " + origin + ":";
        for (const std::string& line : document.problems()) {
            lines.push_back(WithoutOrigin(line, origin));
        }
    } else {
        return "";
    }
    std::string text = heading;
    for (std::size_t i = 0; i < lines.size() && i < kProblemLines; ++i) {
        text += "\n" + lines[i];
    }
    // The cap counts problems before wrapping: nine give seven lines and "and 2 more", exactly
    // seven give no tail, and a long one may still fill several rows of the label.
    if (lines.size() > kProblemLines) {
        text += "\nand " + std::to_string(lines.size() - kProblemLines) + " more";
    }
    return WrapText(text, kProblemWidth);
}

}  // namespace game
