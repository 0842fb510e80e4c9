#pragma once
// The volume under the play field: whatever falls into it is switched off, so a pooled object
// goes back to its pool and anything else simply stays inactive.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class LowBoundaryManager : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
