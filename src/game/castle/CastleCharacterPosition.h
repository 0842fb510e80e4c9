#pragma once
// One archer slot of a castle part: filled or empty, and the archer standing in it. The slots
// of the player's castle outlive every scene, so they reach the registry afresh each time.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Prefab;
}

namespace game {

class CharacterBehavior;

class CastleCharacterPosition : public engine::Component {
public:
    static constexpr float kGrowSeconds = 0.2f;

    bool isFilled = false;
    engine::Ref<CharacterBehavior> characterBehavior;

    void Awake() override;

    // `_index` is the current model index; the slot does not need it.
    // Makes the archer of a filled slot that holds none yet.
    void GenerateAtStart(int _index, const engine::Prefab& _character);
    void ActiveCharacter(int _index, const engine::Prefab& _character);
    // Without a change `_character` may be null.
    void UpgradePlayer(bool isChange, int _index, const engine::Prefab* _character);

private:
    CharacterBehavior& MakeArcher(const engine::Prefab& _character);
    void ReplaceArcher(const engine::Prefab& _character);
    void HealArcher();
};

}  // namespace game
