#pragma once
// Gives the installed preference store one transaction per frame: its writes are held from the
// start of the frame and committed at the end, after a requested scene has loaded, so a level
// change and the next level's first writes cost one commit. Between frames every write commits
// by itself, as it does without this system.

#include "engine/core/FrameSystem.h"

namespace engine {

class PreferenceStore;
class SceneHost;

class PreferenceFrameCommit final : public FrameSystem {
public:
    explicit PreferenceFrameCommit(SceneHost& host);
    ~PreferenceFrameCommit() override;
    PreferenceFrameCommit(const PreferenceFrameCommit&) = delete;
    PreferenceFrameCommit& operator=(const PreferenceFrameCommit&) = delete;

    void BeginFrame() override;
    void EndFrame() override;

private:
    PreferenceStore* store_ = nullptr;  // the one whose batch this frame opened
};

}  // namespace engine
