// The wallet: its load at every scene load, the per-kill award with its pooled floating label,
// the refresh that the upgrade buttons hear, and the level's earnings joining the wallet when
// the level ends, won or lost.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinPopUp.h"
#include "game/economy/CoinSo.h"
#include "game/economy/EarnedCoinsCounter.h"
#include "game/economy/FloatingTextTemplate.h"
#include "game/match/GameManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/presentation/UiManager.h"
#include "game/services/UniversalPoolAble.h"
#include "game/services/UniversalPoolManager.h"
#include "support/SceneFixture.h"
#include "support/ShippedGame.h"
#include "support/TempFolder.h"

namespace {

// A label therefore stops rising at 0.5 s and goes back to the pool at 1.0 s; the frame counts in
// the label tests are chosen around these two moments.
constexpr float kRise = 0.5f;  // seconds; the fade takes twice as long
// The target lies 120 above the spawn point. The label tests tell a rising, a stopped and a
// restarted label apart by y, so the two heights must differ.
const engine::Vector3 kSpawn{10.0f, 40.0f, 0.0f};
const engine::Vector3 kTarget{0.0f, 160.0f, 0.0f};
// The resting looks of the coin icon and its backing. The shine test expects to get both back
// exactly, so Build must put them on before the first frame.
const engine::Vector2 kIconSize{28.0f, 28.0f};
const engine::Color kBacking{0.0f, 0.0f, 0.0f, 0.4f};

// A scene with what the coins reach: the registry, the pool, the HUD's coin counter and the
// parent of the floating labels.
class CoinManagerTest : public testing_support::SceneFixture {
protected:
    // The scene is only registered here and gets built by Load, which leaves each test time to put
    // a total into the store first. The label template must exist by then, because Build
    // dereferences it.
    void SetUp() override {
        engine::Prefs::Install(&store);
        wallet.coinSaveName = "quellmoor_coins";
        game::FloatingTextTemplate::Look look;
        look.text = "+5";
        label = game::FloatingTextTemplate::Make(look);
        host.RegisterScene("coins", [this](engine::SceneHost& scene) { Build(scene); });
    }
    // The store is a member of this fixture, so the global preferences must let go of it before it
    // is destroyed.
    void TearDown() override { engine::Prefs::Install(nullptr); }

    // The extra step runs the scene's first frame, in which the counter text is written. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void Load() {
        ASSERT_TRUE(host.LoadSceneImmediately("coins"));
        Step();
    }
    // The wallet, the store and the label template belong to the fixture and outlive the change of
    // scene. Components do not, so a reference taken before this call must be fetched again
    // through registry() or coins().
    void Reload() {
        engine::SceneManager::LoadScene("coins");
        Step();  // the old scene goes and the new one is built at the end of this frame
        Step();  // its first frame
    }

    // Looks up the instance at each call, so after a reload it gives the new scene's registry. It
    // may be used only once a scene is loaded.
    game::GameReferenceManager& registry() { return *game::GameReferenceManager::Instance; }
    game::CoinManager& coins() { return *registry().coinManager; }
    std::string CoinCounter() { return registry().coinText->text(); }
    std::size_t FreeLabels() {
        return game::UniversalPoolManager::Instance->FreeCount("floatingCoinText");
    }
    // The labels switched on now, in creation order.
    std::vector<game::CoinPopUp*> ShownLabels() {
        std::vector<game::CoinPopUp*> shown;
        host.FindObjectsOfType(shown);
        return shown;
    }

