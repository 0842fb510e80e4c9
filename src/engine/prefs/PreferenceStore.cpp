#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteOne = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr int kBusyTimeoutMs = 2000;  // another running copy of the app may hold the lock

// Codes that say the bytes are not a usable database, as opposed to the file being
// unreachable (permissions, locks, I/O), where moving it aside would be wrong.
bool MeansDamaged(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string UtcStampForFileName() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

std::filesystem::path FreeDamagedName(const std::filesystem::path& file) {
    std::filesystem::path base = WithSuffix(file, ".damaged-" + UtcStampForFileName());
    std::filesystem::path candidate = base;
    std::error_code ignored;
    for (int n = 2; std::filesystem::exists(candidate, ignored); ++n) {
        candidate = WithSuffix(base, "-" + std::to_string(n));
    }
    return candidate;
}

// The journal files belong to the damaged database; left behind, SQLite could replay them
// into the fresh one.
void MoveCompanionsAside(const std::filesystem::path& file, const std::filesystem::path& to) {
    for (std::string_view suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path companion = WithSuffix(file, suffix);
        std::error_code ignored;
        if (std::filesystem::exists(companion, ignored)) {
            std::filesystem::rename(companion, WithSuffix(to, suffix), ignored);
        }
    }
}

// The full check, not "quick_check": besides reading every page it compares the key index
// with the table, and a file whose index misses rows passes the quick one while reads and
// deletes silently miss keys. The store is a few pages, so the full check costs nothing.
// What in the file's header says this SQLite cannot both read and write it, or empty. Such a
// file opens read-only or not at all, and every write of the run would be lost; it is moved
// aside like any other file the game cannot use. Short or foreign files are left to SQLite.
std::string LaterFormatIn(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[100] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) ||
        std::memcmp(header, "SQLite format 3", 16) != 0) {
        return {};
    }
    const int writeVersion = header[18];
    const int readVersion = header[19];
    const unsigned schemaFormat = (unsigned{header[44]} << 24) | (unsigned{header[45]} << 16) |
                                  (unsigned{header[46]} << 8) | unsigned{header[47]};
    if (writeVersion > 2 || readVersion > 2) {
        return "file format version " + std::to_string(writeVersion) + "/" +
               std::to_string(readVersion) + " is newer than this SQLite writes";
    }
    if (schemaFormat > 4) {
        return "schema format " + std::to_string(schemaFormat) + " is newer than this SQLite reads";
    }
    return {};
}

int IntegrityCheck(sqlite3* db, std::string* reason) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::string verdict = text ? text : "";
        rc = verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        if (rc != SQLITE_OK)
            *reason = "integrity check failed: " + verdict;
    } else if (rc != SQLITE_OK) {
        *reason = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return rc;
}

// The step's result, and in `error` what the system last said during it: SQLite does not keep
// that for a failed write to the write-ahead journal.
int StepAndReset(sqlite3_stmt* statement, int& error) {
    errno = 0;
    int rc = sqlite3_step(statement);
    error = errno;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

// SQLite's message, with the system's reason when the file system said no (SQLite's own
// record of it, else what the system said during the failed call).
std::string WriteError(sqlite3* db, int code, int systemError) {
    std::string reason = sqlite3_errmsg(db);
    int primary = code & 0xff;
    int error = sqlite3_system_errno(db) != 0 ? sqlite3_system_errno(db) : systemError;
    if (error != 0 && (primary == SQLITE_IOERR || primary == SQLITE_FULL ||
                       primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY)) {
        reason += std::string(" (") + std::strerror(error) + ")";
    }
    return reason;
}

struct Column {
    std::string name;
    std::string type;
    bool notNull;
    bool primaryKey;
};

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::vector<Column> PrefsColumns(sqlite3* db) {
    std::vector<Column> columns;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &statement, nullptr) != SQLITE_OK) {
        return columns;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        auto text = [&](int i) {
            auto value = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            return std::string(value ? value : "");
        };
        columns.push_back({text(1), Upper(text(2)), sqlite3_column_int(statement, 3) != 0,
                           sqlite3_column_int(statement, 5) != 0});
    }
    sqlite3_finalize(statement);
    return columns;
}

bool HasExpectedShape(const std::vector<Column>& columns) {
    if (columns.size() != 2)
        return false;
    const Column& key = columns[0];
    const Column& value = columns[1];
    return key.name == "key" && key.type == "TEXT" && key.primaryKey && value.name == "value" &&
           value.type == "INTEGER" && value.notNull && !value.primaryKey;
}

