#include "engine/SqlitePrefsStore.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <set>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SafeJson.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Stored in the `type` column; never renumber, files in the field carry them.
constexpr int TYPE_STRING = 0;
constexpr int TYPE_INT = 1;
constexpr int TYPE_FLOAT = 2;

// PRAGMA user_version of the files this build writes.
constexpr int FORMAT_VERSION = 1;

// Reported by Prepare when the file is a database but not a store of ours.
constexpr int NOT_OUR_LAYOUT = SQLITE_CORRUPT;

bool IsUnreadableFile(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The file is there but may not be written (read-only, immutable, another
// user's): worth one more try at reading it.
bool IsUnwritableFile(int rc, const std::string& path) {
    int primary = rc & 0xff;
    std::error_code ec;
    return (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
            primary == SQLITE_AUTH || primary == SQLITE_IOERR) &&
           fs::is_regular_file(path, ec);
}

// Moves the file and its WAL companions aside together: a stale WAL next to a
// fresh file would be replayed into it. Empty on failure.
std::string MoveAside(const std::string& path) {
    std::string target = KeepAside(path);
    if (target.empty()) return {};
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) Log::Error("PlayerPrefs: cannot move '{}{}' aside: {}", path, suffix, ec.message());
    }
    return target;
}

int Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc;
}

// Runs a one-row pragma and returns its first column as text.
int PragmaText(sqlite3* db, const char* sql, std::string& out, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc;
}

}  // namespace

SqlitePrefsStore::OpenResult SqlitePrefsStore::Open(const std::string& dataDir, const std::string& fileName) {
    OpenResult result;
    if (dataDir.empty()) {
        Log::Error("PlayerPrefs: no data folder given");
        return result;
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("PlayerPrefs: cannot create data folder '{}': {}", dataDir, ec.message());
        return result;
    }

    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore());
    store->path = (fs::path(dataDir) / fileName).string();
    std::string error;
    int rc = store->Prepare(error);
    if (rc == SQLITE_OK) {
        result.store = std::move(store);
        result.status = PrefsOpenStatus::Opened;
        return result;
    }
    store->Close();
    if (IsUnwritableFile(rc, store->path)) {
        // Play with the saved values rather than level 1; nothing this session
        // changes can be kept, and the file is never dropped for it.
        std::string writeError = error;
        if (store->LoadCopy(error) == SQLITE_OK) {
            Log::Warning(
                "saved progress is read-only: '{}' cannot be written ({}); playing with its values, "
                "and this session's changes will not be kept",
                store->path, writeError);
            result.store = std::move(store);
            result.status = PrefsOpenStatus::ReadOnly;
            return result;
        }
        store->Close();
        rc = SQLITE_CANTOPEN;
    }
    if (!IsUnreadableFile(rc)) {
        Log::Error("PlayerPrefs: cannot open '{}': {}", store->path, error);
        return result;
    }

    std::string aside = MoveAside(store->path);
    if (aside.empty()) return result;  // never write over a file we could not keep
    Log::Error("PlayerPrefs: '{}' is unreadable ({}); kept it as '{}' and started a fresh store", store->path, error,
               aside);
    result.movedAsidePath = aside;
    rc = store->Prepare(error);
    if (rc != SQLITE_OK) {
        store->Close();
        Log::Error("PlayerPrefs: cannot create a fresh '{}': {}", store->path, error);
        return result;
    }
    result.store = std::move(store);
    result.status = PrefsOpenStatus::Recovered;
    return result;
}

SqlitePrefsStore::~SqlitePrefsStore() {
    Close();
}

int SqlitePrefsStore::LoadCopy(std::string& error) {
    // SQLite cannot read a WAL file it may not write beside (it needs its index
    // files), so the values are read from a private copy of the file and its WAL,
    // which SQLite then recovers as usual. The copy goes once its values are in.
    std::string pattern = (fs::temp_directory_path() / "screwgame-prefs-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = "no folder for a copy";
        return SQLITE_CANTOPEN;
    }
    const fs::path folder = pattern;
    SqlitePrefsStore copy;
    copy.path = (folder / fs::path(path).filename()).string();
    std::error_code ec;
    fs::copy_file(path, copy.path, ec);
    if (!ec && fs::exists(path + "-wal", ec)) fs::copy_file(path + "-wal", copy.path + "-wal", ec);
    int rc = ec ? SQLITE_CANTOPEN : copy.Prepare(error);
    if (ec) error = "cannot copy it: " + ec.message();
    if (rc == SQLITE_OK) cache = std::move(copy.cache);
    copy.Close();
    fs::remove_all(folder, ec);
    return rc;
}

