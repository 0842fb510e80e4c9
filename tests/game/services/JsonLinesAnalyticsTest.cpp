// The JSON Lines files that stand in for the outside analytics services.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/services/AnalyticsJsonLine.h"
#include "game/services/AnalyticsService.h"
#include "game/services/JsonLinesAppEventsService.h"
#include "game/services/JsonLinesEventAnalyticsService.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::sys_days;
using TimePoint = std::chrono::system_clock::time_point;

// 2026-05-01T12:00:00.250Z
const TimePoint kTime =
    sys_days{std::chrono::year{2026} / 5 / 1} + std::chrono::hours{12} + milliseconds{250};
// Has to change together with kTime, because Line() puts this text at the head of the expected
// lines: 12 hours plus 250 ms reads as 12:00:00.250.
constexpr const char* kTimeText = "2026-05-01T12:00:00.250Z";

// Handed to the services as their clock, so the lines they write carry kTime and can be compared
// whole, time included.
TimePoint FixedClock() {
    return kTime;
}

// Gives nullopt for a file that cannot be opened, so a test can tell a file that was never created
// from one that is empty. Binary mode keeps "\n" as it was written on platforms that translate
// line ends.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    // Inserting an empty buffer sets the fail bit on the stream, but str() still returns "", so an
    // empty file does not look like a missing one.
    text << in.rdbuf();
    return text.str();
}

// The file's lines with their leading {"time":"<UTC time>", checked and cut off.
std::vector<std::string> LinesWithoutTime(const std::optional<std::string>& text) {
    // Group 1 takes all that follows the comma after the time, including the closing brace of the
    // whole object. That is why the texts compared with this function's result end in "}}".
    const std::regex timed(R"(\{"time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z",(.*))");
    std::vector<std::string> lines;
    // A missing file counts as no lines, so the test fails in its comparison with an empty list
    // and not with an exception.
    std::istringstream in(text.value_or(""));
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        // A line with a missing or malformed time is kept with a prefix, not skipped, so it breaks
        // the comparison and shows up in the failure message.
        lines.push_back(std::regex_match(line, match, timed) ? match[1].str() : "untimed: " + line);
    }
    return lines;
}

// Wraps members in the object's outer braces, puts the time first and ends the line. Pass the
// members without those braces: "event":"e","params":{} becomes
// {"time":"2026-05-01T12:00:00.250Z","event":"e","params":{}} and a newline.
std::string Line(const std::string& members) {
    return std::string("{\"time\":\"") + kTimeText + "\"," + members + "}\n";
}

// Collects error messages only, so warnings or information logged along the way do not change the
// counts the tests check. The text arrives as a view and is copied, because it has to outlive the
// call.
struct ErrorSink : engine::LogSink {
    std::vector<std::string> errors;
    void Write(engine::LogSeverity severity, std::string_view text) override {
        if (severity == engine::LogSeverity::Error) {
            errors.emplace_back(text);
        }
    }
};

// ---- line format ---------------------------------------------------------------------------

