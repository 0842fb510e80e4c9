#pragma once
// The game's display requests carried out on the play window with SDL: fullscreen on the
// desktop's own resolution, the windowed size, the swap interval. Installed for as long as it
// lives; a request that changes nothing does nothing.
//
// A size asked for while fullscreen is kept and given to the window when it leaves
// fullscreen, so leaving lands on the chosen size.

#include <optional>

#include "engine/platform/Display.h"

struct SDL_Window;

namespace app {

class SdlDisplay final : public engine::DisplayRequests {
public:
    // The window must outlive it; `fullscreen` and `size` are what the window was opened with.
    SdlDisplay(SDL_Window* window, bool fullscreen, engine::DisplaySize size);
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    void SetFullscreen(bool fullscreen) override;
    void SetWindowSize(engine::DisplaySize size) override;
    void SetVsync(bool vsync) override;
    std::optional<engine::DisplaySize> DesktopSize() const override;

private:
    SDL_Window* window_;
    bool fullscreen_;
    engine::DisplaySize windowedSize_;
};

}  // namespace app
