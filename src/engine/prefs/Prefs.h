#pragma once

#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

// The running game's preference store, for code that has no other way to reach it. The app
// installs the store it owns at start-up and installs nullptr before destroying it. Using it
// with none installed is a programming error and stops the program in every build.
class Prefs {
public:
    static PreferenceStore& Store();
    static void Install(PreferenceStore* store);

    static int GetInt(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
};

}  // namespace engine
