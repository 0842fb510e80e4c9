/*
 * Builds the JSON by hand, line by line, in one string stream; the JSON library only quotes
 * strings. Write makes a new Writer for each call, and its Layout puts out the layout's own
 * fields, then the enemy castle, platforms, balloons and chests. Part writes both the castle's
 * parts and the one nested in each platform. A field with another after it carries its comma in
 * its text, while list elements ask Comma.
 */
#include "game/editor/LevelLayoutWriter.h"

#include <charconv>
#include <sstream>

#include <nlohmann/json.hpp>

namespace game {
namespace {

// to_chars without a precision gives the shortest exact text whatever the locale, so the decimal
// sign is a point everywhere: 0.1f gives 0.1 and 2.0f gives 2. It writes no terminating zero, so
// the string is cut at the returned end.
std::string Number(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, written.ptr);
}

std::string Vec3(const engine::Vector3& value) {
    return "[" + Number(value.x) + ", " + Number(value.y) + ", " + Number(value.z) + "]";
}

// dump adds the quotes and escapes. The replace handler turns bytes that are not valid UTF-8 into
// the replacement character, where the default handler would throw and lose the whole save.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The names carry their own quotes, so they go in without Quoted. Whatever is not Black is written
// as red.
const char* BalloonName(BalloonType type) {
    return type == BalloonType::Black ? "\"black\"" : "\"red\"";
}

class Writer {
public:
    // Call it once per Writer: out_ is not cleared, so a second call would return both documents
    // in one string.
    std::string Layout(const LevelLayout& layout) {
        out_ << "{\n";
        Line(1, "\"name\": " + Quoted(layout.name) + ",");
        Line(1, "\"position\": " + Vec3(layout.position) + ",");
        Line(1, "\"rotation\": " + Vec3(layout.rotation) + ",");
        Line(1, "\"enemyCastle\": {");
        Line(2, "\"position\": " + Vec3(layout.enemyCastle.position) + ",");
        Line(2, "\"parts\": [");
        for (std::size_t i = 0; i < layout.enemyCastle.parts.size(); ++i) {
            Part(3, "", layout.enemyCastle.parts[i], Comma(i, layout.enemyCastle.parts.size()));
        }
        Line(2, "]");
        Line(1, "},");
        Platforms(layout);
        Balloons(layout);
        Chests(layout);
        out_ << "}\n";
        return out_.str();
    }

private:
    // Adding 1 to the index avoids count - 1, which would wrap round for a count of 0. Of three
    // elements, 0 and 1 get a comma and 2 gets none, as JSON allows none after the last.
    static const char* Comma(std::size_t index, std::size_t count) {
        return index + 1 < count ? "," : "";
    }

    void Line(int depth, const std::string& text) {
        out_ << std::string(static_cast<std::size_t>(depth) * 2, ' ') << text << "\n";
    }

    // The key is empty for an element of a list and holds the name and colon for a platform's
    // part; the comma goes behind the closing brace.
    void Part(int depth, const std::string& key, const LayoutCastlePart& part, const char* comma) {
        Line(depth, key + "{");
        Line(depth + 1, "\"type\": " + Quoted(part.type) + ",");
        Line(depth + 1, "\"position\": " + Vec3(part.position) + ",");
        Line(depth + 1, "\"size\": " + Vec3(part.size) + ",");
        // Written only when true, so a part without the field has it false. The comma is fixed
        // because slots always follow.
        if (part.isNotIncrease) {
            Line(depth + 1, "\"isNotIncrease\": true,");
        }
        if (part.slots.empty()) {
            Line(depth + 1, "\"slots\": []");
        } else {
            Line(depth + 1, "\"slots\": [");
            for (std::size_t i = 0; i < part.slots.size(); ++i) {
                Line(depth + 2, Slot(part.slots[i]) + Comma(i, part.slots.size()));
            }
            Line(depth + 1, "]");
        }
        Line(depth, std::string("}") + comma);
    }

    // Position always comes first, so each optional field brings its own leading comma. The archer
    // test asks whether a model is set, not whether it is nonzero: model 0 is still written.
    static std::string Slot(const LayoutSlot& slot) {
        std::string text = "{\"position\": " + Vec3(slot.position);
        if (slot.archerModel) {
            text += ", \"archer\": " + std::to_string(*slot.archerModel);
        }
        if (slot.filled) {
            text += ", \"filled\": true";
        }
        return text + "}";
    }

    void Platforms(const LevelLayout& layout) {
        if (layout.platforms.empty()) {
            Line(1, "\"platforms\": [],");
            return;
        }
        Line(1, "\"platforms\": [");
        for (std::size_t i = 0; i < layout.platforms.size(); ++i) {
            const LayoutBalloonPlatform& platform = layout.platforms[i];
            Line(2, "{");
            Line(3, "\"position\": " + Vec3(platform.position) + ",");
            Line(3, "\"size\": " + Vec3(platform.size) + ",");
            Line(3, "\"explosionRadius\": " + Number(platform.explosionRadius) + ",");
            Line(3, std::string("\"balloonType\": ") + BalloonName(platform.balloonType) + ",");
            // The part is the platform's last field, hence no comma after it.
            Part(3, "\"part\": ", platform.part, "");
            Line(2, std::string("}") + Comma(i, layout.platforms.size()));
        }
        Line(1, "],");
    }

    void Balloons(const LevelLayout& layout) {
        std::vector<std::string> lines;
        for (const LayoutBalloon& balloon : layout.balloons) {
            lines.push_back(std::string("{\"type\": ") + BalloonName(balloon.type) +
                            ", \"position\": " + Vec3(balloon.position) +
                            ", \"platform\": " + std::to_string(balloon.platform) + "}");
        }
        List("balloons", lines, ",");
    }

    void Chests(const LevelLayout& layout) {
        std::vector<std::string> lines;
        for (const LayoutChest& chest : layout.chests) {
            lines.push_back("{\"position\": " + Vec3(chest.position) +
                            ", \"numberOfBombs\": " + std::to_string(chest.numberOfBombs) +
                            ", \"numberOfHammer\": " + std::to_string(chest.numberOfHammer) + "}");
        }
        // The last key of the document, so nothing follows the bracket; a key added after it needs
        // a comma here.
        List("chests", lines, "");
    }

    // A list of one-line elements.
    void List(const char* key, const std::vector<std::string>& lines, const char* after) {
        // An empty list closes on the line of its key; otherwise the bracket stays open for the
        // elements.
        const std::string name = std::string("\"") + key + "\": [";
        if (lines.empty()) {
            Line(1, name + "]" + after);
            return;
        }
        Line(1, name);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Line(2, lines[i] + Comma(i, lines.size()));
        }
        Line(1, std::string("]") + after);
    }

    std::ostringstream out_;
};

}  // namespace

std::string LevelLayoutWriter::Write(const LevelLayout& layout) {
    return Writer().Layout(layout);
}

}  // namespace game
