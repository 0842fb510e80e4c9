/*
 * Constructing the object writes a settings file into a temporary folder, makes that folder the
 * resource root, adds the object as a log sink and runs the load hooks. Each line the log then
 * hands to Write is stored with its severity, and Has and Count search the stored text by
 * substring. The root, the hooks and the sinks are shared by the whole process, so the destructor
 * puts them back and two captures should not overlap.
 */
#pragma once
// The game's debug log switched on from a settings file of its own and every log line kept, for
// tests that check what the game logs. Undone when it goes.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/LoadHooks.h"
#include "engine/resources/Resources.h"
#include "game/services/CustomDebug.h"
#include "support/TempFolder.h"

namespace testing_support {

class DebugLogCapture : public engine::LogSink {
public:
    DebugLogCapture() {
        const auto file = resources_.path() / "Custom Debug Log" / "Custom Debug Settings.json";
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the hooks run.
        std::ofstream(file) << R"({"showLog": true})";
        engine::Resources::SetRoot(resources_.path());
        engine::Log::SetStderrEnabled(false);
        // Added ahead of RunAll so that lines logged by the hooks are kept too.
        engine::Log::AddSink(this);
        engine::LoadHooks::ResetForTests();
        Custom_Debug_Log::Scripts::CustomDebug::RegisterLoadHook();
        engine::LoadHooks::RunAll();
    }
    ~DebugLogCapture() override {
        engine::LoadHooks::ResetForTests();
        // The log holds a plain pointer to this object, so it must be dropped before lines_ is
        // destroyed.
        engine::Log::RemoveSink(this);
        engine::Log::SetStderrEnabled(true);
        engine::Resources::SetRoot({});
    }
    DebugLogCapture(const DebugLogCapture&) = delete;
    DebugLogCapture& operator=(const DebugLogCapture&) = delete;

    void Write(engine::LogSeverity severity, std::string_view text) override {
        lines_.emplace_back(severity, std::string(text));
    }
    // An empty `part` matches every line, so Has("") tells whether anything was kept.
    bool Has(std::string_view part) const {
        for (const auto& [severity, text] : lines_) {
            if (text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    bool Has(engine::LogSeverity severity, std::string_view part) const {
        for (const auto& [lineSeverity, text] : lines_) {
            if (lineSeverity == severity && text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // The lines of that severity that hold `part`.
    int Count(engine::LogSeverity severity, std::string_view part) const {
        // A line counts once, however often `part` occurs in it.
        int count = 0;
        for (const auto& [lineSeverity, text] : lines_) {
            count += lineSeverity == severity && text.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    void Clear() { lines_.clear(); }

private:
    TempFolder resources_;
    std::vector<std::pair<engine::LogSeverity, std::string>> lines_;
};

}  // namespace testing_support
