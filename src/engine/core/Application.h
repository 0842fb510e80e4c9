#pragma once
// Static front end for the run as a whole, for game code: Quit asks the current scene host's
// front end to end the run (the window closes after the frame; a headless run ignores it).

namespace engine {

class Application {
public:
    static void Quit();
    static bool quitRequested();
};

}  // namespace engine
