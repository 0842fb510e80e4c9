#pragma once
// What the editor's labels say, broken into lines that fit them: the selected element with
// its fields and its problems, and the problem list at the top (a refused paste's, the file's
// as it was opened until the first change, else the layout's), each in `check`'s words
// without the file name in front, which the list's heading gives.

#include <string>
#include <vector>

#include "game/editor/EditorDocument.h"
#include "game/editor/EditorSetup.h"

namespace game {

class EditorPanelText {
public:
    static constexpr std::size_t kPanelWidth = 32;    // characters of the side panel's labels
    static constexpr std::size_t kProblemWidth = 92;  // characters of the problem list
    static constexpr std::size_t kProblemLines = 7;
    static constexpr std::size_t kSelectionProblems = 2;

    static std::string Panel(const std::string& text);
    static std::string Selection(const EditorDocument& document, const std::string& origin);
    static std::string Problems(const EditorDocument& document, const EditorSetup& setup,
                                const std::vector<std::string>& pasteProblems,
                                const std::string& origin);
};

}  // namespace game
