/*
 * Spawns one pop-up per reward and plays them in turn around a point. SetData fills clones,
 * Offsets works out a place for each, and the coroutine started by Play walks both lists in step,
 * then destroys the burst once the last pop-up is gone.
 */
#include "game/nUI/nReward/UIRewardsAnim.h"

#include "engine/Scene.h"

namespace nUI::nReward {

using engine::Vector3;

UIRewardsAnim* UIRewardsAnim::Create(const std::vector<nGame::nConfig::RewardDefinition>& rewards,
                                     engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("RewardAnim", parent);
    auto* burst = go->AddComponent<UIRewardsAnim>();
    burst->SetData(rewards);
    return burst;
}

void UIRewardsAnim::SetData(const std::vector<nGame::nConfig::RewardDefinition>& rewards) {
    clones.clear();
    UIRewardAnim::RegisterTemplate();
    for (const auto& reward : rewards) {
        engine::GameObject* go = engine::Templates::Instantiate(UIRewardAnim::TEMPLATE, GetGameObject());
        auto* pop = go ? go->GetComponent<UIRewardAnim>() : nullptr;
        // A reward whose pop-up could not be made is left out of clones, so it leaves no gap in
        // the layout.
        if (!pop) continue;
        pop->SetData(reward);
        clones.push_back(pop);
    }
}

// Call this before Play: a pop-up reads its times when its own turn starts.
void UIRewardsAnim::SetupEachSpawn(float appear, float hide) {
    for (auto& pop : clones)
        if (pop) pop->Setup(appear, hide);
}

void UIRewardsAnim::Play(Vector3 position) {
    StartCoroutine(IEPlay(position));
}

std::vector<Vector3> UIRewardsAnim::Offsets(int n, Offset o) {
    const int cols = static_cast<int>(o.x), rows = static_cast<int>(o.y);
    std::vector<Vector3> out;
    // Up to one row is centred on the point: two pop-ups spaced 1.75 apart land at x -0.875 and
    // 0.875, both at y 0.
    if (n <= cols) {
        const float startX = -(n - 1) * 0.5f * o.z;
        for (int i = 0; i < n; ++i)
            out.push_back({startX + i * o.z, 0, 0});
        return out;
    }
    // A product of zero or less would keep the block loop below running forever.
    if (cols <= 0 || rows <= 0) return out;
    // Full rows go from the top down to y 0. With the default 2 x 2 block, five pop-ups take
    // (-0.875, 0.85), (0.875, 0.85), (-0.875, 0), (0.875, 0), and the fifth returns to the first
    // place.
    const float startX = -(cols - 1) * 0.5f * o.z;
    const float startY = (rows - 1) * o.w;
    // Later blocks reuse the same places.
    for (int b = 0; b * cols * rows < n; ++b)
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i)
                if (i + cols * j + cols * rows * b < n) out.push_back({startX + i * o.z, startY - j * o.w, 0});
    return out;
}

engine::Routine UIRewardsAnim::IEPlay(Vector3 position) {
    GetTransform()->SetPosition(position);
    engine::Ref<UIRewardAnim> last = clones.empty() ? engine::Ref<UIRewardAnim>{} : clones.back();
    const std::vector<Vector3> places = Offsets(static_cast<int>(clones.size()), offset);
    for (size_t k = 0; k < clones.size() && k < places.size(); ++k) {
        if (UIRewardAnim* pop = clones[k].Get()) pop->Play(position + places[k]);
        co_await engine::WaitForSeconds{delay};
    }
    // An empty burst has no last pop-up, so it passes straight through and is destroyed at once.
    co_await engine::WaitWhile{[last] { return static_cast<bool>(last); }};
    engine::Destroy(GetGameObject());
}

}  // namespace nUI::nReward