struct LineCase {
    const char* name;
    std::string eventName;
    // Without a value the expected line has no "value" member at all, rather than a null or a
    // zero.
    std::optional<float> value;
    AnalyticsParameters parameters;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class AnalyticsJsonLineTest : public testing::TestWithParam<LineCase> {};

// Compares the complete text, so member order, spacing and the final newline are all part of the
// format being held.
TEST_P(AnalyticsJsonLineTest, WritesOneObjectPerLineInOrder) {
    EXPECT_EQ(AnalyticsJsonLine::Event(kTime, GetParam().eventName, GetParam().value,
                                       GetParam().parameters),
              GetParam().expected);
}

// The first case adds z_number before a_name, so sorting the keys would fail it. As a double,
// 4.99f is about 4.98999977, so "4.99" demands the shortest text for the float itself. A key added
// again takes the new value in its old place: a=1, b=2, a=3 gives a:3, b:2. The lone byte E9 is
// not valid UTF-8 and becomes EF BF BD, the replacement character; that expected text is an
// ordinary literal because raw strings do not process escapes. The last argument names the tests,
// so case names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Events, AnalyticsJsonLineTest,
    testing::Values(
        LineCase{"KindsInInsertionOrder", "level_start", std::nullopt,
                 AnalyticsParameters()
                     .AddInt("z_number", -3)
                     .AddString("a_name", "Forest \"2\"")
                     .AddBool("m_flag", true),
                 Line(R"("event":"level_start",)"
                      R"("params":{"z_number":-3,"a_name":"Forest \"2\"","m_flag":true})")},
        LineCase{"NoParameters",
                 "game_start",
                 std::nullopt,
                 {},
                 Line(R"("event":"game_start","params":{})")},
        LineCase{"FloatValueInShortestForm", "fb_mobile_initiated_checkout", 4.99f,
                 AnalyticsParameters().AddInt("fb_num_items", 1),
                 Line(R"("event":"fb_mobile_initiated_checkout",)"
                      R"("value":4.99,"params":{"fb_num_items":1})")},
        LineCase{"KeyAddedTwiceKeepsItsPlace", "e", std::nullopt,
                 AnalyticsParameters().AddInt("a", 1).AddInt("b", 2).AddInt("a", 3),
                 Line(R"("event":"e","params":{"a":3,"b":2})")},
        LineCase{"BytesThatAreNotUtf8AreReplaced", "e", std::nullopt,
                 AnalyticsParameters().AddString("name", "caf\xE9"),
                 Line("\"event\":\"e\",\"params\":{\"name\":\"caf\xEF\xBF\xBD\"}")}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// A purchase line has "purchase" with the amount where other lines have "event", followed by the
// currency; the amount uses the same short float form.
TEST(AnalyticsJsonLineTest, PurchaseCarriesAmountAndCurrency) {
    EXPECT_EQ(AnalyticsJsonLine::Purchase(kTime, 0.99f, "USD",
                                          AnalyticsParameters().AddString("fb_content_id", "gems")),
              Line(R"("purchase":0.99,"currency":"USD","params":{"fb_content_id":"gems"})"));
}

// ---- the files -----------------------------------------------------------------------------

class JsonLinesServicesTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        engine::Log::AddSink(&sink_);
    }
    // Runs even when an ASSERT ends a test early. The sink has to be removed here because the log
    // holds a pointer to sink_, which is destroyed with the fixture soon after.
    void TearDown() override {
        AnalyticsService::UninstallServices();
        engine::Log::RemoveSink(&sink_);
        engine::Log::SetStderrEnabled(true);
    }

    // These two paths must match the ones InstallJsonLinesServices() builds from the data folder,
    // since the played-level test reads its results through them. The tests never create the
    // "analytics" folder, so the services have to.
    fs::path appEventsFile() const { return temp_.path() / "analytics" / "app-events.jsonl"; }
    fs::path eventsFile() const { return temp_.path() / "analytics" / "events.jsonl"; }

    testing_support::TempFolder temp_;
    ErrorSink sink_;
};

TEST_F(JsonLinesServicesTest, EventsReachTheFileOnlyWhenSentAndAtOnce) {
    JsonLinesEventAnalyticsService service(eventsFile(), &FixedClock);
    service.ReportEvent("technical", AnalyticsParameters().AddString("step_name", "a"));
    service.ReportEvent("technical", AnalyticsParameters().AddString("step_name", "b"));
    // Reporting alone must not even create the file: nullopt is expected here, not an empty text.
    EXPECT_EQ(ReadFile(eventsFile()), std::nullopt);

    service.SendBufferedEvents();
    service.SendBufferedEvents();  // nothing new: writes nothing
    // Read while the service still holds the file open: the send flushed it.
    EXPECT_EQ(ReadFile(eventsFile()),
              Line(R"("event":"technical","params":{"step_name":"a"})") +
                  Line(R"("event":"technical","params":{"step_name":"b"})"));
}

TEST_F(JsonLinesServicesTest, EventsThatCannotBeWrittenAreDroppedWithALineNamingTheFile) {
    // A plain file now occupies the folder's path, so events.jsonl cannot be created below it. The
    // temporary stream closes at the end of the statement, before the service tries.
    std::ofstream(temp_.path() / "analytics") << "a file where the folder should be";
    JsonLinesEventAnalyticsService service(eventsFile(), &FixedClock);
    service.ReportEvent("technical", {});
    service.SendBufferedEvents();
    // Has to be an ASSERT, because the next line indexes the first error.
    ASSERT_EQ(sink_.errors.size(), 1u);
    EXPECT_NE(sink_.errors[0].find(eventsFile().string()), std::string::npos) << sink_.errors[0];

    // With the obstacle gone, the same service must try to open its file again. Only "later" is
    // expected, so the event from the failed send must not have stayed in the buffer.
    fs::remove(temp_.path() / "analytics");
    service.ReportEvent("later", {});
    service.SendBufferedEvents();
    EXPECT_EQ(ReadFile(eventsFile()), Line(R"("event":"later","params":{})"));
}

