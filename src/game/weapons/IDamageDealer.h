#pragma once
// Marks a component that deals damage; it has no operations of its own, its contacts act.

namespace game {

class IDamageDealer {
public:
    virtual ~IDamageDealer() = default;
};

}  // namespace game
