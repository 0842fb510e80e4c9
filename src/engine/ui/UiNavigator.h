#pragma once
// The menu keys of one scene host's UI: the arrow keys move a highlight between the buttons a
// player could press now, Enter or Space clicks the highlighted one.
//
// The buttons it moves between are the navigable, interactable ones that the pointer would
// reach at their centre (as UiInput's hit test finds it: nothing that catches the pointer lies
// over that point, but the button's own parts): a page laid over others with a blocker leaves only
// its own buttons, a result screen only its own. They are taken in layout order (canvases by
// sorting order, elements in drawing order); Down and Right go to the next, Up and Left to the one
// before, both around the ends. When the highlighted button stops being one of them (its page
// closed, a new one opened over it), the first of them marked preferred, else the first of them,
// takes the highlight, so a menu that opens is ready for Enter at once on its main choice. Keys are
// read right after the pointer's clicks (register it after UiInput), through the same
// Button::Click, so a key press and a tap do the same thing.
//
// Switched off, it reads no keys, highlights nothing and lays nothing out: a session that no
// keyboard drives and nobody sees (the bot's) spends nothing on it a frame.
//
// Construction registers it with the host; destruction undoes that and clears the highlight.
// The host and the input system must outlive it.

#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class RectTransform;
class InputSystem;
class SceneHost;

class UiNavigator final : public FrameSystem {
public:
    UiNavigator(SceneHost& host, InputSystem& input);
    ~UiNavigator() override;
    UiNavigator(const UiNavigator&) = delete;
    UiNavigator& operator=(const UiNavigator&) = delete;

    // Null when no button can be highlighted now.
    Button* highlighted() const { return highlighted_.Get(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    void BeginFrame() override;

private:
    struct Catcher {
        RectTransform* transform = nullptr;
        Rect screen;
    };

    void CollectReachable();
    void CollectCatchers();
    bool Uncovered(std::size_t index, const Button& button) const;
    void Highlight(Button* button);
    // The reachable button `steps` places from the highlighted one, around the ends.
    Button* Neighbour(int steps) const;
    Button* FirstChoice() const;

    SceneHost& host_;
    InputSystem& input_;
    Ref<Button> highlighted_;
    bool enabled_ = true;
    // Kept between frames, so a warm frame allocates nothing.
    std::vector<Button*> reachable_;
    std::vector<Canvas*> canvases_;
    std::vector<Catcher> catchers_;
};

}  // namespace engine
