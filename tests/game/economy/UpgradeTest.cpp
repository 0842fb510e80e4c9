// The upgrade buttons against the real wallet, coin manager, HUD counter and player's castle:
// their looks at the edges of the wallet, purchases and what the castle answers, the top
// level, the last free slot and the last storey, switching off, a reload, and the same
// purchases with and without an app restart between them.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/castle/CastleFixture.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinSo.h"
#include "game/economy/UpgradeButton.h"
#include "game/economy/UpgradePanelBuilder.h"
#include "game/economy/UpgradeSo.h"
#include "game/economy/UpgradeType.h"
#include "game/presentation/UiManager.h"

namespace {

using game::UpgradeAbleStatus;
using game::UpgradeType;

constexpr int kArmyPrice = 50;
constexpr int kGearPrices[] = {40, 80};  // two levels to buy
constexpr int kCastlePrice = 100;

std::string TypeName(UpgradeType type) {
    return std::string(game::UpgradeTypeName(type));
}

game::UpgradeInfo Table(UpgradeType type, std::vector<int> prices) {
    game::UpgradeInfo info;
    info.upgradeType = type;
    info.upgradeName = std::string(TypeName(type)) + " title";
    info.upgradeLevelText = "LEVEL";
    info.activeSprite = std::string(TypeName(type)) + "-on";
    info.deActiveSprite = std::string(TypeName(type)) + "-off";
    info.upgradeStates.push_back({0, 0});
    for (int price : prices) {
        info.upgradeStates.push_back({0, price});
    }
    return info;
}

// The castle scene of the castle tests with the real economy on top: the coin manager, the
// HUD with its coin counter, and the upgrade panel's three buttons made by the panel builder.
class UpgradeTest : public castle_doubles::CastleFixture {
protected:
    void SetUp() override {
        CastleFixture::SetUp();
        wallet.coinSaveName = "quellmoor_coins";
        upgradeSo.upgradeInfos = {
            Table(UpgradeType::Army, std::vector<int>(6, kArmyPrice)),
            Table(UpgradeType::Gear, {kGearPrices[0], kGearPrices[1]}),
            Table(UpgradeType::Castle, std::vector<int>(4, kCastlePrice)),
        };
        host.RegisterScene("upgrades", [this](engine::SceneHost& scene) { BuildScene(scene); });
    }

    // Loads the scene once the test has authored the castle and the store.
    void LoadWithCoins(int coins) {
        store.SetInt(wallet.coinSaveName, coins);
        castleTemplate = std::make_unique<game::PlayerCastleTemplate>(castleInfo, nullptr);
        ASSERT_TRUE(host.LoadSceneImmediately("upgrades"));
        Step();
        StartLevel();  // the archers of the filled slots, there before the panel is used
    }
    void ReloadUpgrades() {
        castle().DestroyCharacters();  // as the end of a level does
        engine::SceneManager::LoadScene("upgrades");
        Step();  // the old scene goes and the new one is built at the end of this frame
        Step();  // its first frame
        StartLevel();
    }

    game::UpgradeButton& button(UpgradeType type) {
        std::vector<game::UpgradeButton*> buttons;
        host.FindObjectsOfType(buttons, true);
        for (game::UpgradeButton* found : buttons) {
            if (found->upgradeType == type) {
                return *found;
            }
        }
        throw std::logic_error("no upgrade button of that type");
    }
    engine::GameObject& element(UpgradeType type, const char* part) {
        return *elements.at(std::string(TypeName(type)) + part);
    }
    std::string LevelLine(UpgradeType type) {
        return element(type, "Level").GetComponent<engine::Text>()->text();
    }
    std::string InfoLine(UpgradeType type) {
        return element(type, "Info").GetComponent<engine::Text>()->text();
    }
    std::string PriceLabel(UpgradeType type) {
        return element(type, "Price").GetComponent<engine::Text>()->text();
    }
    bool IsActive(UpgradeType type) {
        return button(type).upgradeAbleStatus == UpgradeAbleStatus::Active;
    }
    void Buy(UpgradeType type, int times = 1) {
        for (int i = 0; i < times; ++i) {
            button(type).OnUpgradeButtonClicked();
        }
    }
    std::string CoinCounter() { return game::GameReferenceManager::Instance->coinText->text(); }

