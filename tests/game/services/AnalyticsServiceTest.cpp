/*
 * Checks AnalyticsService by comparing ordered lists of text lines. The fixture installs recording
 * versions of the two services and a log sink, which append to one shared journal, so an expected
 * journal fixes event names, parameter order and whether a log line comes before or after its
 * event. Level tests also read the stored level_count, which LevelStart raises and LevelFinish
 * only reports. Parameterised suites run the other operations and the start-up handshake from
 * tables. Services, preferences, log and load hooks are global state, so the fixture sets them up
 * and takes them down around each test.
 */
#include "game/services/AnalyticsService.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/LoadHooks.h"
#include "engine/resources/Resources.h"
#include "game/services/CustomDebug.h"
#include "game/services/NetworkReachability.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Journal = std::vector<std::string>;

std::string Shortest(float value) {
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// " {level_number=3, level_name="Forest", level_random=false}"
std::string Describe(const AnalyticsParameters& parameters) {
    std::string text;
    for (const auto& [key, value] : parameters.entries()) {
        // The separator depends on the text built so far, so the first entry gets none. Entries
        // keep the order of entries(), which makes parameter order part of what the tests compare.
        text += (text.empty() ? "" : ", ") + key + "=";
        // get_if matches the exact type held, so a bool is not taken for an int here. That keeps
        // level_random=false apart from fb_payment_info_available=0, which is sent as a number.
        if (const int* number = std::get_if<int>(&value)) {
            text += std::to_string(*number);
        } else if (const bool* flag = std::get_if<bool>(&value)) {
            text += *flag ? "true" : "false";
        } else {
            // Strings are the remaining alternative; std::get would throw for a type not handled
            // above. The quotes keep the text "7" distinct from the number 7 in the journal.
            text += "\"" + std::get<std::string>(value) + "\"";
        }
    }
    return " {" + text + "}";
}

// Plays the app events service with a chosen start state and a chosen outcome of Initialize, and
// writes each call but the IsInitialized query to the journal.
class RecordingAppEvents final : public AppEventsService {
public:
    RecordingAppEvents(Journal& journal, bool initialized, bool initSucceeds)
        : journal_(journal), initialized_(initialized), initSucceeds_(initSucceeds) {}

    bool IsInitialized() const override { return initialized_; }
    // Runs the completion callback synchronously and on failure too, so the caller can learn the
    // outcome only from IsInitialized. The flag must be set before the callback for that reason.
    // The second callback is ignored.
    void Initialize(std::function<void()> onInitComplete, std::function<void(bool)>) override {
        journal_.push_back("app.initialize");
        initialized_ = initSucceeds_;
        onInitComplete();
    }
    void ActivateApp() override { journal_.push_back("app.activate"); }
    void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                     const AnalyticsParameters& parameters) override {
        // A missing value leaves the value part out altogether, so an event without a sum differs
        // from one with a sum of 0.
        journal_.push_back("app.event " + eventName +
                           (valueToSum ? " value=" + Shortest(*valueToSum) : "") +
                           Describe(parameters));
    }
    void LogPurchase(float amount, const std::string& currency,
                     const AnalyticsParameters& parameters) override {
        journal_.push_back("app.purchase " + Shortest(amount) + " " + currency +
                           Describe(parameters));
    }

private:
    // Refers to the fixture's journal, which must outlive this recorder; TearDown uninstalls the
    // services while the journal still exists.
    Journal& journal_;
    bool initialized_;
    bool initSucceeds_;
};

// Records reporting and sending as separate entries, so a test can see that each report is
// followed by its own send.
class RecordingEventAnalytics final : public EventAnalyticsService {
public:
    explicit RecordingEventAnalytics(Journal& journal) : journal_(journal) {}

    void ReportEvent(const std::string& eventName, const AnalyticsParameters& parameters) override {
        journal_.push_back("events.report " + eventName + Describe(parameters));
    }
    void SendBufferedEvents() override { journal_.push_back("events.send"); }

private:
    Journal& journal_;
};

// Log lines join the services' calls in one journal, so their order shows.
struct JournalSink : engine::LogSink {
    explicit JournalSink(Journal& into) : journal(into) {}
    void Write(engine::LogSeverity severity, std::string_view text) override {
        // Every severity other than Info is written with the error prefix. The text is copied
        // because a string_view does not own its characters.
        journal.push_back((severity == engine::LogSeverity::Info ? "info: " : "error: ") +
                          std::string(text));
    }
    Journal& journal;
};

