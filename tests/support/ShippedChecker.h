#pragma once
// The shipped assets' check of one layout, as the editor is given it: a layout's JSON read
// and checked as `quellmoor check` checks a file.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GameAssets.h"
#include "game/editor/EditorDocument.h"

namespace testing_support {

class ShippedChecker {
public:
    ShippedChecker() {
        std::vector<std::string> problems;
        assets_ = game::GameAssets::Load(QUELLMOOR_SOURCE_ASSETS, problems);
        if (assets_ == nullptr) {
            ADD_FAILURE() << "the shipped assets do not load: "
                          << (problems.empty() ? "" : problems.front());
        }
    }

    game::EditorDocument::Checker Checker() const {
        const game::GameAssets* assets = assets_.get();
        return [assets](const std::string& json, std::vector<std::string>& problems) {
            return assets->ReadLayoutText(json, "edited.json", problems);
        };
    }
    int archerModels() const { return static_cast<int>(assets_->archerModels.size()); }
    game::GameAssets& assets() { return *assets_; }

private:
    std::unique_ptr<game::GameAssets> assets_;
};

}  // namespace testing_support
