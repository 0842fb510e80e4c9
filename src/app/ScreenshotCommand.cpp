/*
 * Steps a game or an editor session through a fixed number of frames behind a hidden GL window and
 * saves the last one as a PNG. RunScreenshot reads the input script, opens the window and sets the
 * screen size, then either hands over to the editor run or builds the game session itself. In both
 * loops a DrawHook is enabled for the final step only, and its callback renders and reads the
 * pixels into the frame that is written afterwards. Scripted input goes in before each step; the
 * game's sound is mixed after it.
 */
#include "app/ScreenshotCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/DrawHook.h"
#include "app/EditCommand.h"
#include "app/EditorSession.h"
#include "app/GameSession.h"
#include "app/InputScript.h"
#include "app/PlayButton.h"
#include "app/Startup.h"
#include "app/UserLevelFiles.h"
#include "app/WavFile.h"
#include "engine/core/Random.h"
#include "engine/input/Screen.h"
#include "game/GameAssets.h"
#include "game/editor/EditorSetup.h"
#include "render/FrameRenderer.h"
#include "render/GlWindow.h"
#include "render/PixelReader.h"

namespace app {
namespace {

// A variable set to the empty string counts as unset.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

std::unique_ptr<render::GlWindow> OpenHiddenWindow(const WindowSize& size, std::string* error) {
    if (!HasDisplay()) {
        // The 0 keeps an SDL_VIDEODRIVER that is already set. This must happen before SDL starts
        // its video subsystem, which is when the driver is picked.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    const render::WindowOptions options = render::WindowOptions::Hidden(size.width, size.height);
    return render::GlWindow::Open(options, error);
}

constexpr int kFramesBeforePlay = 30;

// Rounds to the nearest frame: at 1/60 s each, 3.0 seconds give 180. The minimum of 1 means there
// is a last frame to draw even for zero seconds.
int FrameCount(double seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds / SteppedSession::kFrameSeconds)));
}

bool WritePicture(const std::string& out, const render::Pixels& frame, int width, int height) {
    if (!render::WritePng(out, frame)) {
        std::cerr << "quellmoor: cannot write " << out << "\n";
        return false;
    }
    std::cout << "wrote " << out << " (" << width << "x" << height << ")\n";
    return true;
}

// The editor instead of the game, stepped and drawn as the game is.
int RunEditorScreenshot(Startup& startup, const ScreenshotOptions& options,
                        std::vector<ScriptedInput> script, render::GlWindow& window) {
    const int width = window.drawableWidth();
    const int height = window.drawableHeight();
    game::EditorSetup setup;
    std::string error;
    if (!OpenEditorSetup(startup.assets(), startup.paths().assets, startup.paths().data,
                         options.editFile, setup, &error)) {
        std::cerr << "quellmoor: " << error << "\n";
        return 1;
    }
    render::FrameRenderer renderer;
    SteppedEditorSession stepped(setup);
    EditorSession& session = stepped.session();
    if (!session.loaded()) {
        return 1;
    }
    render::Pixels frame;
    // The callback holds references to renderer and frame, so both are declared before the hook
    // and outlive it.
    DrawHook draw(session.host(), [&] {
        renderer.Draw(session.host(), width, height,
                      static_cast<float>(SteppedEditorSession::kFrameSeconds));
        frame = render::ReadFrame(width, height);
    });
    const int frames = FrameCount(options.seconds);
    InputScriptPlayer player(std::move(script));
    for (int step = 0; step < frames; ++step) {
        draw.enabled = step == frames - 1;
        // The time is worked out from the step's index, not summed up, so rounding errors do not
        // build up: step 60 is at 1 s.
        player.BeforeFrame(static_cast<double>(step) * SteppedEditorSession::kFrameSeconds,
                           session.input(), height);
        stepped.Step();
    }
    return WritePicture(options.out, frame, width, height) ? 0 : 1;
}

}  // namespace

bool HasDisplay() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