int SqlitePrefsStore::Prepare(std::string& error) {
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return rc;
    }
    sqlite3_extended_result_codes(db, 1);
    // A copy of the game that is just closing may hold the file for a moment.
    sqlite3_busy_timeout(db, 1000);

    // The game is the file's only user. Holding the lock for the whole session
    // spares two lock calls per write (and keeps a second copy of the game from
    // writing over this one's progress); set before the first read, the WAL index
    // then lives in memory.
    if ((rc = Exec(db, "PRAGMA locking_mode=EXCLUSIVE", error)) != SQLITE_OK) return rc;

    // Look before writing anything, so a file we move aside is kept exactly as it was found.
    std::string check;
    if ((rc = PragmaText(db, "PRAGMA quick_check", check, error)) != SQLITE_OK) return rc;
    if (check != "ok") {
        error = "integrity check: " + check;
        return SQLITE_CORRUPT;
    }

    if ((rc = CheckLayout(error)) != SQLITE_OK) return rc;
    // SQLite opens a file it may not write read-only without a word: find out
    // now, before the game plays on values it believes are kept.
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = "the file is read-only";
        return SQLITE_READONLY;
    }

    std::string mode;
    if ((rc = PragmaText(db, "PRAGMA journal_mode=WAL", mode, error)) != SQLITE_OK) return rc;
    if (mode != "wal") Log::Warning("PlayerPrefs: '{}' runs in journal mode '{}', not WAL", path, mode);
    // A commit in WAL mode is appended to the -wal file before sqlite3_step
    // returns. With synchronous=NORMAL that append is not fsynced, but it sits
    // in the kernel's page cache, which outlives the process: a crash or a
    // SIGKILL loses no returned write and cannot corrupt the file. Only a power
    // cut or kernel crash may drop the last few commits (never corrupt: WAL
    // frames are checksummed and the tail is discarded). FULL would fsync every
    // write, costing milliseconds each on a phone's flash, for a loss window
    // the game does not need to close.
    if ((rc = Exec(db, "PRAGMA synchronous=NORMAL", error)) != SQLITE_OK) return rc;

    if ((rc = Exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                   error)) != SQLITE_OK)
        return rc;
    std::string version;
    if ((rc = PragmaText(db, "PRAGMA user_version", version, error)) != SQLITE_OK) return rc;
    if (version == "0") {
        std::string set = "PRAGMA user_version=" + std::to_string(FORMAT_VERSION);
        if ((rc = Exec(db, set.c_str(), error)) != SQLITE_OK) return rc;
    }

    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &all, nullptr) != SQLITE_OK) {
        error = std::string("unexpected table layout: ") + sqlite3_errmsg(db);
        return NOT_OUR_LAYOUT;
    }
    cache.clear();
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(all, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(all, 0)));
        int type = sqlite3_column_int(all, 1);
        if (type == TYPE_STRING) {
            const void* bytes = sqlite3_column_blob(all, 2);
            int n = sqlite3_column_bytes(all, 2);
            cache[key] = bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(n)) : std::string();
        } else if (type == TYPE_INT) {
            int64_t v = sqlite3_column_int64(all, 2);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
                Log::Warning("PlayerPrefs: entry '{}' holds an out-of-range int; ignored", Shorten(key));
                continue;
            }
            cache[key] = static_cast<int32_t>(v);
        } else if (type == TYPE_FLOAT) {
            // SQLite stores a NaN as NULL.
            bool isNull = sqlite3_column_type(all, 2) == SQLITE_NULL;
            cache[key] =
                isNull ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(sqlite3_column_double(all, 2));
        } else {
            Log::Warning("PlayerPrefs: entry '{}' has unknown type {}; ignored", Shorten(key), type);
        }
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) return rc;

    const char* upsertSql =
        "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    if ((rc = sqlite3_prepare_v2(db, upsertSql, -1, &upsert, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, "DELETE FROM prefs", -1, &removeAll, nullptr)) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return rc;
    }
    return SQLITE_OK;
}

