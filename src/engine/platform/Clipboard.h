#pragma once
// The system's clipboard, as text. One per process, installed by the front end that owns a
// window (as the display is) and uninstalled before the window goes. With none installed, as
// in headless runs and tests, a clipboard kept in memory stands in, so what one part of the
// program copies another can paste, and code copies without caring whether a window exists.

#include <optional>
#include <string>

namespace engine {

class ClipboardText {
public:
    virtual ~ClipboardText() = default;

    virtual void SetText(const std::string& text) = 0;
    // Empty when the clipboard holds no text.
    virtual std::optional<std::string> GetText() const = 0;
};

// Text held by the program itself.
class MemoryClipboard final : public ClipboardText {
public:
    void SetText(const std::string& text) override { text_ = text; }
    std::optional<std::string> GetText() const override { return text_; }

private:
    std::optional<std::string> text_;
};

class Clipboard {
public:
    // Null goes back to the clipboard in memory.
    static void Install(ClipboardText* clipboard);
    static bool installed();

    static void SetText(const std::string& text);
    static std::optional<std::string> GetText();
};

}  // namespace engine
