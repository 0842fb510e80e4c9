#pragma once
// What the window tells the player when the preference store could not store something: the
// store's first failed write, from the frame it is first seen for kSeconds, then never again
// (every later write may fail too; saying so each time would cover the game).

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace app {

class WriteFailureNotice {
public:
    static constexpr double kSeconds = 10.0;

    explicit WriteFailureNotice(const engine::PreferenceStore& store) : store_(store) {}

    // The text to draw at this time (seconds of a clock that never goes back); empty for none.
    std::string_view Text(double nowSeconds);

private:
    const engine::PreferenceStore& store_;
    std::optional<double> shownSince_;
    std::string text_;
};

}  // namespace app
