/*
 * Wraps a frame in one batch on whichever store is installed when it begins.
 */
#include "engine/prefs/PreferenceFrameCommit.h"

#include "engine/core/SceneHost.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"

namespace engine {

PreferenceFrameCommit::PreferenceFrameCommit(SceneHost& host) {
    host.AddSystem(*this);
}

PreferenceFrameCommit::~PreferenceFrameCommit() {
    LeaveHost();
    // Commits a batch still open when destroyed mid-frame; after a finished frame store_ is null
    // and this does nothing.
    EndFrame();
}

void PreferenceFrameCommit::BeginFrame() {
    store_ = Prefs::Installed();
    if (store_ != nullptr) {
        store_->BeginBatch();
    }
}

void PreferenceFrameCommit::EndFrame() {
    if (store_ != nullptr) {
        store_->CommitBatch();
        store_ = nullptr;
    }
}

}  // namespace engine
