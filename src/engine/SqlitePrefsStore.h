#pragma once
// The preference store the game ships with: one SQLite file in the data folder
// holding typed string, int and float entries. Every entry is loaded into a
// cache when the file opens; reads are served from the cache and every write
// goes through to the file before it returns.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/PlayerPrefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefsStore final : public IPrefsStore {
public:
    static constexpr const char* DEFAULT_FILE_NAME = "prefs.db";

    struct OpenResult {
        std::unique_ptr<SqlitePrefsStore> store;  // null when the folder could not hold a store at all
        PrefsOpenStatus status = PrefsOpenStatus::Failed;
        std::string movedAsidePath;  // where an unreadable file was kept, when it was
    };

    // Opens (or creates) `dataDir`/`fileName`. A file that is not a readable
    // store of ours is renamed next to itself with a ".corrupt-<UTC time>"
    // suffix, logged, and replaced by a fresh store; so is a database of
    // someone else's (a format version this build does not know, or no `prefs`
    // table with our columns). A file that can be read but not written is
    // read (status ReadOnly): its values are in play, writes reach only the cache.
    // Other failures (a file another store or process holds) leave the file
    // alone and report Failed. The file stays locked while the store is open.
    static OpenResult Open(const std::string& dataDir, const std::string& fileName = DEFAULT_FILE_NAME);

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    std::optional<PrefValue> Get(const std::string& key) override;
    void Set(const std::string& key, const PrefValue& value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    bool Has(const std::string& key) override;
    // One SQLite transaction; the cache is restored when it rolls back.
    bool BeginBatch() override;
    bool CommitBatch() override;
    void RollbackBatch() override;

    const std::string& Path() const { return path; }

private:
    SqlitePrefsStore() = default;
    // Everything after sqlite3_open: pragmas, schema, statements, the cache.
    // Returns the SQLite result code of the first step that failed.
    int Prepare(std::string& error);
    // The values of a file that cannot be written, into the cache (no statements:
    // writes then reach the cache only).
    int LoadCopy(std::string& error);
    // Whether the open file is a store of ours (or empty), before anything is written.
    int CheckLayout(std::string& error);
    void Close();
    bool Run(sqlite3_stmt* stmt, const char* what, const std::string& key);

    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    std::unordered_map<std::string, PrefValue> cache;
    // While a batch is open: the cache as it was at its start, and whether a write in it failed.
    std::optional<std::unordered_map<std::string, PrefValue>> cacheBeforeBatch;
    bool batchWriteFailed = false;
};

}  // namespace engine
