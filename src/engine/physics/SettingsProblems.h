#pragma once
// Reports the first problem found in a settings file as one error line,
// "<file>: field "<field>": <what>". Internal to the physics folder.

#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace engine::physics_detail {

class SettingsProblems {
public:
    explicit SettingsProblems(std::string_view file) : file_(file) {}

    // Always false, so a reader can `return problems.Report(...)`.
    bool Report(const std::string& field, const std::string& what) {
        if (!failed_) {
            Log::Error(std::string(file_) + ": field \"" + field + "\": " + what);
            failed_ = true;
        }
        return false;
    }

private:
    std::string_view file_;
    bool failed_ = false;
};

}  // namespace engine::physics_detail
