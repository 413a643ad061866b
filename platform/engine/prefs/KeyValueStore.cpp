#include "platform/engine/prefs/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include <sqlite3.h>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/text/Text.h"

namespace eng {
namespace {

constexpr int kSchemaVersion = 1;

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version=1;"
    "COMMIT;";

// Waits of the start-up and of the last save at close; a save on the frame never waits.
constexpr int kOpenBusyTimeoutMs = 2000;
// The smallest file SQLite writes is one page; anything shorter than its 100-byte header was cut.
constexpr std::uintmax_t kHeaderBytes = 100;

bool IsBusyCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string general = sqlite3_errstr(rc);
    if (db == nullptr) return general;
    std::string detail = sqlite3_errmsg(db);
    return detail == general ? detail : fmt::format("{} ({})", detail, general);
}

/// Runs a statement and returns the first column of its first row as text (empty without rows).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    out.clear();
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        if (text != nullptr) out.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, 0));
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

std::string FirstLine(const std::string& text) {
    std::size_t end = text.find('\n', text.find_first_not_of("*\n "));
    std::string line = text.substr(0, end);
    return end == std::string::npos ? line : line + " ...";
}

/// Decodes a row of (key, type, value); false for a row this store never writes.
bool DecodeRow(sqlite3_stmt* stmt, std::string& key, PrefValue& value) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) return false;
    key.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_bytes(stmt, 0));
    std::int64_t type = sqlite3_column_int64(stmt, 1);
    int kind = sqlite3_column_type(stmt, 2);
    std::int64_t n = sqlite3_column_int64(stmt, 2);
    bool isInt = kind == SQLITE_INTEGER;
    if (type == static_cast<int>(PrefType::Int) && isInt && n >= std::numeric_limits<std::int32_t>::min() &&
        n <= std::numeric_limits<std::int32_t>::max()) {
        value.emplace<int>(static_cast<int>(n));
    } else if (type == static_cast<int>(PrefType::Float) && isInt && n >= 0 &&
               n <= std::numeric_limits<std::uint32_t>::max()) {
        value.emplace<float>(std::bit_cast<float>(static_cast<std::uint32_t>(n)));
    } else if (type == static_cast<int>(PrefType::String) && (kind == SQLITE_BLOB || kind == SQLITE_TEXT)) {
        const void* data = sqlite3_column_blob(stmt, 2);
        int size = sqlite3_column_bytes(stmt, 2);
        value.emplace<std::string>(data != nullptr ? std::string(static_cast<const char*>(data), size) : std::string());
    } else if (type == static_cast<int>(PrefType::Bool) && isInt && (n == 0 || n == 1)) {
        value.emplace<bool>(n == 1);
    } else {
        return false;
    }
    return true;
}

}  // namespace

const char* ToString(PrefType type) {
    switch (type) {
        case PrefType::Int: return "int";
        case PrefType::Float: return "float";
        case PrefType::String: return "string";
        case PrefType::Bool: return "bool";
    }
    return "?";
}

PrefType TypeOf(const PrefValue& value) { return static_cast<PrefType>(value.index() + 1); }

KeyValueStore::KeyValueStore(std::string label, std::string fileName)
    : label_(std::move(label)), fileName_(std::move(fileName)), checkpointer_(label_) {
    // Without SQLite's memory statistics, each of its allocations takes no process-wide mutex
    // that the saving thread and the checkpoint worker would wait on for each other. Only
    // possible before SQLite starts; later it is refused and nothing changes.
    [[maybe_unused]] static const int memoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

KeyValueStore::~KeyValueStore() { CloseDbLocked(); }

int KeyValueStore::CheckpointPages() const {
    std::lock_guard lock(mutex_);
    return checkpointPages_;
}

void KeyValueStore::SetCheckpointPages(int pages) {
    std::lock_guard lock(mutex_);
    checkpointPages_ = std::max(1, pages);
}

void KeyValueStore::CheckpointSoon() {
    std::lock_guard lock(mutex_);
    if (db_ != nullptr && walPages_ > 0) checkpointer_.Request(path_);
}

int KeyValueStore::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    // Runs inside COMMIT with the store's mutex held.
    auto* store = static_cast<KeyValueStore*>(self);
    // The log starts again from its beginning at the first commit after a checkpoint that
    // copied all of it. Saves that keep coming while a checkpoint syncs leave it a few pages
    // behind, so the log grows on: the next request waits for another threshold of pages,
    // rather than a checkpoint after every save that would never catch up.
    if (pages < store->walPages_) store->checkpointFrom_ = 0;
    store->walPages_ = pages;
    if (pages - store->checkpointFrom_ >= store->checkpointPages_ && !store->checkpointer_.Active()) {
        store->checkpointFrom_ = pages;
        store->checkpointer_.Request(store->path_);
    }
    return SQLITE_OK;
}