// Builds the rich-text wrapping expected around highlighted log lines. Lines expected without it,
// such as the one from LevelFinish, are compared plain.
std::string Green(const std::string& text) {
    return "<b><color=#00FF00>" + text + "</color></b>";
}

// A preference store of its own, recording services, the debug log switched on unless a
// test says otherwise, and a scene host for the component's start-up steps.
class AnalyticsServiceTest : public testing_support::SceneFixture {
protected:
    // The sink is added before the debug log is loaded, so whatever loading logs reaches the
    // journal and is cleared there. The recorders come last, and each test starts with an empty
    // journal.
    void SetUp() override {
        engine::Prefs::Install(&prefs_);
        engine::Resources::SetRoot(temp_.path());
        engine::Log::SetStderrEnabled(false);
        engine::Log::AddSink(&sink_);
        LoadDebugLog(true);
        InstallRecorders(true, true);
    }

    // Removes the global pointers to fixture members (recorders, sink, preference store) before
    // those members are destroyed.
    void TearDown() override {
        AnalyticsService::UninstallServices();
        engine::LoadHooks::ResetForTests();
        engine::Log::RemoveSink(&sink_);
        engine::Log::SetStderrEnabled(true);
        engine::Resources::SetRoot({});
        engine::Prefs::Install(nullptr);
    }

    // Writes the settings file and runs the load hook that reads it, since the switch takes effect
    // at load time. A test may call it again to change the setting halfway.
    void LoadDebugLog(bool showLog) {
        const fs::path file = temp_.path() / "Custom Debug Log" / "Custom Debug Settings.json";
        fs::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the hooks read it.
        std::ofstream(file) << (showLog ? R"({"showLog": true})" : R"({"showLog": false})");
        // Clears the earlier registration first; otherwise a second call would add the hook on top
        // of the one from SetUp.
        engine::LoadHooks::ResetForTests();
        Custom_Debug_Log::Scripts::CustomDebug::RegisterLoadHook();
        engine::LoadHooks::RunAll();
        // Drops anything logged while loading. Calls made before LoadDebugLog are therefore lost
        // from the journal as well.
        journal_.clear();
    }

    // Tests call this again to swap the pair from SetUp for one in another start state. The new
    // recorders write to the same journal.
    void InstallRecorders(bool initialized, bool initSucceeds) {
        AnalyticsService::InstallServices(
            std::make_unique<RecordingAppEvents>(journal_, initialized, initSucceeds),
            std::make_unique<RecordingEventAnalytics>(journal_));
    }

    // Declaration order matters here: the store's path is built from the folder and the sink
    // refers to the journal. Destruction runs in reverse, so the store goes before the folder that
    // holds its file.
    testing_support::TempFolder temp_;
    engine::PreferenceStore prefs_{temp_.path() / "prefs.sqlite3"};
    Journal journal_;
    JournalSink sink_{journal_};
};

// ---- levels --------------------------------------------------------------------------------

TEST_F(AnalyticsServiceTest, FirstLevelOfAFreshInstallReportsCountOneAtStartAndFinish) {
    AnalyticsService::LevelStart("Forest", 3, false);
    AnalyticsService::LevelFinish(true, "Forest", 3, 42, false);
    // The two operations log at different points: LevelStart writes its line before the event,
    // LevelFinish after sending. Both carry count 1, because finishing reads the counter without
    // raising it.
    EXPECT_EQ(journal_,
              (Journal{"info: " + Green("analytics_service: LevelStart: levelName: Forest "
                                        "level_random: False count 1"),
                       "events.report level_start {level_number=3, level_name=\"Forest\", "
                       "level_random=false, level_count=1}",
                       "events.send",
                       "events.report level_finish {level_number=3, result=\"win\", "
                       "level_name=\"Forest\", time=42, level_random=false, level_count=1}",
                       "events.send",
                       "info: analytics_service: LevelFinish: levelName: Forest level_random: "
                       "False count 1"}));
    EXPECT_EQ(engine::Prefs::GetInt("level_count"), 1);
}

