#pragma once
// Marks an operation whose subsystem is not built yet: it says so in the log instead of
// pretending to work. Each use goes away when its subsystem lands.

#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace game {

inline void NotBuiltYet(std::string_view operation) {
    engine::Log::Error(std::string(operation) + " is not built yet");
}

}  // namespace game