    // The folder comes before the store because the database file lies in it: members are
    // destroyed in reverse order, so the store is gone before its folder is.
    testing_support::TempFolder folder;
    engine::PreferenceStore store{folder.path() / "prefs.sqlite3"};
    game::CoinSo wallet;
    std::unique_ptr<engine::Prefab> label;

private:
    // Runs once for each load, and each time wires the same wallet and the same label template
    // into fresh objects.
    void Build(engine::SceneHost& scene) {
        scene.CreateObject("Pool").AddComponent<game::UniversalPoolManager>();
        game::GameReferenceManager& registry =
            scene.CreateObject("Registry").AddComponent<game::GameReferenceManager>();
        game::UiManager& ui = scene.CreateObject("Ui").AddComponent<game::UiManager>();
        // The HUD and the coin manager below are given the same wallet, so that the counter shows
        // the total which the awards end up in.
        ui.coinSo = &wallet;
        registry.uiManager = ui;
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& counter = canvas.CreateChild("CoinText");
        counter.AddComponent<engine::RectTransform>();
        registry.coinText = counter.AddComponent<engine::Text>();
        engine::GameObject& popParent = canvas.CreateChild("PopTextParent");
        popParent.AddComponent<engine::RectTransform>();
        registry.popTextParent = popParent.transform();
        // This points into the template itself, not at a label in the scene; the pool makes its
        // labels from it, so the fixture has to keep the template alive.
        registry.floatingCoinText = label->Template().GetComponent<game::UniversalPoolAble>();
        game::CoinManager& coins = scene.CreateObject("Coins").AddComponent<game::CoinManager>();
        coins.coinSo = &wallet;
        coins.animationDuration = kRise;
        coins.animationEase = engine::Ease::Linear;
        coins.spawnPosition = kSpawn;
        coins.targetPosition = kTarget;
        registry.coinManager = coins;
        engine::GameObject& earned = canvas.CreateChild("CoinEarned");
        earned.AddComponent<engine::RectTransform>();
        game::EarnedCoinsCounter& earnedCounter = earned.AddComponent<game::EarnedCoinsCounter>();
        earnedCounter.label = earned.AddComponent<engine::Text>();
        engine::GameObject& icon = canvas.CreateChild("CoinIcon");
        earnedCounter.icon = icon.AddComponent<engine::RectTransform>();
        earnedCounter.icon->sizeDelta = kIconSize;
        engine::GameObject& backing = canvas.CreateChild("Coins");
        backing.AddComponent<engine::RectTransform>();
        earnedCounter.backing = backing.AddComponent<engine::Image>();
        earnedCounter.backing->color = kBacking;
    }
};

// Beside the wallet, which keeps its total until the level ends, the level's coins count up
// as kills earn them: a few frames after two kills the label is on its way, half a second
// later it shows all ten.
TEST_F(CoinManagerTest, TheLevelsCoinsCountUpBesideTheWalletThatWaitsForTheEnd) {
    // Stored before the load, because the wallet reads its total only while a scene loads.
    store.SetInt(wallet.coinSaveName, 120);
    Load();
    auto& earned = *host.FindObjectOfType<game::EarnedCoinsCounter>();
    const engine::Text& label = *earned.GetComponent<engine::Text>();
    EXPECT_EQ(label.text(), "") << "nothing earned yet";
    coins().IncreaseCoin();
    coins().IncreaseCoin();
    Step(6);  // 0.1 s
    // Two awards of 5 make 10, so a value strictly between 0 and 10 shows that the display is
    // still on its way.
    EXPECT_GT(earned.shown(), 0);
    EXPECT_LT(earned.shown(), 10) << "counting, not jumping";
    EXPECT_EQ(label.text(), "+" + std::to_string(earned.shown()));
    Step(30);
    EXPECT_EQ(label.text(), "+10");
    EXPECT_EQ(CoinCounter(), "120") << "the wallet changes when the level ends";
}