TEST_F(JsonLinesServicesTest, AppEventsInitialiseByOpeningTheirFileThenWriteEveryCall) {
    JsonLinesAppEventsService service(appEventsFile(), &FixedClock);
    // Logged before Initialize(), so it is dropped: the expected contents at the end start with
    // activate_app.
    service.LogAppEvent("before_init", std::nullopt, {});
    int completions = 0;
    service.Initialize([&] { ++completions; }, [](bool) {});
    // Checked without running a frame, so the completion callback has to be called once, from
    // within Initialize().
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(service.IsInitialized());

    service.ActivateApp();
    service.LogAppEvent("fb_mobile_level_achieved", std::nullopt,
                        AnalyticsParameters().AddString("fb_level", "7"));
    service.LogPurchase(4.99f, "USD", AnalyticsParameters().AddInt("fb_num_items", 1));
    // The service is still alive and nothing was sent explicitly, so each call must have flushed
    // its own line.
    EXPECT_EQ(ReadFile(appEventsFile()),
              Line(R"("event":"activate_app","params":{})") +
                  Line(R"("event":"fb_mobile_level_achieved","params":{"fb_level":"7"})") +
                  Line(R"("purchase":4.99,"currency":"USD","params":{"fb_num_items":1})"));
}

TEST_F(JsonLinesServicesTest, AppEventsThatCannotOpenTheirFileStayUninitialised) {
    std::ofstream(temp_.path() / "analytics") << "a file where the folder should be";
    JsonLinesAppEventsService service(appEventsFile(), &FixedClock);
    // Starts as true so that false afterwards proves two things: the callback ran despite the
    // failure, and the service was not initialised when it did.
    bool initialisedInCallback = true;
    service.Initialize([&] { initialisedInCallback = service.IsInitialized(); }, [](bool) {});
    EXPECT_FALSE(initialisedInCallback);
    service.LogAppEvent("dropped", std::nullopt, {});
    // The dropped event must leave the obstructing file in place rather than replace it with a
    // folder.
    EXPECT_TRUE(fs::is_regular_file(temp_.path() / "analytics"));
    EXPECT_TRUE(sink_.errors.empty()) << "the gateway reports the failure, once";
}

// What a played level leaves in the data folder, through the gateway and the component.
TEST_F(JsonLinesServicesTest, APlayedLevelWritesItsLinesToTheDataFolder) {
    engine::PreferenceStore prefs(temp_.path() / "prefs.sqlite3");
    engine::Prefs::Install(&prefs);
    // The services are installed before the component exists, so that what it reports while
    // starting up already goes to these files.
    AnalyticsService::InstallJsonLinesServices(temp_.path());
    host.CreateObject("Analytics").AddComponent<AnalyticsService>();
    Step();
    AnalyticsService::LevelStart("Forest", 3, false);
    AnalyticsService::LevelFinish(false, "Forest", 3, 57, false);
    // Prefs holds a pointer to the local store, so it is cleared before the store goes out of
    // scope.
    engine::Prefs::Install(nullptr);

    const std::vector<std::string> events = LinesWithoutTime(ReadFile(eventsFile()));
    // The first line comes from the component's start, not from a call in this test. LevelFinish's
    // leading false turns into "result":"lose" and its 57 into "time":57.
    EXPECT_EQ(events,
              (std::vector<std::string>{
                  std::string(R"("event":"technical","params":{"step_name":")") +
                      AnalyticsService::kAttributionLoadingStep + "\"}}",
                  R"("event":"level_start","params":{"level_number":3,"level_name":"Forest",)"
                  R"("level_random":false,"level_count":1}})",
                  R"("event":"level_finish","params":{"level_number":3,"result":"lose",)"
                  R"("level_name":"Forest","time":57,"level_random":false,"level_count":1}})"}));
    // Neither event is logged by the test itself; both come from installing the services and
    // starting the component.
    EXPECT_EQ(LinesWithoutTime(ReadFile(appEventsFile())),
              (std::vector<std::string>{R"("event":"activate_app","params":{}})",
                                        R"("event":"game_start","params":{}})"}));
}

}  // namespace
}  // namespace game
