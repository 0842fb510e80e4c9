// A UI layout file of any content, read as the game reads assets/ui/game-ui.json and as the
// shell reads assets/ui/shell-ui.json.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/resources/JsonReader.h"
#include "game/presentation/UiLayoutReader.h"
#include "game/shell/ShellBindings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The same bytes go through both readings, each with its own reader and problem list, so the
    // first cannot affect the second.
    for (const bool shell : {false, true}) {
        std::vector<std::string> problems;
        engine::JsonReader reader("fuzz-ui.json", problems);
        if (!reader.Parse(text)) {
            // Parsing does not depend on the schema, so text refused on the first pass needs no
            // second one.
            return 0;
        }
        if (shell) {
            game::UiLayoutReader(reader, game::ShellBindings::Schema()).Read();
        } else {
            game::UiLayoutReader(reader).Read();
        }
        // The layout itself is dropped; the check concerns only the reported problems.
        fuzzing::ExpectOneLineEach(problems);
    }
    return 0;
}