bool KeyValueStore::Open(const std::string& dir) {
    std::lock_guard lock(mutex_);
    return OpenLocked(dir);
}

bool KeyValueStore::Close() {
    std::lock_guard lock(mutex_);
    if (!open_) return true;
    // The last save may wait a little for a file another program holds.
    if (db_ != nullptr) sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
    const bool saved = SaveLocked();
    if (!saved) Log::Errorf("{}: {} unsaved changes lost at close", label_, PendingCountLocked());
    CloseDbLocked();
    ClearMemoryLocked();
    open_ = false;
    dir_.clear();
    path_.clear();
    return saved;
}

void KeyValueStore::Reset() {
    std::lock_guard lock(mutex_);
    CloseDbLocked();
    ClearMemoryLocked();
    damage_.reset();
    expectEntries_ = false;
    busy_ = false;
    saveFailing_ = false;
    checkpointPages_ = kCheckpointPages;
    open_ = false;
    dir_.clear();
    path_.clear();
}

bool KeyValueStore::IsOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

std::string KeyValueStore::FilePath() const {
    std::lock_guard lock(mutex_);
    return path_;
}

std::string KeyValueStore::LastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

std::optional<StoreDamage> KeyValueStore::LastDamage() const {
    std::lock_guard lock(mutex_);
    return damage_;
}

void KeyValueStore::ExpectEntriesAtNextOpen() {
    std::lock_guard lock(mutex_);
    expectEntries_ = true;
}

bool KeyValueStore::IsBusy() const {
    std::lock_guard lock(mutex_);
    return busy_;
}

void KeyValueStore::Set(std::string_view key, PrefValue value) {
    std::lock_guard lock(mutex_);
    EnsureOpenLocked();
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    if (auto d = deleted_.find(key); d != deleted_.end()) deleted_.erase(d);
    dirty_.emplace(key);
}

bool KeyValueStore::Has(std::string_view key) {
    std::lock_guard lock(mutex_);
    EnsureOpenLocked();
    return values_.find(key) != values_.end();
}

void KeyValueStore::Delete(std::string_view key) {
    std::lock_guard lock(mutex_);
    EnsureOpenLocked();
    bool present = false;
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        present = true;
    }
    if (auto d = dirty_.find(key); d != dirty_.end()) dirty_.erase(d);
    // Until the file has been read it may hold the key, so the deletion must reach it anyway.
    if (present || !fileKnown_) deleted_.emplace(key);
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    EnsureOpenLocked();
    values_.clear();
    dirty_.clear();
    deleted_.clear();
    cleared_ = true;
}

bool KeyValueStore::Save() {
    std::lock_guard lock(mutex_);
    return SaveLocked();
}

std::vector<PrefEntry> KeyValueStore::Snapshot() {
    std::lock_guard lock(mutex_);
    EnsureOpenLocked();
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back({key, TypeOf(value), value});
    return out;
}

std::size_t KeyValueStore::PendingCount() const {
    std::lock_guard lock(mutex_);
    return PendingCountLocked();
}

std::size_t KeyValueStore::PendingCountLocked() const {
    return dirty_.size() + deleted_.size() + (cleared_ ? 1 : 0);
}

void KeyValueStore::EnsureOpenLocked() {
    if (!open_) OpenLocked(Application::DataFolder());
}

bool KeyValueStore::OpenLocked(const std::string& dir) {
    if (open_) {
        if (!SaveLocked()) Log::Errorf("{}: {} unsaved changes lost when reopening", label_, PendingCountLocked());
        CloseDbLocked();
        ClearMemoryLocked();
    }
    damage_.reset();
    dir_ = dir;
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
    path_ = (dir_.empty() ? std::string(".") : dir_) + "/" + fileName_;
    open_ = true;
    std::error_code ec;
    std::filesystem::create_directories(dir_.empty() ? "." : dir_, ec);
    const bool connected = ConnectLocked();
    expectEntries_ = false;
    if (connected) return true;
    Log::Errorf("{}: cannot open {} ({}); values stay in memory until a save succeeds", label_, path_, lastError_);
    return false;
}