int SqlitePrefsStore::CheckLayout(std::string& error) {
    // A database of ours is empty, or holds `prefs` with our columns; SQLite's
    // own sqlite_* tables do not count. Anything else belongs to someone else
    // and is kept aside rather than written into.
    std::string version;
    int rc = PragmaText(db, "PRAGMA user_version", version, error);
    if (rc != SQLITE_OK) return rc;
    if (version != "0" && version != std::to_string(FORMAT_VERSION)) {
        error = "format version " + Shorten(version) + " is not one this build knows (it writes " +
                std::to_string(FORMAT_VERSION) + ")";
        return NOT_OUR_LAYOUT;
    }
    sqlite3_stmt* stmt = nullptr;
    bool anyTable = false, prefsTable = false;
    rc = sqlite3_prepare_v2(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", -1, &stmt,
        nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        anyTable = true;
        const unsigned char* name = sqlite3_column_text(stmt, 0);
        if (name && std::string(reinterpret_cast<const char*>(name)) == "prefs") prefsTable = true;
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return rc;
    }
    if (!anyTable) return SQLITE_OK;
    std::set<std::string> columns;
    if (prefsTable) {
        rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &stmt, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (const unsigned char* name = sqlite3_column_text(stmt, 1))
                columns.insert(reinterpret_cast<const char*>(name));
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
    }
    if (!columns.count("key") || !columns.count("type") || !columns.count("value")) {
        error = "unexpected table layout: no prefs table with key, type and value";
        return NOT_OUR_LAYOUT;
    }
    return SQLITE_OK;
}

void SqlitePrefsStore::Close() {
    for (sqlite3_stmt** s : {&upsert, &remove, &removeAll}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
}

bool SqlitePrefsStore::Run(sqlite3_stmt* stmt, const char* what, const std::string& key) {
    if (!stmt) return false;
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) return true;
    if (cacheBeforeBatch) batchWriteFailed = true;
    Log::Error("PlayerPrefs: could not {} '{}' in '{}': {}", what, key, path, sqlite3_errstr(rc));
    return false;
}

std::optional<PrefValue> SqlitePrefsStore::Get(const std::string& key) {
    auto it = cache.find(key);
    if (it == cache.end()) return std::nullopt;
    return it->second;
}

void SqlitePrefsStore::Set(const std::string& key, const PrefValue& value) {
    if (upsert) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* s = std::get_if<std::string>(&value)) {
            sqlite3_bind_int(upsert, 2, TYPE_STRING);
            sqlite3_bind_text(upsert, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
        } else if (const auto* i = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int(upsert, 2, TYPE_INT);
            sqlite3_bind_int(upsert, 3, *i);
        } else {
            sqlite3_bind_int(upsert, 2, TYPE_FLOAT);
            sqlite3_bind_double(upsert, 3, std::get<float>(value));
        }
    }
    // A failed write is logged; the running game keeps the value so that it
    // stays consistent with itself until it quits.
    Run(upsert, "save", key);
    cache[key] = value;
}

void SqlitePrefsStore::Delete(const std::string& key) {
    if (remove) sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    Run(remove, "delete", key);
    cache.erase(key);
}

void SqlitePrefsStore::DeleteAll() {
    Run(removeAll, "delete", "every entry");
    cache.clear();
}

bool SqlitePrefsStore::Has(const std::string& key) {
    return cache.count(key) > 0;
}

bool SqlitePrefsStore::BeginBatch() {
    if (!db) return false;
    std::string error;
    if (Exec(db, "BEGIN IMMEDIATE", error) != SQLITE_OK) {
        Log::Error("PlayerPrefs: cannot begin a write batch in '{}': {}", path, error);
        return false;
    }
    cacheBeforeBatch = cache;
    batchWriteFailed = false;
    return true;
}

bool SqlitePrefsStore::CommitBatch() {
    if (!cacheBeforeBatch) return false;
    std::string error;
    if (batchWriteFailed) {
        Log::Error("PlayerPrefs: a write of the batch in '{}' failed; the whole batch is dropped", path);
        RollbackBatch();
        return false;
    }
    if (Exec(db, "COMMIT", error) != SQLITE_OK) {
        Log::Error("PlayerPrefs: cannot commit a write batch in '{}': {}", path, error);
        RollbackBatch();
        return false;
    }
    cacheBeforeBatch.reset();
    return true;
}

void SqlitePrefsStore::RollbackBatch() {
    if (!cacheBeforeBatch) return;
    std::string error;
    // A failed COMMIT may already have ended the transaction; the cache goes back either way.
    if (!sqlite3_get_autocommit(db) && Exec(db, "ROLLBACK", error) != SQLITE_OK)
        Log::Error("PlayerPrefs: cannot roll back a write batch in '{}': {}", path, error);
    cache = std::move(*cacheBeforeBatch);
    cacheBeforeBatch.reset();
    batchWriteFailed = false;
}

}  // namespace engine
