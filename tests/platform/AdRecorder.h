/*
 * Subscribes to a network's callback lists once, in the constructor, and turns each raise into a
 * text line, an ad info and, for failures, an error. Every handler ends in Add, which keeps
 * entries and infos the same length, so infos[i] belongs to entries[i]. Tests attach a recorder,
 * drive the network frame by frame, then read Lines() and use Clear() between phases.
 */
#pragma once
// Listens to every callback of a mediation network and writes one line per
// callback ("rewarded.hidden rv1"), with the frame it arrived in.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "platform/AdNetwork.h"

namespace adtest {

// The handlers capture this, so the recorder has to stay at one address and be alive for any
// callback the network raises.
struct AdRecorder {
    struct Entry {
        int64_t frame;
        std::string line;
    };
    std::vector<Entry> entries;
    std::vector<platform::AdInfo> infos;
    // Filled by failures alone, so errors[0] is the first failure since Clear and does not share
    // an index with entries.
    std::vector<platform::AdErrorInfo> errors;

    explicit AdRecorder(platform::IAdNetwork& network) {
        auto& c = network.Callbacks();
        c.initialized.Add([this] { Add("initialized"); });
        Fullscreen("interstitial", c.interstitial);
        Fullscreen("rewarded", c.rewarded);
        c.rewarded.rewardReceived.Add([this](const std::string& id, const platform::AdReward&,
                                             const platform::AdInfo& info) { Add("rewarded.reward " + id, info); });
        auto& b = c.banner;
        b.loaded.Add([this](const std::string& id, const platform::AdInfo& i) { Add("banner.loaded " + id, i); });
        b.loadFailed.Add([this](const std::string& id, const platform::AdErrorInfo& e) {
            errors.push_back(e);
            Add("banner.loadFailed " + id);
        });
        b.clicked.Add([this](const std::string& id, const platform::AdInfo& i) { Add("banner.clicked " + id, i); });
        b.expanded.Add([this](const std::string& id, const platform::AdInfo& i) { Add("banner.expanded " + id, i); });
        b.collapsed.Add([this](const std::string& id, const platform::AdInfo& i) { Add("banner.collapsed " + id, i); });
        b.revenuePaid.Add([this](const std::string& id, const platform::AdInfo& i) { Add("banner.revenue " + id, i); });
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            out.push_back(e.line);
        return out;
    }
    // Subscriptions stay in place; only what was recorded goes.
    void Clear() {
        entries.clear();
        infos.clear();
        errors.clear();
    }

private:
    // Callbacks without an ad info, such as initialized and loadFailed, push an empty one to keep
    // the two vectors in step.
    void Add(const std::string& line, const platform::AdInfo& info = {}) {
        entries.push_back({engine::Time::FrameCount(), line});
        infos.push_back(info);
    }
    // The lambdas copy name, since the reference points to a temporary that is gone once the
    // constructor's call returns.
    void Fullscreen(const std::string& name, platform::AdFullscreenEvents& e) {
        e.loaded.Add(
            [this, name](const std::string& id, const platform::AdInfo& i) { Add(name + ".loaded " + id, i); });
        e.loadFailed.Add([this, name](const std::string& id, const platform::AdErrorInfo& err) {
            errors.push_back(err);
            Add(name + ".loadFailed " + id);
        });
        e.displayed.Add(
            [this, name](const std::string& id, const platform::AdInfo& i) { Add(name + ".displayed " + id, i); });
        // displayFailed carries both an error and an info, so it adds to all three vectors.
        e.displayFailed.Add(
            [this, name](const std::string& id, const platform::AdErrorInfo& err, const platform::AdInfo& i) {
                errors.push_back(err);
                Add(name + ".displayFailed " + id, i);
            });
        e.hidden.Add(
            [this, name](const std::string& id, const platform::AdInfo& i) { Add(name + ".hidden " + id, i); });
        e.clicked.Add(
            [this, name](const std::string& id, const platform::AdInfo& i) { Add(name + ".clicked " + id, i); });
        e.revenuePaid.Add(
            [this, name](const std::string& id, const platform::AdInfo& i) { Add(name + ".revenue " + id, i); });
    }
};

}  // namespace adtest
