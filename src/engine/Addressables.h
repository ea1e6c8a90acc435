#pragma once
// Assets loaded by key, asynchronously. A load never completes inside the
// call: it completes at the start of a later frame (EarlyUpdate), sets its
// status and result, then runs its completed callbacks. A key is the name of a
// template registered in Templates, or the path of an asset under the asset
// root (as Resources reads it). A key with nothing behind it completes as
// failed, with the reason logged and kept on the handle.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Json.h"

namespace engine {

enum class AsyncOperationStatus { None, Succeeded, Failed };

// A loaded template; each Instantiate builds a fresh copy.
class TemplateAsset {
public:
    explicit TemplateAsset(std::string key) : key(std::move(key)) {}
    const std::string& Key() const { return key; }
    // nullptr with a logged error if the template has been unregistered since.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

private:
    std::string key;
};

// A loaded text asset.
struct TextAsset {
    std::string key;
    std::string text;
};

namespace detail {

struct AddressableOperation : std::enable_shared_from_this<AddressableOperation> {
    virtual ~AddressableOperation() = default;
    // Loads now and runs the callbacks. Only the frame system calls it.
    virtual void Complete() = 0;
    // Drops the result and any callbacks not yet run.
    virtual void Drop() = 0;

    std::string key;
    int64_t frame = 0;  // frame the load was asked for; it completes on a later one
    AsyncOperationStatus status = AsyncOperationStatus::None;
    bool done = false;
    bool released = false;
    std::string error;
};

void Enqueue(std::shared_ptr<AddressableOperation> op);
void ReportCallbackFault(const std::string& key);

// The synchronous loads behind the asynchronous ones; nullopt with `error` set
// (and logged) on failure. Only the types below can be loaded.
template <typename T>
std::optional<T> LoadNow(const std::string& key, std::string& error) = delete;
template <>
std::optional<TemplateAsset> LoadNow<TemplateAsset>(const std::string& key, std::string& error);
template <>
std::optional<TextAsset> LoadNow<TextAsset>(const std::string& key, std::string& error);
template <>
std::optional<Json> LoadNow<Json>(const std::string& key, std::string& error);

}  // namespace detail

// What a load returns; copies share one operation.
template <typename T>
class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;

    // False for a default handle and after Release.
    bool IsValid() const { return op && !op->released; }
    bool IsDone() const { return IsValid() && op->done; }
    AsyncOperationStatus Status() const { return IsValid() ? op->status : AsyncOperationStatus::None; }
    // The asset once the load has succeeded, else nullptr.
    const T* Result() const { return IsValid() && op->result ? &*op->result : nullptr; }
    // Why the load failed; empty otherwise.
    std::string Error() const { return op ? op->error : std::string(); }
    const std::string& Key() const {
        static const std::string none;
        return op ? op->key : none;
    }

    // Runs `callback` once when the load completes; at once if it already has.
    // Nothing runs for a released handle.
    void Completed(std::function<void(const AsyncOperationHandle<T>&)> callback) {
        if (!IsValid() || !callback) return;
        if (op->done) {
            Invoke(callback);
            return;
        }
        op->callbacks.push_back(std::move(callback));
    }

    // Gives the asset back. A pending load is cancelled: its callbacks never run.
    void Release() {
        if (!IsValid()) return;
        op->released = true;
        op->Drop();
    }

    struct Operation final : detail::AddressableOperation {
        std::optional<T> result;
        std::vector<std::function<void(const AsyncOperationHandle<T>&)>> callbacks;
        void Complete() override;
        void Drop() override {
            result.reset();
            callbacks.clear();
        }
    };

private:
    friend class Addressables;
    explicit AsyncOperationHandle(std::shared_ptr<Operation> op) : op(std::move(op)) {}
    void Invoke(const std::function<void(const AsyncOperationHandle<T>&)>& callback) const {
        try {
            callback(*this);
        } catch (...) {
            detail::ReportCallbackFault(op->key);
        }
    }

    std::shared_ptr<Operation> op;
};

class Addressables {
public:
    // T is TemplateAsset, TextAsset or Json.
    template <typename T>
    static AsyncOperationHandle<T> LoadAssetAsync(const std::string& key) {
        auto op = std::make_shared<typename AsyncOperationHandle<T>::Operation>();
        op->key = key;
        detail::Enqueue(op);
        return AsyncOperationHandle<T>(std::move(op));
    }
    // Loads still waiting for their frame.
    static size_t PendingCount();
};

template <typename T>
void AsyncOperationHandle<T>::Operation::Complete() {
    result = detail::LoadNow<T>(key, error);
    status = result ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
    done = true;
    auto self = std::static_pointer_cast<Operation>(shared_from_this());
    AsyncOperationHandle<T> handle(self);
    auto pending = std::move(callbacks);
    callbacks.clear();
    for (auto& callback : pending) {
        if (released) break;  // a callback released the handle
        handle.Invoke(callback);
    }
}

}  // namespace engine