// A null pointer would bind SQL NULL, so an empty view binds an empty string instead. The
// statement is reset before the key's storage can go away, hence SQLITE_STATIC.
void BindKey(sqlite3_stmt* statement, std::string_view key) {
    const char* text = key.data() ? key.data() : "";
    sqlite3_bind_text(statement, 1, text, static_cast<int>(key.size()), SQLITE_STATIC);
}

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The INTEGER column keeps what is not a whole number as it came: text, a real, a blob.
StoredValue ColumnValue(sqlite3_stmt* statement) {
    StoredValue value;
    switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER:
            value.type = StoredValue::Type::Integer;
            value.integer = sqlite3_column_int64(statement, 0);
            break;
        case SQLITE_FLOAT:
            value.type = StoredValue::Type::Real;
            value.real = sqlite3_column_double(statement, 0);
            break;
        default: {
            const bool blob = sqlite3_column_type(statement, 0) == SQLITE_BLOB;
            value.type = blob ? StoredValue::Type::Blob : StoredValue::Type::Text;
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
            value.bytes.assign(bytes ? bytes : "", sqlite3_column_bytes(statement, 0));
            break;
        }
    }
    return value;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    std::string reason;
    OpenOutcome outcome = Open(&reason);
    if (outcome == OpenOutcome::Damaged) {
        RecoverFromDamage(reason);
    } else if (outcome == OpenOutcome::Unavailable) {
        StartInMemory(reason);
    }
}

PreferenceStore::~PreferenceStore() {
    CommitBatch();
    EndJournalAhead();
    Close();
}

PreferenceStore::OpenOutcome PreferenceStore::Open(std::string* reason) {
    if (std::string later = LaterFormatIn(file_); !later.empty()) {
        *reason = later;
        return OpenOutcome::Damaged;
    }
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        *reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        if (int error = db_ ? sqlite3_system_errno(db_) : 0) {
            *reason += std::string(" (") + std::strerror(error) + ")";
        }
        Close();
        return OpenOutcome::Unavailable;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    OpenOutcome outcome = CheckAndPrepare(reason);
    if (outcome != OpenOutcome::Ready) {
        Close();
        return outcome;
    }
    JournalAhead();
    return outcome;
}

// While the store is open a commit appends to the write-ahead journal beside the file
// (<file>-wal, with its index <file>-shm) and waits for the disk once; the rollback journal
// waited four times (the journal twice, its folder, the database). Synchronous FULL keeps each
// commit on the disk when it returns, as before. Where the journal cannot be made (a full
// disk, a file system that cannot share the index) the store keeps the rollback journal.
void PreferenceStore::JournalAhead() {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        journaledAhead_ = mode != nullptr && std::strcmp(mode, "wal") == 0;
    }
    sqlite3_finalize(statement);
    sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
}

// Closing, the journal is folded into the file and the file goes back to the rollback
// journal, so that between runs it stands alone: the next run opens it, or moves it aside,
// without companions, and a disk that has since filled reads it as before.
void PreferenceStore::EndJournalAhead() {
    if (journaledAhead_) {
        sqlite3_exec(db_, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
        journaledAhead_ = false;
    }
}

PreferenceStore::OpenOutcome PreferenceStore::CheckAndPrepare(std::string* reason) {
    int rc = IntegrityCheck(db_, reason);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            *reason = sqlite3_errmsg(db_);
    }
    if (rc != SQLITE_OK) {
        return MeansDamaged(rc) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
    }
    if (!HasExpectedShape(PrefsColumns(db_))) {
        *reason = "table prefs is not (key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
        return OpenOutcome::Damaged;
    }
    return PrepareStatements(reason) ? OpenOutcome::Ready : OpenOutcome::Unavailable;
}

bool PreferenceStore::PrepareStatements(std::string* reason) {
    for (auto [sql, statement] :
         {std::pair{kSelect, &select_}, std::pair{kUpsert, &upsert_},
          std::pair{kDeleteOne, &deleteOne_}, std::pair{kDeleteAll, &deleteAll_}}) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) !=
            SQLITE_OK) {
            *reason = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

void PreferenceStore::RecoverFromDamage(const std::string& damage) {
    std::filesystem::path aside = FreeDamagedName(file_);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        StartInMemory("damaged (" + damage + ") and cannot be moved aside to " + aside.string() +
                      ": " + ec.message());
        return;
    }
    MoveCompanionsAside(file_, aside);
    Log::Error("preference store " + file_.string() + " was damaged (" + damage +
               "); moved it aside to " + aside.string() + " and started empty");
    std::string reason;
    if (Open(&reason) != OpenOutcome::Ready)
        StartInMemory(reason);
}