    // The looks must agree with the status: background, icon and the button's flag.
    void ExpectLook(UpgradeType type, bool active) {
        SCOPED_TRACE(TypeName(type));
        EXPECT_EQ(IsActive(type), active);
        EXPECT_EQ(element(type, "Upgrade").GetComponent<engine::Button>()->interactable, active);
        EXPECT_EQ(element(type, "Upgrade").GetComponent<engine::Image>()->sprite,
                  active ? "panel-on" : "panel-off");
        EXPECT_EQ(element(type, "Icon").GetComponent<engine::Image>()->sprite,
                  std::string(TypeName(type)) + (active ? "-on" : "-off"));
    }

    game::CoinSo wallet;
    std::map<std::string, engine::Ref<engine::GameObject>> elements;
    std::vector<std::string> missingParts;  // left out of the panel by a test
    bool panelComplete = false;

private:
    void BuildScene(engine::SceneHost& scene) {
        scene.CreateObject("GameManager").AddComponent<game::GameManager>().levelInformationSo =
            &levels;
        scene.CreateObject("Pool").AddComponent<game::UniversalPoolManager>();
        castleTemplate->Build(scene.CreateObject("PlayerCastle"), characterSo, upgradeSo);
        game::GameReferenceManager& registry =
            scene.CreateObject("Registry").AddComponent<game::GameReferenceManager>();
        registry.healBuff = healBuff.Template().GetComponent<game::UniversalPoolAble>();
        registry.castleBuff = castleBuff.Template().GetComponent<game::UniversalPoolAble>();
        registry.damageBuff = damageBuff.Template().GetComponent<game::UniversalPoolAble>();
        registry.activeSprite = "panel-on";
        registry.deactivateSprite = "panel-off";
        // The HUD first, as in the game: the coins' first frame writes through it.
        game::UiManager& ui = scene.CreateObject("Ui").AddComponent<game::UiManager>();
        ui.coinSo = &wallet;
        registry.uiManager = ui;
        game::CoinManager& coinManager =
            scene.CreateObject("Coins").AddComponent<game::CoinManager>();
        coinManager.coinSo = &wallet;
        registry.coinManager = coinManager;
        BuildPanel(scene, registry);
    }

    void BuildPanel(engine::SceneHost& scene, game::GameReferenceManager& registry) {
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& counter = Element(canvas, "CoinText");
        registry.coinText = counter.AddComponent<engine::Text>();
        elements.clear();
        for (UpgradeType type : {UpgradeType::Army, UpgradeType::Gear, UpgradeType::Castle}) {
            const std::string name = TypeName(type);
            engine::GameObject& root = Element(canvas, name + "Upgrade");
            root.AddComponent<engine::Image>();
            root.AddComponent<engine::Button>();
            Element(root, name + "Icon").AddComponent<engine::Image>();
            for (const char* label : {"Name", "Level", "Price"}) {
                Element(root, name + label).AddComponent<engine::Text>();
            }
            Element(root, name + "Info").AddComponent<engine::Text>().SetText(name + " does");
        }
        const auto find = [this](std::string_view name) -> engine::GameObject* {
            const std::string key(name);
            const bool left =
                std::find(missingParts.begin(), missingParts.end(), key) != missingParts.end();
            return left ? nullptr : elements.at(key).Get();
        };
        panelComplete = game::UpgradePanelBuilder::WirePanel(find, upgradeSo, wallet);
    }

