#pragma once
// Builds what a level layout hangs between the castles: a platform with its body, deck and
// manager (its castle part is the level's to add), and the balloons that hold it up, each with
// a strap down to the deck.

#include "game/match/LevelLayout.h"
#include "game/weapons/FieldPropLooks.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BalloonBehaviourManager;
class BalloonPlatformManager;
class CastlePart;

class BalloonTemplate {
public:
    // `root` becomes the platform, placed at the middle of its deck's top.
    static BalloonPlatformManager& BuildPlatform(engine::GameObject& root,
                                                 const LayoutBalloonPlatform& authored,
                                                 const FieldPropLooks& looks);
    // `root` becomes the balloon; its strap is made beside it under `strapParent`.
    static BalloonBehaviourManager& BuildBalloon(engine::GameObject& root,
                                                 engine::GameObject& strapParent,
                                                 const LayoutBalloon& authored,
                                                 BalloonPlatformManager& platform, CastlePart& part,
                                                 const FieldPropLooks& looks);
};

}  // namespace game
