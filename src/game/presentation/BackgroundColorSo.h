#pragma once
// The sky colour progression. The match flow counts won levels here; the colours come with the
// presentation subsystem.

namespace game {

class BackgroundColorSo {
public:
    virtual ~BackgroundColorSo() = default;
    // Counts one won level towards the next sky colour.
    virtual void IncreaseBackgroundCount();
};

}  // namespace game