bool KeyValueStore::SaveLocked() {
    EnsureOpenLocked();
    if (fileKnown_ && FileChangedLocked()) {
        Log::Warningf("{}: {} was removed or replaced; writing every value again", label_, path_);
        CloseDbLocked();
        std::error_code ec;
        if (!std::filesystem::exists(path_, ec)) {
            // Journals left without their file would be replayed into the new one.
            std::filesystem::remove(path_ + "-wal", ec);
            std::filesystem::remove(path_ + "-shm", ec);
        }
        MarkAllDirtyLocked();
        cleared_ = true;
        fileKnown_ = false;
    }
    if (!HasPendingLocked()) return true;
    // A failing save is reported once, until a save succeeds again.
    auto failed = [&] {
        if (!saveFailing_)
            Log::Errorf("{}: save to {} failed ({}); {} changes kept for the next save", label_, path_,
                        lastError_, PendingCountLocked());
        saveFailing_ = true;
        return false;
    };
    if (db_ == nullptr && !ConnectLocked()) return failed();
    std::string why;
    bool busy = false;
    if (!WriteLocked(why, busy)) {
        lastError_ = why;
        if (busy) {
            // Another program holds the file: try again at a later save, on the same connection.
            if (!busy_)
                Log::Warningf("{}: {} is busy (another program holds it locked); {} changes kept for a later save",
                              label_, path_, PendingCountLocked());
            busy_ = true;
            saveFailing_ = true;
            return false;
        }
        // Reconnect at the next save: the connection may be unusable after an I/O error.
        CloseDbLocked(true);
        return failed();
    }
    if (saveFailing_) Log::Infof("{}: saved to {} again", label_, path_);
    saveFailing_ = false;
    busy_ = false;
    dirty_.clear();
    deleted_.clear();
    cleared_ = false;
    return true;
}

void KeyValueStore::ClearMemoryLocked() {
    fileKnown_ = false;
    values_.clear();
    dirty_.clear();
    deleted_.clear();
    cleared_ = false;
}

bool KeyValueStore::ConnectLocked() {
    std::string why;
    ConnectResult result = TryConnectLocked(why);
    if (result == ConnectResult::Damaged) {
        if (MoveAsideLocked(why)) {
            damage_->salvaged = SalvageLocked(damage_->copy);
            if (damage_->salvaged > 0)
                Log::Errorf("{}: {} entries read back from {}", label_, damage_->salvaged, damage_->copy);
        }
        MarkAllDirtyLocked();
        result = TryConnectLocked(why);
    }
    if (result != ConnectResult::Ok) {
        lastError_ = why;
        return false;
    }
    return true;
}

