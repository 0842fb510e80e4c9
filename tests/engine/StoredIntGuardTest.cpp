// The one reader of stored integers: what it makes of each value another tool may have left,
// the line it logs for a correction, and that it tells each correction once and leaves the
// store as it was.

#include "engine/prefs/StoredIntGuard.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Saturating.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// Keeps error lines alone, so a test can compare the number and the wording of the corrections
// told.
struct ErrorLines : LogSink {
    std::vector<std::string> lines;
    void Write(LogSeverity severity, std::string_view text) override {
        if (severity == LogSeverity::Error) {
            lines.emplace_back(text);
        }
    }
};

class StoredIntGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        Log::AddSink(&errors);
    }
    void TearDown() override {
        Log::RemoveSink(&errors);
        Log::SetStderrEnabled(true);
    }

    // Stores `literal` (SQL) under "key" behind the store's back, as another tool would.
    void StoreRaw(const std::string& literal) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // The literal goes into the statement unquoted, so a case can choose the stored type, as
        // with 'abc', 2.5 or X'00FF10', or even pass an expression. The prefs table has to exist
        // by now, because nothing here creates it.
        const std::string sql = "INSERT OR REPLACE INTO prefs VALUES('key', " + literal + ")";
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // The result is checked after closing, so a failed insert does not leave the connection
        // open. A fatal assertion returns from this helper alone, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(rc, SQLITE_OK) << sql;
    }

    testing_support::TempFolder folder;
    std::filesystem::path file = folder.path() / "prefs.sqlite3";
    ErrorLines errors;
    // The order of the members matters: file is derived from folder, and store is built from file.
    // Destruction runs backwards, so the store goes before the folder it lives in.
    PreferenceStore store{file};
};

struct GuardCase {
    const char* name;
    std::optional<std::string> literal;  // none: the key is absent
    IntRange valid;
    int used;
    const char* line;  // nullptr: nothing to correct
};

class StoredIntGuardCaseTest : public StoredIntGuardTest,
                               public ::testing::WithParamInterface<GuardCase> {};

TEST_P(StoredIntGuardCaseTest, ReadsTheValueUsedAndTellsTheCorrection) {
    const GuardCase& c = GetParam();
    if (c.literal) {
        // Without a literal nothing is stored, and the guard meets a key that does not exist.
        ASSERT_NO_FATAL_FAILURE(StoreRaw(*c.literal));
    }
    StoredIntGuard guard(store);
    EXPECT_EQ(guard.Read("key", c.valid), c.used);
    if (c.line == nullptr) {
        // The streamed front() is evaluated only when the expectation fails, and then the list has
        // an entry, so an empty list is never read.
        EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    } else {
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_EQ(errors.lines.front(), c.line);
    }
}

