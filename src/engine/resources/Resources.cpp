/*
 * Maps resource paths to JSON files under one process-wide root and parses them on request.
 * LoadJson checks the path text before it touches the disk, then separates a missing file, which
 * it leaves to the caller, from read and parse failures, which it logs. Nothing is cached, so each
 * load reads the file again.
 */
#include "engine/resources/Resources.h"

#include <string>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"

namespace engine {
namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}

// Empty when the path stays inside the root, else what is wrong with it.
std::string ProblemWithPath(std::string_view resourcePath) {
    if (resourcePath.empty())
        return "is empty";
    if (resourcePath.find('\0') != std::string_view::npos)
        return "contains a NUL character";
    std::filesystem::path path{std::string(resourcePath)};
    if (path.is_absolute())
        return "is absolute";
    // Whole components are compared, so "a..b" passes, while "a/../b" is refused even though it
    // would end up inside the root.
    for (const std::filesystem::path& part : path) {
        if (part == "..")
            return "contains \"..\"";
    }
    return {};
}

// nlohmann's messages start with "[json.exception.parse_error.101] ", which says nothing to
// the person fixing the file.
std::string WithoutExceptionId(std::string message) {
    if (message.starts_with("[json.exception.")) {
        size_t end = message.find("] ");
        if (end != std::string::npos)
            message.erase(0, end + 2);
    }
    return message;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path resourcesDir) {
    Root() = std::move(resourcesDir);
}

std::filesystem::path Resources::FileOf(std::string_view resourcePath) {
    // The extension is appended as text, so "Sets/v1.2" gives "Sets/v1.2.json"; replace_extension
    // would drop the ".2".
    return Root() / (std::string(resourcePath) + ".json");
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view resourcePath) {
    if (std::string problem = ProblemWithPath(resourcePath); !problem.empty()) {
        Log::Error("resource path \"" + std::string(resourcePath) + "\" " + problem);
        return std::nullopt;
    }
    std::filesystem::path file = FileOf(resourcePath);
    std::error_code ec;
    // A failed check sets ec and falls through, so that ReadWholeFile supplies the error text.
    if (!std::filesystem::exists(file, ec) && !ec)
        return std::nullopt;
    std::string error;
    std::optional<std::string> text = ReadWholeFile(file, &error);
    if (!text) {
        Log::Error(error);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error(file.string() + ": not valid JSON: " + WithoutExceptionId(e.what()));
        return std::nullopt;
    }
}

}  // namespace engine
