#pragma once
// For tests that damage a shipped UI layout: the layout as JSON, an element found by name
// anywhere in its tree, and the problems the layout reader reports for an edited document.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonReader.h"
#include "game/presentation/UiLayoutReader.h"
#include "game/presentation/UiLayoutSchema.h"

namespace ui_layout_json {

using nlohmann::json;

// A file under assets/ui of the source tree.
inline json Shipped(const std::string& file) {
    std::ifstream in(std::string(QUELLMOOR_SOURCE_ASSETS) + "/ui/" + file);
    return json::parse(in);
}

inline json* Named(json& elements, const std::string& name) {
    for (json& element : elements) {
        if (element.value("name", "") == name) {
            return &element;
        }
        if (element.contains("children")) {
            if (json* found = Named(element["children"], name)) {
                return found;
            }
        }
    }
    return nullptr;
}

inline std::vector<std::string> ProblemsOf(const std::string& fileName,
                                           const game::UiLayoutSchema& schema,
                                           const json& document) {
    std::vector<std::string> problems;
    engine::JsonReader reader(fileName, problems);
    EXPECT_TRUE(reader.Parse(document.dump()));
    game::UiLayoutReader(reader, schema).Read();
    return problems;
}

}  // namespace ui_layout_json
