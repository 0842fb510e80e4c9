/*
 * Opens an SDL window together with its OpenGL context and wraps the pair in one owner. Open
 * starts SDL video, pins the GL library, then tries to make window and context; a GlWindow is
 * built only once both exist, so its destructor and queries can rely on both handles. The size
 * getters ask SDL at each call, so they follow a resize.
 */
#include "render/GlWindow.h"

#include <SDL.h>

namespace render {
namespace {

// SDL reads these attributes while creating the window and the context, so they are set before
// both. The sample settings are written even when zero, because values from an earlier attempt
// would otherwise persist.
void AskForCoreContext(bool multisample) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
}

Uint32 WindowFlags(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    flags |= options.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    return flags;
}

SDL_Window* CreateWindow(const WindowOptions& options, bool multisample) {
    AskForCoreContext(multisample);
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            options.width, options.height, WindowFlags(options));
}

// SDL unloads the GL library with the last GL window; one load of our own keeps it (and Mesa's
// driver) until the process ends, since Mesa leaves allocations behind when it is unloaded.
bool KeepGlLibraryLoaded(std::string* error) {
    static bool loaded = false;
    // A failed load leaves the flag false, so a later Open tries again; after a success no further
    // load is made.
    if (!loaded && SDL_GL_LoadLibrary(nullptr) != 0) {
        *error = std::string("cannot load the OpenGL library: ") + SDL_GetError();
        return false;
    }
    loaded = true;
    return true;
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const WindowOptions& options, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    if (!KeepGlLibraryLoaded(error)) {
        return nullptr;
    }
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // With multisampling wanted the list is {true, false}, so a refused first try is followed by a
    // plain one. Without it the list is {false, false}, and the break ends the loop after one pass
    // whether or not that pass succeeded.
    for (bool multisample : {options.multisample, false}) {
        window = CreateWindow(options, multisample);
        context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
        if (context != nullptr || !multisample) {
            break;
        }
        // Multisampling is part of the window's pixel format, so the second try needs a new
        // window, not just a new context.
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
    }
    // The last try leaves the loop before its cleanup, so a window without a context can still be
    // here. The error text is read before that window is destroyed, as further SDL calls may
    // replace it.
    if (context == nullptr) {
        *error = std::string("cannot make an OpenGL 3.3 context: ") + SDL_GetError();
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return std::unique_ptr<GlWindow>(new GlWindow(window, context));
}

GlWindow::~GlWindow() {
    // The context goes first, while the window it was made for still exists.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    // SDL's video stays up until the process ends, with the GL library (see Open).
}

int GlWindow::drawableWidth() const {
    int width = 0;
    SDL_GL_GetDrawableSize(window_, &width, nullptr);
    return width;
}

int GlWindow::drawableHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &height);
    return height;
}

int GlWindow::windowWidth() const {
    int width = 0;
    SDL_GetWindowSize(window_, &width, nullptr);
    return width;
}

int GlWindow::windowHeight() const {
    int height = 0;
    SDL_GetWindowSize(window_, nullptr, &height);
    return height;
}

int GlWindow::samplesPerPixel() const {
    int buffers = 0;
    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    return buffers > 0 && samples > 1 ? samples : 1;
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace render
