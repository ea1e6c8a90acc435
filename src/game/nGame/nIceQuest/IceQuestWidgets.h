#pragma once
// The two pieces the ice quest's panel stages its run with: an ice box (one step, bobbing on the water, pushed
// down by a landing, breaking with the players who fell) and the travelling group (the player and companions,
// jumping in formation from box to box).
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class IceQuestBox : public engine::Component {
public:
    static constexpr float IDLE_HEIGHT = 4;
    static constexpr float PUSH_DEPTH = 8;
    static constexpr float FALL_POWER = 100;

    engine::Ref<engine::Image> boxImage;
    engine::Ref<engine::RectTransform> jumpPos;
    engine::Ref<engine::GameObject> boxFX;
    engine::Ref<engine::GameObject> failed;        // the avatars left standing on this box
    engine::Ref<engine::GameObject> playerFailGO;  // the player among them, when eliminated here
    engine::Ref<engine::Label> playerFailTxt;
    std::vector<engine::Ref<engine::RectTransform>> start;  // where each avatar stands
    std::vector<engine::Ref<engine::RectTransform>> end;    // and where it falls to

    engine::RectTransform* JumpTo() const { return jumpPos.Get(); }
    void Idle();
    void ShowFx();
    void PushDown();
    void SetupAnimFailed(bool isHavePlayer);
    void ShowAnimationShrinkPart1(bool isHavePlayer);
    void ShowAnimationShrinkPart2();
    bool IsFxShown() const { return boxFX && boxFX->ActiveSelf(); }

    // Each avatar of `from` falls to the anchored place of the same index in `to`, turning as it goes.
    static void FallApart(const std::vector<engine::Ref<engine::RectTransform>>& from,
                          const std::vector<engine::Ref<engine::RectTransform>>& to, engine::GameObject* skip);
    // The avatars of a group get random pictures of the simulated players (the player's own one kept).
    static void RandomAvatars(const std::vector<engine::Ref<engine::RectTransform>>& avatars, engine::GameObject* skip);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::RectTransform* Picture() const;
    bool fxMoved = false;
};

class IceQuestPlayer : public engine::Component {
public:
    float JUMP_TIME = 0.5f;
    static constexpr float LEAD_TIME = 1.5f;
    static constexpr float STAGGER = 0.1f;
    static constexpr float JUMP_POWER = 100;

    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::Label> playerTxt;
    std::vector<engine::Ref<engine::Image>> bots;
    bool IsJumpComplete = true;
    engine::Ref<IceQuestBox> fromBox;
    engine::Ref<IceQuestBox> jumpBox;

    void StartJump(IceQuestBox* box, bool isHavePlayer);
    void StartJump(engine::RectTransform* endPoint, bool isHavePlayer);
    void ChangeParent(engine::Transform* parent, bool worldPositionStays);
    void SetStartBox(IceQuestBox* box) { fromBox = box; }
    void Init();

    // The first letter of the player's name, upper-cased; "Y" without a name.
    static std::string Initial();

private:
    engine::Routine Jumping(engine::Ref<engine::RectTransform> target);
    engine::Routine BoxFx();
    void Jump(engine::RectTransform* member, engine::Vector2 from, engine::Vector2 to);
};
