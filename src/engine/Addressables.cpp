/*
 * Runs keyed loads at least one frame after they are asked for. Enqueue stamps an operation with
 * the current frame and queues it; an EarlyUpdate system, hooked up on first use, later takes it
 * off and calls Complete, which picks the LoadNow specialisation for the asset type and then runs
 * the callbacks. The loads themselves are synchronous, so reading and parsing take place inside
 * that frame. One static queue serves all asset types.
 */
#include "engine/Addressables.h"

#include <deque>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

namespace {

std::deque<std::shared_ptr<detail::AddressableOperation>>& Pending() {
    static std::deque<std::shared_ptr<detail::AddressableOperation>> pending;
    return pending;
}

// Completes every load asked for before this frame; loads asked for during
// it (by a completion callback, or a system that ran earlier) wait for the next.
void CompleteDue() {
    // The queue is emptied before any callback runs, since a callback may call Enqueue, and
    // growing the deque being looped over would invalidate its iterators.
    auto batch = std::move(Pending());
    Pending().clear();
    const int64_t frame = Time::FrameCount();
    std::deque<std::shared_ptr<detail::AddressableOperation>> notYet;
    for (auto& op : batch) {
        if (op->released) continue;
        // A load stamped 7 still waits while the frame count is 7 and completes at 8.
        if (op->frame >= frame) {
            notYet.push_back(std::move(op));
            continue;
        }
        op->Complete();
    }
    // Held-back loads go in front of those queued by callbacks meanwhile, which keeps the order of
    // asking.
    Pending().insert(Pending().begin(), notYet.begin(), notYet.end());
}

// A reset ends the world the callbacks were written for: pending loads are dropped unrun.
void DropPending() {
    for (auto& op : Pending()) {
        // Status stays None and done stays false, so a handle kept across the reset shows the
        // cancellation only through Error().
        op->error = "cancelled by a runtime reset";
        op->Drop();
    }
    Pending().clear();
}

void EnsureHooked() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Runtime::RegisterSystem(FramePhase::EarlyUpdate, "Addressables", CompleteDue);
    Runtime::RegisterResetHook("Addressables", DropPending);
}

void Fail(const std::string& key, const char* what, std::string reason, std::string& error) {
    error = std::move(reason);
    Log::Error("Addressables: cannot load {} '{}': {}", what, key, error);
}

std::optional<std::string> ReadAsset(const std::string& key, const char* what, std::string& error) {
    if (!Resources::Exists(key)) {
        Fail(key, what, "no asset with this key under '" + AssetRoot::Get() + "'", error);
        return std::nullopt;
    }
    auto text = Resources::LoadText(key);
    if (!text) Fail(key, what, "the asset could not be read", error);
    return text;
}

}  // namespace

GameObject* TemplateAsset::Instantiate(GameObject* parent) const {
    return Templates::Instantiate(key, parent);
}

size_t Addressables::PendingCount() {
    return Pending().size();
}

namespace detail {

void Enqueue(std::shared_ptr<AddressableOperation> op) {
    EnsureHooked();
    op->frame = Time::FrameCount();
    Pending().push_back(std::move(op));
}

// Must be called inside a catch block, as Invoke does: elsewhere current_exception() is null.
void ReportCallbackFault(const std::string& key) {
    Runtime::Get().ReportFault("completed callback of addressable '" + key + "'", nullptr, std::current_exception());
}

template <>
std::optional<TemplateAsset> LoadNow<TemplateAsset>(const std::string& key, std::string& error) {
    // Only the registration is checked; the result holds just the key, which Instantiate looks up
    // again.
    if (!Templates::Has(key)) {
        Fail(key, "template", "no template is registered with this key", error);
        return std::nullopt;
    }
    return TemplateAsset(key);
}

template <>
std::optional<TextAsset> LoadNow<TextAsset>(const std::string& key, std::string& error) {
    auto text = ReadAsset(key, "text asset", error);
    if (!text) return std::nullopt;
    return TextAsset{key, std::move(*text)};
}

template <>
std::optional<Json> LoadNow<Json>(const std::string& key, std::string& error) {
    auto text = ReadAsset(key, "JSON asset", error);
    if (!text) return std::nullopt;
    std::string reason;
    auto json = ParseJson(*text, "'" + key + "'", &reason);
    if (!json) Fail(key, "JSON asset", "malformed JSON: " + reason, error);
    return json;
}

}  // namespace detail

}  // namespace engine
