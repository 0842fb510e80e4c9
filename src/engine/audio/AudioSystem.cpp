/*
 * Turns calls from game code into mixer commands, all passed through Send, which drops them while
 * the service is closed. Voices are numbered here and not in the mixer, so a caller has its id at
 * once, before the voice has started. Live systems are kept in a shared list in order of
 * construction, and its last entry is the current one.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneHost.h"

namespace engine {
namespace {

std::vector<AudioSystem*>& LiveSystems() {
    static std::vector<AudioSystem*> systems;
    return systems;
}

}  // namespace

AudioSystem::AudioSystem(SceneHost& host) : host_(host) {
    host_.AddSystem(*this);
    LiveSystems().push_back(this);
}

AudioSystem::~AudioSystem() {
    // Removal by value lets systems go in any order; if the newest goes, the one made before it is
    // current again.
    std::erase(LiveSystems(), this);
    LeaveHost();
}

AudioSystem* AudioSystem::Current() {
    return LiveSystems().empty() ? nullptr : LiveSystems().back();
}

void AudioSystem::SetOpen(bool open) {
    open_ = open;
}

VoiceId AudioSystem::Play(const PlayRequest& request) {
    if (!open_ || request.clip == nullptr) {
        return kNoVoice;
    }
    AudioCommand command;
    command.kind = AudioCommand::Kind::Play;
    command.play = request;
    command.voice = lastVoice_ + 1;
    // After 4294967295 the sum is 0, which means no voice, so numbering goes on from 1.
    if (command.voice == kNoVoice) {
        command.voice = 1;  // wrapped
    }
    if (!Send(command)) {
        return kNoVoice;
    }
    // Advanced only once the command is queued, so a refused request uses up no id.
    lastVoice_ = command.voice;
    return command.voice;
}

void AudioSystem::Stop(VoiceId voice) {
    AudioCommand command;
    command.kind = AudioCommand::Kind::Stop;
    command.voice = voice;
    Send(command);
}

void AudioSystem::StopAll() {
    AudioCommand command;
    command.kind = AudioCommand::Kind::StopAll;
    Send(command);
}

void AudioSystem::SetBusGain(AudioBus bus, float gain) {
    AudioCommand command;
    command.kind = AudioCommand::Kind::BusGain;
    command.bus = bus;
    command.value = gain;
    Send(command);
}

void AudioSystem::SetMasterGain(float gain) {
    AudioCommand command;
    command.kind = AudioCommand::Kind::MasterGain;
    command.value = gain;
    Send(command);
}

void AudioSystem::EndFrame() {
    const float scale = host_.time().timeScale;
    if (scale != sentTimeScale_) {
        AudioCommand command;
        command.kind = AudioCommand::Kind::TimeScale;
        command.value = scale;
        // The scale counts as sent only if the queue took it; after a refusal the next frame's end
        // tries again.
        if (Send(command)) {
            sentTimeScale_ = scale;
        }
    }
}

bool AudioSystem::Send(const AudioCommand& command) {
    // Nothing drains the queue while the service is closed, so commands must not pile up in it.
    return open_ && mixer_.Send(command);
}

}  // namespace engine
