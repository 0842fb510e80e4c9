/*
 * Connects SDL to a display and runs the game in a window until it is closed or the game asks to
 * quit. RunPlay stores the command line's choices as settings, opens the window from the stored
 * values and then builds the session, sound, drawing and event routing. Later objects refer to
 * earlier ones, and C++ destroys locals in reverse, so the order of the declarations matters. Each
 * turn of the loop takes events, follows the window's size, runs a frame and swaps.
 */
#include "app/PlayCommand.h"

#include <SDL.h>

#include <cstdlib>

#include "app/AutoplayBot.h"
#include "app/DrawHook.h"
#include "app/GameSession.h"
#include "app/SdlAudioOutput.h"
#include "app/SdlDisplay.h"
#include "app/SdlEventRouter.h"
#include "app/Startup.h"
#include "app/UserLevelFiles.h"
#include "app/WindowLoop.h"
#include "app/WriteFailureNotice.h"
#include "engine/core/Clock.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/GameAssets.h"
#include "game/shell/GameSettings.h"
#include "render/FrameRenderer.h"
#include "render/GlWindow.h"

namespace app {
namespace {

void SetScreenDensity(const render::GlWindow& window) {
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window.handle());
    // When the display or its density is unknown, Screen keeps the value it had.
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0) {
        engine::Screen::SetDpi(dpi);
    }
}

void StoreSetting(game::Setting setting, int value) {
    engine::Prefs::SetInt(game::GameSettings::RowOf(setting).key, value);
}

// The command line's choices become the settings, so the settings page, F11 and the next
// run start from what this window shows.
render::WindowOptions WindowFromSettings(const PlayOptions& options) {
    using game::GameSettings;
    using game::Setting;
    // Only what was given is written: --fullscreen can turn the setting on, and leaving it out
    // keeps the stored value rather than turning it off.
    if (options.fullscreen) {
        StoreSetting(Setting::Fullscreen, 1);
    }
    if (options.sizeGiven) {
        StoreSetting(Setting::WindowWidth, options.size.width);
        StoreSetting(Setting::WindowHeight, options.size.height);
    }
    // Read after the writes above, so given and stored choices reach the window by the same path.
    render::WindowOptions window;
    window.width = GameSettings::ReadStored(Setting::WindowWidth);
    window.height = GameSettings::ReadStored(Setting::WindowHeight);
    window.fullscreen = GameSettings::ReadStored(Setting::Fullscreen) != 0;
    window.vsync = GameSettings::ReadStored(Setting::Vsync) != 0;
    return window;
}

std::string EnvOrEmpty(const char* name) {
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    // Callers therefore see unset and empty as the same.
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

bool ConnectToDisplay(std::string* error) {
    const std::string wayland = EnvOrEmpty("WAYLAND_DISPLAY");
    const std::string x11 = EnvOrEmpty("DISPLAY");
    if (wayland.empty() && x11.empty()) {
        *error =
            "no display to play on: neither $DISPLAY nor $WAYLAND_DISPLAY is set "
            "(quellmoor autoplay plays without one)";
        return false;
    }
    // The hint is set only when the user has not chosen a driver through the variable.
    if (EnvOrEmpty("SDL_VIDEODRIVER").empty()) {
        // SDL tries the names of the list in order, so Wayland goes first when both variables are
        // set and X11 is the fallback.
        const std::string drivers = !wayland.empty() && !x11.empty() ? "wayland,x11"
                                    : !wayland.empty()               ? "wayland"
                                                                     : "x11";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const std::string display = !x11.empty() ? "display " + x11 : "Wayland display " + wayland;
        *error = "cannot open a window: " + display + " does not answer (" + SDL_GetError() + ")";
        return false;
    }
    return true;
}

std::optional<int> RunPlay(Startup& startup, const PlayOptions& options, std::string* windowError) {
    const render::WindowOptions windowOptions = WindowFromSettings(options);
    std::unique_ptr<render::GlWindow> window = render::GlWindow::Open(windowOptions, windowError);
    if (!window) {
        return std::nullopt;
    }
    SdlDisplay display(window->handle(), windowOptions.fullscreen,
                       {windowOptions.width, windowOptions.height});
    // Has to come before the session is made, because loading the scene reads the screen size for
    // its layout.
    engine::Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    SetScreenDensity(*window);
    render::FrameRenderer renderer;
    engine::SteadyClock clock;
    // The bot needs no focus, so its run is not to pause when the user turns to another window.
    if (options.autoplay) {
        startup.assets().shellState.pauseOnFocusLoss = false;
    }
    // Before the session, which may still leave a level of the user's as it goes.
    UserLevelFiles userLevels(startup.assets(), startup.paths().data);
    OfferedUserLevels offered(startup.assets().shellState, userLevels);
    GameSession session(clock, startup.assets());
    if (!session.loaded()) {
        return 1;
    }
    // Opened before the first frame, where the scene starts its ambience and sets its volumes.
    std::optional<SdlAudioOutput> sound;
    if (options.mute) {
        engine::Log::Info("sound: muted by --mute");
    } else {
        sound.emplace(session.audio());
    }
    WriteFailureNotice notice(startup.prefs());
    // The lambda holds the session, the renderer and the notice by reference, so all three are
    // declared before the hook and outlive it.
    DrawHook draw(session.host(), [&] {
        const engine::TimeState& time = session.host().time();
        renderer.Draw(session.host(), engine::Screen::width(), engine::Screen::height(),
                      time.unscaledDeltaTime, notice.Text(time.unscaledTime));
    });
    SdlEventRouter router(session.input());
    // Stays empty without --autoplay, and the loop then skips it.
    std::optional<AutoplayBot> bot;
    if (options.autoplay) {
        bot.emplace(session, 1.0f, 1);
    }
    engine::Log::Info("window open; close it or press Ctrl+Q to quit");
    // The title's Quit asks the host; Ctrl+Q and closing the window come as events.
    while (PumpWindowEvents(router) && !session.host().quitRequested()) {
        FollowWindowSize(*window, router);
        if (bot) {
            bot->BeforeFrame();
        }
        session.RunFrame();
        window->Swap();
    }
    return 0;
}

}  // namespace app
