#pragma once
// A shared drawing asset: a name, named colour properties ("_Color", "_ColorHigh", ...) and
// the surface pattern the renderer paints over the colour (stone blocks, wood planks, grass).
//
// Materials are shared by reference (std::shared_ptr): changing one changes every renderer
// that draws with it. A renderer hands out a private copy when asked for its material() (see
// Renderer), so one object can change colour alone.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Drawn procedurally from the surface's world position, so no image is needed.
enum class SurfacePattern { Plain = 0, Stone = 1, Wood = 2, Grass = 3, Ground = 4 };

class Material {
public:
    static constexpr std::string_view kMainColor = "_Color";

    explicit Material(std::string name = "Material") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool HasProperty(std::string_view property) const;
    // A property the material lacks reads as opaque black.
    Color GetColor(std::string_view property) const;
    // Adds the property when it is missing.
    void SetColor(std::string_view property, const Color& color);

    Color color() const { return GetColor(kMainColor); }
    void SetColor(const Color& color) { SetColor(kMainColor, color); }

    SurfacePattern pattern() const { return pattern_; }
    void SetPattern(SurfacePattern pattern) { pattern_ = pattern; }

    // The pattern a data file names: "plain", "stone", "wood", "grass" or "ground".
    static std::optional<SurfacePattern> PatternNamed(std::string_view name);
    // The names above as a data file's problem line lists them.
    static constexpr std::string_view kPatternNames =
        "one of \"plain\", \"stone\", \"wood\", \"grass\", \"ground\"";

private:
    // colors_.size() when the property is missing.
    std::size_t IndexOf(std::string_view property) const;

    std::string name_;
    // Few properties each: a flat list beats a map and keeps lookups allocation-free.
    std::vector<std::pair<std::string, Color>> colors_;
    SurfacePattern pattern_ = SurfacePattern::Plain;
};

}  // namespace engine