// The wallet shines at each award: the coin icon swells and the backing glows gold at once,
// both ease back to rest, and an award during a shine starts it again from the top.
TEST_F(CoinManagerTest, EachAwardMakesTheWalletShineAndItSettlesBackToRest) {
    Load();
    const auto& earned = *host.FindObjectOfType<game::EarnedCoinsCounter>();
    const engine::RectTransform& icon = *earned.icon;
    const engine::Image& backing = *earned.backing;
    Step(10);
    EXPECT_EQ(icon.sizeDelta, kIconSize) << "at rest while nothing is earned";
    EXPECT_EQ(backing.color, kBacking);

    coins().IncreaseCoin();
    Step();
    const float swollen = icon.sizeDelta.x;
    // The icon must pass 28 * 1.3 = 36.4 on the first frame after the award, which a slow swelling
    // from 28 would miss.
    EXPECT_GT(swollen, kIconSize.x * 1.3f) << "the icon swells at once";
    // The resting backing has no red at all and an alpha of 0.4, so both checks can pass only
    // through the glow.
    EXPECT_GT(backing.color.r, 0.8f) << "the backing glows gold";
    EXPECT_GT(backing.color.a, kBacking.a);
    const int half = static_cast<int>(game::EarnedCoinsCounter::kShineSeconds * 60.0f / 2.0f);
    Step(half);
    const float halfway = icon.sizeDelta.x;
    EXPECT_LT(halfway, swollen) << "easing back";
    EXPECT_GT(halfway, kIconSize.x);

    // This award arrives while the icon is still larger than at rest. If the new shine took that
    // size for its resting size, the exact comparison with kIconSize at the end would fail.
    coins().IncreaseCoin();
    Step();
    EXPECT_GT(icon.sizeDelta.x, kIconSize.x * 1.3f) << "a second award shines again from the top";
    // The cast drops any fraction of a frame, and the two extra frames make sure the shine has run
    // out before the resting looks are compared.
    Step(static_cast<int>(game::EarnedCoinsCounter::kShineSeconds * 60.0f) + 2);
    EXPECT_EQ(icon.sizeDelta, kIconSize) << "back exactly where it was";
    EXPECT_EQ(backing.color, kBacking);
    EXPECT_FLOAT_EQ(earned.shine(), 0.0f);
}

// An absent key and a stored 0 are separate cases, since a first run has nothing to read while a
// spent wallet has a real zero.
struct WalletLoadCase {
    const char* name;
    std::optional<int> stored;  // none: no key yet
    int loaded;
};

class CoinWalletLoadTest : public CoinManagerTest,
                           public ::testing::WithParamInterface<WalletLoadCase> {};

TEST_P(CoinWalletLoadTest, StoredTotalOrTwoHundredWhenItIsZeroStoredAtOnceAndShown) {
    const WalletLoadCase& c = GetParam();
    if (c.stored) {
        store.SetInt(wallet.coinSaveName, *c.stored);
    }
    Load();
    // The same number is expected in the wallet, the store and the counter. With no key and an
    // expected 200, the second check proves that the load writes the starting total back.
    EXPECT_EQ(wallet.totalNumberOfCoin, c.loaded);
    EXPECT_EQ(store.GetInt(wallet.coinSaveName), c.loaded);
    EXPECT_EQ(CoinCounter(), std::to_string(c.loaded)) << "written on the first frame";
}