// A number outside the range goes to the nearer end: with Index(4), meaning 0 to 3, -1 gives 0 and
// 4 gives 3. Otherwise(0) and Flag() give 0 instead, so 10 in 0 to 9 does not become 9 and 7 does
// not become 1. An absent key or a value that is no whole number gives 0, or 5 where the range is
// 5 to 9, but absence logs nothing. 5000000000 has to be compared before it is narrowed, since
// cutting it to 32 bits would give 705032704.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredIntGuardCaseTest,
    ::testing::Values(
        GuardCase{"Absent", std::nullopt, IntRange::Count(), 0, nullptr},
        GuardCase{"AbsentFromARangeWithoutZero", std::nullopt, IntRange(5, 9), 5, nullptr},
        GuardCase{"InRange", "3", IntRange::Index(4), 3, nullptr},
        GuardCase{"AtTheTop", "2147483647", IntRange::Count(), INT_MAX, nullptr},
        GuardCase{"Negative", "-1", IntRange::Index(4), 0,
                  R"(stored preference "key" is -1, outside 0 to 3; using 0)"},
        GuardCase{"PastTheTable", "4", IntRange::Index(4), 3,
                  R"(stored preference "key" is 4, outside 0 to 3; using 3)"},
        GuardCase{"IntMin", "-2147483648", IntRange::Count(), 0,
                  R"(stored preference "key" is -2147483648, outside 0 to 2147483647; using 0)"},
        GuardCase{"IntMaxInACount", "2147483647", IntRange::Count(2), 2,
                  R"(stored preference "key" is 2147483647, outside 0 to 2; using 2)"},
        GuardCase{"WiderThanInt", "5000000000", IntRange::Any(), INT_MAX,
                  "stored preference \"key\" is 5000000000, outside -2147483648 to 2147483647; "
                  "using 2147483647"},
        GuardCase{"PastTheTableOtherwiseTheFirst", "10", IntRange::Index(10).Otherwise(0), 0,
                  R"(stored preference "key" is 10, outside 0 to 9; using 0)"},
        GuardCase{"ForeignFlagIsOff", "7", IntRange::Flag(), 0,
                  R"(stored preference "key" is 7, outside 0 to 1; using 0)"},
        GuardCase{"EmptyTableLeavesZero", "1", IntRange::Index(0), 0,
                  R"(stored preference "key" is 1, outside 0 to 0; using 0)"},
        GuardCase{"Text", "'abc'", IntRange::Index(4), 0,
                  R"(stored preference "key" is the text "abc", not a whole number; using 0)"},
        GuardCase{"TextThatStartsWithANumber", "'12abc'", IntRange::Count(), 0,
                  R"(stored preference "key" is the text "12abc", not a whole number; using 0)"},
        GuardCase{"TextIntoARangeWithoutZero", "'x'", IntRange(5, 9), 5,
                  R"(stored preference "key" is the text "x", not a whole number; using 5)"},
        GuardCase{"Real", "2.5", IntRange::Count(), 0,
                  "stored preference \"key\" is the real number 2.5, not a whole number; "
                  "using 0"},
        GuardCase{"Blob", "X'00FF10'", IntRange::Count(), 0,
                  R"(stored preference "key" is a blob of 3 bytes, not a whole number; using 0)"},
        // The column's INTEGER affinity turns these into whole numbers as they are stored.
        GuardCase{"NumberAsText", "'12'", IntRange::Count(), 12, nullptr},
        GuardCase{"WholeReal", "3.0", IntRange::Count(), 3, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoredIntGuardTest, TextIsQuotedOnOneLineAndCutShort) {
    // The stored text has 41 characters, with a line break and two quotes among them.
    ASSERT_NO_FATAL_FAILURE(
        StoreRaw("'two' || char(10) || 'lines \"and\" a very long tail after it'"));
    StoredIntGuard guard(store);
    EXPECT_EQ(guard.Read("key", IntRange::Count()), 0);
    ASSERT_EQ(errors.lines.size(), 1u);
    // The first 40 characters are shown, so just the final t is cut and the dots follow the
    // closing quote. The cut counts stored characters, not the longer escapes. In this raw string
    // \x0a and \x22 are literal text: the line break and inner quotes are escaped so that the
    // message stays on one line.
    EXPECT_EQ(
        errors.lines.front(),
        R"(stored preference "key" is the text "two\x0alines \x22and\x22 a very long tail after i"...)"
        ", not a whole number; using 0");
}

TEST_F(StoredIntGuardTest, EachCorrectionIsToldOnceAndTheStoreKeepsItsValue) {
    ASSERT_NO_FATAL_FAILURE(StoreRaw("'abc'"));
    store.SetInt("count", -4);
    StoredIntGuard guard(store);
    // Three rounds over two keys make six corrected reads but only two lines. The value returned
    // is corrected every time, even when the guard stays silent.
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(guard.Read("key", IntRange::Count()), 0);
        EXPECT_EQ(guard.Read("count", IntRange::Count()), 0);
    }
    EXPECT_EQ(errors.lines.size(), 2u) << "one line for each key";
    // Another reader with another table is another correction; so is a new value.
    EXPECT_EQ(guard.Read("count", IntRange(-2, 5)), -2);
    store.SetInt("count", -5);
    // Key and range are those already reported in the loop, but the stored value went from -4 to
    // -5, which makes the fourth line.
    EXPECT_EQ(guard.Read("count", IntRange::Count()), 0);
    ASSERT_EQ(errors.lines.size(), 4u);
    EXPECT_EQ(errors.lines[2], R"(stored preference "count" is -4, outside -2 to 5; using -2)");
    EXPECT_EQ(errors.lines[3],
              R"(stored preference "count" is -5, outside 0 to 2147483647; using 0)");
    // Nothing was written: the value stays for whatever wrote it.
    EXPECT_EQ(store.Lookup("key").type, StoredValue::Type::Text);
    EXPECT_EQ(store.Lookup("key").bytes, "abc");
    EXPECT_EQ(store.GetInt("count"), -5);
}

// Prefs is used through static calls and works on whichever store was installed last. The guard's
// memory of what it has told belongs to that installation.
TEST_F(StoredIntGuardTest, PrefsReadsThroughTheGuardOfTheInstalledStore) {
    ASSERT_NO_FATAL_FAILURE(StoreRaw("'abc'"));
    Prefs::Install(&store);
    EXPECT_EQ(Prefs::GetInt("key"), 0);
    EXPECT_EQ(Prefs::GetInt("key", IntRange(1, 3)), 1);
    // Repeats the first read, whose correction has been told already. The range 1 to 3 gave the
    // second line, so the count stays at 2.
    EXPECT_EQ(Prefs::GetInt("key"), 0);
    EXPECT_EQ(errors.lines.size(), 2u);
    // A store installed anew, as at the next start, tells again.
    Prefs::Install(&store);
    EXPECT_EQ(Prefs::GetInt("key"), 0);
    // The store is a member of the fixture and dies with it, so Prefs must let go of it before the
    // test ends.
    Prefs::Install(nullptr);
    EXPECT_EQ(errors.lines.size(), 3u);
}

// Signed overflow is undefined in C++, so the sum has to stop at the ends instead of wrapping.
// INT_MAX - 5 plus 5 reaches the end exactly without passing it, and INT_MAX plus INT_MIN is an
// ordinary -1, because operands of opposite sign cannot overflow.
TEST(SaturatingAddTest, StopsAtTheEndsOfInt) {
    struct Sum {
        int a, b, expected;
    };
    for (const Sum& sum : {Sum{2, 3, 5}, Sum{INT_MAX, 1, INT_MAX}, Sum{INT_MAX - 5, 5, INT_MAX},
                           Sum{INT_MAX, INT_MAX, INT_MAX}, Sum{INT_MIN, -1, INT_MIN},
                           Sum{INT_MAX, INT_MIN, -1}, Sum{-7, 7, 0}}) {
        EXPECT_EQ(math::SaturatingAdd(sum.a, sum.b), sum.expected) << sum.a << " + " << sum.b;
    }
}

}  // namespace
}  // namespace engine
