/*
 * Asks the store on each call until a write has failed, then keeps the message and its start time.
 */
#include "app/WriteFailureNotice.h"

#include "engine/prefs/PreferenceStore.h"

namespace app {

std::string_view WriteFailureNotice::Text(double nowSeconds) {
    if (!shownSince_) {
        if (!store_.writeFailed()) {
            return {};
        }
        shownSince_ = nowSeconds;
        text_ = "Progress is not being saved: " + store_.firstWriteFailure();
    }
    // The start time stays set: first shown at 5.0, the text is gone from 15.0 on.
    if (nowSeconds - *shownSince_ >= kSeconds) {
        return {};
    }
    return text_;
}

}  // namespace app
