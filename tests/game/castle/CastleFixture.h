/*
 * Sets up a small playable castle scene and the shortcuts with which tests drive and inspect it.
 * SetUp only fills in the data and registers the scene builder; Load makes the castle template and
 * runs the builder, so a test changes the castle, the enemy layout or the stored preferences
 * between the two. The builder connects its objects through the registry, and the accessors reach
 * the castles through static instances, so they work only after Load. Each build makes new
 * objects: pointers and references taken before a Reload must be fetched again.
 */
#pragma once
// A scene with what the castles and archers reach: the surviving game manager, the object pool
// with the three effects, the registry with stand-ins for the HUD, coins and camera shake, the
// player's castle (two parts of four slots, the first filled; three parts to build) built from
// its template on every load, and, when asked, an enemy castle from a layout. The physics world
// is made right after the host.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/aiming/InputSystemManager.h"
#include "game/aiming/TrajectoryManager.h"
#include "game/castle/ArcherTemplate.h"
#include "game/castle/CastleCharacterPosition.h"
#include "game/castle/CastleDoubles.h"
#include "game/castle/CastlePart.h"
#include "game/castle/CharacterBehavior.h"
#include "game/castle/CharacterSo.h"
#include "game/castle/EnemyCastleInfo.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/EnemyPowerSo.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/castle/PlayerCastleTemplate.h"
#include "game/economy/UpgradeSo.h"
#include "game/match/GameManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/InputTurnManager.h"
#include "game/match/LevelInformationSo.h"
#include "game/match/LevelTemplate.h"
#include "game/services/UniversalPoolAble.h"
#include "game/services/UniversalPoolManager.h"
#include "game/weapons/DamageAble.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"
#include "support/TestArchers.h"

namespace castle_doubles {

// A part of four slots at x, on the castle's ground.
inline game::LayoutCastlePart FourSlotPart(float x, bool filled) {
    // The slots are laid out around the part's own centre, not around x, and their height of 2
    // equals the part's height, so archers stand on its top. All four share one filled state:
    // either the whole part is manned or none of it.
    game::LayoutCastlePart part;
    part.type = "block";
    part.position = {x, 0.0f, 0.0f};
    part.size = {4.0f, 2.0f, 2.0f};
    for (float slotX : {-1.5f, -0.5f, 0.5f, 1.5f}) {
        game::LayoutSlot slot;
        slot.position = {slotX, 2.0f, 0.0f};
        slot.filled = filled;
        part.slots.push_back(slot);
    }
    return part;
}

class CastleFixture : public testing_support::SceneFixture {
protected:
    static constexpr int kModelHealth[] = {3, 5, 7};  // template health of the three models

    // Nothing is built here. Tests that override this call it first and then change the fields,
    // since it overwrites the castle's parts and the preference keys.
    void SetUp() override {
        // Comes first so that whatever reads preferences from here on gets this test's own store
        // in its temporary folder, and values do not carry over from test to test.
        engine::Prefs::Install(&store);
        const auto settings = engine::PhysicsSettings::Load(
            std::filesystem::path(QUELLMOOR_SOURCE_ASSETS) / "config" / "physics.json");
        // Fatal, because the next line dereferences the settings.
        ASSERT_TRUE(settings.has_value());
        settings->Apply();
        levels.quellmoor_levelCount = "quellmoor_levelCount";
        upgradeSo = {"quellmoor_armyUpgrade", "quellmoor_gearUpgrade", "quellmoor_castleUpgrade"};
        MakeModels();
        castleInfo.deActiveLayerMask = 10;
        castleInfo.castleParts = {FourSlotPart(2.0f, true), FourSlotPart(4.0f, false)};
        castleInfo.availableCastleParts = {FourSlotPart(6.0f, false), FourSlotPart(8.0f, false),
                                           FourSlotPart(10.0f, false)};
        enemyPower.startHealth = 2;
        enemyPower.healthDivider = 5;
        enemyPower.currentHealthString = "quellmoor_enemyHealth";
        enemyPower.levelInformationSo = &levels;
        // The builder runs at each load, not now, and reads the fields through this, so it sees
        // what the test has put there in the meantime.
        host.RegisterScene("castle", [this](engine::SceneHost& scene) { BuildScene(scene); });
    }
    // The store is a member and goes away with the fixture, so the global pointer to it has to be
    // cleared before that. A derived TearDown must call this one.
    void TearDown() override { engine::Prefs::Install(nullptr); }

