#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/StoredValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Integer preferences in a SQLite database, table prefs(key TEXT PRIMARY KEY, value INTEGER
// NOT NULL), journaled ahead while it is open (<file>-wal and <file>-shm lie beside it until
// it closes). Every write is its own committed transaction, so a crash loses nothing written;
// between BeginBatch and CommitBatch (a frame of the game: see PreferenceFrameCommit) the writes
// share one transaction instead, committed at its end, so that a level change that stores a
// dozen keys waits for the disk once. Reads see the batch's writes at once; the store's
// destructor commits an open batch.
//
// A file that is not a readable database of that shape, or fails SQLite's full integrity check
// (an index that disagrees with its table loses keys on read and on delete), is renamed aside as
// "<file>.damaged-<UTC time>" (never deleted; its -journal/-wal/-shm companions go with it),
// one error line naming both paths is logged, and the store starts empty in a new file. When
// the file cannot be opened at all (missing folder, no permission) or cannot be moved aside,
// the store logs that and keeps its values in memory for this run only.
//
// Values are 32-bit; a stored value outside that range (written by another tool) reads
// clamped, and one that is not a whole number at all reads as 0. Lookup tells what is really
// there; Prefs reads through StoredIntGuard, which says so when it corrects a value.
// Failed writes are logged and leave the stored value as it was; the first one is kept as one
// line naming the file and the reason, for the app to show. A write kept only in memory (the
// file could not be opened) counts as failed: it is lost when the run ends. A batch whose
// commit fails is one failed write, named by its first change and how many followed, and all
// its changes are undone.
class PreferenceStore {
public:
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(std::string_view key) const;  // 0 when absent
    StoredValue Lookup(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Holds the writes that follow in one transaction until CommitBatch; a second call while a
    // batch is open changes nothing.
    void BeginBatch();
    // Commits the batch's writes and goes back to committing every write by itself.
    void CommitBatch();
    bool batching() const { return batching_; }
    // Transactions committed to the file so far: a write by itself or a whole batch, each one.
    int commits() const { return commits_; }

    bool writeFailed() const { return !firstWriteFailure_.empty(); }
    // Empty until a write fails: "preference store <file>: cannot <what>: <reason>".
    const std::string& firstWriteFailure() const { return firstWriteFailure_; }

private:
    enum class OpenOutcome { Ready, Damaged, Unavailable };

    OpenOutcome Open(std::string* reason);
    OpenOutcome CheckAndPrepare(std::string* reason);
    bool PrepareStatements(std::string* reason);
    void RecoverFromDamage(const std::string& damage);
    void JournalAhead();
    void EndJournalAhead();
    void StartInMemory(std::string_view why);
    void Close();
    // Runs a write that returns no rows, then resets it; logs and notes a failure.
    void Execute(sqlite3_stmt* statement, std::string_view what);
    // Inside a batch: the transaction is open before the first write (false: it could not be
    // begun, and the write commits by itself).
    bool OpenBatchTransaction();
    // A failing write may have made SQLite roll back the whole batch.
    void NoteBatchRolledBack();
    // Keeps the line if it is the first failure (the caller logs it).
    void NoteFailure(const std::string& line);
    // "set \"volume\" and 3 more changes".
    std::string BatchDescription() const;
    std::string FailureLine(std::string_view what, std::string_view reason) const;

    std::filesystem::path file_;
    std::string inMemoryBecause_;  // why writes stay in memory; empty while the file is open
    std::string firstWriteFailure_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteOne_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool batching_ = false;
    bool transactionOpen_ = false;
    int batchedWrites_ = 0;  // in the open transaction
    int commits_ = 0;
    bool journaledAhead_ = false;
    std::string firstBatchedWrite_;  // what the first of them did, for a failed commit
};

}  // namespace engine
