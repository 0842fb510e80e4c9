#pragma once

#include <string_view>

#include "engine/prefs/IntRange.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

// The running game's preference store, for code that has no other way to reach it. The app
// installs the store it owns at start-up and installs nullptr before destroying it. Using it
// with none installed is a programming error and stops the program in every build.
//
// Reads go through one StoredIntGuard per installed store: a stored value outside the range
// the caller gives, or not a whole number, is corrected and logged once (see StoredIntGuard).
class Prefs {
public:
    static PreferenceStore& Store();
    // Null when none is installed.
    static PreferenceStore* Installed();
    static void Install(PreferenceStore* store);
    static bool IsInstalled();

    static int GetInt(std::string_view key, IntRange valid);
    // Any int; only a value that is not a whole number is corrected.
    static int GetInt(std::string_view key) { return GetInt(key, IntRange::Any()); }
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
};

}  // namespace engine
