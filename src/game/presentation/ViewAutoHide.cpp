#include "game/presentation/ViewAutoHide.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIView.h"

namespace game {

void ViewAutoHide::Start() {
    view_ = GetComponent<engine::UIView>();
    if (view_) {
        view_->OnShowComplete.Subscribe(this, [this] { StartCoroutine(HideLater()); });
    }
}

void ViewAutoHide::OnDestroy() {
    if (view_) {
        view_->OnShowComplete.Unsubscribe(this);
    }
}

engine::Coroutine ViewAutoHide::HideLater() {
    // Real time, like the view's own fade: the banner goes even while the game stands still.
    co_await engine::WaitForSecondsRealtime(seconds);
    if (view_) {
        view_->Hide();
    }
}

}  // namespace game