KeyValueStore::ConnectResult KeyValueStore::TryConnectLocked(std::string& why) {
    CloseDbLocked();
    // The file and its journals must be writable; find out before SQLite touches anything.
    const std::string folder = dir_.empty() ? std::string(".") : dir_;
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        why = fmt::format("the folder {} cannot be written: {}", folder, std::strerror(errno));
        return ConnectResult::Failed;
    }
    const bool existed = ::access(path_.c_str(), F_OK) == 0;
    if (existed && ::access(path_.c_str(), R_OK | W_OK) != 0) {
        why = fmt::format("the file cannot be read and written: {}", std::strerror(errno));
        return ConnectResult::Failed;
    }
    // SQLite reads a file shorter than its header as a new empty database.
    std::error_code sizeError;
    const std::uintmax_t size = existed ? std::filesystem::file_size(path_, sizeError) : 0;
    if (existed && !sizeError && size > 0 && size < kHeaderBytes) {
        why = fmt::format("cut to {} bytes", size);
        return ConnectResult::Damaged;
    }
    const bool mustHoldEntries = existed && expectEntries_;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    auto failCode = [&](int code) {
        why = ErrorText(db_, code);
        CloseDbLocked();
        return IsDamageCode(code) ? ConnectResult::Damaged : ConnectResult::Failed;
    };
    if (rc != SQLITE_OK) return failCode(rc);
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);

    // Validate before anything writes to the file, so a damaged file is moved aside untouched.
    std::string text;
    if ((rc = QueryText(db_, "PRAGMA quick_check", text)) != SQLITE_OK) return failCode(rc);
    if (text != "ok") {
        CloseDbLocked();
        why = "integrity check: " + FirstLine(text);
        return ConnectResult::Damaged;
    }
    if ((rc = QueryText(db_, "PRAGMA user_version", text)) != SQLITE_OK) return failCode(rc);
    bool fresh = text == "0";
    if (fresh) {
        if ((rc = QueryText(db_, "SELECT count(*) FROM sqlite_schema", text)) != SQLITE_OK) return failCode(rc);
        if (text != "0") {
            CloseDbLocked();
            why = "holds tables of another format";
            return ConnectResult::Damaged;
        }
    } else if (text != std::to_string(kSchemaVersion)) {
        CloseDbLocked();
        why = "unknown schema version " + text;
        return ConnectResult::Damaged;
    }
    bool damaged = false;
    std::size_t rows = 0;
    if (!fresh && !LoadRowsLocked(why, damaged, rows)) {
        CloseDbLocked();
        return damaged ? ConnectResult::Damaged : ConnectResult::Failed;
    }
    if (mustHoldEntries && rows == 0) {
        CloseDbLocked();
        why = "it holds no saved values, though the folder was used before";
        return ConnectResult::Damaged;
    }

    // A new file holds nothing to protect yet: it turns to WAL mode and gets its table without
    // syncing (neither the log's header nor the folder); from then on commits do not sync and
    // checkpoints do.
    if (fresh && (rc = sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failCode(rc);
    if ((rc = QueryText(db_, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK) return failCode(rc);
    if (text != "wal") Log::Warningf("{}: {} stays in journal mode '{}'", label_, path_, text);
    // Checkpoints run on the worker, never inside a COMMIT.
    sqlite3_wal_autocheckpoint(db_, 0);
    sqlite3_wal_hook(db_, &KeyValueStore::OnWalCommit, this);
    walPages_ = 0;
    checkpointFrom_ = 0;
    if (fresh && (rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        why = ErrorText(db_, rc);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        CloseDbLocked();
        return IsDamageCode(rc) ? ConnectResult::Damaged : ConnectResult::Failed;
    }
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failCode(rc);

    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)", -1,
                            &upsert_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM entries WHERE key = ?1", -1, &erase_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM entries", -1, &clear_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "BEGIN IMMEDIATE", -1, &begin_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr);
    if (rc != SQLITE_OK) return failCode(rc);
    fileFd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    fileKnown_ = fileFd_ >= 0;
    // Saves on the frame never wait for another program's lock (Close waits again).
    sqlite3_busy_timeout(db_, 0);
    return ConnectResult::Ok;
}

bool KeyValueStore::LoadRowsLocked(std::string& why, bool& damaged, std::size_t& rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM entries", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        why = ErrorText(db_, rc);
        damaged = true;  // the table or its columns are missing
        return false;
    }
    int skipped = 0;
    std::string key;
    PrefValue value;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ++rows;
        if (!DecodeRow(stmt, key, value)) {
            ++skipped;
            continue;
        }
        // Keys changed or deleted since the last save keep their in-memory state.
        if (cleared_ || values_.find(key) != values_.end() || deleted_.find(key) != deleted_.end()) continue;
        values_.emplace(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) {
        why = ErrorText(db_, rc);
        damaged = IsDamageCode(rc);
        sqlite3_finalize(stmt);
        return false;
    }
    sqlite3_finalize(stmt);
    if (skipped > 0) Log::Warningf("{}: skipped {} unreadable entries in {}", label_, skipped, path_);
    return true;
}

std::size_t KeyValueStore::SalvageLocked(const std::string& copy) {
    // Read-only, from the copy: every row SQLite still reads before the damage stops it. The
    // journals SQLite makes beside the copy to read it go again; those moved with it stay.
    std::error_code ec;
    const bool hadLog = std::filesystem::exists(copy + "-wal", ec);
    sqlite3* db = nullptr;
    std::size_t taken = 0;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM entries", -1, &stmt, nullptr) == SQLITE_OK) {
            std::string key;
            PrefValue value;
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                if (!DecodeRow(stmt, key, value) || values_.find(key) != values_.end() ||
                    deleted_.find(key) != deleted_.end())
                    continue;
                values_.emplace(std::move(key), std::move(value));
                ++taken;
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    std::filesystem::remove(copy + "-shm", ec);
    if (!hadLog) std::filesystem::remove(copy + "-wal", ec);
    return taken;
}

bool KeyValueStore::MoveAsideLocked(const std::string& why) {
    namespace fs = std::filesystem;
    std::string target = path_ + ".damaged-" + eng::Text::UtcStamp();
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) target = path_ + ".damaged-" + eng::Text::UtcStamp() + "-" + std::to_string(n);
    fs::rename(path_, target, ec);
    if (ec) {
        Log::Errorf("{}: {} is damaged ({}) and could not be moved aside: {}", label_, path_, why, ec.message());
        return false;
    }
    // The journals belong to the damaged file; the shared-memory index is rebuilt from them.
    for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code journal;
        if (fs::exists(path_ + suffix, journal)) fs::rename(path_ + suffix, target + suffix, journal);
    }
    fs::remove(path_ + "-shm", ec);
    Log::Errorf("{}: {} is damaged ({}); moved aside to {}; starting with the values still readable in it", label_,
                path_, why, target);
    damage_ = StoreDamage{why, target, 0};
    return true;
}

