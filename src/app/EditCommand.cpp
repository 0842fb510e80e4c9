/*
 * Opens a level layout and runs the editor window until the user quits. OpenEditorSetup turns a
 * file, or none, into a filled setup; RunEdit builds a session on it and drives a loop of events,
 * window size, frame and swap. Test-play passes from editor to loop through one shared optional:
 * the callback stores a layout, and the loop picks it up after the frame has been swapped.
 */
#include "app/EditCommand.h"

#include <cctype>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/AppPaths.h"
#include "app/DrawHook.h"
#include "app/EditorSession.h"
#include "app/EditorTestPlay.h"
#include "app/SdlClipboard.h"
#include "app/SdlEventRouter.h"
#include "app/Startup.h"
#include "app/WindowLoop.h"
#include "engine/core/Clock.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonReader.h"
#include "game/GameAssets.h"
#include "game/editor/EditorBindings.h"
#include "game/editor/EditorDocument.h"
#include "game/editor/EditorManager.h"
#include "game/editor/EditorSetup.h"
#include "render/FrameRenderer.h"
#include "render/GlWindow.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNewLayoutName = "New Level";

// "my-keep_2" -> "My Keep 2": a new file's layout is named after it.
std::string NameFromFile(const fs::path& file) {
    std::string name;
    bool wordStart = true;
    for (char c : file.stem().string()) {
        // A run of separators becomes one space, and leading ones vanish: "__my--keep" gives "My
        // Keep". Letters inside a word keep their case.
        if (c == '-' || c == '_' || c == ' ') {
            if (!name.empty() && name.back() != ' ') {
                name += ' ';
            }
            wordStart = true;
            continue;
        }
        // toupper is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes, hence the cast.
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = false;
    }
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    // A stem made only of separators leaves nothing, so the default name is used.
    return name.empty() ? kNewLayoutName : name;
}

// What can be read of a file that check rejects, so the author mends it rather than starting
// again; a new layout when not even that.
game::LevelLayout ReadWhatCanBeRead(const fs::path& file, int archerModels) {
    // The caller's full read was already given the setup's problem list, so what this second read
    // reports is dropped.
    std::vector<std::string> ignored;
    engine::JsonReader reader(file.string(), ignored);
    if (!reader.LoadFile(file)) {
        return game::EditorDocument::NewLayout(NameFromFile(file));
    }
    game::LevelLayout layout = game::LevelLayout::Read(reader, archerModels);
    // Without enemy castle parts only the layout's name is kept, or the file's name if that is
    // empty too.
    if (layout.enemyCastle.parts.empty()) {
        return game::EditorDocument::NewLayout(layout.name.empty() ? NameFromFile(file)
                                                                   : layout.name);
    }
    return layout;
}

}  // namespace

bool OpenEditorSetup(game::GameAssets& assets, const fs::path& assetsFolder,
                     const fs::path& dataFolder, const std::string& file, game::EditorSetup& setup,
                     std::string* error) {
    std::vector<std::string> problems;
    std::optional<game::UiLayoutDesc> ui = game::EditorBindings::Load(assetsFolder, problems);
    // The only failure reported to the caller; a rejected level file still returns true.
    if (!ui) {
        *error = problems.empty() ? "the editor's UI does not load" : problems.front();
        return false;
    }
    setup.assets = &assets;
    setup.ui = std::move(*ui);
    setup.levelsFolder = UserLevelsFolder(dataFolder);
    setup.file = file;
    if (file.empty() || !fs::exists(file)) {
        setup.layout =
            game::EditorDocument::NewLayout(file.empty() ? kNewLayoutName : NameFromFile(file));
        return true;
    }
    if (std::optional<game::LevelLayout> layout = assets.ReadLayoutFile(file, setup.openProblems)) {
        setup.layout = std::move(*layout);
    } else {
        setup.layout = ReadWhatCanBeRead(file, static_cast<int>(assets.archerModels.size()));
    }
    return true;
}

std::optional<int> RunEdit(Startup& startup, const EditOptions& options, std::string* windowError) {
    render::WindowOptions windowOptions;
    windowOptions.title = "Quellmoor level editor";
    std::unique_ptr<render::GlWindow> window = render::GlWindow::Open(windowOptions, windowError);
    if (!window) {
        return std::nullopt;
    }
    engine::Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    render::FrameRenderer renderer;
    engine::SteadyClock clock;
    SdlClipboard clipboard;
    game::EditorSetup setup;
    std::string error;
    if (!OpenEditorSetup(startup.assets(), startup.paths().assets, startup.paths().data,
                         options.file, setup, &error)) {
        engine::Log::Error(error);
        return 1;
    }
    // Declared before the session because the callback holds a reference to it.
    std::optional<game::LevelLayout> testPlay;
    setup.testPlay = [&testPlay](const game::LevelLayout& layout) { testPlay = layout; };
    EditorSession session(clock, setup);
    if (!session.loaded()) {
        return 1;
    }
    // Built after the session and so destroyed before it, which lets the hook deregister from a
    // live host.
    DrawHook draw(session.host(), [&] {
        renderer.Draw(session.host(), engine::Screen::width(), engine::Screen::height(),
                      session.host().time().unscaledDeltaTime);
    });
    SdlEventRouter router(session.input());
    EditorTestPlay player(startup.assets(), *window, renderer, clock);
    engine::Log::Info("editor open; close the window or press Ctrl+Q to quit");
    // With no editor manager in the scene there is nobody to ask, so closing goes ahead.
    const auto closing = [&session] {
        auto* editor = session.host().FindObjectOfType<game::EditorManager>();
        return editor == nullptr || editor->ConfirmClose();
    };
    for (;;) {
        // A refused close falls through to a normal frame, so the editor keeps running.
        if (!PumpWindowEvents(router) && closing()) {
            break;
        }
        FollowWindowSize(*window, router);
        session.RunFrame();
        window->Swap();
        if (testPlay) {
            // Copied and cleared before playing, so one request plays once and the optional is
            // free for the next.
            const game::LevelLayout layout = *testPlay;
            testPlay.reset();
            // False from the player counts as a close request, and the editor may still refuse it;
            // then editing resumes.
            if (!player.Run(layout) && closing()) {
                break;
            }
        }
    }
    return 0;
}

}  // namespace app