int RunScreenshot(Startup& startup, const ScreenshotOptions& options) {
    std::string error;
    std::vector<ScriptedInput> script;
    if (!options.inputFile.empty() && !LoadInputScript(options.inputFile, &script, &error)) {
        std::cerr << "quellmoor: " << error << "\n";
        return 2;
    }
    std::unique_ptr<render::GlWindow> window = OpenHiddenWindow(options.size, &error);
    if (!window) {
        std::cerr << "quellmoor: cannot draw a screenshot, no GL context: " << error << "\n";
        return 1;
    }
    const int width = window->drawableWidth();
    const int height = window->drawableHeight();
    // Uses the drawable's size, which can differ from the size asked for, and sets it before
    // either kind of session is built.
    engine::Screen::SetSize(width, height);
    if (!options.editFile.empty()) {
        return RunEditorScreenshot(startup, options, std::move(script), *window);
    }
    // Seeded before the session is built, so random numbers drawn while it loads follow the seed
    // too. An editor run has already returned above and does not use the seed.
    if (options.seed) {
        engine::Random::InitState(*options.seed);
    }
    render::FrameRenderer renderer;
    // The title's Your levels, as the window offers them.
    UserLevelFiles userLevels(startup.assets(), startup.paths().data);
    // Declared before the session, so the offer is in place when the session is built and is
    // destroyed only after it.
    OfferedUserLevels offered(startup.assets().shellState, userLevels);
    SteppedSession stepped(startup.assets());
    GameSession& session = stepped.session();
    if (!session.loaded()) {
        return 1;
    }
    render::Pixels frame;
    DrawHook draw(session.host(), [&] {
        renderer.Draw(session.host(), width, height,
                      static_cast<float>(SteppedSession::kFrameSeconds));
        frame = render::ReadFrame(width, height);
    });
    draw.enabled = false;  // only the last frame is drawn
    // Play is pressed as a player would, once the archers stand in their slots.
    const int frames = FrameCount(options.seconds);
    // At most step 30, and otherwise two less than the frame count, so that a frame follows the
    // press: 180 frames press at step 30, 10 frames at step 8 with step 9 drawn. The lower bound
    // matters for the shortest runs: two frames press at step 1, the drawn one, and a single frame
    // never reaches the press.
    const int beforePlay = std::clamp(frames - 2, 1, kFramesBeforePlay);
    std::unique_ptr<AutoplayBot> bot;
    if (options.autoplay) {
        bot = std::make_unique<AutoplayBot>(session, 1.0f, options.seed.value_or(1));
    }
    InputScriptPlayer player(std::move(script));
    // The mix follows the frames: each frame's real time in samples, pulled after the frame.
    const bool recording = !options.audioOut.empty();
    constexpr int kFrameSamples = engine::kAudioSampleRate / 60;
    // A rate that 60 does not divide would lose part of a sample each frame, and the sound would
    // fall behind the picture. At 48000 Hz, for example, a frame is exactly 800 samples.
    static_assert(kFrameSamples * 60 == engine::kAudioSampleRate);
    std::vector<float> mix;
    if (recording) {
        session.audio().SetOpen(true);
        // Sized once for the whole run, one float per channel and sample, so each step below fills
        // its own slice with no gap or overlap.
        mix.resize(static_cast<std::size_t>(frames) * kFrameSamples * engine::kAudioChannels);
    }
    for (int step = 0; step < frames; ++step) {
        draw.enabled = step == frames - 1;
        // With the bot on, pressPlay has no effect. Without it, a missing button gives only a
        // warning and the run goes on.
        if (bot) {
            bot->BeforeFrame();
        } else if (options.pressPlay && step == beforePlay && !PressPlay(session)) {
            std::cerr << "quellmoor: no Play button in the scene; shooting without pressing it\n";
        }
        player.BeforeFrame(static_cast<double>(step) * SteppedSession::kFrameSeconds,
                           session.input(), height);
        stepped.Step();
        if (recording) {
            session.audio().Mix(mix.data() + static_cast<std::size_t>(step) * kFrameSamples *
                                                 engine::kAudioChannels,
                                kFrameSamples);
        }
    }
    // The sound is written first, so if that fails no picture is written either. Its success line
    // waits until both files are done.
    if (recording && !WriteWav(options.audioOut, mix)) {
        std::cerr << "quellmoor: cannot write " << options.audioOut << "\n";
        return 1;
    }
    if (!WritePicture(options.out, frame, width, height)) {
        return 1;
    }
    if (recording) {
        std::cout << "wrote " << options.audioOut << " (" << frames * kFrameSamples << " frames at "
                  << engine::kAudioSampleRate << " Hz)\n";
    }
    return 0;
}

}  // namespace app
