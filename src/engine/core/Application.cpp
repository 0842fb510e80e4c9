/*
 * Passes quit requests to the current scene host; with no host, quitRequested answers false.
 */
#include "engine/core/Application.h"

#include "engine/core/SceneHost.h"

namespace engine {

void Application::Quit() {
    SceneHost::Current().RequestQuit();
}

bool Application::quitRequested() {
    const SceneHost* host = SceneHost::CurrentOrNull();
    return host != nullptr && host->quitRequested();
}

}  // namespace engine
