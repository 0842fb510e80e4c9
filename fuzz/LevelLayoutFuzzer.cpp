// A level layout file of any content. An accepted layout is also turned into its level
// template and the template is built, as the level driver would before instantiating it:
// whatever the reader lets through within the shipped bounds must build. And the editor's
// writer writes it as text that reads back as the same layout.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/resources/JsonReader.h"
#include "game/GameAssets.h"
#include "game/editor/LevelLayoutWriter.h"
#include "game/match/LayoutBounds.h"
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

// The bounds the shipped levels config gives layouts, as the game reads them.
const game::LayoutBounds& Bounds() {
    static const game::LayoutBounds bounds = [] {
        std::vector<std::string> problems;
        engine::JsonReader reader("levels.json", problems);
        fuzzing::Expect(reader.LoadFile(fuzzing::ShippedAssets() / "config" / "levels.json"),
                        "the shipped levels config does not load");
        return game::LayoutBounds::Read(reader, reader.Field(reader.Root(), "layoutBounds"));
    }();
    return bounds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    Assets();
    Bounds();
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
        game::LevelLayout::Read(reader, static_cast<int>(assets.archerModels.size()), Bounds());
    fuzzing::ExpectOneLineEach(problems);
    if (!reader.ok()) {
        return 0;
    }
    layout.ArcherCount();
    const int models = static_cast<int>(assets.archerModels.size());
    std::vector<std::string> rewrittenProblems;
    engine::JsonReader rewritten("rewritten.json", rewrittenProblems);
    fuzzing::Expect(rewritten.Parse(game::LevelLayoutWriter::Write(layout)),
                    "the written layout is not JSON");
    const game::LevelLayout again = game::LevelLayout::Read(rewritten, models, Bounds());
    fuzzing::Expect(rewritten.ok(), "the written layout has problems the file had not");
    fuzzing::Expect(again == layout, "the written layout reads back as another");
    const std::unique_ptr<engine::Prefab> level =
        game::MakeLevelTemplate(layout, assets.enemyCastle, assets.fieldPropLooks);
    level->Template();
    return 0;
}
