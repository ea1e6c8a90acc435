#pragma once
// The key-value preference store: typed string, int and float entries. Reads
// are served from a cache; every write goes through to the backing store at
// once, or, inside a write batch, at the batch's commit, all together. A read
// of a key stored with another type yields the default.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

using PrefValue = std::variant<std::string, int32_t, float>;

// How opening the saved-data file went.
enum class PrefsOpenStatus {
    Opened,     // the file was read, or created fresh
    Recovered,  // the file was unreadable: it was kept aside and a fresh store replaces it
    ReadOnly,   // the file could be read but not written: its values are in play, changes are not kept
    Failed,     // no file store could be opened: a memory store is in use and nothing will persist
};

// A backing store. The SQLite store keeps one file in the data folder; the
// memory store is for tests and tools.
class IPrefsStore {
public:
    virtual ~IPrefsStore() = default;
    virtual std::optional<PrefValue> Get(const std::string& key) = 0;
    virtual void Set(const std::string& key, const PrefValue& value) = 0;
    virtual void Delete(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual bool Has(const std::string& key) = 0;
    // A batch of writes that lands whole or not at all. Begin opens it; Commit
    // makes every write since Begin durable at once and reports whether it did
    // (on false the store is as it was at Begin); Rollback drops them all, reads
    // included. A store that cannot batch keeps each write as it comes.
    virtual bool BeginBatch() { return true; }
    virtual bool CommitBatch() { return true; }
    virtual void RollbackBatch() {}
};

class MemoryPrefsStore final : public IPrefsStore {
public:
    MemoryPrefsStore();
    std::optional<PrefValue> Get(const std::string& key) override;
    void Set(const std::string& key, const PrefValue& value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    bool Has(const std::string& key) override;
    bool BeginBatch() override;
    bool CommitBatch() override;
    void RollbackBatch() override;

private:
    struct Impl;
    std::shared_ptr<Impl> impl;  // made in the constructor, where Impl is complete
};

class PlayerPrefs {
public:
    // Groups the writes made while it lives into one transaction of the store:
    // a grant and the saved state that records it land together or not at all,
    // even if the process dies in between. Commit() makes them durable; a batch
    // that ends without Commit() (an early return, an exception) rolls back, and
    // the cached values read as before it began. A batch opened while another
    // lives joins it: its Commit() only agrees, and the outermost one decides;
    // a joined batch that ends without Commit() makes the whole one roll back.
    class WriteBatch {
    public:
        WriteBatch();
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;
        // True when the writes are kept (for a joined batch: so far).
        bool Commit();

    private:
        bool outermost = false;
        bool done = false;
    };
    // Whether a write batch is open.
    static bool InBatch();

    // Installs the store all calls go to. Without one, a memory store is used.
    static void SetStore(std::unique_ptr<IPrefsStore> store);
    static void UseMemoryStore();
    static IPrefsStore& Store();
    // Installs the SQLite store of `dataDir` (see SqlitePrefsStore). Start-up
    // always goes on: on failure the memory store is installed and the error logged.
    static PrefsOpenStatus OpenFile(const std::string& dataDir);
    // True while the saved-data file in use was opened read-only: what is written
    // now lasts only until the game closes.
    static bool IsReadOnly();

    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes are already durable when they return; kept for callers that ask.
    static void Save() {}
};

}  // namespace engine
