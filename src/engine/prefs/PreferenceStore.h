#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Integer preferences in a SQLite database, table prefs(key TEXT PRIMARY KEY, value INTEGER
// NOT NULL). Every write is its own committed transaction, so a crash loses nothing written.
//
// A file that is not a readable database of that shape, or fails SQLite's full integrity check
// (an index that disagrees with its table loses keys on read and on delete), is renamed aside as
// "<file>.damaged-<UTC time>" (never deleted; its -journal/-wal/-shm companions go with it),
// one error line naming both paths is logged, and the store starts empty in a new file. When
// the file cannot be opened at all (missing folder, no permission) or cannot be moved aside,
// the store logs that and keeps its values in memory for this run only.
//
// Values are 32-bit; a stored value outside that range (written by another tool) reads
// clamped. Failed writes are logged and leave the stored value as it was; the first one is
// kept as one line naming the file and the reason, for the app to show. A write kept only in
// memory (the file could not be opened) counts as failed: it is lost when the run ends.
class PreferenceStore {
public:
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(std::string_view key) const;  // 0 when absent
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    bool writeFailed() const { return !firstWriteFailure_.empty(); }
    // Empty until a write fails: "preference store <file>: cannot <what>: <reason>".
    const std::string& firstWriteFailure() const { return firstWriteFailure_; }

private:
    enum class OpenOutcome { Ready, Damaged, Unavailable };

    OpenOutcome Open(std::string* reason);
    OpenOutcome CheckAndPrepare(std::string* reason);
    bool PrepareStatements(std::string* reason);
    void RecoverFromDamage(const std::string& damage);
    void StartInMemory(std::string_view why);
    void Close();
    std::optional<long long> Lookup(std::string_view key) const;
    // Runs a write that returns no rows, then resets it; logs and notes a failure.
    void Execute(sqlite3_stmt* statement, std::string_view what);
    std::string FailureLine(std::string_view what, std::string_view reason) const;

    std::filesystem::path file_;
    std::string inMemoryBecause_;  // why writes stay in memory; empty while the file is open
    std::string firstWriteFailure_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteOne_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
