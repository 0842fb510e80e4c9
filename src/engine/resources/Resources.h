#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Editor data addressed by resource path: "Folder/Name" is <root>/Folder/Name.json. The root
// is the current folder until SetRoot is called.
class Resources {
public:
    static void SetRoot(std::filesystem::path resourcesDir);

    // nullopt without a word when the file does not exist: the caller knows whether that is
    // an error and how to say it. An unreadable file, text that is not JSON, or a path that
    // could leave the root (absolute, "..", NUL) gives nullopt and one error line.
    static std::optional<nlohmann::json> LoadJson(std::string_view resourcePath);
    // The file a resource path names, for messages and for readers of their own.
    static std::filesystem::path FileOf(std::string_view resourcePath);
};

}  // namespace engine
