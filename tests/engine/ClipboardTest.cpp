// The clipboard front end: the one installed, else the program's own memory.

#include <gtest/gtest.h>

#include "engine/platform/Clipboard.h"

namespace {

TEST(ClipboardTest, WithoutAnInstalledClipboardTextStaysInMemory) {
    // The installed clipboard is shared by the whole process, so one left behind by another test
    // would stop this one here.
    ASSERT_FALSE(engine::Clipboard::installed());
    engine::Clipboard::SetText("first");
    engine::Clipboard::SetText("{\"name\": \"x\"}");
    EXPECT_EQ(engine::Clipboard::GetText(), "{\"name\": \"x\"}");
}

TEST(ClipboardTest, AnInstalledClipboardTakesAndGivesTheTextUntilUninstalled) {
    engine::Clipboard::SetText("kept in memory");
    engine::MemoryClipboard installed;
    EXPECT_EQ(installed.GetText(), std::nullopt);
    engine::Clipboard::Install(&installed);
    EXPECT_EQ(engine::Clipboard::GetText(), std::nullopt) << "an empty clipboard has no text";
    engine::Clipboard::SetText("shared");
    EXPECT_EQ(installed.GetText(), "shared");
    // Uninstalled before the local it points to goes away. The older text coming back shows that
    // "shared" went to the installed clipboard alone.
    engine::Clipboard::Install(nullptr);
    EXPECT_EQ(engine::Clipboard::GetText(), "kept in memory");
}

}  // namespace