    engine::GameObject& Element(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& object = parent.CreateChild(name);
        object.AddComponent<engine::RectTransform>();
        elements[name] = object;
        return object;
    }
};

TEST_F(UpgradeTest, NothingStoredStartsEveryButtonAtLevelZeroWithTheFirstPrice) {
    LoadWithCoins(500);
    ASSERT_TRUE(panelComplete);
    const std::pair<UpgradeType, int> firstPrices[] = {{UpgradeType::Army, kArmyPrice},
                                                       {UpgradeType::Gear, kGearPrices[0]},
                                                       {UpgradeType::Castle, kCastlePrice}};
    for (const auto& [type, price] : firstPrices) {
        SCOPED_TRACE(TypeName(type));
        EXPECT_EQ(element(type, "Name").GetComponent<engine::Text>()->text(),
                  std::string(TypeName(type)) + " title");
        EXPECT_EQ(LevelLine(type), "LEVEL 0");
        EXPECT_EQ(PriceLabel(type), std::to_string(price));
        EXPECT_EQ(button(type).currentUpgradeLevel, 0);
        ExpectLook(type, true);
    }
    EXPECT_EQ(CoinCounter(), "500");
}

struct AffordCase {
    const char* name;
    UpgradeType type;
    int coins;
    bool active;
};

class UpgradeAffordTest : public UpgradeTest, public ::testing::WithParamInterface<AffordCase> {};

TEST_P(UpgradeAffordTest, WalletEqualToThePriceIsEnoughAndOneCoinLessIsNot) {
    const AffordCase& c = GetParam();
    LoadWithCoins(c.coins);
    ExpectLook(c.type, c.active);
    const int stored = store.GetInt(wallet.coinSaveName);
    Buy(c.type);
    EXPECT_EQ(button(c.type).currentUpgradeLevel, c.active ? 1 : 0);
    EXPECT_EQ(wallet.totalNumberOfCoin, c.active ? 0 : c.coins);
    // An empty stored wallet is refilled only by the next load.
    EXPECT_EQ(store.GetInt(wallet.coinSaveName), c.active ? 0 : stored);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, UpgradeAffordTest,
    ::testing::Values(AffordCase{"ArmyEqual", UpgradeType::Army, kArmyPrice, true},
                      AffordCase{"ArmyOneShort", UpgradeType::Army, kArmyPrice - 1, false},
                      AffordCase{"GearEqual", UpgradeType::Gear, kGearPrices[0], true},
                      AffordCase{"GearOneShort", UpgradeType::Gear, kGearPrices[0] - 1, false},
                      AffordCase{"CastleEqual", UpgradeType::Castle, kCastlePrice, true},
                      AffordCase{"CastleOneShort", UpgradeType::Castle, kCastlePrice - 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeTest, EachPurchasePaysRaisesStoresAndGrowsTheCastleAtOnce) {
    LoadWithCoins(500);
    const std::size_t archers = castle().characterBehaviors.size();
    Buy(UpgradeType::Army);
    EXPECT_EQ(wallet.totalNumberOfCoin, 450);
    EXPECT_EQ(CoinCounter(), "450");
    EXPECT_EQ(LevelLine(UpgradeType::Army), "LEVEL 1");
    EXPECT_EQ(PriceLabel(UpgradeType::Army), std::to_string(kArmyPrice));
    EXPECT_EQ(store.GetInt(upgradeSo.armyUpgrade), 1);
    EXPECT_EQ(upgradeSo.upgradeIndex.armyUpgradeIndex, 1);
    EXPECT_EQ(castle().characterBehaviors.size(), archers + 1);
    EXPECT_TRUE(slot(1, 0).isFilled);

    Buy(UpgradeType::Gear);
    EXPECT_EQ(CoinCounter(), "410");
    EXPECT_EQ(LevelLine(UpgradeType::Gear), "LEVEL 1");
    EXPECT_EQ(PriceLabel(UpgradeType::Gear), std::to_string(kGearPrices[1]));
    EXPECT_EQ(store.GetInt(upgradeSo.gearUpgrade), 1);
    EXPECT_EQ(characterSo.currentUpgradeLevel, 1);

    Buy(UpgradeType::Castle);
    EXPECT_EQ(CoinCounter(), "310");
    EXPECT_EQ(LevelLine(UpgradeType::Castle), "LEVEL 1");
    EXPECT_EQ(store.GetInt(upgradeSo.castleUpgrade), 1);
    EXPECT_EQ(castle().castleParts.size(), 3u);
    EXPECT_EQ(ActiveCount(castleBuff), 1) << "the building effect";
    EXPECT_EQ(store.GetInt(wallet.coinSaveName), 310);
}

TEST_F(UpgradeTest, PurchaseLeavingTooFewCoinsDisablesTheOtherButtonsAtOnce) {
    LoadWithCoins(140);
    Buy(UpgradeType::Army);  // 90 left
    ExpectLook(UpgradeType::Castle, false);
    ExpectLook(UpgradeType::Gear, true);
    ExpectLook(UpgradeType::Army, true);
    Buy(UpgradeType::Gear);  // 50 left: the next Gear level costs 80
    ExpectLook(UpgradeType::Gear, false);
    ExpectLook(UpgradeType::Army, true);  // exactly its price
    Buy(UpgradeType::Castle);
    EXPECT_EQ(wallet.totalNumberOfCoin, 50) << "a disabled button buys nothing";
}

TEST_F(UpgradeTest, TopLevelDisablesTheButtonAndKeepsTheLastPriceShown) {
    LoadWithCoins(500);
    Buy(UpgradeType::Gear, 2);
    EXPECT_EQ(button(UpgradeType::Gear).currentUpgradeLevel, 2);
    EXPECT_EQ(LevelLine(UpgradeType::Gear), "LEVEL 2");
    ExpectLook(UpgradeType::Gear, false);
    EXPECT_EQ(PriceLabel(UpgradeType::Gear), std::to_string(kGearPrices[1]));
    Buy(UpgradeType::Gear);
    EXPECT_EQ(wallet.totalNumberOfCoin, 500 - kGearPrices[0] - kGearPrices[1]);
    EXPECT_EQ(store.GetInt(upgradeSo.gearUpgrade), 2);
    // Later refreshes of the wallet leave it at the top.
    Buy(UpgradeType::Army);
    ExpectLook(UpgradeType::Gear, false);
    EXPECT_EQ(PriceLabel(UpgradeType::Gear), std::to_string(kGearPrices[1]));
}

// Levels no purchase could have stored read as the nearer end of the price table.
TEST_F(UpgradeTest, StoredLevelsOutsideTheTableShowAsItsEnds) {
    struct Stored {
        int level;
        const char* line;
        bool active;
    };
    for (const Stored& c : {Stored{-1, "LEVEL 0", true}, Stored{INT_MIN, "LEVEL 0", true},
                            Stored{3, "LEVEL 2", false}, Stored{INT_MAX, "LEVEL 2", false}}) {
        SCOPED_TRACE(c.level);
        store.SetInt(upgradeSo.gearUpgrade, c.level);
        LoadWithCoins(500);
        EXPECT_EQ(LevelLine(UpgradeType::Gear), c.line);
        ExpectLook(UpgradeType::Gear, c.active);
        Buy(UpgradeType::Gear);
        EXPECT_EQ(wallet.totalNumberOfCoin, c.active ? 500 - kGearPrices[0] : 500);
        castle().DestroyCharacters();
        Step();
    }
}

TEST_F(UpgradeTest, FillingTheLastFreeSlotDisablesArmyUntilAStoreyIsAdded) {
    castleInfo.castleParts[0].isNotIncrease = true;  // the full first part says so
    LoadWithCoins(1000);
    Buy(UpgradeType::Army, 3);
    ExpectLook(UpgradeType::Army, true);
    Buy(UpgradeType::Army);  // the fourth slot of the second part: no free slot is left
    EXPECT_TRUE(castle().isPlayerNoIncrement);
    ExpectLook(UpgradeType::Army, false);
    EXPECT_EQ(LevelLine(UpgradeType::Army), "LEVEL 4");
    Buy(UpgradeType::Gear);  // the wallet refresh re-checks it against the castle
    ExpectLook(UpgradeType::Army, false);
    Buy(UpgradeType::Army);
    EXPECT_EQ(button(UpgradeType::Army).currentUpgradeLevel, 4) << "nothing to buy";
    Buy(UpgradeType::Castle);
    ExpectLook(UpgradeType::Army, true);
    ExpectLook(UpgradeType::Castle, true);  // two more storeys to build
    Buy(UpgradeType::Army);
    EXPECT_TRUE(castle().castleParts.at(2)->positions.at(0)->isFilled);
}

// A storey whose slots all come filled from the template brings no room: Army stays off.
TEST_F(UpgradeTest, StoreyWithoutAFreeSlotLeavesArmyDisabled) {
    castleInfo.castleParts[0].isNotIncrease = true;
    castleInfo.availableCastleParts = {castle_doubles::FourSlotPart(6.0f, true),
                                       castle_doubles::FourSlotPart(8.0f, false)};
    LoadWithCoins(1000);
    Buy(UpgradeType::Army, 4);
    ASSERT_FALSE(IsActive(UpgradeType::Army));
    Buy(UpgradeType::Castle);
    EXPECT_TRUE(castle().isPlayerNoIncrement);
    ExpectLook(UpgradeType::Army, false);
    Buy(UpgradeType::Army);
    EXPECT_EQ(wallet.totalNumberOfCoin, 1000 - 4 * kArmyPrice - kCastlePrice);
    EXPECT_EQ(store.GetInt(upgradeSo.armyUpgrade), 4);
    Buy(UpgradeType::Castle);  // this one has room
    ExpectLook(UpgradeType::Army, true);
}

struct LastStoreyCase {
    const char* name;
    int coins;
    bool armyActiveAfter;
};

class UpgradeLastStoreyTest : public UpgradeTest,
                              public ::testing::WithParamInterface<LastStoreyCase> {};

TEST_P(UpgradeLastStoreyTest, DisablesCastleWithCoinsLeftAndReenablesArmyIfItsPriceIsCovered) {
    const LastStoreyCase& c = GetParam();
    castleInfo.castleParts[0].isNotIncrease = true;
    castleInfo.availableCastleParts.resize(1);
    LoadWithCoins(c.coins);
    Buy(UpgradeType::Army, 4);
    ASSERT_FALSE(IsActive(UpgradeType::Army));
    Buy(UpgradeType::Castle);
    EXPECT_TRUE(castle().isCastleNotUpgrade);
    ExpectLook(UpgradeType::Castle, false);
    ExpectLook(UpgradeType::Army, c.armyActiveAfter);
    EXPECT_EQ(PriceLabel(UpgradeType::Castle), std::to_string(kCastlePrice))
        << "levels are left in its table, so it still shows the next price";
}

INSTANTIATE_TEST_SUITE_P(
    Wallets, UpgradeLastStoreyTest,
    ::testing::Values(
        // Enough left for another storey too: only the castle turns the Castle button off.
        LastStoreyCase{"ArmyCovered", 4 * kArmyPrice + kCastlePrice + kCastlePrice, true},
        LastStoreyCase{"ArmyOneShort", 4 * kArmyPrice + kCastlePrice + kArmyPrice - 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeTest, ReloadShowsTheStoredLevelsAndTheReducedWallet) {
    LoadWithCoins(500);
    Buy(UpgradeType::Army);
    Buy(UpgradeType::Castle);
    ReloadUpgrades();
    EXPECT_EQ(CoinCounter(), "350");
    EXPECT_EQ(LevelLine(UpgradeType::Army), "LEVEL 1");
    EXPECT_EQ(LevelLine(UpgradeType::Castle), "LEVEL 1");
    EXPECT_EQ(LevelLine(UpgradeType::Gear), "LEVEL 0");
    EXPECT_EQ(button(UpgradeType::Castle).currentUpgradeLevel, 1);
    EXPECT_EQ(upgradeSo.upgradeIndex.castleUpgradeIndex, 1);
    EXPECT_EQ(castle().castleParts.size(), 3u) << "the surviving castle keeps its storey";
    // The old buttons let go of the surviving castle; only the new ones listen.
    EXPECT_EQ(castle().PlayerNoIncrementAction.subscriberCount(), 1u);
    EXPECT_EQ(castle().UpdatePlayerAmountStatus.subscriberCount(), 1u);
    EXPECT_EQ(castle().CastleNoIncrementAction.subscriberCount(), 1u);
    Buy(UpgradeType::Army);
    EXPECT_EQ(LevelLine(UpgradeType::Army), "LEVEL 2");
    EXPECT_EQ(store.GetInt(upgradeSo.armyUpgrade), 2);
    EXPECT_EQ(CoinCounter(), "300");
}

struct RestartCase {
    const char* name;
    bool firstPartMarkedFull;  // as the shipped castle authors it
    int restartBefore;         // index of the purchase the app restarts before; -1 for none
};

void PrintTo(const RestartCase& c, std::ostream* os) {
    *os << c.name;
}

class UpgradeRestartTest : public UpgradeTest, public ::testing::WithParamInterface<RestartCase> {
protected:
    // The app ends and starts again on the same store: the castle that survived every reload
    // goes too, and the new one rebuilds itself from the stored levels.
    void RestartApp() {
        castle().DestroyCharacters();
        engine::Destroy(castle().gameObject());
        Step();
        engine::SceneManager::LoadScene("upgrades");
        Step();  // the old scene goes and the new one is built at the end of this frame
        Step();  // its first frame
        StartLevel();
    }
};

// Army until the second part is full, a storey, Army until it is full too, then one click more.
// Wherever the app restarts in between, the same purchases end in the same state, and the last
// click takes no coins: no slot is left for its archer.
TEST_P(UpgradeRestartTest, SamePurchasesEndTheSameWithOrWithoutARestart) {
    const RestartCase& c = GetParam();
    castleInfo.castleParts[0].isNotIncrease = c.firstPartMarkedFull;
    upgradeSo.upgradeInfos[0] = Table(UpgradeType::Army, std::vector<int>(12, kArmyPrice));
    LoadWithCoins(1000);
    std::vector<UpgradeType> purchases(4, UpgradeType::Army);
    purchases.push_back(UpgradeType::Castle);
    purchases.insert(purchases.end(), 5, UpgradeType::Army);
    for (std::size_t i = 0; i < purchases.size(); ++i) {
        if (static_cast<int>(i) == c.restartBefore) {
            RestartApp();
        }
        Buy(purchases[i]);
    }
    const int spent = 8 * kArmyPrice + kCastlePrice;
    EXPECT_EQ(wallet.totalNumberOfCoin, 1000 - spent);
    EXPECT_EQ(store.GetInt(wallet.coinSaveName), 1000 - spent);
    EXPECT_EQ(store.GetInt(upgradeSo.armyUpgrade), 8);
    EXPECT_EQ(store.GetInt(upgradeSo.castleUpgrade), 1);
    EXPECT_EQ(store.GetInt(upgradeSo.gearUpgrade), 0);
    EXPECT_EQ(LevelLine(UpgradeType::Army), "LEVEL 8");
    const std::vector<game::CharacterBehavior*> seated = SeatedArchers();
    EXPECT_EQ(seated.size(), 12u);
    EXPECT_EQ(ListedArchers(), seated);
    EXPECT_TRUE(part(1).isNotIncrease && part(2).isNotIncrease);
    EXPECT_TRUE(castle().isPlayerNoIncrement);
    ExpectLook(UpgradeType::Army, false);
    ExpectLook(UpgradeType::Castle, true);
    Buy(UpgradeType::Castle);
    ExpectLook(UpgradeType::Army, true);
    Buy(UpgradeType::Army);
    EXPECT_TRUE(slot(3, 0).isFilled && slot(3, 0).characterBehavior);
}

INSTANTIATE_TEST_SUITE_P(
    Restarts, UpgradeRestartTest,
    ::testing::Values(RestartCase{"NoRestart", true, -1},
                      RestartCase{"AfterTheSecondPartIsFilled", true, 4},
                      RestartCase{"AfterTheNewStorey", true, 5},
                      RestartCase{"BeforeTheLastClick", true, 9},
                      // Full from the template but not marked: the same, restart or not.
                      RestartCase{"UnmarkedFirstPart", false, -1},
                      RestartCase{"UnmarkedFirstPartAfterTheSecondIsFilled", false, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeTest, SwitchedOffButtonStopsListeningAndStaysDeafWhenBackOn) {
    LoadWithCoins(500);
    game::CoinManager& coinManager = *game::GameReferenceManager::Instance->coinManager;
    ASSERT_EQ(coinManager.CoinAmountChange.subscriberCount(), 3u);
    element(UpgradeType::Army, "Upgrade").SetActive(false);
    EXPECT_EQ(coinManager.CoinAmountChange.subscriberCount(), 2u);
    EXPECT_EQ(castle().PlayerNoIncrementAction.subscriberCount(), 0u);
    EXPECT_EQ(castle().UpdatePlayerAmountStatus.subscriberCount(), 0u);
    element(UpgradeType::Army, "Upgrade").SetActive(true);
    Step();
    wallet.totalNumberOfCoin = 0;
    coinManager.UpdateCoinText();
    ExpectLook(UpgradeType::Gear, false);
    EXPECT_TRUE(IsActive(UpgradeType::Army)) << "subscribed on its first frame only";
}

TEST_F(UpgradeTest, ClickReachesThePurchaseOnlyWhileTheButtonIsInteractable) {
    LoadWithCoins(kArmyPrice + kGearPrices[0] - 1);
    engine::Button& army = *element(UpgradeType::Army, "Upgrade").GetComponent<engine::Button>();
    EXPECT_TRUE(army.Click());
    EXPECT_EQ(LevelLine(UpgradeType::Army), "LEVEL 1");
    engine::Button& gear = *element(UpgradeType::Gear, "Upgrade").GetComponent<engine::Button>();
    EXPECT_FALSE(gear.Click());
    EXPECT_EQ(wallet.totalNumberOfCoin, kGearPrices[0] - 1);
}

// The line under the title says what the upgrade does, MAX once it is at its last level,
// and for a while why a click on a greyed-out button bought nothing; the button shakes and
// comes back to its place.
TEST_F(UpgradeTest, TheInfoLineSaysWhatTheUpgradeDoesMaxAndWhyAClickBuysNothing) {
    LoadWithCoins(kArmyPrice + kGearPrices[0] - 1);
    EXPECT_EQ(InfoLine(UpgradeType::Army), "Army does");
    EXPECT_EQ(InfoLine(UpgradeType::Gear), "Gear does");
    engine::Button& army = *element(UpgradeType::Army, "Upgrade").GetComponent<engine::Button>();
    EXPECT_TRUE(army.Click());
    engine::GameObject& gearObject = element(UpgradeType::Gear, "Upgrade");
    engine::Button& gear = *gearObject.GetComponent<engine::Button>();
    engine::RectTransform& gearRect = *gearObject.GetComponent<engine::RectTransform>();
    const float home = gearRect.anchoredPosition.x;
    EXPECT_FALSE(gear.Click());
    EXPECT_EQ(InfoLine(UpgradeType::Gear), game::UpgradeButton::kNotEnoughCoinsText);
    EXPECT_EQ(InfoLine(UpgradeType::Army), "Army does") << "only the clicked one";
    float farthest = 0.0f;
    for (int frame = 0; frame < 15; ++frame) {
        Step();
        farthest = std::max(farthest, std::abs(gearRect.anchoredPosition.x - home));
    }
    EXPECT_GT(farthest, 3.0f) << "it shakes";
    EXPECT_FALSE(gear.Click()) << "again while shaking";
    StepSeconds(game::UpgradeButton::kRefusalSeconds + 0.1);
    EXPECT_FLOAT_EQ(gearRect.anchoredPosition.x, home) << "back in its place";
    EXPECT_EQ(InfoLine(UpgradeType::Gear), "Gear does");
    EXPECT_EQ(wallet.totalNumberOfCoin, kGearPrices[0] - 1);
}

TEST_F(UpgradeTest, AButtonAtItsLastLevelSaysMaxAndAFullCastleSaysSo) {
    castleInfo.castleParts[0].isNotIncrease = true;
    LoadWithCoins(1000);
    Buy(UpgradeType::Gear, 2);
    EXPECT_EQ(InfoLine(UpgradeType::Gear), game::UpgradeButton::kMaxText);
    Buy(UpgradeType::Army);  // a refresh of the wallet keeps it
    EXPECT_EQ(InfoLine(UpgradeType::Gear), game::UpgradeButton::kMaxText);
    Buy(UpgradeType::Army, 3);  // the last free slot
    ASSERT_TRUE(castle().isPlayerNoIncrement);
    element(UpgradeType::Army, "Upgrade").GetComponent<engine::Button>()->Click();
    EXPECT_EQ(InfoLine(UpgradeType::Army), game::UpgradeButton::kNoFreeSlotText);
}

TEST_F(UpgradeTest, PanelMissingAPartLeavesThatButtonUnwiredAndSaysSo) {
    missingParts = {"GearIcon"};
    LoadWithCoins(500);
    EXPECT_FALSE(panelComplete);
    EXPECT_EQ(element(UpgradeType::Gear, "Upgrade").GetComponent<game::UpgradeButton>(), nullptr);
    EXPECT_EQ(LevelLine(UpgradeType::Army), "LEVEL 0");
    EXPECT_EQ(LevelLine(UpgradeType::Castle), "LEVEL 0");
}

}  // namespace
