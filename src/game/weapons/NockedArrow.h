#pragma once
// On the arrow nocked on a bow: when it goes, whichever way the shot left (a launch, an
// automatic throw), the bow comes back to rest.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class BowBend;

class NockedArrow : public engine::Component {
public:
    engine::Ref<BowBend> bowBend;

    void OnDisable() override;
};

}  // namespace game
