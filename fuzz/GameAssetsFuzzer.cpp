// The whole asset set as `check` and start-up load it, with one file replaced. The input's
// first line names the file (as in the corpus: "config/economy.json"), the rest is its
// content. Whatever the content, loading gives the assets or one line per problem.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/platform/DataFolder.h"
#include "game/GameAssets.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 14> kReplaceable = {
    "config/aiming.json",  "config/cameras.json", "config/castle.json",    "config/economy.json",
    "config/levels.json",  "config/match.json",   "config/physics.json",   "config/sky.json",
    "config/weapons.json", "ui/game-ui.json",     "levels/01-meadow.json", "config/difficulty.json",
    "ui/shell-ui.json",    "audio/sounds.json"};

// A copy of the shipped assets to replace files in, and each file's shipped content to put
// back after a run.
struct AssetCopy {
    fs::path folder;
    std::map<std::string_view, std::string> shipped;
};

const AssetCopy& Copy() {
    static const AssetCopy copy = [] {
        AssetCopy made{fuzzing::ScratchFolder() / "assets", {}};
        fs::copy(fuzzing::ShippedAssets(), made.folder, fs::copy_options::recursive);
        for (std::string_view name : kReplaceable) {
            std::string error;
            std::optional<std::string> text = engine::ReadWholeFile(made.folder / name, &error);
            fuzzing::Expect(text.has_value(), "a shipped asset cannot be read");
            made.shipped.emplace(name, std::move(*text));
        }
        return made;
    }();
    return copy;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    Copy();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos) {
        return 0;
    }
    const AssetCopy& copy = Copy();
    const auto replaced = copy.shipped.find(input.substr(0, lineEnd));
    if (replaced == copy.shipped.end()) {
        return 0;
    }
    const fs::path file = copy.folder / replaced->first;
    fuzzing::WriteBytes(file, input.substr(lineEnd + 1));
    std::vector<std::string> problems;
    game::GameAssets::Load(copy.folder, problems);
    fuzzing::WriteBytes(file, replaced->second);
    fuzzing::ExpectOneLineEach(problems);
    return 0;
}
