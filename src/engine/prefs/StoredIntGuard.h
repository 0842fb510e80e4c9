#pragma once
// Reads stored integers so that whatever another version, another tool or a person left in the
// store cannot take the game outside its tables. The caller, which knows its table, gives the
// range: a number outside it reads as IntRange::Fit makes it, and a value that is not a whole
// number (text, a real, a blob) reads as an absent key would, 0 brought into the range. Each
// such correction is logged as one error line naming the key, what is stored and the value
// used, once per run for the same key, stored value and value used. The store is left as it
// is: the game's next write replaces the value.

#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/IntRange.h"
#include "engine/prefs/StoredValue.h"

namespace engine {

class PreferenceStore;

class StoredIntGuard {
public:
    explicit StoredIntGuard(const PreferenceStore& store) : store_(store) {}

    int Read(std::string_view key, IntRange valid);

    // The line a correction logs, e.g.
    // stored preference "coins" is -5, outside 0 to 2147483647; using 0
    static std::string CorrectionLine(std::string_view key, const StoredValue& stored,
                                      IntRange valid, int used);

private:
    const PreferenceStore& store_;
    std::set<std::string> reported_;  // the lines already logged
};

}  // namespace engine
