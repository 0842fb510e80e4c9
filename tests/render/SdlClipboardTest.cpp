// The desktop's clipboard as the engine's, through SDL (the offscreen driver keeps its own).

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/SdlClipboard.h"

namespace {

// Runs text both ways between the engine's static clipboard calls and SDL's own, with the
// adapter's lifetime as the switch: building it installs it, and leaving the inner block removes
// it.
TEST(SdlClipboardTest, CopiesToAndPastesFromSdlsClipboardWhileInstalled) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        GTEST_SKIP() << "no video here: " << SDL_GetError();
    }
    {
        app::SdlClipboard clipboard;
        ASSERT_TRUE(engine::Clipboard::installed());
        engine::Clipboard::SetText("{\"name\": \"Copied\"}");
        char* text = SDL_GetClipboardText();
        EXPECT_EQ(std::string(text), "{\"name\": \"Copied\"}");
        // SDL_GetClipboardText hands over an allocated copy, which is released with SDL_free once
        // std::string has copied it.
        SDL_free(text);
        SDL_SetClipboardText("from another program");
        EXPECT_EQ(engine::Clipboard::GetText(), "from another program");
        SDL_SetClipboardText("");
        EXPECT_EQ(engine::Clipboard::GetText(), std::nullopt) << "no text to paste";
    }
    EXPECT_FALSE(engine::Clipboard::installed());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
