/*
 * Assembles the trajectory preview: a manager component on its own object, two empty parents for
 * the dot rows, and the authored numbers copied across. No dot is made here; the manager's Start
 * does that.
 */
#include "game/aiming/TrajectoryBuilder.h"

#include "engine/core/SceneHost.h"
#include "game/aiming/TrajectoryManager.h"
#include "game/aiming/TrajectorySettings.h"

namespace game {

TrajectoryManager& TrajectoryBuilder::Build(engine::SceneHost& host,
                                            const TrajectorySettings& settings,
                                            const engine::Prefab& dotTemplate,
                                            const engine::Prefab& previousDot) {
    TrajectoryManager& trajectory =
        host.CreateObject("Trajectory").AddComponent<TrajectoryManager>();
    // Start sizes both rows and divides by maxForce, so these fields have to be filled before it
    // runs.
    trajectory.dotsNumber = settings.dotsNumber;
    trajectory.dotMaxShowingNumber = settings.dotMaxShowingNumber;
    trajectory.dotsParent = host.CreateObject("Dots");
    trajectory.dotTemplate = &dotTemplate;
    trajectory.dotSpacing = settings.dotSpacing;
    trajectory.dotsPreviousParent = host.CreateObject("PreviousDots");
    trajectory.previousDot = &previousDot;
    trajectory.dotMinScale = settings.dotMinScale;
    trajectory.dotMaxScale = settings.dotMaxScale;
    trajectory.maxForce = settings.maxForce;
    return trajectory;
}

}  // namespace game
