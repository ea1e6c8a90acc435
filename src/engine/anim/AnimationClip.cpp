/*
 * Turns clip JSON into time-sorted keyframe tracks and writes the pose for a given time onto an
 * object tree. Load goes through a process-wide cache, so users of one key share a single
 * read-only clip. Parse reports bad data by throwing inside its own try block, which turns it into
 * a logged error and an empty result. Sample keeps no playback state: it finds each target by path
 * on every call, and the caller owns the clock, looping and events.
 */
#include "engine/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// A function-local static is built on first use, so loading works even during the start-up of
// other static objects.
std::map<std::string, std::shared_ptr<const AnimationClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>> c;
    return c;
}

bool ParseProperty(const std::string& s, AnimationClip::Property& out) {
    using P = AnimationClip::Property;
    static const std::pair<const char*, P> table[] = {{"position", P::Position},
                                                      {"scale", P::Scale},
                                                      {"rotation", P::Rotation},
                                                      {"alpha", P::Alpha},
                                                      {"sprite", P::Sprite}};
    for (auto& [n, p] : table)
        if (s == n) {
            out = p;
            return true;
        }
    return false;
}

// A bare number is shorthand that depends on the property: rotation 90 becomes (0, 0, 90), scale 2
// becomes (2, 2, 1), and alpha 0.5 becomes (0.5, 0, 0), which Sample reads back from x. Elements
// after the third are ignored.
Vector3 ParseVector(const nlohmann::json& v, AnimationClip::Property p) {
    if (v.is_number()) {
        float f = v.get<float>();
        if (p == AnimationClip::Property::Rotation) return {0, 0, f};
        if (p == AnimationClip::Property::Scale) return {f, f, 1};
        return {f, 0, 0};
    }
    if (!v.is_array() || v.size() < 2) throw std::runtime_error("a key value must be a number or an array");
    Vector3 out{v.at(0).get<float>(), v.at(1).get<float>(), v.size() > 2 ? v.at(2).get<float>() : 0.0f};
    // A two-element scale keeps z at 1, since the general default of 0 would flatten the object
    // along z.
    if (p == AnimationClip::Property::Scale && v.size() == 2) out.z = 1;
    return out;
}

GameObject* FindPath(GameObject* root, const std::string& path) {
    if (path.empty()) return root;
    Transform* t = root->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

void ApplyAlpha(GameObject* go, float a) {
    if (auto* g = go->GetComponent<CanvasGroup>()) {
        g->alpha = a;
        return;
    }
    if (auto* g = go->GetComponent<Graphic>()) {
        g->color.a = a;
        return;
    }
    if (auto* s = go->GetComponent<SpriteRenderer>()) s->color.a = a;
}

// Unlike alpha, which stops at the first component found, the sprite key is written to both
// components when both are present.
void ApplySprite(GameObject* go, const std::string& key) {
    if (auto* s = go->GetComponent<SpriteRenderer>()) s->sprite = key;
    if (auto* i = go->GetComponent<Image>()) i->sprite = key;
}

}  // namespace

std::optional<AnimationClip> AnimationClip::Parse(const std::string& text, const std::string& name) {
    try {
        auto j = nlohmann::json::parse(text);
        AnimationClip clip;
        clip.name = name;
        clip.length = j.value("length", 1.0f);
        clip.loop = j.value("loop", false);
        // Sample clamps to the range 0 to length, and std::clamp is undefined when the upper bound
        // is below the lower.
        if (clip.length < 0) throw std::runtime_error("length must not be negative");
        for (auto& jt : j.value("tracks", nlohmann::json::array())) {
            Track t;
            t.path = jt.value("path", std::string());
            std::string prop = jt.at("property").get<std::string>();
            if (!ParseProperty(prop, t.property)) throw std::runtime_error("unknown property '" + prop + "'");
            for (auto& jk : jt.at("keys")) {
                Key k;
                k.time = jk.at("t").get<float>();
                if (t.property == Property::Sprite)
                    k.sprite = jk.at("v").get<std::string>();
                else
                    k.value = ParseVector(jk.at("v"), t.property);
                t.keys.push_back(std::move(k));
            }
            // Stability matters for keys with equal times: file order survives, and Sample picks
            // the last of them. Two keys at 0.2 therefore make a hard step, blending towards the
            // first and jumping to the second at 0.2.
            std::stable_sort(t.keys.begin(), t.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
            // Sample dereferences a key without checking for an empty list, so a track without
            // keys must not get in.
            if (!t.keys.empty()) clip.tracks.push_back(std::move(t));
        }
        for (auto& je : j.value("events", nlohmann::json::array()))
            clip.events.push_back({je.at("t").get<float>(), je.at("name").get<std::string>()});
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        return clip;
    } catch (const std::exception& e) {
        Log::Error("Animation clip '{}' is not valid: {}", name, e.what());
        return std::nullopt;
    }
}

// Only successes are cached. A missing or invalid clip is read again, and its parse error logged
// again, on the next call.
std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& key) {
    auto it = Cache().find(key);
    if (it != Cache().end()) return it->second;
    auto text = Resources::LoadText(key);
    if (!text) return nullptr;
    auto clip = Parse(*text, key);
    if (!clip) return nullptr;
    auto shared = std::make_shared<const AnimationClip>(std::move(*clip));
    Cache()[key] = shared;
    return shared;
}

// Holders of a shared pointer keep their old clip; only later Load calls read the asset afresh.
void AnimationClip::ClearCache() {
    Cache().clear();
}

void AnimationClip::Sample(GameObject* root, float time) const {
    if (!root) return;
    time = std::clamp(time, 0.0f, length);
    for (const Track& t : tracks) {
        GameObject* go = FindPath(root, t.path);
        // A clip may name children this object lacks; their tracks are skipped and the rest still
        // apply.
        if (!go) continue;
        // The last key at or before `time`, and the one after it.
        auto next =
            std::upper_bound(t.keys.begin(), t.keys.end(), time, [](float v, const Key& k) { return v < k.time; });
        // Before the first key both a and b are that key, and after the last key both are the last
        // one, so the pose holds at either end.
        const Key& a = next == t.keys.begin() ? *next : *(next - 1);
        const Key& b = next == t.keys.end() ? a : *next;
        if (t.property == Property::Sprite) {
            ApplySprite(go, a.sprite);
            continue;
        }
        // With keys at 0 and 0.5 and time 0.125, f is 0.25, so a value going from 0.8 to 1 yields
        // 0.85. The guard gives 0 where there is no interval to divide by.
        float f = (&a == &b || b.time <= a.time) ? 0.0f : (time - a.time) / (b.time - a.time);
        Vector3 v = Vector3::LerpUnclamped(a.value, b.value, f);
        Transform* tr = go->GetTransform();
        switch (t.property) {
            case Property::Position:
                tr->SetLocalPosition(v);
                break;
            case Property::Scale:
                tr->SetLocalScale(v);
                break;
            case Property::Rotation:
                tr->SetLocalEulerAngles(v);
                break;
            case Property::Alpha:
                ApplyAlpha(go, v.x);
                break;
            case Property::Sprite:
                break;
        }
    }
}

}  // namespace engine
