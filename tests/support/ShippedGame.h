#pragma once
// The shipped assets with a preference store of their own, and the game scene loaded from them
// onto a test's host: what every test of the whole scene starts from.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneHost.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/GameAssets.h"
#include "game/GameScene.h"
#include "support/TempFolder.h"

namespace testing_support {

class ShippedAssets {
public:
    // Installs a fresh preference store, loads the assets and applies their physics settings;
    // a load failure is a test failure.
    ShippedAssets() {
        engine::Prefs::Install(&store);
        std::vector<std::string> problems;
        assets = game::GameAssets::Load(QUELLMOOR_SOURCE_ASSETS, problems);
        if (assets == nullptr) {
            ADD_FAILURE() << "the shipped assets do not load: "
                          << (problems.empty() ? "" : problems.front());
            return;
        }
        assets->physicsSettings->Apply();
        // The match's tests start at the upgrade panel, where Continue on the title leads;
        // the shell's own tests open the title and the first run's help again.
        assets->shellState = game::ShellState{false, false};
    }
    ~ShippedAssets() { engine::Prefs::Install(nullptr); }
    ShippedAssets(const ShippedAssets&) = delete;
    ShippedAssets& operator=(const ShippedAssets&) = delete;

    // Registers the game scene with these assets and loads it now.
    bool LoadGameScene(engine::SceneHost& host) {
        if (assets == nullptr) {
            return false;
        }
        game::GameScene::Register(host, *assets);
        return host.LoadSceneImmediately(std::string(game::GameScene::kName));
    }

    TempFolder folder;
    engine::PreferenceStore store{folder.path() / "prefs.sqlite3"};
    std::unique_ptr<game::GameAssets> assets;
};

}  // namespace testing_support
