/*
 * Routes typed settings to one installed store, which begins as a memory store and can be replaced
 * or opened from disk. Sets and deletes reach the store at once; a WriteBatch groups them so that
 * they are kept or rolled back together. Nested batches join the outermost one through the shared
 * OpenBatch, and replacing the store ends a batch that is still open. The shared state here
 * carries no lock.
 */
#include "engine/PlayerPrefs.h"

#include <map>

#include "engine/Log.h"
#include "engine/SqlitePrefsStore.h"

namespace engine {

struct MemoryPrefsStore::Impl {
    std::map<std::string, PrefValue> values;
    // A full copy of the values taken at BeginBatch; empty outside a batch.
    std::optional<std::map<std::string, PrefValue>> beforeBatch;
};

MemoryPrefsStore::MemoryPrefsStore() : impl(std::make_shared<Impl>()) {}

std::optional<PrefValue> MemoryPrefsStore::Get(const std::string& key) {
    auto it = impl->values.find(key);
    if (it == impl->values.end()) return std::nullopt;
    return it->second;
}
void MemoryPrefsStore::Set(const std::string& key, const PrefValue& value) {
    impl->values[key] = value;
}
void MemoryPrefsStore::Delete(const std::string& key) {
    impl->values.erase(key);
}
void MemoryPrefsStore::DeleteAll() {
    impl->values.clear();
}
bool MemoryPrefsStore::Has(const std::string& key) {
    return impl->values.count(key) > 0;
}
bool MemoryPrefsStore::BeginBatch() {
    impl->beforeBatch = impl->values;
    return true;
}
bool MemoryPrefsStore::CommitBatch() {
    impl->beforeBatch.reset();
    return true;
}
void MemoryPrefsStore::RollbackBatch() {
    // Without an open batch there is no snapshot, and the values stay as they are.
    if (impl->beforeBatch) impl->values = std::move(*impl->beforeBatch);
    impl->beforeBatch.reset();
}

namespace {
std::unique_ptr<IPrefsStore>& Current() {
    static std::unique_ptr<IPrefsStore> s = std::make_unique<MemoryPrefsStore>();
    return s;
}
// The one open write batch, shared by every WriteBatch object that joined it.
struct OpenBatch {
    // Live WriteBatch objects, the outermost included.
    int depth = 0;
    bool poisoned = false;         // a joined batch ended without Commit()
    IPrefsStore* store = nullptr;  // where it was begun; null once that store is gone
};
OpenBatch& Batch() {
    static OpenBatch b;
    return b;
}

// Swapping the store under an open batch drops the batch's writes with the old store.
void EndBatchBeforeStoreChange() {
    OpenBatch& b = Batch();
    if (b.depth == 0 || !b.store) return;
    Log::Error("PlayerPrefs: the store was replaced inside a write batch; its writes are dropped");
    b.store->RollbackBatch();
    // `depth` is left alone, since the live WriteBatch objects still count themselves down. The
    // null makes the outermost Commit return false.
    b.store = nullptr;
}

// A value stored under another type counts as absent: an int read through GetFloat yields the
// default, with no conversion.
template <typename T>
T GetTyped(const std::string& key, const T& def) {
    auto v = Current()->Get(key);
    if (!v) return def;
    if (const T* t = std::get_if<T>(&*v)) return *t;
    return def;
}
}  // namespace

namespace {
// Whether the installed store is a saved-data file opened read-only.
bool& ReadOnlyStore() {
    static bool readOnly = false;
    return readOnly;
}
}  // namespace

void PlayerPrefs::SetStore(std::unique_ptr<IPrefsStore> store) {
    EndBatchBeforeStoreChange();
    ReadOnlyStore() = false;
    // Null falls back to memory, because Current() is dereferenced without a check.
    Current() = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
}
void PlayerPrefs::UseMemoryStore() {
    EndBatchBeforeStoreChange();
    ReadOnlyStore() = false;
    Current() = std::make_unique<MemoryPrefsStore>();
}
bool PlayerPrefs::IsReadOnly() {
    return ReadOnlyStore();
}
IPrefsStore& PlayerPrefs::Store() {
    return *Current();
}

PrefsOpenStatus PlayerPrefs::OpenFile(const std::string& dataDir) {
    // The store holds its file locked; let go of it first, as reopening the same folder must work.
    EndBatchBeforeStoreChange();
    // Also leaves a working store in place should the open below yield none.
    Current() = std::make_unique<MemoryPrefsStore>();
    auto opened = SqlitePrefsStore::Open(dataDir);
    ReadOnlyStore() = opened.status == PrefsOpenStatus::ReadOnly;
    if (opened.store)
        Current() = std::move(opened.store);
    else
        Log::Error("PlayerPrefs: no saved-data file in '{}'; this session's settings and progress will not be kept",
                   dataDir);
    return opened.status;
}

PlayerPrefs::WriteBatch::WriteBatch() {
    OpenBatch& b = Batch();
    // Only the outermost batch begins one on the store; a nested one just raises the depth.
    if (b.depth++ > 0) return;
    outermost = true;
    // Clears the mark that an earlier batch may have left.
    b.poisoned = false;
    b.store = Current().get();
    if (!b.store->BeginBatch()) {
        // The writes then go one by one, as outside a batch; a failed Commit says so.
        b.poisoned = true;
        b.store = nullptr;
    }
}

PlayerPrefs::WriteBatch::~WriteBatch() {
    OpenBatch& b = Batch();
    --b.depth;
    if (done) return;
    if (!outermost) {
        // A joined batch cannot undo its own writes alone, so it marks the whole batch and the
        // outermost Commit rolls everything back.
        b.poisoned = true;
        return;
    }
    // Reached when the scope ends without Commit, by an early return or an exception. A null
    // store, from a failed begin or a replaced store, never matches the current one.
    if (b.store == Current().get()) b.store->RollbackBatch();
    b.store = nullptr;
}

bool PlayerPrefs::WriteBatch::Commit() {
    OpenBatch& b = Batch();
    if (done) return !b.poisoned;
    if (!outermost) {
        // Writes nothing: a joined batch only reports whether the whole is still intact, and the
        // outermost Commit decides.
        done = true;
        return !b.poisoned;
    }
    done = true;
    IPrefsStore* store = b.store;
    // Cleared before the batch is settled, so a store change between here and the destructor does
    // not try to roll it back.
    b.store = nullptr;
    // Null here means that BeginBatch failed or the store was replaced during the batch.
    if (!store || store != Current().get()) return false;
    if (b.poisoned) {
        store->RollbackBatch();
        return false;
    }
    return store->CommitBatch();
}

bool PlayerPrefs::InBatch() {
    // Stays true after Commit until the outermost WriteBatch is destroyed.
    return Batch().depth > 0;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Current()->Set(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) {
    return GetTyped<std::string>(key, d);
}
void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    Current()->Set(key, value);
}
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t d) {
    return GetTyped<int32_t>(key, d);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Current()->Set(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float d) {
    return GetTyped<float>(key, d);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return Current()->Has(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Current()->Delete(key);
}
void PlayerPrefs::DeleteAll() {
    Current()->DeleteAll();
}

}  // namespace engine