    // Loads the scene once the test has authored the castle and the store.
    void Load() {
        // Made here and not in SetUp, so that the parts a test has authored are taken in. Reload
        // builds from this same template and does not make another.
        castleTemplate = std::make_unique<game::PlayerCastleTemplate>(castleInfo, nullptr);
        ASSERT_TRUE(host.LoadSceneImmediately("castle"));
        Step();
    }
    // Goes through the scene manager as the game does, where the change waits for the end of the
    // frame, unlike the immediate load in Load. The store is kept, so this shows what survives
    // from one level to the next.
    void Reload() {
        engine::SceneManager::LoadScene("castle");
        Step();  // the old scene goes and the new one is built at the end of this frame
        Step();  // its first frame
    }
    // Adding 0.5 before the cut to int rounds to the nearest whole frame. With a frame of 0.02 s,
    // 0.12 s may divide to 5.9999, which would be cut to 5 frames; with the 0.5 it gives 6. A time
    // under half a frame steps no frame at all.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }
    // Makes the archers of the filled slots, as each level start does.
    void StartLevel() {
        castle().GenerateCharacters();
        StepSeconds(0.12);
    }

    game::PlayerCastleManager& castle() { return *game::PlayerCastleManager::Instance; }
    // Needs an enemyLayout set before Load, as otherwise no enemy castle is built.
    game::EnemyCastleManager& enemy() {
        return *game::GameReferenceManager::Instance->enemyCastleManager;
    }
    // Checked access: an index past the end throws and fails the test, where plain indexing would
    // be undefined.
    game::CastlePart& part(int index) { return *castle().castleParts.at(index); }
    game::CastleCharacterPosition& slot(int partIndex, int slotIndex) {
        return *part(partIndex).positions.at(slotIndex);
    }
    // Counts the slots' flags, not the archers in them; SeatedArchers compares the two.
    int FilledSlots(int partIndex) {
        int filled = 0;
        for (const auto& position : part(partIndex).positions) {
            filled += position->isFilled ? 1 : 0;
        }
        return filled;
    }
    // The archers standing below the castle's slots, in slot order. An empty slot holding one,
    // or a filled slot holding more than one, fails the test.
    std::vector<game::CharacterBehavior*> SeatedArchers() {
        std::vector<game::CharacterBehavior*> seated;
        for (const auto& castlePart : castle().castleParts) {
            for (const auto& position : castlePart->positions) {
                std::vector<game::CharacterBehavior*> found;
                position->gameObject().GetComponentsInChildren(found, true);
                // The limit is 1 for a filled slot and 0 for an empty one. A filled slot without
                // an archer passes, so a test that expects one must check the length of the
                // result.
                EXPECT_LE(found.size(), position->isFilled ? 1u : 0u)
                    << "archers in slot " << position->gameObject().name;
                seated.insert(seated.end(), found.begin(), found.end());
            }
        }
        return seated;
    }
    // The archers as the castle itself lists them, in its order. Set against SeatedArchers, it
    // shows whether the list and the archers really standing in the slots agree.
    std::vector<game::CharacterBehavior*> ListedArchers() {
        std::vector<game::CharacterBehavior*> listed;
        for (const auto& archer : castle().characterBehaviors) {
            listed.push_back(archer.Get());
        }
        return listed;
    }
    // Tells the effects apart by objectName, which PoolEffect writes into each copy. It works only
    // because each effect below is given the same name as prefab and as pool member.
    int ActiveCount(const engine::Prefab& effect) {
        std::vector<game::UniversalPoolAble*> found;
        host.FindObjectsOfType(found);
        return static_cast<int>(std::count_if(found.begin(), found.end(), [&](auto* member) {
            return member->objectName == effect.name();
        }));
    }

    std::optional<game::LevelLayout> enemyLayout;  // set before Load for an enemy castle
    game::PlayerCastleInfo castleInfo;
    game::CharacterSo characterSo;
    game::UpgradeSo upgradeSo;
    game::EnemyPowerSo enemyPower;
    game::LevelInformationSo levels;
    engine::Prefab healBuff{"healBuff", PoolEffect("healBuff")};
    engine::Prefab castleBuff{"castleBuff", PoolEffect("castleBuff")};
    engine::Prefab damageBuff{"damageBuff", PoolEffect("damageBuff")};
    Hud* hud = nullptr;
    Coins* coins = nullptr;
    Shaker* shaker = nullptr;

    // These own the archer prefabs, while characterSo and enemyInfo hold plain pointers to them,
    // so they have to live as long as the scene can still make archers.
    std::vector<std::unique_ptr<engine::Prefab>> models;
    std::vector<std::unique_ptr<engine::Prefab>> enemyModels;
    std::unique_ptr<game::PlayerCastleTemplate> castleTemplate;
    game::EnemyCastleInfo enemyInfo;
    std::unique_ptr<engine::Prefab> levelTemplate;

