#pragma once
// A typed key-value store kept in memory and saved to one SQLite file in the data folder.
// Each Save writes every change since the last successful Save in one transaction (WAL mode),
// so a crash or a kill leaves the file with either the old or the new values of that Save.
// A Save never copies the log back into the file: once the log holds CheckpointPages() pages
// (more since the last request) a worker thread with its own connection does
// (WalCheckpointer), as does closing the store.
// A damaged file is moved aside ("<file>.damaged-<UTC time>") and the store starts with the rows
// SQLite can still read from it (none for a file that is not a database); a failed Save is
// logged (once, until a Save succeeds again) and its changes stay pending for the next Save. A
// Save never waits for a file another program holds locked: it fails at once as busy.
// Thread-safe (one mutex), though the engine uses it from the main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/prefs/WalCheckpointer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

enum class PrefType { Int = 1, Float = 2, String = 3, Bool = 4 };

/// Value of an entry; the alternative is its type (index order matches PrefType minus one).
using PrefValue = std::variant<int, float, std::string, bool>;

/// One entry as listed by Snapshot.
struct PrefEntry {
    std::string key;
    PrefType type;
    PrefValue value;
};

/// A damaged file the store moved aside when it opened.
struct StoreDamage {
    std::string why;        // what was wrong with it
    std::string copy;       // where it is now
    std::size_t salvaged;   // entries read from it into the new store
};

/// "int", "float", "string" or "bool".
const char* ToString(PrefType type);
/// The type held by a value.
PrefType TypeOf(const PrefValue& value);

class KeyValueStore {
public:
    /// A store saved to `fileName` inside the folder given to Open; `label` prefixes its log lines.
    KeyValueStore(std::string label, std::string fileName);
    /// Closes the file without saving and without logging (safe at exit).
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Saves and closes any store already open, then loads every entry from the file in `dir`.
    /// False when the file cannot be opened, or the file or its folder cannot be written (nothing
    /// is written then): the store works in memory and Save retries.
    bool Open(const std::string& dir);
    /// Saves pending changes, closes the file and empties memory; the next use opens again.
    /// False when the changes could not be saved (they are lost; logged).
    bool Close();
    /// Closes without saving, empties memory, forgets the folder and the checkpoint threshold
    /// (tests).
    void Reset();
    /// True once Open ran (explicitly or lazily) and until Close/Reset.
    bool IsOpen() const;
    /// Full path of the file; empty before Open.
    std::string FilePath() const;
    /// Why the last open or save failed; empty when none has.
    std::string LastError() const;
    /// The damaged file moved aside by the last open, if any.
    std::optional<StoreDamage> LastDamage() const;
    /// The next Open takes an existing file without entries for a damaged one (the caller knows
    /// the folder held saved values before: a truncated file reads as an empty database).
    void ExpectEntriesAtNextOpen();
    /// Whether the last failed Save found the file locked by another program.
    bool IsBusy() const;

    /// Stores a value (replacing any value of another type) in memory.
    void Set(std::string_view key, PrefValue value);
    /// The value when the key holds a T, else `fallback`.
    template <class T>
    T Get(std::string_view key, T fallback) {
        std::lock_guard lock(mutex_);
        EnsureOpenLocked();
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return fallback;
    }
    /// True when the key holds a value of any type.
    bool Has(std::string_view key);
    /// Removes a key (no effect when absent).
    void Delete(std::string_view key);
    /// Removes every key.
    void DeleteAll();
    /// Writes every change since the last successful Save in one transaction; false on failure
    /// (logged; the changes stay pending and the next Save retries them).
    bool Save();
    /// Every entry, ordered by key.
    std::vector<PrefEntry> Snapshot();
    /// Number of changes waiting for a Save (set or deleted keys, plus one for a DeleteAll).
    std::size_t PendingCount() const;

    /// Pages of the write-ahead log at which a save asks the worker for a checkpoint.
    static constexpr int kCheckpointPages = 1000;
    int CheckpointPages() const;
    /// Another threshold (at least 1; tests that want checkpoints often).
    void SetCheckpointPages(int pages);
    /// Asks the worker to checkpoint whatever the log holds (the application pauses); returns
    /// at once.
    void CheckpointSoon();
    /// The worker that checkpoints the file.
    WalCheckpointer& Checkpointer() { return checkpointer_; }

private:
    enum class ConnectResult { Ok, Damaged, Failed };

    void EnsureOpenLocked();
    bool OpenLocked(const std::string& dir);
    bool SaveLocked();
    void ClearMemoryLocked();
    bool ConnectLocked();
    ConnectResult TryConnectLocked(std::string& why);
    bool LoadRowsLocked(std::string& why, bool& damaged, std::size_t& rows);
    bool MoveAsideLocked(const std::string& why);
    std::size_t SalvageLocked(const std::string& copy);
    bool WriteLocked(std::string& why, bool& busy);
    bool FileChangedLocked() const;
    void MarkAllDirtyLocked();
    /// Closes the connections; keepFile keeps the descriptor that tells a replaced file.
    void CloseDbLocked(bool keepFile = false);
    bool HasPendingLocked() const;
    std::size_t PendingCountLocked() const;
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);

    std::string label_;
    std::string fileName_;
    mutable std::mutex mutex_;
    std::string dir_;
    std::string path_;
    bool open_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    // A read-only descriptor of the file the connection opened: its link count drops to 0 when
    // the file is removed or replaced. Closed only after the connections (closing any
    // descriptor of the file drops the process's locks on it).
    int fileFd_ = -1;
    bool fileKnown_ = false;  // the file at path_ holds the saved state (fileFd_ names it)
    int checkpointPages_ = kCheckpointPages;
    int walPages_ = 0;        // pages in the log after the last commit
    int checkpointFrom_ = 0;  // pages in the log at the last request to the worker
    WalCheckpointer checkpointer_;
    std::map<std::string, PrefValue, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    std::set<std::string, std::less<>> deleted_;
    bool cleared_ = false;
    std::string lastError_;
    bool saveFailing_ = false;  // the last save failed; reported once until one succeeds
    bool busy_ = false;         // the last save failed because another program held the file
    bool expectEntries_ = false;
    std::optional<StoreDamage> damage_;
};

}  // namespace eng