struct CounterCase {
    const char* name;
    // Empty means the key is absent from the store, as on a fresh install, which is not the same
    // as a stored 0.
    std::optional<int> storedBefore;
    int startsBeforeFinish;
    int expectedCount;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// in place of the raw bytes of the struct.
void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

class AnalyticsCounterTest : public AnalyticsServiceTest,
                             public testing::WithParamInterface<CounterCase> {};

TEST_P(AnalyticsCounterTest, FinishCarriesTheCountOfTheLastStart) {
    if (GetParam().storedBefore) {
        engine::Prefs::SetInt("level_count", *GetParam().storedBefore);
    }
    for (int start = 0; start < GetParam().startsBeforeFinish; ++start) {
        AnalyticsService::LevelStart("Forest", 3, true);
    }
    // Drops the entries of the starts, so the first entry left is the report of the finish.
    journal_.clear();
    AnalyticsService::LevelFinish(false, "Forest", 3, 9, true);
    ASSERT_FALSE(journal_.empty());
    // The key in front and the closing brace behind pin the whole number: an expected 1 cannot
    // match 11 or 12. It also requires the count to be the last parameter.
    const std::string count = "level_count=" + std::to_string(GetParam().expectedCount) + "}";
    EXPECT_TRUE(journal_[0].ends_with(count)) << journal_[0];
    EXPECT_EQ(engine::Prefs::GetInt("level_count"), GetParam().expectedCount);
}

// Stored 41 plus one start gives 42, and two starts on a fresh store give 2. At the largest int
// the counter must stay put, since adding one would overflow, which is undefined for signed
// integers.
INSTANTIATE_TEST_SUITE_P(
    Counts, AnalyticsCounterTest,
    testing::Values(CounterCase{"FreshInstall", std::nullopt, 1, 1},
                    CounterCase{"RestartedLevelStillCounts", std::nullopt, 2, 2},
                    CounterCase{"CountsOnFromTheStore", 41, 1, 42},
                    CounterCase{"StopsAtTheLargestInteger", std::numeric_limits<int>::max(), 1,
                                std::numeric_limits<int>::max()}),
    [](const testing::TestParamInfo<CounterCase>& info) { return info.param.name; });

TEST_F(AnalyticsServiceTest, ResultIsWinOrLose) {
    for (const auto& [win, result] : {std::pair{true, "win"}, std::pair{false, "lose"}}) {
        journal_.clear();
        AnalyticsService::LevelFinish(win, "Lake", 12, 30, true);
        ASSERT_FALSE(journal_.empty());
        // level_count is 0 because no level was started: a missing counter reads as 0, and
        // finishing does not raise it.
        EXPECT_EQ(journal_[0],
                  std::string("events.report level_finish {level_number=12, result=\"") + result +
                      "\", level_name=\"Lake\", time=30, level_random=true, "
                      "level_count=0}");
    }
}

TEST_F(AnalyticsServiceTest, WithTheDebugLogOffOnlyLevelFinishWritesItsLine) {
    // Repeats the loading from SetUp with the switch off; the recorders installed there stay in
    // place.
    LoadDebugLog(false);
    AnalyticsService::LevelStart("Forest", 3, true);
    AnalyticsService::LevelFinish(true, "Forest", 3, 42, true);
    Journal lines;
    for (const std::string& entry : journal_) {
        // Leaves out what went to the event service, so only log lines remain to compare. The
        // count of 1 in the expected line shows that LevelStart still counted without logging.
        if (!entry.starts_with("events.")) {
            lines.push_back(entry);
        }
    }
    EXPECT_EQ(lines, Journal{"info: analytics_service: LevelFinish: levelName: Forest "
                             "level_random: True count 1"});
}

// ---- the rest of the vocabulary ------------------------------------------------------------

struct VocabularyCase {
    const char* name;
    // Held as a callable because the cases are built before any fixture exists; the call may run
    // only once SetUp has installed the recorders.
    std::function<void()> operation;
    // The whole journal after the operation, in order, so an extra or missing entry fails the case
    // too.
    Journal expected;
};

void PrintTo(const VocabularyCase& c, std::ostream* os) {
    *os << c.name;
}

class AnalyticsVocabularyTest : public AnalyticsServiceTest,
                                public testing::WithParamInterface<VocabularyCase> {};

TEST_P(AnalyticsVocabularyTest, SendsItsEventWithItsParametersAndLogLine) {
    GetParam().operation();
    EXPECT_EQ(journal_, GetParam().expected);
}

// Asks the machine for its real state, so the video ad cases expect the right value with or
// without a network. The result is unquoted because the parameter is a bool.
std::string Connection() {
    return NetworkReachability::IsReachable() ? "true" : "false";
}

std::vector<VocabularyCase> VideoAdsCases() {
    using Operation = void (*)(const std::string&, const std::string&, const std::string&);
    // The three operations share one signature, so a table of function pointers covers them. Event
    // names are spelled out since they do not all follow the method name: VideoAdsWatched sends
    // video_ads_watch.
    const std::vector<std::tuple<const char*, Operation, const char*>> operations = {
        {"VideoAdsAvailable", &AnalyticsService::VideoAdsAvailable, "video_ads_available"},
        {"VideoAdsStarted", &AnalyticsService::VideoAdsStarted, "video_ads_started"},
        {"VideoAdsWatched", &AnalyticsService::VideoAdsWatched, "video_ads_watch"},
    };
    std::vector<VocabularyCase> cases;
    for (const auto& [name, operation, event] : operations) {
        // The lambda copies the function pointer, because the table it comes from is gone once
        // this function returns.
        cases.push_back(
            {name,
             [operation] { operation("rewarded", "chest", "success"); },
             {std::string("info: analytics_service: ") + event + " rewarded chest success",
              std::string("events.report ") + event +
                  " {ad_type=\"rewarded\", placement=\"chest\", result=\"success\", "
                  "connection=" +
                  Connection() + "}",
              "events.send"}});
    }
    return cases;
}

// Covers both routes: the events.report entries are each followed by a send, while the app events
// stand alone. PaymentSucceed reaches neither service and leaves only its log line.
std::vector<VocabularyCase> OtherCases() {
    return {
        {"Technical",
         [] { AnalyticsService::Technical("menu"); },
         {"events.report technical {step_name=\"menu\"}", "events.send"}},
        {"ReportAppEvent",
         [] { AnalyticsService::ReportAppEvent("opened_shop"); },
         {"app.event opened_shop {}"}},
        {"Report", [] { AnalyticsService::Report("Level"); }, {"app.event Level {}"}},
        {"SkinUnlock",
         [] { AnalyticsService::SkinUnlock("knight"); },
         {"events.report skin_unlock {skin_name=\"knight\", unlock_type=\"soft\"}", "events.send",
          "info: analytics_service: skin_unlock knight"}},
        {"RateUs",
         [] { AnalyticsService::RateUs("third_win", 5); },
         {"events.report rate_us {show_reason=\"third_win\", rate_result=5}", "events.send",
          "info: analytics_service: rate_us"}},
        {"PaymentSucceedSendsNothing",
         [] { AnalyticsService::PaymentSucceed("gems", "hard", 4.99f, "USD"); },
         {"info: analytics_service: payment_succeed 4.99"}},
        {"LogAchievedLevelEvent",
         [] { AnalyticsService::LogAchievedLevelEvent("7"); },
         {"app.event fb_mobile_level_achieved {fb_level=\"7\"}"}},
        {"LogInitiatedCheckoutEvent",
         [] { AnalyticsService::LogInitiatedCheckoutEvent("gems", "pack", 2, true, "EUR", 9.99); },
         {"app.event fb_mobile_initiated_checkout value=9.99 {fb_content_id=\"gems\", "
          "fb_content_type=\"pack\", fb_num_items=2, fb_payment_info_available=1, "
          "fb_currency=\"EUR\"}"}},
        {"LogInitiatedCheckoutWithoutPaymentInfo",
         [] {
             // 1e300 is far above the largest float, about 3.4e38, so the sum is expected to
             // arrive as inf. With payment info false the flag is still sent, as 0.
             AnalyticsService::LogInitiatedCheckoutEvent("gems", "pack", 1, false, "EUR", 1e300);
         },
         {"app.event fb_mobile_initiated_checkout value=inf {fb_content_id=\"gems\", "
          "fb_content_type=\"pack\", fb_num_items=1, fb_payment_info_available=0, "
          "fb_currency=\"EUR\"}"}},
        {"LogPurchasedEvent",
         [] { AnalyticsService::LogPurchasedEvent(3, "pack", "gems", "USD", 0.5); },
         {"app.purchase 0.5 USD {fb_num_items=3, fb_content_type=\"pack\", "
          "fb_content_id=\"gems\", fb_currency=\"USD\"}"}},
    };
}

std::vector<VocabularyCase> AllVocabularyCases() {
    std::vector<VocabularyCase> cases = VideoAdsCases();
    // The loop keeps the temporary vector alive until it ends, and the non-const reference lets
    // each case be moved out instead of copied.
    for (VocabularyCase& other : OtherCases()) {
        cases.push_back(std::move(other));
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Operations, AnalyticsVocabularyTest,
                         testing::ValuesIn(AllVocabularyCases()),
                         [](const testing::TestParamInfo<VocabularyCase>& info) {
                             // The name becomes part of the test name, so it must be unique across
                             // both lists and hold only letters, digits or underscores.
                             return info.param.name;
                         });

TEST_F(AnalyticsServiceTest, BeforeInitialisationPlainAppEventsAreDroppedButLevelAndShopEventsGo) {
    // Not initialised, and no component is created, so nothing tries to initialise the service
    // during this test.
    InstallRecorders(false, false);
    AnalyticsService::ReportAppEvent("opened_shop");
    AnalyticsService::LogAchievedLevelEvent("7");
    // ReportAppEvent checks for initialisation first and drops its event, whereas the level event
    // is handed over regardless.
    EXPECT_EQ(journal_, Journal{"app.event fb_mobile_level_achieved {fb_level=\"7\"}"});
}

TEST_F(AnalyticsServiceTest, WithoutServicesEventsGoNowhereButTheCounterCounts) {
    AnalyticsService::UninstallServices();
    AnalyticsService::LevelStart("Forest", 1, false);
    AnalyticsService::LogPurchasedEvent(1, "pack", "gems", "USD", 1.0);
    // The one entry is the line LevelStart writes with the debug log on. The purchase leaves no
    // trace, and neither call fails without services.
    EXPECT_EQ(journal_.size(), 1u) << "only the log line";
    EXPECT_EQ(engine::Prefs::GetInt("level_count"), 1);
}

// ---- start-up ------------------------------------------------------------------------------

struct StartupCase {
    const char* name;
    bool initialized;
    bool initSucceeds;
    // The journal straight after the component is added, before any frame has run.
    Journal whenCreated;
};

void PrintTo(const StartupCase& c, std::ostream* os) {
    *os << c.name;
}

class AnalyticsStartupTest : public AnalyticsServiceTest,
                             public testing::WithParamInterface<StartupCase> {};

TEST_P(AnalyticsStartupTest, CreationHandshakesAndTheFirstFrameReportsTheLoadingStep) {
    // Has to come before the component is created, because the handshake runs during creation and
    // uses the services installed at that moment.
    InstallRecorders(GetParam().initialized, GetParam().initSucceeds);
    host.CreateObject("Analytics").AddComponent<AnalyticsService>();
    EXPECT_EQ(journal_, GetParam().whenCreated);

    // Separates the two phases, so the entries below can only come from the first frame.
    journal_.clear();
    Step();
    EXPECT_EQ(journal_, (Journal{std::string("events.report technical {step_name=\"") +
                                     AnalyticsService::kAttributionLoadingStep + "\"}",
                                 "events.send"}));
}

// The loading step is expected in all three cases, even after a failed initialisation, because it
// goes through the event service. Only a start that had to initialise reports game_start; an
// already initialised service is just activated.
INSTANTIATE_TEST_SUITE_P(
    AppEvents, AnalyticsStartupTest,
    testing::Values(StartupCase{"AlreadyInitialised", true, true, {"app.activate"}},
                    StartupCase{"InitialisesThenActivatesAndReportsGameStart",
                                false,
                                true,
                                {"app.initialize", "app.activate", "app.event game_start {}"}},
                    StartupCase{
                        "FailedInitialisationIsLogged",
                        false,
                        false,
                        {"app.initialize", "info: " + Green(AnalyticsService::kInitFailedLine)}}),
    [](const testing::TestParamInfo<StartupCase>& info) { return info.param.name; });

TEST_F(AnalyticsServiceTest, FailedInitialisationDropsLaterAppEvents) {
    InstallRecorders(false, false);
    host.CreateObject("Analytics").AddComponent<AnalyticsService>();
    // Discards the handshake and its failure line, so an empty journal at the end means that both
    // later events were dropped.
    journal_.clear();
    AnalyticsService::ReportAppEvent("opened_shop");
    AnalyticsService::Report("Level");
    EXPECT_TRUE(journal_.empty());
}

}  // namespace
}  // namespace game
