/*
 * Keeps debug segments in one list shared by the whole program. DrawLine and Visible both drop
 * expired lines first, so no separate clean-up per frame is needed, and both do nothing without a
 * current SceneHost.
 */
#include "engine/render/DebugLines.h"

#include <algorithm>

#include "engine/core/SceneHost.h"
#include "engine/core/Time.h"

namespace engine {

std::vector<DebugLine>& DebugLines::Lines() {
    static std::vector<DebugLine> lines = [] {
        std::vector<DebugLine> reserved;
        reserved.reserve(kCapacity);
        return reserved;
    }();
    return lines;
}

void DebugLines::DropExpired(long frame, double now) {
    std::vector<DebugLine>& lines = Lines();
    // A line from a later frame than now belongs to a host that has gone: frames count anew in
    // each host.
    std::erase_if(lines, [&](const DebugLine& line) {
        // A line from the current frame stays even with 0 seconds. One drawn at 2.0 for 0.5
        // seconds goes in the first later frame past 2.5.
        return line.frame > frame || (line.frame < frame && line.until < now);
    });
}

void DebugLines::DrawLine(const Vector3& from, const Vector3& to, const Color& color,
                          float seconds) {
    if (SceneHost::CurrentOrNull() == nullptr) {
        return;
    }
    const long frame = Time::frameCount();
    const double now = Time::unscaledTimeAsDouble();
    DropExpired(frame, now);
    std::vector<DebugLine>& lines = Lines();
    if (lines.size() == kCapacity) {
        // Lines are appended, so the front is the oldest; removing it first keeps the list within
        // its reserved memory.
        lines.erase(lines.begin());
    }
    lines.push_back({from, to, color, frame, now + std::max(0.0f, seconds)});
}

std::span<const DebugLine> DebugLines::Visible() {
    if (SceneHost::CurrentOrNull() == nullptr) {
        return {};
    }
    DropExpired(Time::frameCount(), Time::unscaledTimeAsDouble());
    // The span views the list itself, so use it before the next DrawLine, Visible or Clear.
    return Lines();
}

void DebugLines::Clear() { Lines().clear(); }

}  // namespace engine
