/*
 * Queues gestures as single pointer steps and feeds them to the input frame by frame; a step's
 * endsFrame flag decides where one frame's events stop.
 */
#include "app/BotHand.h"

#include "engine/input/InputSystem.h"

namespace app {

void BotHand::Tap(engine::Vector2 at) {
    steps_.push_back({Kind::Down, at, false});
    steps_.push_back({Kind::Up, at, true});
}

void BotHand::Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
    steps_.push_back({Kind::Down, from, true});
    for (int i = 1; i <= frames; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(frames);
        // With 4 frames the shares are 0.25, 0.5, 0.75 and 1; with 0 the loop is skipped, so
        // nothing divides by zero.
        steps_.push_back({Kind::Move, from + (to - from) * share, true});
    }
    steps_.push_back({Kind::Move, to, true});
    steps_.push_back({Kind::Up, to, true});
}

void BotHand::BeforeFrame() {
    while (!steps_.empty()) {
        const Step step = steps_.front();
        // Copied before the pop, which would leave a reference dangling.
        steps_.pop_front();
        switch (step.kind) {
            case Kind::Down:
                input_.PushPointerDown(step.at.x, step.at.y);
                break;
            case Kind::Move:
                input_.PushPointerMove(step.at.x, step.at.y);
                break;
            case Kind::Up:
                input_.PushPointerUp(step.at.x, step.at.y);
                break;
        }
        if (step.endsFrame) {
            return;
        }
    }
}

}  // namespace app
