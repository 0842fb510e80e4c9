#pragma once
// The editor's test-play: the layout played as level 1 in the editor's window, on a progress
// of its own (SingleLayoutPlay: the player's settings copied, nothing of the player's
// progress), straight from the upgrade panel. Esc, or a result shown for a few seconds,
// ends it; then the player's store and the level list are put back and the editor's session,
// which waited untouched, goes on where it was.

namespace engine {
class Clock;
}
namespace game {
class GameAssets;
struct LevelLayout;
}  // namespace game
namespace render {
class FrameRenderer;
class GlWindow;
}  // namespace render

namespace app {

class EditorTestPlay {
public:
    static constexpr double kResultSeconds = 3.0;  // a result shows this long before returning

    EditorTestPlay(game::GameAssets& assets, render::GlWindow& window,
                   render::FrameRenderer& renderer, engine::Clock& clock)
        : assets_(assets), window_(window), renderer_(renderer), clock_(clock) {}

    // False when the window was closed meanwhile (the editor closes too).
    bool Run(const game::LevelLayout& layout);

private:
    bool Play();

    game::GameAssets& assets_;
    render::GlWindow& window_;
    render::FrameRenderer& renderer_;
    engine::Clock& clock_;
};

}  // namespace app
