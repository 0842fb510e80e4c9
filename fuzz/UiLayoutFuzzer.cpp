// A UI layout file of any content, read as the game reads assets/ui/game-ui.json.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/resources/JsonReader.h"
#include "game/presentation/UiLayoutReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> problems;
    engine::JsonReader reader("fuzz-ui.json", problems);
    if (!reader.Parse(std::string_view(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    game::UiLayoutReader(reader).Read();
    fuzzing::ExpectOneLineEach(problems);
    return 0;
}
