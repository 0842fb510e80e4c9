#pragma once
// `quellmoor autoplay`: the bot plays the game scene headless, frames of a fixed length as fast
// as the machine goes. One line per level on stdout; with --json a last line that sums the run
// and lists each level's figures ("level_results");
// a progress bar on stderr when it is a terminal and the run is long. A level that has not
// ended after 600 s of game time is a stuck turn: the run stops with a line saying where.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

class Startup;

struct AutoplayOptions {
    int levels = 3;
    std::uint64_t seed = 1;
    float skill = 1.0f;  // 1 aims true, 0 is clumsy
    bool json = false;
    std::optional<std::string> difficulty;  // stored as the setting for this run and after
    std::optional<std::string> level;       // a layout file played as every level (LevelFileRun)
};

// 0 when every level ended; 1 after a stuck level.
int RunAutoplay(Startup& startup, const AutoplayOptions& options);

}  // namespace app