// 0 and 1 mark the edge: anything at or below zero loads as 200, while a single coin is kept as it
// is. INT_MAX must come through unchanged.
INSTANTIATE_TEST_SUITE_P(Loads, CoinWalletLoadTest,
                         ::testing::Values(WalletLoadCase{"FirstRun", std::nullopt, 200},
                                           WalletLoadCase{"SpentDownToZero", 0, 200},
                                           WalletLoadCase{"OneCoinLeft", 1, 1},
                                           WalletLoadCase{"Saved", 75, 75},
                                           WalletLoadCase{"Negative", -40, 200},
                                           WalletLoadCase{"Full", INT_MAX, INT_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinManagerTest, SpendingToZeroGivesTwoHundredAgainAtTheNextLoad) {
    store.SetInt(wallet.coinSaveName, 75);
    Load();
    // 75 - 75 leaves 0, which goes to the store at once and stays there; it is the next load that
    // turns it into 200.
    wallet.RemoveCoin(75);
    EXPECT_EQ(store.GetInt(wallet.coinSaveName), 0);
    Reload();
    EXPECT_EQ(wallet.totalNumberOfCoin, 200);
    EXPECT_EQ(CoinCounter(), "200");
}

TEST_F(CoinManagerTest, TenKillsEarnFiftyThatJoinTheWalletOnlyAtTheLevelEnd) {
    Load();
    // No frame passes between the awards, so no label can finish and be reused: ten awards of 5
    // need ten labels and collect 50.
    for (int i = 0; i < 10; ++i) {
        coins().IncreaseCoin();
    }
    EXPECT_EQ(coins().collectedCoin, 50);
    EXPECT_EQ(ShownLabels().size(), 10u) << "one label per award, all in flight at once";
    EXPECT_EQ(wallet.totalNumberOfCoin, 200);
    EXPECT_EQ(store.GetInt(wallet.coinSaveName), 200);
    EXPECT_EQ(CoinCounter(), "200");
    // Moves the collected 50 into the wallet and the store, 200 + 50 = 250, but leaves the counter
    // text alone.
    coins().GameOverResponse();
    EXPECT_EQ(wallet.totalNumberOfCoin, 250);
    EXPECT_EQ(store.GetInt(wallet.coinSaveName), 250);
    EXPECT_EQ(CoinCounter(), "200") << "the next load shows the new total";
    Reload();
    EXPECT_EQ(CoinCounter(), "250");
    EXPECT_EQ(coins().collectedCoin, 0) << "the earnings go with their level";
}

TEST_F(CoinManagerTest, EarningsFillAFullWalletWithoutWrappingRound) {
    // Three short of the limit, so an award of 5 would pass INT_MAX by 2. The sum must stop at the
    // limit, both at the level's end and in a direct AddCoin.
    store.SetInt(wallet.coinSaveName, INT_MAX - 3);
    Load();
    coins().IncreaseCoin();
    coins().GameOverResponse();
    EXPECT_EQ(wallet.totalNumberOfCoin, INT_MAX);
    EXPECT_EQ(store.GetInt(wallet.coinSaveName), INT_MAX);
    wallet.AddCoin(5);
    EXPECT_EQ(store.GetInt(wallet.coinSaveName), INT_MAX);
}

TEST_F(CoinManagerTest, RefreshTellsTheListenersThenRewritesTheCounter) {
    Load();
    int refreshes = 0;
    std::string counterWhenHeard;
    // The lambda holds references to two locals of this test, so it has to be unsubscribed before
    // they go out of scope.
    coins().CoinAmountChange.Subscribe(this, [&] {
        ++refreshes;
        counterWhenHeard = CoinCounter();
    });
    // Changes the total from 200 to 170 without touching the counter, which is why the listener
    // can still read the old text during the refresh.
    wallet.RemoveCoin(30);
    coins().UpdateCoinText();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(counterWhenHeard, "200") << "listeners hear it before the counter is rewritten";
    EXPECT_EQ(CoinCounter(), "170");
    coins().IncreaseCoin();
    coins().GameOverResponse();
    EXPECT_EQ(refreshes, 1) << "neither an award nor the level end refreshes";
    coins().CoinAmountChange.Unsubscribe(this);
}

TEST_F(CoinManagerTest, LabelRisesUnderItsParentThenFadesBackIntoThePool) {
    Load();
    coins().IncreaseCoin();
    ASSERT_EQ(ShownLabels().size(), 1u);
    // The reference is used to the end of the test: the label is switched off and pooled rather
    // than destroyed, so its fields can still be read after the fade.
    game::CoinPopUp& shown = *ShownLabels().front();
    EXPECT_EQ(shown.transform().parent(), registry().popTextParent.Get());
    EXPECT_EQ(shown.rectTransform->anchoredPosition, engine::Vector2(kSpawn.x, kSpawn.y));
    EXPECT_EQ(shown.canvasGroup->alpha(), 1.0f);
    EXPECT_EQ(shown.GetComponent<engine::Text>()->text(), "+5") << "the template's own text";

    // At 0.02 s a frame, the checks fall at 0.4 s, 0.52 s, 0.96 s and 1.04 s: before and after the
    // rise ends at 0.5 s, then before and after the fade ends at 1.0 s. Changing kRise means
    // choosing these counts again.
    Step(20);  // 0.4 s
    EXPECT_LT(shown.rectTransform->anchoredPosition.y, kTarget.y);
    Step(6);  // past the rise
    EXPECT_FLOAT_EQ(shown.rectTransform->anchoredPosition.y, kTarget.y);
    EXPECT_GT(shown.canvasGroup->alpha(), 0.0f) << "still fading";
    EXPECT_LT(shown.canvasGroup->alpha(), 1.0f);
    Step(22);  // 0.96 s
    // Shortly before the fade ends the label must still be active and absent from the pool; an
    // early return could hand it to another award while it is visible.
    EXPECT_TRUE(shown.gameObject().activeSelf());
    EXPECT_EQ(FreeLabels(), 0u);
    Step(4);  // past twice the rise
    EXPECT_FALSE(shown.gameObject().activeSelf());
    EXPECT_EQ(shown.canvasGroup->alpha(), 0.0f);
    EXPECT_EQ(FreeLabels(), 1u);
}

TEST_F(CoinManagerTest, WarmPoolServesLaterAwardsWithoutNewObjectsFromTheSpawnPoint) {
    Load();
    for (int i = 0; i < 3; ++i) {
        coins().IncreaseCoin();
    }
    // Long enough for all three labels to finish fading, so that the pool holds three free ones
    // before the second round.
    Step(60);
    ASSERT_EQ(FreeLabels(), 3u);
    // Three further awards must leave this number unchanged and empty the pool, which together
    // show that they took the three waiting labels.
    const std::uint64_t made = host.objectsCreated();
    for (int i = 0; i < 3; ++i) {
        coins().IncreaseCoin();
    }
    EXPECT_EQ(host.objectsCreated(), made);
    EXPECT_EQ(FreeLabels(), 0u);
    for (game::CoinPopUp* shown : ShownLabels()) {
        EXPECT_EQ(shown->rectTransform->anchoredPosition.y, kSpawn.y)
            << "a reused label starts where a new one does, not where it last stopped";
        EXPECT_EQ(shown->canvasGroup->alpha(), 1.0f);
    }
}

// The shipped scene: its label template, its pop-text parent and the match flow's level end.
class CoinShippedSceneTest : public testing_support::SceneFixture {
protected:
    // The step after loading runs the first frame, so the counter is already written when a test
    // begins.
    void SetUp() override {
        ASSERT_TRUE(shipped.LoadGameScene(host));
        Step();
    }

    game::GameReferenceManager& registry() { return *game::GameReferenceManager::Instance; }

    testing_support::ShippedAssets shipped;
};

TEST_F(CoinShippedSceneTest, LostLevelKeepsItsCoinsAndTheNextLoadShowsThem) {
    game::CoinManager& coins = *registry().coinManager;
    EXPECT_EQ(registry().coinText->text(), "200");
    for (int i = 0; i < 3; ++i) {
        coins.IncreaseCoin();
    }
    std::vector<game::CoinPopUp*> shown;
    host.FindObjectsOfType(shown);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.front()->transform().parent(), registry().popTextParent.Get());

    // Losing pays the earnings out at once: 200 + 3 * 5 = 215 is in the store before GameOver is
    // called.
    game::GameManager::Instance->EnemyWin();
    EXPECT_EQ(registry().lostCoinText->text(), "+15");
    EXPECT_EQ(shipped.store.GetInt(shipped.assets->coinSo.coinSaveName), 215);
    game::GameManager::Instance->GameOver();
    // One frame replaces the scene and the next is the new scene's first. The coins reference
    // above belongs to the old level, so the checks below go through registry() again.
    Step(2);
    EXPECT_EQ(registry().coinText->text(), "215");
    EXPECT_EQ(registry().coinManager->collectedCoin, 0);
}

}  // namespace
