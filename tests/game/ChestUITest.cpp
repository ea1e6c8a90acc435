// The shared chest visual: its two looks, the broken mix, and the reward popup's open flipping the look.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/GameManager.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nUI/nReward/ChestUI.h"
#include "game/nUI/nReward/PopupReward.h"

namespace {
using namespace engine;
using nGame::nConfig::TypeChest;
using nGame::nConfig::TypeReward;

class ChestUITest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The tests create chests and the popup by template name, so the templates have to be
        // registered before the first Instantiate.
        nUI::nReward::PopupReward::RegisterTemplates();
        canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
    }
    GameObject* canvas = nullptr;
};

TEST_F(ChestUITest, EveryChestTemplateStartsClosedAndSwitchesItsLooks) {
    // Runs over the configured chests instead of a fixed list, so a chest added to the config is
    // covered without touching this test.
    for (const auto& config : nGame::nConfig::GameAllConfig::Instance().chestConfigs) {
        SCOPED_TRACE(config.chestPrefab);
        GameObject* go = Templates::Instantiate(config.chestPrefab, canvas);
        ASSERT_NE(go, nullptr);
        auto* chest = go->GetComponent<ChestUI>();
        ASSERT_NE(chest, nullptr);
        ASSERT_NE(chest->Animator(), nullptr);
        EXPECT_FALSE(chest->IsOpened());
        chest->SetOpened(true);
        EXPECT_TRUE(chest->IsOpened());
        // Checks the object itself as well as IsOpened(), since opening must also hide the closed
        // look and not just show the open one.
        EXPECT_FALSE(chest->closeObj->ActiveSelf());
        chest->SetOpened(false);
        EXPECT_FALSE(chest->IsOpened());
        EXPECT_TRUE(chest->closeObj->ActiveSelf());
    }
}

TEST_F(ChestUITest, BothOrNeitherLookShowingReadsClosedAndIsReported) {
    auto* chest = Templates::Instantiate("ChestUI_Wood", canvas)->GetComponent<ChestUI>();
    // A new chest shows its closed look, so switching the open one on gives both at once.
    // Switching both off below gives neither.
    chest->openObj->SetActive(true);
    EXPECT_FALSE(chest->IsOpened());
    chest->openObj->SetActive(false);
    chest->closeObj->SetActive(false);
    EXPECT_FALSE(chest->IsOpened());
    // Each IsOpened() call on a broken mix files its own report, so the two reads above make two.
    ASSERT_EQ(crashes->Reports().size(), 2u);
    EXPECT_EQ(crashes->Reports()[0], "ChestUI: Wrong visual status");
}

TEST_F(ChestUITest, TheRewardPopupsTapOpensTheChestsLookWhileTheItemsComeOut) {
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* popup =
        Templates::Instantiate(nUI::nReward::PopupReward::TEMPLATE, canvas)->GetComponent<nUI::nReward::PopupReward>();
    // One frame lets the new manager and popup start up before data is set.
    Step();
    popup->SetDatas(static_cast<int>(TypeChest::BLUE), {{TypeReward::drill, 1}}, "win_streak", nullptr);
    popup->SShow();
    auto* chest = popup->myChest->GetComponent<ChestUI>();
    ASSERT_NE(chest, nullptr);
    // Ten frames on screen without a tap must leave the lid shut, which shows that the tap opens
    // it and not the popup's appearing.
    Step(10);
    EXPECT_FALSE(chest->IsOpened()) << "closed until the tap";
    popup->OnClickbtnClaim();
    Step(12);  // 0.2 s: the lid has sprung
    EXPECT_TRUE(chest->IsOpened());
    // At 0.2 s the first item is still scaled to almost nothing, so it cannot be seen before the
    // chest is open.
    EXPECT_LT(popup->clones[0]->GetTransform()->LocalScale().x, 0.01f) << "the items follow the lid";
}

}  // namespace
