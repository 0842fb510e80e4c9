// quellmoor-icon --png FILE.png [--svg FILE.svg] [--size N]: the game's icon, drawn offscreen
// by the game's own renderer from the first level's scene once its archers stand: one archer
// of the player's castle before the castle's keep, on a square with rounded corners; with
// --svg also a vector sketch of the same shapes from the same camera. packaging/make-icons
// draws it large and scales it down to each size an icon theme wants.

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/DrawHook.h"
#include "app/GameSession.h"
#include "app/ScratchDataFolder.h"
#include "app/Startup.h"
#include "engine/camera/Camera.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "render/GlWindow.h"
#include "render/PixelReader.h"
#include "render/SceneRenderer.h"
#include "tools/icon/IconFraming.h"
#include "tools/icon/IconMask.h"
#include "tools/icon/SvgSketch.h"

namespace {

constexpr int kFramesUntilTheArchersStand = 60;
constexpr int kLargestSide = 4096;

struct IconOptions {
    std::string png;
    std::string svg;  // empty: none
    int size = 1024;
};

// False with a line on stderr when the arguments are not understood.
bool ParseArguments(int argc, char** argv, IconOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc || (name != "--png" && name != "--svg" && name != "--size")) {
            std::cerr << "quellmoor-icon: " << name
                      << " is not understood; usage: quellmoor-icon --png FILE.png "
                         "[--svg FILE.svg] [--size N]\n";
            return false;
        }
        const std::string value = argv[++i];
        if (name == "--png" || name == "--svg") {
            (name == "--png" ? options.png : options.svg) = value;
            continue;
        }
        char* end = nullptr;
        const long size = std::strtol(value.c_str(), &end, 10);
        if (*end != '\0' || size < 16 || size > kLargestSide) {
            std::cerr << "quellmoor-icon: --size: " << value << " is not a whole number from 16 to "
                      << kLargestSide << "\n";
            return false;
        }
        options.size = static_cast<int>(size);
    }
    if (options.png.empty()) {
        std::cerr << "quellmoor-icon: --png FILE.png is needed\n";
        return false;
    }
    return true;
}

int DrawIcon(app::Startup& startup, const IconOptions& options) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    const auto window =
        render::GlWindow::Open(render::WindowOptions::Hidden(options.size, options.size), &error);
    if (!window) {
        std::cerr << "quellmoor-icon: no GL context: " << error << "\n";
        return 1;
    }
    const int side = window->drawableWidth();
    engine::Screen::SetSize(side, side);
    render::SceneRenderer renderer;
    app::SteppedSession stepped(startup.assets());
    if (!stepped.session().loaded()) {
        return 1;
    }
    stepped.Step(kFramesUntilTheArchersStand);
    bool framed = false;
    bool sketched = true;
    render::Pixels icon;
    // The brain has placed the camera by the draw phase; the icon's pose replaces its own.
    app::DrawHook draw(stepped.session().host(), [&] {
        engine::Camera* camera = engine::Camera::main();
        framed = camera != nullptr && tools::FrameFrontArcher(*camera);
        if (!framed) {
            return;
        }
        renderer.Draw(stepped.session().host(), side, side);
        icon = render::ReadFrame(side, side);
        if (!options.svg.empty()) {
            sketched = tools::WriteSvgSketch(stepped.session().host(), *camera, side,
                                             tools::kCornerShare, options.svg);
        }
    });
    stepped.Step();
    if (!framed) {
        std::cerr << "quellmoor-icon: the scene has no camera or no player archer to frame\n";
        return 1;
    }
    if (!sketched) {
        std::cerr << "quellmoor-icon: cannot write " << options.svg << "\n";
        return 1;
    }
    tools::RoundCorners(icon);
    if (!render::WriteRgbaPng(options.png, icon)) {
        std::cerr << "quellmoor-icon: cannot write " << options.png << "\n";
        return 1;
    }
    std::cout << "wrote " << options.png << " (" << side << "x" << side << ")\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    IconOptions options;
    if (!ParseArguments(argc, argv, options)) {
        return 2;
    }
    engine::Log::SetStderrThreshold(engine::LogSeverity::Error);
    std::string error;
    const auto scratch = app::ScratchDataFolder::Make(&error);
    if (!scratch) {
        std::cerr << "quellmoor-icon: " << error << "\n";
        return 1;
    }
    app::Startup startup;
    app::StartupOptions startupOptions;
    startupOptions.dataDir = scratch->path().string();
    if (!startup.Run(startupOptions, &error)) {
        std::cerr << "quellmoor-icon: " << error << "\n";
        return 1;
    }
    return DrawIcon(startup, options);
}
