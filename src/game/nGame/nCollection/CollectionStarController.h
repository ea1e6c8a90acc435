#pragma once
// The star tokens of the pack popup: each duplicate's "+stars" token rises at
// its card, then the star bar slides in and every token flies into its chest.
// The stars were credited when the pack was booked; this is only the show.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace KRV::Collection {

class CollectionStarController : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Collection/CollectionStarController";
    static constexpr const char* TOKEN_TEMPLATE = "Collection/StarToken";
    static constexpr const char* ARRIVE_FX = "Collection/StarArriveFX";
    static inline const engine::Vector2 BAR_PARKED{400, -380};
    static inline const engine::Vector2 BAR_SHOWN{80, -380};
    static constexpr float FLY_SECONDS = 1.0f;
    static constexpr double BETWEEN_TOKENS = 0.2;

    static CollectionStarController* Instance() { return instance.Get(); }
    // The scene's controller, made on the popup canvas on first use.
    static CollectionStarController* Obtain();

    std::vector<engine::Ref<engine::GameObject>> stars;  // the token pool; new ones come from TOKEN_TEMPLATE
    engine::Ref<engine::GameObject> tokenParent;
    engine::Ref<engine::RectTransform> slider;
    engine::Ref<engine::Transform> chest;

    engine::GameObject* Spawn(engine::Vector3 position, int point);
    // A stars token that flies, with 200 ms of real time between two; the bar slides in and out meanwhile.
    void CollectAll();
    void FlyStar(engine::GameObject* token);
    // Tokens out or flying.
    int ActiveTokens() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine IECollectAll();
    static inline engine::Ref<CollectionStarController> instance;
};

}  // namespace KRV::Collection
