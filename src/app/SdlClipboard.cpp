/*
 * Passes the engine's clipboard calls on to SDL; a failed copy is only logged, and a clipboard
 * without text reads as no value.
 */
#include "app/SdlClipboard.h"

#include <SDL.h>

#include "engine/log/Log.h"

namespace app {

SdlClipboard::SdlClipboard() {
    engine::Clipboard::Install(this);
}

SdlClipboard::~SdlClipboard() {
    engine::Clipboard::Install(nullptr);
}

void SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::Log::Error(std::string("clipboard: cannot copy: ") + SDL_GetError());
    }
}

std::optional<std::string> SdlClipboard::GetText() const {
    if (SDL_HasClipboardText() != SDL_TRUE) {
        return std::nullopt;
    }
    char* text = SDL_GetClipboardText();
    if (text == nullptr) {
        return std::nullopt;
    }
    // The text SDL returns must be released with SDL_free, so it is copied first.
    std::string copy(text);
    SDL_free(text);
    return copy;
}

}  // namespace app
