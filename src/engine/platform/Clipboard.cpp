/*
 * Forwards both calls to a clipboard it points at but doesn't own; the fallback is made on first
 * use and keeps its text while another is installed.
 */
#include "engine/platform/Clipboard.h"

namespace engine {
namespace {

ClipboardText* current = nullptr;

ClipboardText& Active() {
    static MemoryClipboard memory;
    return current != nullptr ? *current : memory;
}

}  // namespace

void Clipboard::Install(ClipboardText* clipboard) {
    current = clipboard;
}

bool Clipboard::installed() {
    return current != nullptr;
}

void Clipboard::SetText(const std::string& text) {
    Active().SetText(text);
}

std::optional<std::string> Clipboard::GetText() {
    return Active().GetText();
}

}  // namespace engine