void PreferenceStore::StartInMemory(std::string_view why) {
    inMemoryBecause_ = std::string(why) + "; kept for this run only";
    Log::Error("preference store " + file_.string() + ": " + std::string(why) +
               "; preferences are kept for this run only");
    std::string ignored;
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK ||
        CheckAndPrepare(&ignored) != OpenOutcome::Ready) {
        Close();
    }
}

void PreferenceStore::Close() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &deleteOne_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

void PreferenceStore::Execute(sqlite3_stmt* statement, std::string_view what) {
    if (!statement) {
        NoteFailure(FailureLine(what, inMemoryBecause_));  // no database: logged back then
        return;
    }
    const bool inBatch = batching_ && OpenBatchTransaction();
    int systemError = 0;
    if (int rc = StepAndReset(statement, systemError); rc != SQLITE_DONE) {
        const std::string line = FailureLine(what, WriteError(db_, rc, systemError));
        Log::Error(line);
        NoteFailure(line);
        if (inBatch) {
            NoteBatchRolledBack();
        }
        return;
    }
    if (!inMemoryBecause_.empty()) {
        NoteFailure(FailureLine(what, inMemoryBecause_));  // done, but lost when the run ends
    } else if (!inBatch) {
        ++commits_;
    } else if (batchedWrites_++ == 0) {
        firstBatchedWrite_ = what;
    }
}

void PreferenceStore::NoteFailure(const std::string& line) {
    if (firstWriteFailure_.empty()) {
        firstWriteFailure_ = line;
    }
}

void PreferenceStore::BeginBatch() {
    batching_ = true;
}

bool PreferenceStore::OpenBatchTransaction() {
    if (transactionOpen_) {
        return true;
    }
    // In memory there is no disk to wait for, and nothing to commit at the end.
    if (!inMemoryBecause_.empty() ||
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    transactionOpen_ = true;
    batchedWrites_ = 0;
    return true;
}

std::string PreferenceStore::BatchDescription() const {
    if (batchedWrites_ == 0) {
        return "commit";
    }
    return batchedWrites_ == 1 ? firstBatchedWrite_
                               : firstBatchedWrite_ + " and " + std::to_string(batchedWrites_ - 1) +
                                     " more changes";
}

void PreferenceStore::NoteBatchRolledBack() {
    if (!transactionOpen_ || sqlite3_get_autocommit(db_) == 0) {
        return;  // the batch is still open: only the failed write is undone
    }
    transactionOpen_ = false;
    if (batchedWrites_ > 0) {
        const std::string line =
            FailureLine(BatchDescription(), "undone with a later failed write");
        Log::Error(line);
        NoteFailure(line);
    }
    batchedWrites_ = 0;
}

void PreferenceStore::CommitBatch() {
    batching_ = false;
    if (!transactionOpen_) {
        return;
    }
    transactionOpen_ = false;
    errno = 0;
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    const int systemError = errno;
    if (rc != SQLITE_OK) {
        const std::string line = FailureLine(BatchDescription(), WriteError(db_, rc, systemError));
        if (sqlite3_get_autocommit(db_) == 0) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        Log::Error(line);
        NoteFailure(line);
    } else {
        ++commits_;
    }
    batchedWrites_ = 0;
}

std::string PreferenceStore::FailureLine(std::string_view what, std::string_view reason) const {
    return "preference store " + file_.string() + ": cannot " + std::string(what) + ": " +
           std::string(reason);
}

StoredValue PreferenceStore::Lookup(std::string_view key) const {
    StoredValue value;
    if (!select_)
        return value;
    BindKey(select_, key);
    if (sqlite3_step(select_) == SQLITE_ROW)
        value = ColumnValue(select_);
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return value;
}

int PreferenceStore::GetInt(std::string_view key) const {
    StoredValue value = Lookup(key);
    return value.type == StoredValue::Type::Integer ? ClampToInt(value.integer) : 0;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Lookup(key).type != StoredValue::Type::Absent;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    if (upsert_) {
        BindKey(upsert_, key);
        sqlite3_bind_int64(upsert_, 2, value);
    }
    Execute(upsert_, "set " + Quoted(key));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (deleteOne_)
        BindKey(deleteOne_, key);
    Execute(deleteOne_, "delete " + Quoted(key));
}

void PreferenceStore::DeleteAll() {
    Execute(deleteAll_, "delete all keys");
}

}  // namespace engine
