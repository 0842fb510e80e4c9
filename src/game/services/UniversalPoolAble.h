#pragma once
// Membership in the scene's object pool: the template carries it, and so does every copy.
// When the object is switched off it files itself as free under `objectName`.

#include <string>

#include "engine/core/Component.h"

namespace game {

class UniversalPoolAble : public engine::Component {
public:
    // The pool key; every copy of a template returns to its template's name.
    std::string objectName;

private:
    void OnDisable() override;
};

}  // namespace game