bool KeyValueStore::WriteLocked(std::string& why, bool& busy) {
    auto check = [&](int rc, int expected) {
        if (rc == expected) return true;
        why = ErrorText(db_, rc);
        busy = IsBusyCode(rc);
        return false;
    };
    auto bindKey = [](sqlite3_stmt* stmt, const std::string& key) {
        return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    };
    auto run = [&](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return check(rc, SQLITE_DONE);
    };
    bool ok = run(begin_);
    if (ok && cleared_) ok = run(clear_);
    for (auto it = deleted_.begin(); ok && it != deleted_.end(); ++it) {
        ok = check(bindKey(erase_, *it), SQLITE_OK) && check(sqlite3_step(erase_), SQLITE_DONE);
        sqlite3_reset(erase_);
    }
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const PrefValue& value = values_.find(*it)->second;
        int rc = bindKey(upsert_, *it);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, static_cast<int>(TypeOf(value)));
        if (rc == SQLITE_OK) {
            if (const int* i = std::get_if<int>(&value)) {
                rc = sqlite3_bind_int64(upsert_, 3, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                rc = sqlite3_bind_int64(upsert_, 3, std::bit_cast<std::uint32_t>(*f));
            } else if (const std::string* s = std::get_if<std::string>(&value)) {
                rc = sqlite3_bind_blob(upsert_, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
            } else {
                rc = sqlite3_bind_int64(upsert_, 3, std::get<bool>(value) ? 1 : 0);
            }
        }
        ok = check(rc, SQLITE_OK) && check(sqlite3_step(upsert_), SQLITE_DONE);
        sqlite3_reset(upsert_);
    }
    if (ok) ok = run(commit_);
    sqlite3_clear_bindings(upsert_);
    sqlite3_clear_bindings(erase_);
    if (!ok && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

bool KeyValueStore::FileChangedLocked() const {
    // No path lookup: removing or replacing the file unlinks the inode the descriptor holds.
    // Without a descriptor (a reconnect failed) nothing tells.
    if (fileFd_ < 0) return false;
    struct stat st{};
    return ::fstat(fileFd_, &st) != 0 || st.st_nlink == 0;
}

void KeyValueStore::MarkAllDirtyLocked() {
    for (const auto& entry : values_) dirty_.insert(entry.first);
}

void KeyValueStore::CloseDbLocked(bool keepFile) {
    // The worker's connection goes first, so closing this one checkpoints and removes the log.
    checkpointer_.Stop();
    for (sqlite3_stmt** stmt : {&upsert_, &erase_, &clear_, &begin_, &commit_}) {
        if (*stmt != nullptr) sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
    walPages_ = 0;
    checkpointFrom_ = 0;
    if (keepFile) return;
    if (fileFd_ >= 0) ::close(fileFd_);
    fileFd_ = -1;
}

bool KeyValueStore::HasPendingLocked() const { return !dirty_.empty() || !deleted_.empty() || cleared_; }

}  // namespace eng
