#pragma once
// The first object named `name` in a tree, the root itself included, depth first; null when
// there is none.

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace testing_support {

inline engine::Transform* FindBelow(engine::Transform& root, std::string_view name) {
    if (root.gameObject().name == name) {
        return &root;
    }
    for (engine::Transform* child : root.children()) {
        if (engine::Transform* found = FindBelow(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace testing_support
