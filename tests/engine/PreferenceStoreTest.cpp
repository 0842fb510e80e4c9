/*
 * Exercises the SQLite-backed preference store through its public calls and checks the outcome
 * from outside, with separate SQLite connections and the raw bytes of the file and its journal.
 * The fixture gives a test its own folder and collects logged errors, which many tests count.
 * Parameterized tests either spoil the file before a store opens it, which must move it aside and
 * start empty, or break it under an open store, which must report the failed write. Later tests go
 * through Prefs and a SceneHost, where a frame's writes are held back and committed together at
 * its end.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceFrameCommit.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

// Keeps the text of errors only, so a test can count them without lesser messages getting in the
// way. The text is copied, as a string_view need not outlive the call.
struct CapturingSink : LogSink {
    std::vector<std::string> errors;
    void Write(LogSeverity severity, std::string_view text) override {
        if (severity == LogSeverity::Error)
            errors.emplace_back(text);
    }
};

// A file that cannot be opened reads as an empty string, which JournaledCommits relies on when
// there is no journal.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs SQL on the file behind the store's back, as another tool or an old version would.
void RunSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // The message is copied before it is freed, and the connection is closed before the last
    // assertion, because a failed ASSERT returns from this helper at once. It returns from the
    // helper only: the calling test goes on.
    std::string error = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << error;
}

// The first row a pragma gives, "ok" for a sound file.
std::string Pragma(const std::filesystem::path& file, const std::string& pragma) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::string verdict;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, ("PRAGMA " + pragma).c_str(), -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        // SQLite owns this text and drops it when the statement is finalized, so it is copied
        // first. If any step fails the verdict stays empty, which matches none of the expected
        // answers.
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return verdict;
}

// Finds the page where the b-tree of a table or index begins. Pages count from 1, so 0 means that
// the name was not found.
int RootPage(const std::filesystem::path& file, const std::string& name) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    int page = 0;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &statement,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
            page = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return page;
}

// Transactions committed to the file's write-ahead journal: the frames that end a commit (a
// database size in their header) under the journal's current salt.
unsigned JournaledCommits(const std::filesystem::path& file) {
    std::filesystem::path journal = file;
    journal += "-wal";
    const std::string bytes = ReadBytes(journal);
    // Reads four bytes as a big-endian number: 00 00 10 00 gives 4096. The cast to unsigned char
    // keeps bytes from 0x80 up from being widened as negative numbers.
    const auto word = [&bytes](std::size_t at) {
        unsigned value = 0;
        for (std::size_t i = at; i < at + 4; ++i) {
            value = (value << 8) | static_cast<unsigned char>(bytes[i]);
        }
        return value;
    };
    constexpr std::size_t kHeader = 32;
    constexpr std::size_t kFrameHeader = 24;
    if (bytes.size() < kHeader) {
        return 0;
    }
    // The journal header holds the page size at byte 8, and each frame is a header followed by one
    // page. Pages of 4096 bytes make frames of 4120.
    const std::size_t frame = kFrameHeader + word(8);
    unsigned commits = 0;
    // A frame cut short at the end of the journal is not counted, as the condition asks for a
    // whole one.
    for (std::size_t at = kHeader; at + frame <= bytes.size(); at += frame) {
        if (word(at + 8) != word(16) || word(at + 12) != word(20)) {
            break;  // left from before the journal last started again
        }
        commits += word(at + 4) != 0 ? 1 : 0;
    }
    return commits;
}

// What another connection reads: the committed value, or -1 for none.
int CommittedValue(const std::filesystem::path& file, const std::string& key) {
    // The connection is separate from the store's, so changes in an open batch stay invisible to
    // it. A stored -1 would look like a missing key, so the tests use other values with this
    // helper.
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    int value = -1;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr) ==
            SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// Replaces the whole file, truncating it first. This suits a file that no store has open;
// DamagePagesUnderTheStore overwrites in place instead.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

class PreferenceStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders.
        // The name of a parameterized test contains a slash, so the path can be two levels deep,
        // and create_directories makes both.
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("engine-prefs-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        file_ = dir_ / "prefs.sqlite3";
        Log::SetStderrEnabled(false);
        Log::AddSink(&sink_);
    }

    void TearDown() override {
        // The log was given a pointer to a member of this fixture, so the sink has to be taken out
        // before the fixture is destroyed.
        Log::RemoveSink(&sink_);
        Log::SetStderrEnabled(true);
        std::filesystem::remove_all(dir_);
    }

    // Lists the files moved aside, in no particular order, as directory_iterator promises none.
    std::vector<std::filesystem::path> DamagedFiles() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    std::filesystem::path dir_;
    // Only the path is prepared here. The file does not exist until a store or a helper creates
    // it.
    std::filesystem::path file_;
    CapturingSink sink_;
};

TEST_F(PreferenceStoreTest, SetGetHasAndDelete) {
    PreferenceStore store(file_);
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_FALSE(store.HasKey("absent"));

    store.SetInt("volume", 7);
    // GetInt gives 0 for a stored zero and for a missing key alike, so HasKey is what tells the
    // two apart.
    store.SetInt("zero", 0);
    store.SetInt("volume", -3);
    // A default string_view has a null data pointer, and SQLite binds a null text pointer as NULL
    // rather than as an empty string. Reading the value back under "" shows that both spell the
    // same key.
    store.SetInt(std::string_view{}, 8);
    EXPECT_EQ(store.GetInt("volume"), -3);
    EXPECT_EQ(store.GetInt(""), 8);
    EXPECT_TRUE(store.HasKey("zero"));

    store.DeleteKey("volume");
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_TRUE(store.HasKey("zero"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("zero"));
    EXPECT_TRUE(sink_.errors.empty());
    EXPECT_FALSE(store.writeFailed());
    EXPECT_EQ(store.firstWriteFailure(), "");
}

// The keys include the empty string and one made of quotes and SQL, which must be stored as plain
// data. The first store closes at the end of its block, so the second reads what reached the file.
TEST_F(PreferenceStoreTest, ValuesSurviveAReopen) {
    const std::vector<std::pair<std::string, int>> values = {
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"zero", 0},
        {"", 12},
        {"it's \"quoted\"; DROP TABLE prefs; --", 5}};
    {
        PreferenceStore store(file_);
        for (const auto& [key, value] : values)
            store.SetInt(key, value);
    }
    PreferenceStore reopened(file_);
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(reopened.HasKey(key)) << key;
        EXPECT_EQ(reopened.GetInt(key), value) << key;
    }
    EXPECT_TRUE(sink_.errors.empty());
}

TEST_F(PreferenceStoreTest, StoredValuesOutsideIntRangeReadClamped) {
    { PreferenceStore create(file_); }
    // The store opened and closed just before has created the table. Both numbers lie outside the
    // 32-bit range; plain truncation would turn 5000000000 into 705032704, where the test expects
    // the nearest limit.
    RunSql(file_, "INSERT INTO prefs VALUES('big', 5000000000), ('small', -5000000000)");
    PreferenceStore store(file_);
    EXPECT_EQ(store.GetInt("big"), INT_MAX);
    EXPECT_EQ(store.GetInt("small"), INT_MIN);
}

TEST_F(PreferenceStoreTest, WhatIsNotAWholeNumberIsToldApartAndReadsAsZero) {
    { PreferenceStore create(file_); }
    // A column of INTEGER affinity converts text only if it is a well-formed number. So '12' is
    // stored as the integer 12, while '12abc', 2.5 and the blob keep their own types.
    RunSql(file_,
           "INSERT INTO prefs VALUES('text', '12abc'), ('real', 2.5), ('blob', X'0102'), "
           "('number', '12')");
    PreferenceStore store(file_);
    EXPECT_EQ(store.Lookup("text").type, StoredValue::Type::Text);
    EXPECT_EQ(store.Lookup("text").bytes, "12abc");
    EXPECT_EQ(store.Lookup("real").type, StoredValue::Type::Real);
    EXPECT_EQ(store.Lookup("real").real, 2.5);
    EXPECT_EQ(store.Lookup("blob").type, StoredValue::Type::Blob);
    EXPECT_EQ(store.Lookup("blob").bytes, std::string("\x01\x02"));
    EXPECT_EQ(store.Lookup("absent").type, StoredValue::Type::Absent);
    // HasKey answers whether there is a row, not whether its value is usable as an int.
    for (const char* key : {"text", "real", "blob"}) {
        EXPECT_EQ(store.GetInt(key), 0) << key;
        EXPECT_TRUE(store.HasKey(key)) << key;
    }
    EXPECT_EQ(store.Lookup("number").type, StoredValue::Type::Integer) << "INTEGER affinity";
    EXPECT_EQ(store.GetInt("number"), 12);
}

// One way to spoil the file. It runs before any store has opened the path, so a case builds its
// file from nothing.
struct DamageCase {
    std::string name;
    std::function<void(const std::filesystem::path&)> damage;
};

// googletest finds this overload by the argument's type and uses it to show the case's name
// instead of the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// A fixture of its own, so that the damage cases run only with the tests written for it and not
// with the plain PreferenceStoreTest ones.
class DamagedPreferenceStoreTest : public PreferenceStoreTest,
                                   public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedPreferenceStoreTest, IsMovedAsideAndTheStoreStartsEmpty) {
    GetParam().damage(file_);
    // Taken before the store opens the file, to show later that the file moved aside still holds
    // exactly these bytes.
    const std::string damagedBytes = ReadBytes(file_);
    {
        PreferenceStore store(file_);
        EXPECT_FALSE(store.HasKey("volume"));
        store.SetInt("volume", 4);
    }

    const std::vector<std::filesystem::path> aside = DamagedFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::regex_match(aside[0].filename().string(),
                                 std::regex(R"(prefs\.sqlite3\.damaged-\d{8}T\d{6}Z)")))
        << aside[0];
    EXPECT_EQ(ReadBytes(aside[0]), damagedBytes);
    ASSERT_EQ(sink_.errors.size(), 1u);
    // The path of the file moved aside begins with the path of the original. The space after the
    // name makes sure that the original is named in its own right.
    EXPECT_NE(sink_.errors[0].find(file_.string() + " "), std::string::npos) << sink_.errors[0];
    EXPECT_NE(sink_.errors[0].find(aside[0].string()), std::string::npos) << sink_.errors[0];

    PreferenceStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("volume"), 4);
    // Still the one error from the first opening: the fresh file is sound and is not moved aside
    // again.
    EXPECT_EQ(sink_.errors.size(), 1u);
}

// The pattern is the same in every run: the bytes start 11, 48, 85 and repeat after 256. They lack
// the text with which an SQLite file begins.
void WriteGarbage(const std::filesystem::path& file, size_t size) {
    std::string bytes;
    for (size_t i = 0; i < size; ++i)
        bytes += static_cast<char>((i * 37 + 11) % 256);
    std::ofstream(file, std::ios::binary) << bytes;
}

// A sound store holding "volume" with one byte of its file header changed.
void StoreWithHeaderByte(const std::filesystem::path& file, size_t offset, char value) {
    // The offsets used below lie in the 100-byte header at the start of the file. Byte 18 is the
    // write version. Byte 47 is the low byte of the big-endian schema format at 44, so setting it
    // to 5 makes the format 5, one above the highest that SQLite defines.
    RunSql(file,
           "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
           "INSERT INTO prefs VALUES('volume', 1)");
    std::string bytes = ReadBytes(file);
    bytes[offset] = value;
    WriteBytes(file, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedPreferenceStoreTest,
    testing::Values(
        DamageCase{"GarbageBytes", [](const auto& file) { WriteGarbage(file, 8192); }},
        DamageCase{"ShortText", [](const auto& file) { std::ofstream(file) << "volume=7\n"; }},
        DamageCase{"TableOfAnotherShape",
                   [](const auto& file) {
                       // A sound SQLite file with the right table name, but without the primary
                       // key and with a value column of type TEXT. Only a look at the table's
                       // definition tells it apart.
                       RunSql(file,
                              "CREATE TABLE prefs(key TEXT, value TEXT);"
                              "INSERT INTO prefs VALUES('volume', 'loud')");
                   }},
        // The schema on the first page is intact, so only reading every page finds this.
        DamageCase{"BrokenPagesAfterTheSchema",
                   [](const auto& file) {
                       // The page size has to be set before the first table is written. It fixes
                       // where page 2 begins, so that the overwriting from byte 4096 on spares the
                       // header and the schema.
                       RunSql(file,
                              "PRAGMA page_size = 4096; CREATE TABLE prefs(key TEXT "
                              "PRIMARY KEY, value INTEGER NOT NULL);"
                              "INSERT INTO prefs VALUES('volume', 1)");
                       std::string bytes = ReadBytes(file);
                       for (size_t i = 4096; i < bytes.size(); ++i)
                           bytes[i] = '\x5a';
                       WriteBytes(file, bytes);
                   }},
        // Every page is sound, but the key index of prefs is that of another table, which
        // lacks "volume" and "music": reads and deletes of those keys miss them.
        DamageCase{"RowsMissingFromTheKeyIndex",
                   [](const auto& file) {
                       RunSql(file,
                              "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                              "INSERT INTO prefs VALUES('coins', 1), ('volume', 2), ('music', 3);"
                              "CREATE TABLE spare(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                              "INSERT INTO spare VALUES('coins', 1)");
                       const int prefsIndex = RootPage(file, "sqlite_autoindex_prefs_1");
                       const int spareIndex = RootPage(file, "sqlite_autoindex_spare_1");
                       // SQLite refuses to change its schema table unless writable_schema is on.
                       // The two root pages are swapped rather than one copied over the other, so
                       // that no page is used twice or left unused. The 'coins' entry that prefs
                       // now finds is right for it too, as that row is the first in both tables.
                       RunSql(file,
                              "PRAGMA writable_schema = ON; UPDATE sqlite_master SET "
                              "rootpage = CASE name WHEN 'sqlite_autoindex_prefs_1' THEN " +
                                  std::to_string(spareIndex) + " ELSE " +
                                  std::to_string(prefsIndex) +
                                  " END WHERE name IN ('sqlite_autoindex_prefs_1', "
                                  "'sqlite_autoindex_spare_1')");
                       // quick_check does not compare indexes with their tables, so "ok" here
                       // proves that the case needs a check that does.
                       ASSERT_EQ(Pragma(file, "quick_check"), "ok");
                   }},
        // One byte of the key in the index's page changed: the page is well formed, the
        // index no longer matches its row.
        DamageCase{"KeyIndexEntryAltered",
                   [](const auto& file) {
                       RunSql(file,
                              "PRAGMA page_size = 4096; CREATE TABLE prefs(key TEXT "
                              "PRIMARY KEY, value INTEGER NOT NULL);"
                              "INSERT INTO prefs VALUES('volume', 1)");
                       const size_t page = RootPage(file, "sqlite_autoindex_prefs_1");
                       // Page 1 holds the schema, and 0 would mean that the index was not found
                       // and would make the offset below wrap around.
                       ASSERT_GT(page, 1u);
                       std::string bytes = ReadBytes(file);
                       // The key is also in the table's page, so the search starts at the index's
                       // own: page 3 begins at byte 8192 and ends at 12288. The next assertion
                       // rejects a match in a later page as well as no match.
                       const size_t at = bytes.find("volume", (page - 1) * 4096);
                       ASSERT_LT(at, page * 4096);
                       // Turns "volume" into "volumf". The length stays the same and it is the
                       // only entry, so neither the page's layout nor its order is disturbed.
                       bytes[at + 5] = 'f';
                       WriteBytes(file, bytes);
                       ASSERT_EQ(Pragma(file, "quick_check"), "ok");
                   }},
        // A header of a later file format: SQLite opens the first only for reading and
        // refuses the second, so every write of the run would fail.
        DamageCase{"WriteVersionOfALaterFormat",
                   [](const auto& file) { StoreWithHeaderByte(file, 18, 9); }},
        DamageCase{"SchemaFormatOfALaterFormat",
                   [](const auto& file) { StoreWithHeaderByte(file, 47, 5); }}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST_F(PreferenceStoreTest, UnopenableFileIsReportedAndTheStoreRunsInMemory) {
    // SQLite creates a missing file but not a missing folder, so opening this path fails for any
    // user.
    const std::filesystem::path unreachable = dir_ / "no-such-folder" / "prefs.sqlite3";
    PreferenceStore store(unreachable);
    store.SetInt("volume", 9);

    EXPECT_EQ(store.GetInt("volume"), 9);
    // The one error comes from opening. The write to memory adds no second one, although it counts
    // as a failed write below.
    ASSERT_EQ(sink_.errors.size(), 1u);
    EXPECT_NE(sink_.errors[0].find(unreachable.string()), std::string::npos) << sink_.errors[0];
    EXPECT_FALSE(std::filesystem::exists(unreachable.parent_path()));
    // Held in memory only, the value is lost at the end of the run: a failed write.
    EXPECT_TRUE(store.firstWriteFailure().starts_with("preference store " + unreachable.string() +
                                                      ": cannot set \"volume\": "))
        << store.firstWriteFailure();
}

// One way to make writes fail. breakOpenFile runs while a store has the file open, and reason is a
// part of the message that the failure must then contain.
struct WriteFailureCase {
    std::string name;
    std::function<void(const std::filesystem::path&)> breakOpenFile;
    std::string reason;
};

void PrintTo(const WriteFailureCase& c, std::ostream* os) {
    *os << c.name;
}

class PreferenceStoreWriteFailureTest : public PreferenceStoreTest,
                                        public testing::WithParamInterface<WriteFailureCase> {
protected:
    void SetUp() override {
        PreferenceStoreTest::SetUp();
        getrlimit(RLIMIT_FSIZE, &fileSizeLimit_);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored the write fails with an error instead, which SQLite can report.
        oldFileSizeSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    void TearDown() override {
        // The limit holds for the whole process. It is restored here too, since a failed ASSERT
        // can leave a test before its own call, and it comes before the signal's old handling
        // returns.
        RestoreFileSizeLimit();
        std::signal(SIGXFSZ, oldFileSizeSignal_);
        PreferenceStoreTest::TearDown();
    }
    // Only the soft limit is ever lowered, so putting it back needs no special rights.
    void RestoreFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &fileSizeLimit_); }

private:
    rlimit fileSizeLimit_{};
    void (*oldFileSizeSignal_)(int) = nullptr;
};

TEST_P(PreferenceStoreWriteFailureTest, IsLoggedAndKeptAsTheFirstFailureNamingFileAndReason) {
    PreferenceStore store(file_);
    // A good write first shows that the store works, so the failures that follow come from the
    // break.
    store.SetInt("volume", 4);
    ASSERT_FALSE(store.writeFailed());

    GetParam().breakOpenFile(file_);
    store.SetInt("volume", 5);
    store.DeleteKey("volume");
    // Lifted before the checks, so that anything the test process writes to a file from here on is
    // not cut off as well.
    RestoreFileSizeLimit();

    EXPECT_TRUE(store.writeFailed());
    const std::string& failure = store.firstWriteFailure();
    EXPECT_TRUE(
        failure.starts_with("preference store " + file_.string() + ": cannot set \"volume\": "))
        << failure;
    EXPECT_NE(failure.find(GetParam().reason), std::string::npos) << failure;
    EXPECT_EQ(failure.find('\n'), std::string::npos);
    ASSERT_EQ(sink_.errors.size(), 2u) << "each failed write is logged";
    EXPECT_EQ(sink_.errors[0], failure);
    EXPECT_NE(sink_.errors[1].find("cannot delete \"volume\""), std::string::npos)
        << sink_.errors[1];
    EXPECT_EQ(store.firstWriteFailure(), failure) << "the first failure is kept";
}

// Stands in for a full disk: the file may not grow past a few bytes (as root, too, unlike a
// read-only file).
void LimitFileSize(const std::filesystem::path&) {
    // Only the soft limit changes. A file that is already larger keeps its size, but a write
    // beyond byte 16 fails, and that includes every frame of the journal, whose header alone takes
    // 32 bytes.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

// Another program wrote garbage over the table's page, after the journal was folded into the
// file; the change counter in the header tells the open connection to read the pages again.
void DamagePagesUnderTheStore(const std::filesystem::path& file) {
    // Folding in and emptying the journal matters because pages found there would be read instead
    // of the damaged ones in the file.
    RunSql(file, "PRAGMA wal_checkpoint(TRUNCATE)");
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 4096u);
    // The first page is left alone, so the header and the schema still read well and the damage
    // shows only when the table or its index is used.
    for (size_t i = 4096; i < bytes.size(); ++i)
        bytes[i] = '\x5a';
    bytes[27] = static_cast<char>(bytes[27] + 1);  // the file change counter's low byte
    // Opening for both reading and writing keeps the file and overwrites it in place. Opening for
    // writing alone would cut it to nothing first, under the store's open connection.
    std::fstream(file, std::ios::binary | std::ios::in | std::ios::out) << bytes;
}

// These cases also run the batch test defined below, because googletest pairs tests with cases
// only after all of them are registered.
INSTANTIATE_TEST_SUITE_P(
    Failures, PreferenceStoreWriteFailureTest,
    testing::Values(WriteFailureCase{"DiskFull", &LimitFileSize, "disk I/O error (File too large)"},
                    WriteFailureCase{"DamagedPage", &DamagePagesUnderTheStore, "malformed"}),
    [](const testing::TestParamInfo<WriteFailureCase>& info) { return info.param.name; });

// A failed batch is one failure named by its first change; what it changed is undone.
TEST_P(PreferenceStoreWriteFailureTest, FailedBatchIsNamedByItsFirstChangeAndUndone) {
    PreferenceStore store(file_);
    store.SetInt("volume", 4);

    GetParam().breakOpenFile(file_);
    store.BeginBatch();
    store.SetInt("volume", 5);
    store.SetInt("music", 2);
    // The failure may show at a change or only here, at the commit. Either way the message has to
    // name "volume", the first change, and not "music".
    store.CommitBatch();
    RestoreFileSizeLimit();

    EXPECT_TRUE(store.writeFailed());
    const std::string& failure = store.firstWriteFailure();
    EXPECT_TRUE(
        failure.starts_with("preference store " + file_.string() + ": cannot set \"volume\""))
        << failure;
    EXPECT_NE(failure.find(GetParam().reason), std::string::npos) << failure;
    EXPECT_EQ(failure.find('\n'), std::string::npos);
    // The number of errors is left open for a batch; only the first one has to be the failure that
    // was kept.
    ASSERT_FALSE(sink_.errors.empty());
    EXPECT_EQ(sink_.errors[0], failure);
    if (GetParam().name == "DiskFull") {  // a damaged page reads as nothing at all
        EXPECT_EQ(store.GetInt("volume"), 4);
        EXPECT_FALSE(store.HasKey("music"));
        EXPECT_EQ(CommittedValue(file_, "volume"), 4);
    }
}

TEST_F(PreferenceStoreTest, ABatchIsOneCommitAndReadsItsOwnWritesAtOnce) {
    PreferenceStore store(file_);
    store.SetInt("coins", 1);
    // Creating the table may have put commits of its own in the journal, so later counts are
    // compared with this one. The store's own counter stands at 1 here, for the one SetInt.
    const unsigned before = JournaledCommits(file_);
    ASSERT_GE(before, 1u);
    EXPECT_EQ(store.commits(), 1);

    store.BeginBatch();
    store.BeginBatch();  // already open: the same batch
    store.SetInt("coins", 5);
    store.SetInt("level", 2);
    // Deleting and setting a key again within the batch checks that changes apply in order: the
    // last one wins, and 7 is read back before anything is committed.
    store.DeleteKey("coins");
    store.SetInt("coins", 7);
    EXPECT_TRUE(store.batching());
    EXPECT_EQ(store.GetInt("coins"), 7);
    EXPECT_EQ(store.GetInt("level"), 2);
    EXPECT_EQ(CommittedValue(file_, "coins"), 1) << "not on disk before the commit";
    EXPECT_EQ(CommittedValue(file_, "level"), -1);

    store.CommitBatch();
    EXPECT_FALSE(store.batching());
    // Four sets and deletes have added a single commit to the journal.
    EXPECT_EQ(JournaledCommits(file_), before + 1);
    EXPECT_EQ(store.commits(), 2);
    EXPECT_EQ(CommittedValue(file_, "coins"), 7);
    EXPECT_EQ(CommittedValue(file_, "level"), 2);

    store.SetInt("level", 3);
    EXPECT_EQ(JournaledCommits(file_), before + 2) << "outside a batch a write commits at once";
    EXPECT_EQ(CommittedValue(file_, "level"), 3);
    store.CommitBatch();  // none open: nothing happens
    EXPECT_EQ(store.commits(), 3);
    EXPECT_FALSE(store.writeFailed());
    EXPECT_TRUE(sink_.errors.empty());
}

// Each commit waits for the disk once, in the journal beside the file; closing, the store
// folds the journal into the file and leaves the file alone, in the rollback journal's mode.
TEST_F(PreferenceStoreTest, WritesAreJournaledAheadAndTheJournalGoesWithTheStore) {
    std::filesystem::path journal = file_;
    journal += "-wal";
    std::filesystem::path index = file_;
    index += "-shm";
    {
        PreferenceStore store(file_);
        store.SetInt("coins", 4);
        // The journal mode is recorded in the file, so a second connection sees it. When that
        // connection closes, the store's is still open, so the journal is not removed yet.
        EXPECT_EQ(Pragma(file_, "journal_mode"), "wal");
        EXPECT_TRUE(std::filesystem::exists(journal));
    }
    EXPECT_FALSE(std::filesystem::exists(journal));
    EXPECT_FALSE(std::filesystem::exists(index));
    EXPECT_EQ(Pragma(file_, "journal_mode"), "delete") << "between runs the file stands alone";
    EXPECT_EQ(CommittedValue(file_, "coins"), 4);
    // Comparing the whole listing also catches leftovers under names that the test does not know.
    EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(dir_),
                                                 std::filesystem::directory_iterator()),
              std::vector<std::filesystem::path>{file_});
}

// SQLite rolls back a transaction that is still open when its connection closes, so the store has
// to commit the batch itself before it closes.
TEST_F(PreferenceStoreTest, AnOpenBatchIsCommittedWhenTheStoreCloses) {
    {
        PreferenceStore store(file_);
        store.BeginBatch();
        store.SetInt("coins", 9);
    }
    EXPECT_EQ(CommittedValue(file_, "coins"), 9);
}

// Writes in an update and in the builder of the scene that the frame ends by loading, as a
// level change does.
class LevelEndWriter : public Component {
public:
    // Set by the test after AddComponent and before the frame runs, as is the pointer below;
    // Update uses both without a check.
    std::filesystem::path file;
    int* committedDuringFrame = nullptr;  // outlives the writer, which the scene load destroys

    void Update() override {
        if (done_) {
            return;
        }
        done_ = true;
        // Two writes to the same key in one frame: a single commit must carry the second value, 4.
        Prefs::SetInt("coins", 3);
        Prefs::SetInt("coins", 4);
        *committedDuringFrame = CommittedValue(file, "coins");
        gameObject().host()->LoadScene("next");
    }

private:
    bool done_ = false;
};

TEST_F(PreferenceStoreTest, AFrameCommitsItsWritesAndItsSceneLoadsOnceAtItsEnd) {
    PreferenceStore store(file_);
    Prefs::Install(&store);
    {
        // The block ends the frame commit before the host it was given, and both before the store
        // is uninstalled. The store is declared outside, so it outlives them all.
        ManualClock clock;
        SceneHost host(clock);
        PreferenceFrameCommit frameCommit(host);
        // The builder runs while the scene loads, so its write shows whether the load falls inside
        // the same commit as the update's writes.
        host.RegisterScene("next", [](SceneHost&) { Prefs::SetInt("level", 2); });
        int committedDuringFrame = 0;
        LevelEndWriter& writer = host.CreateObject("writer").AddComponent<LevelEndWriter>();
        writer.file = file_;
        writer.committedDuringFrame = &committedDuringFrame;
        const unsigned before = JournaledCommits(file_);

        clock.Advance(0.02);
        host.RunFrame();
        EXPECT_EQ(committedDuringFrame, -1) << "held until the frame ends";
        EXPECT_EQ(JournaledCommits(file_), before + 1);
        EXPECT_EQ(CommittedValue(file_, "coins"), 4);
        EXPECT_EQ(CommittedValue(file_, "level"), 2);
        EXPECT_FALSE(store.batching());

        Prefs::SetInt("level", 3);  // between frames
        EXPECT_EQ(CommittedValue(file_, "level"), 3);
    }
    // Prefs refers to the store itself and not to a copy, so it has to let go before the store is
    // destroyed at the end of the test.
    Prefs::Install(nullptr);
    EXPECT_FALSE(store.writeFailed());
}

// Writing through one side and reading through the other, in both directions, shows that Prefs
// keeps no values of its own.
TEST_F(PreferenceStoreTest, PrefsReachesTheInstalledStore) {
    PreferenceStore store(file_);
    Prefs::Install(&store);
    Prefs::SetInt("volume", 6);
    EXPECT_EQ(store.GetInt("volume"), 6);
    store.SetInt("music", 2);
    EXPECT_EQ(Prefs::GetInt("music"), 2);
    EXPECT_TRUE(Prefs::HasKey("music"));
    EXPECT_EQ(&Prefs::Store(), &store);
    Prefs::Install(nullptr);
}

TEST_F(PreferenceStoreTest, PrefsWithoutAStoreStopsTheProgram) {
    // In this style the child process runs the test program afresh up to the death statement
    // instead of going on from a bare fork, which is unreliable once there are other threads. The
    // expected text is sought in the child's standard error.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Prefs::Install(nullptr);
    EXPECT_DEATH(Prefs::GetInt("volume"), "no preference store is installed");
}

}  // namespace
}  // namespace engine
