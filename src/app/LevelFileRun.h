#pragma once
// `--level FILE` of play and autoplay: one layout file, read and checked against the assets
// as `check FILE` checks it before anything is written, then played as level 1 and as every
// later level of the run, on a progress of its own (SingleLayoutPlay): the stored progress of
// the data folder is not touched.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SingleLayoutPlay.h"
#include "game/match/LevelLayout.h"

namespace app {

class Startup;
struct StartupOptions;

class LevelFileRun {
public:
    // Loads the assets into `startup` and reads the file against them; false with one line per
    // problem (naming the file or the asset and the field) in `problems`. Writes nothing.
    bool Check(Startup& startup, const StartupOptions& options, const std::string& file,
               std::vector<std::string>& problems);
    // Once the data folder is open: the layout becomes every level, on a fresh progress that
    // keeps the data folder's settings. False with *error set (one line).
    bool Begin(Startup& startup, std::string* error);

private:
    std::optional<game::LevelLayout> layout_;
    std::unique_ptr<SingleLayoutPlay> play_;
};

}  // namespace app
