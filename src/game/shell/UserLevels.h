#pragma once
// The player's own level files as the title offers them. The game knows no files or folders:
// the front end fills this in (it knows the data folder and how a run of one layout keeps a
// progress of its own) and hands it to the shell through ShellState.

#include <cstddef>
#include <string>
#include <vector>

namespace game {

struct UserLevelEntry {
    std::string name;     // the layout's name, or the file's name when the file does not read
    std::string problem;  // empty when it can be played; else what `check` says is wrong
};

class UserLevels {
public:
    virtual ~UserLevels() = default;

    // The files as they are now, sorted by file name; read again each time it is asked.
    virtual std::vector<UserLevelEntry> List() = 0;
    // Makes entry `index` of the last List every level, on a fresh progress of its own, for
    // the next scene load; false (nothing changed) when it cannot be played.
    virtual bool Play(std::size_t index) = 0;
    // Back to the player's progress and the campaign, for the next scene load.
    virtual void Leave() = 0;
    // Between Play and Leave.
    virtual bool playing() const = 0;
};

}  // namespace game
