#pragma once
// Short-lived coloured segments for development aids: a line drawn now shows in this frame's
// picture (and for `seconds` of real time more, when given), then disappears by itself.
//
// The list has a fixed capacity reserved once; when it is full the oldest line gives way, so a
// headless run that never draws, and never reads the list, cannot make it grow.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct DebugLine {
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    long frame = 0;      // the frame it was drawn in
    double until = 0.0;  // real time it lasts to
};

class DebugLines {
public:
    static constexpr std::size_t kCapacity = 256;

    static void DrawLine(const Vector3& from, const Vector3& to,
                         const Color& color = {1.0f, 1.0f, 1.0f, 1.0f}, float seconds = 0.0f);
    // The lines to draw in this frame; drops the ones whose time is over.
    static std::span<const DebugLine> Visible();
    static void Clear();

private:
    static void DropExpired(long frame, double now);

    static std::vector<DebugLine>& Lines();
};

}  // namespace engine
