#pragma once
// The game's sounds by name, as assets/audio/sounds.json lists them.

#include <array>
#include <string_view>

#include "engine/audio/AudioFormat.h"

namespace game {

enum class SoundCue {
    BowRelease,
    ArrowFlight,
    HitWood,
    HitStone,
    HitGround,
    ArcherHurt,
    ArcherFall,
    Explosion,
    BalloonPop,
    ChestOpen,
    Coins,
    Upgrade,
    UiClick,
    TurnChange,
    Victory,
    Defeat,
    Ambience,
};
inline constexpr int kSoundCueCount = static_cast<int>(SoundCue::Ambience) + 1;

// The field name of each cue in the sound asset, in the order of SoundCue.
inline constexpr std::array<std::string_view, kSoundCueCount> kSoundCueNames = {
    "bowRelease", "arrowFlight", "hitWood",    "hitStone",  "hitGround", "archerHurt",
    "archerFall", "explosion",   "balloonPop", "chestOpen", "coins",     "upgrade",
    "uiClick",    "turnChange",  "victory",    "defeat",    "ambience",
};

inline std::string_view SoundCueName(SoundCue cue) {
    return kSoundCueNames[static_cast<std::size_t>(cue)];
}

// The bus a cue plays on: the ambience on its own slider, buttons on the UI bus.
inline engine::AudioBus SoundCueBus(SoundCue cue) {
    switch (cue) {
        case SoundCue::Ambience:
            return engine::AudioBus::Ambience;
        case SoundCue::UiClick:
            return engine::AudioBus::Ui;
        default:
            return engine::AudioBus::Effects;
    }
}

// Whether a cue plays in game time (paused by the pause menu, slowed by slow motion). The
// world's sounds do; the menus', the stingers' and the chest's do not: the chest's reward
// pop-up stops the game's time at once, and its chime should ring out over it.
inline bool SoundCueFollowsGameTime(SoundCue cue) {
    switch (cue) {
        case SoundCue::UiClick:
        case SoundCue::Ambience:
        case SoundCue::ChestOpen:
        case SoundCue::Upgrade:
        case SoundCue::Victory:
        case SoundCue::Defeat:
            return false;
        default:
            return true;
    }
}

}  // namespace game
