#pragma once
// Reads assets/audio/sounds.json: the number of variants, the synthesis seed and the
// parameters of every sound. Problems go to the reader's list, one line per bad field.

#include "engine/resources/JsonReader.h"
#include "game/presentation/SoundSettings.h"

namespace game {

class SoundConfigReader {
public:
    explicit SoundConfigReader(engine::JsonReader& reader) : reader_(reader) {}

    SoundSettings ReadSoundSettings();

private:
    SoundParameters ReadSound(const engine::JsonReader::Node& sounds, SoundCue cue);

    engine::JsonReader& reader_;
};

}  // namespace game