    // Declared before the store that has its file in it. Members are destroyed in reverse order,
    // so the store is gone before the folder is removed.
    testing_support::TempFolder folder;
    engine::PreferenceStore store{folder.path() / "prefs.sqlite3"};
    engine::PhysicsWorld world{host};

private:
    // The builder keeps the bare pointer and may run later, so the name has to be a string that
    // lasts; the callers pass literals.
    static engine::Prefab::Builder PoolEffect(const char* name) {
        return [name](engine::GameObject& root) {
            root.AddComponent<game::UniversalPoolAble>().objectName = name;
        };
    }

    // Makes each model twice, for the player and for the enemy, from the same model data, so both
    // sides have the same bones and the same template health of 3, 5 and 7.
    void MakeModels() {
        characterSo.characterEvoDifference = 3;
        characterSo.currentChar = "quellmoor_currentChar";
        characterSo.currentCharUpgrade = "quellmoor_currentCharUpgrade";
        const char* names[] = {"model0", "model1", "model2"};
        for (int i = 0; i < 3; ++i) {
            const game::ArcherModelInfo model =
                testing_support::TestModel(names[i], kModelHealth[i]);
            models.push_back(game::ArcherTemplate::Make(model, game::CharacterType::Player,
                                                        testing_support::TestMaterials()));
            // The id equals the position in the list. The pointer stays good while models grows,
            // because growing moves the owning pointers and not the prefabs.
            characterSo.characters.push_back({i, models.back().get()});
            enemyModels.push_back(game::ArcherTemplate::Make(model, game::CharacterType::Enemy,
                                                             testing_support::TestMaterials()));
        }
    }

    // The turn sequencer with a fixed enemy shot (30 degrees), the force conversion and the
    // volley camera with its group.
    void BuildVolleyParts(engine::SceneHost& scene, game::GameReferenceManager& registry) {
        engine::GameObject& input = scene.CreateObject("Input");
        registry.inputSystemManager = input.AddComponent<game::InputSystemManager>();
        game::InputTurnManager& turns = input.AddComponent<game::InputTurnManager>();
        // With the lowest and highest value equal, a pick between them can give only one result,
        // so enemy shots are the same in each run.
        turns.minAngle = turns.maxAngle = 30.0f;
        turns.minThrowForce = turns.maxThrowForce = 50.0f;
        registry.inputTurnManager = turns;
        game::TrajectoryManager& trajectory =
            scene.CreateObject("Trajectory").AddComponent<game::TrajectoryManager>();
        trajectory.maxForce = 40.0f;
        registry.trajectoryManager = trajectory;
        registry.targetGroupArrow =
            scene.CreateObject("TargetGroupArrow").AddComponent<engine::CameraTargetGroup>();
        engine::GameObject& camera = scene.CreateObject("ArrowVirtualCamera");
        registry.arrowVirtualCamera = camera.AddComponent<engine::VirtualCamera>();
        // The camera starts switched off, and is so before the first frame.
        camera.SetActive(false);
    }

    void BuildScene(engine::SceneHost& scene) {
        scene.CreateObject("GameManager").AddComponent<game::GameManager>().levelInformationSo =
            &levels;
        scene.CreateObject("Pool").AddComponent<game::UniversalPoolManager>();
        castleTemplate->Build(scene.CreateObject("PlayerCastle"), characterSo, upgradeSo);
        engine::GameObject& stand = scene.CreateObject("StandIns");
        hud = &stand.AddComponent<Hud>();
        coins = &stand.AddComponent<Coins>();
        shaker = &stand.AddComponent<Shaker>();
        game::GameReferenceManager& registry =
            scene.CreateObject("Registry").AddComponent<game::GameReferenceManager>();
        registry.uiManager = *hud;
        registry.coinManager = *coins;
        registry.cameraShaker = *shaker;
        registry.healBuff = healBuff.Template().GetComponent<game::UniversalPoolAble>();
        registry.castleBuff = castleBuff.Template().GetComponent<game::UniversalPoolAble>();
        registry.damageBuff = damageBuff.Template().GetComponent<game::UniversalPoolAble>();
        BuildVolleyParts(scene, registry);
        if (enemyLayout) {
            // enemyInfo outlives the scene, so without this a Reload would add the three models
            // again and leave six.
            enemyInfo.archers.clear();
            for (const auto& model : enemyModels) {
                enemyInfo.archers.push_back(model.get());
            }
            enemyInfo.enemyPowerSo = &enemyPower;
            enemyInfo.deActiveLayerMask = 11;
            levelTemplate = game::MakeLevelTemplate(*enemyLayout, enemyInfo);
            engine::Instantiate(*levelTemplate);
        }
    }
};

}  // namespace castle_doubles
