/*
 * Turns lines of timed events into a list and feeds that list to the input system as the game time
 * passes. ParseLine looks up a line's word in a table that also says which arguments follow, and
 * the first bad line ends the reading with a message. The player walks the list with a single
 * index that never goes back, so the list has to be in time order, which ParseInputScript
 * enforces.
 */
#include "app/InputScript.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "engine/input/InputSystem.h"

namespace app {
namespace {

constexpr const char* kExpected =
    "expected: TIME key|keydown|keyup NAME, TIME press|move|release X Y, or TIME "
    "rightpress|rightrelease";

// What follows the word of an event.
enum class Arguments { KeyName, Pixels, None };

struct KindWord {
    std::string_view word;
    ScriptedInput::Kind kind;
    Arguments arguments;
};

// The row decides both the event's kind and how the rest of the line is read. A new kind needs a
// row here and a case in InputScriptPlayer::BeforeFrame, or it is read but pushes nothing.
constexpr KindWord kKinds[] = {
    {"key", ScriptedInput::Kind::KeyTap, Arguments::KeyName},
    {"keydown", ScriptedInput::Kind::KeyDown, Arguments::KeyName},
    {"keyup", ScriptedInput::Kind::KeyUp, Arguments::KeyName},
    {"press", ScriptedInput::Kind::Press, Arguments::Pixels},
    {"move", ScriptedInput::Kind::Move, Arguments::Pixels},
    {"release", ScriptedInput::Kind::Release, Arguments::Pixels},
    {"rightpress", ScriptedInput::Kind::RightPress, Arguments::None},
    {"rightrelease", ScriptedInput::Kind::RightRelease, Arguments::None},
};

const KindWord* FindKind(std::string_view word) {
    for (const KindWord& kind : kKinds) {
        if (kind.word == word) {
            return &kind;
        }
    }
    return nullptr;
}

// A finite, non-negative number, the whole word.
std::optional<double> ReadNumber(std::istringstream& words) {
    std::string word;
    if (!(words >> word)) {
        return std::nullopt;
    }
    // The word gets a stream of its own so that eof() can tell whether all of it was used: "0.5s"
    // yields 0.5 but stops at the s, and is refused.
    std::istringstream number(word);
    double value = 0.0;
    if (!(number >> value) || !number.eof() || !std::isfinite(value) || value < 0.0) {
        return std::nullopt;
    }
    return value;
}

// What is wrong with one line, or empty when *event was read (or the line holds nothing).
std::string ParseLine(const std::string& line, std::optional<ScriptedInput>* event) {
    // Without a '#', find returns npos and substr takes the whole line.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string first;
    if (!(words >> first)) {
        return {};
    }
    // The first word only showed that the line is not blank; the time is now read from the start
    // again. seekg also clears the end-of-text flag, which is set when the line holds a single
    // word.
    words.seekg(0);
    ScriptedInput read;
    const std::optional<double> time = ReadNumber(words);
    if (!time) {
        return "a time in seconds first; " + std::string(kExpected);
    }
    read.time = *time;
    std::string kindWord;
    // A line with nothing but a time leaves this word empty. It then matches no row and gets the
    // message with the expected forms.
    words >> kindWord;
    const KindWord* kind = FindKind(kindWord);
    if (kind == nullptr) {
        return kExpected;
    }
    read.kind = kind->kind;
    if (kind->arguments == Arguments::KeyName) {
        std::string name;
        words >> name;
        const std::optional<engine::Key> key = engine::KeyFromName(name);
        if (!key) {
            return "a key name such as Space, Escape, Enter, P or F11 after " + kindWord;
        }
        read.key = *key;
    } else if (kind->arguments == Arguments::Pixels) {
        // Two separate statements, so X is surely taken from the line before Y. A missing or
        // negative coordinate comes back empty and refuses the line.
        const std::optional<double> x = ReadNumber(words);
        const std::optional<double> y = ReadNumber(words);
        if (!x || !y) {
            return "window pixels X Y after " + kindWord;
        }
        read.x = static_cast<float>(*x);
        read.y = static_cast<float>(*y);
    }
    // Catches leftovers such as "2 key Escape now", or a coordinate after rightpress, which would
    // otherwise be dropped without a word.
    std::string extra;
    if (words >> extra) {
        return "nothing after the event but a # comment, found \"" + extra + "\"";
    }
    *event = read;
    return {};
}

}  // namespace

bool ParseInputScript(std::istream& in, const std::string& fileName,
                      std::vector<ScriptedInput>* events, std::string* error) {
    std::string line;
    double lastTime = 0.0;
    for (int number = 1; std::getline(in, line); ++number) {
        std::optional<ScriptedInput> event;
        std::string problem = ParseLine(line, &event);
        // Equal times pass, so several events can share one moment and keep the order of their
        // lines.
        if (problem.empty() && event && event->time < lastTime) {
            problem = "a time no earlier than the line before's";
        }
        if (!problem.empty()) {
            *error = fileName + ":" + std::to_string(number) + ": " + problem;
            // Events from the lines before the bad one stay in *events, so a false result does not
            // mean an empty list.
            return false;
        }
        // A blank or comment line leaves the event empty and the last time as it was, but still
        // counts in the line number.
        if (event) {
            lastTime = event->time;
            events->push_back(*event);
        }
    }
    return true;
}

bool LoadInputScript(const std::string& fileName, std::vector<ScriptedInput>* events,
                     std::string* error) {
    std::ifstream in(fileName);
    if (!in) {
        *error = "cannot read the input file " + fileName;
        return false;
    }
    return ParseInputScript(in, fileName, events, error);
}

void InputScriptPlayer::BeforeFrame(double gameTime, engine::InputSystem& input, int screenHeight) {
    // A frame's time is a sum of 1/60 s steps: a hair of slack keeps 0.5 s at frame 30.
    constexpr double kSlack = 1e-9;
    // Everything due goes in at once, in script order. With frames at 30/60 and 31/60 s, an event
    // at 0.5 goes in before the first and one at 0.505 waits for the second.
    for (; next_ < events_.size() && events_[next_].time <= gameTime + kSlack; ++next_) {
        const ScriptedInput& event = events_[next_];
        // Flips the origin from top to bottom: with a height of 720, a script y of 100 becomes
        // 620. Key and right button events don't use it.
        const float y = static_cast<float>(screenHeight) - event.y;
        switch (event.kind) {
            case ScriptedInput::Kind::KeyTap:
                input.PushKeyDown(event.key);
                input.PushKeyUp(event.key);
                break;
            case ScriptedInput::Kind::KeyDown:
                input.PushKeyDown(event.key);
                break;
            case ScriptedInput::Kind::KeyUp:
                input.PushKeyUp(event.key);
                break;
            case ScriptedInput::Kind::Press:
                input.PushPointerDown(event.x, y);
                break;
            case ScriptedInput::Kind::Move:
                input.PushPointerMove(event.x, y);
                break;
            case ScriptedInput::Kind::Release:
                input.PushPointerUp(event.x, y);
                break;
            case ScriptedInput::Kind::RightPress:
                input.PushSecondaryDown();
                break;
            case ScriptedInput::Kind::RightRelease:
                input.PushSecondaryUp();
                break;
        }
    }
}

}  // namespace app
