// A level layout file of any content. An accepted layout is also turned into its level
// template and the template is built, as the level driver would before instantiating it:
// whatever the reader lets through must build.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/resources/JsonReader.h"
#include "game/GameAssets.h"
#include "game/match/LevelLayout.h"
#include "game/match/LevelTemplate.h"

namespace {

// The shipped assets give the archer models and the looks that layouts are built with.
const game::GameAssets& Assets() {
    static const std::unique_ptr<game::GameAssets> assets = [] {
        std::vector<std::string> problems;
        std::unique_ptr<game::GameAssets> loaded =
            game::GameAssets::Load(fuzzing::ShippedAssets(), problems);
        fuzzing::Expect(loaded != nullptr, "the shipped assets do not load");
        return loaded;
    }();
    return *assets;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    Assets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const game::GameAssets& assets = Assets();
    std::vector<std::string> problems;
    engine::JsonReader reader("fuzz-layout.json", problems);
    if (!reader.Parse(std::string_view(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    const game::LevelLayout layout =
        game::LevelLayout::Read(reader, static_cast<int>(assets.archerModels.size()));
    fuzzing::ExpectOneLineEach(problems);
    if (!reader.ok()) {
        return 0;
    }
    layout.ArcherCount();
    const std::unique_ptr<engine::Prefab> level =
        game::MakeLevelTemplate(layout, assets.enemyCastle, assets.fieldPropLooks);
    level->Template();
    return 0;
}
