#include "game/nUI/nPopup/PopupCheat.h"

#include <charconv>
#include <system_error>
#include <vector>

#include "engine/Scene.h"
#include "game/Ads/AdsManager.h"
#include "game/GameLog.h"
#include "game/GameManager.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nNotification/NotificationController.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nPopup/PopupParts.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "platform/Settings.h"

namespace nUI::nPopup {

using nGame::nConfig::RewardDefinition;
using nGame::nConfig::TypeReward;
using nGame::nData::PersistentData;

void PopupCheat::DeclareSettings() {
    platform::Settings::Declare(PASSWORD_SETTING, "", true);
}

bool PopupCheat::Matches(const std::string& typed) {
    DeclareSettings();  // harmless again; makes the read safe before the file is read
    const std::string& remote = nGame::nRemoteConfig::RemoteConfigControl::cheatCode;
    const std::string expected = remote.empty() ? platform::Settings::GetString(PASSWORD_SETTING) : remote;
    // Nothing configured means locked, not open to an empty guess.
    return !expected.empty() && typed == expected;
}

void PopupCheat::SShow() {
    PopupUI<PopupCheat>::SShow();
    Refresh();
}

void PopupCheat::Refresh() {
    if (goPassword) goPassword->SetActive(!::GameManager::isCheatActivated);
    if (goRows) goRows->SetActive(::GameManager::isCheatActivated);
}

bool PopupCheat::InputPassword() {
    const std::string typed = inputPassword ? inputPassword->Text() : std::string{};
    if (inputPassword) inputPassword->SetTextWithoutNotify("");
    if (!Matches(typed)) return false;
    ::GameManager::isCheatActivated = true;
    GameLog::IsEnableLog = true;
    Refresh();
    return true;
}

int PopupCheat::TypedValue() const {
    int value = 0;
    if (!inputValue) return 0;
    const std::string& text = inputValue->Text();
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void PopupCheat::OnClickSetCoin() {
    if (!::GameManager::isCheatActivated) return;
    PersistentData::Coin().SetValue(TypedValue());
    if (auto* coin = nButtonCoin::CoinController::gInstance()) coin->UpdateCoinAmount();
}

void PopupCheat::OnClickSetStars() {
    if (!::GameManager::isCheatActivated) return;
    PersistentData::CollectionStarCollected().SetValue(TypedValue());
}

void PopupCheat::OnClickAddBoosters() {
    if (!::GameManager::isCheatActivated) return;
    std::vector<RewardDefinition> boosters;
    for (TypeReward type : {TypeReward::drill, TypeReward::hammer, TypeReward::magnet, TypeReward::toolbox})
        boosters.push_back({type, BOOSTERS_PER_GRANT});
    ::GameManager::CollectRewards(boosters, engine::Vector3{}, "cheat_booster");
}

void PopupCheat::OnClickMissionWin() {
    if (!::GameManager::isCheatActivated) return;
    nGame::nGameEvent::EventMissionProgress e;
    e.missionType = KRV::MissionType::WinLevel;
    e.value = 1;
    nGame::nGameEvent::EventDispatcher::Raise(e);
}

void PopupCheat::OnClickActiveAllEvent() {
    if (::GameManager::isCheatActivated) nGame::nRemoteConfig::RemoteConfigControl::ActiveAllEvent();
}

void PopupCheat::OnClickTestNoti() {
    if (::GameManager::isCheatActivated) nNotification::NotificationController::TestNoti();
}

void PopupCheat::OnClickAdVisualizer() {
    if (!::GameManager::isCheatActivated) return;
    if (Ads::AdsManager* ads = Ads::AdsManager::Instance()) ads->ShowAdVisualizer();
}

void PopupCheat::OnClickSelectLevel() {
    if (!::GameManager::isCheatActivated || TypedValue() < 1) return;
    if (auto* levels = nGame::nController::LevelManager::Instance()) levels->SelectLevel(TypedValue());
}

void PopupCheat::OnClickSpecialLevel() {
    if (!::GameManager::isCheatActivated || TypedValue() < 1) return;
    if (auto* levels = nGame::nController::LevelManager::Instance()) levels->LoadLevelSpecialByID(TypedValue());
}

// Two level numbers joined by a hyphen ("3-5"), each played a moment in turn.
void PopupCheat::OnClickCheckLevels() {
    if (!::GameManager::isCheatActivated || !inputValue) return;
    const std::string& text = inputValue->Text();
    const size_t dash = text.find('-');
    if (dash == std::string::npos) return;
    int from = 0, to = 0;
    const char* end = text.data() + text.size();
    const auto first = std::from_chars(text.data(), text.data() + dash, from);
    const auto second = std::from_chars(text.data() + dash + 1, end, to);
    if (first.ec != std::errc{} || second.ec != std::errc{} || second.ptr != end || from < 1) return;
    if (auto* game = ::GameManager::Instance()) game->CheckLevels(from, to);
}

void PopupCheat::OnClickCheckScrews() {
    if (!::GameManager::isCheatActivated) return;
    if (auto* levels = nGame::nController::LevelManager::Instance()) levels->CheckLevelScrewRemaining();
}

namespace {
struct RemoteInt {
    const char* key;
    int* value;
};
// The tuned numbers a tester changes most; the records stay with the remote service.
std::vector<RemoteInt> RemoteInts() {
    using R = nGame::nRemoteConfig::RemoteConfigControl;
    auto& monet = R::monetData;
    auto& revive = R::reviveData;
    return {{"interstitialAds_Interval", &R::interstitialAds_Interval},
            {"battle_pass", &R::battle_pass},
            {"screw_collector_active", &R::screw_collector_active},
            {"win_streak_active", &R::win_streak_active},
            {"tournament_active", &R::tournament_active},
            {"endless_sale", &R::endless_sale},
            {"inter_lv", &monet.inter_lv},
            {"inter_cd", &monet.inter_cd},
            {"reward_endgame_lv", &monet.reward_endgame_lv},
            {"reward_endgame_daily", &monet.reward_endgame_daily},
            {"reward_revive_lv", &monet.reward_revive_lv},
            {"reward_revive_daily", &monet.reward_revive_daily},
            {"reward_heart_lv", &monet.reward_heart_lv},
            {"reward_heart_daily", &monet.reward_heart_daily},
            {"revive_increase", &revive.revive_increase}};
}
}  // namespace

bool PopupCheat::SetRemoteValue(const std::string& entry) {
    const size_t eq = entry.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = entry.substr(0, eq);
    const std::string text = entry.substr(eq + 1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return false;
    for (const RemoteInt& r : RemoteInts())
        if (key == r.key) {
            *r.value = value;
            return true;
        }
    return false;
}

std::string PopupCheat::DescribeRemote() {
    std::string out;
    for (const RemoteInt& r : RemoteInts())
        out += std::string(out.empty() ? "" : "  ") + r.key + "=" + std::to_string(*r.value);
    return out;
}

void PopupCheat::OnClickRemote() {
    if (!::GameManager::isCheatActivated) return;
    if (inputRemote) SetRemoteValue(inputRemote->Text());
    if (txtRemote) txtRemote->SetText(DescribeRemote());
}

namespace {
engine::InputField* Field(engine::GameObject* parent, const std::string& name, const std::string& hintKey,
                          engine::Vector2 at, float width = 620) {
    using W = nUI::nSetting::PopupWidgets;
    engine::GameObject* go = W::Image(parent, name, "ui/panel", {width, 110}, at);
    auto* input = go->AddComponent<engine::InputField>();
    input->characterLimit = 32;
    engine::Label* text = W::Label(go, "Text", "", {width - 40, 96}, {0, 0}, 46);
    text->richText = false;
    input->textComponent = text;
    auto* hint = W::Localized(go, "Placeholder", hintKey, {width - 40, 96}, {0, 0}, 40);
    hint->label->color = engine::Color{0.55f, 0.6f, 0.7f, 1};
    input->placeholder = hint->label;
    return input;
}
}  // namespace

void PopupCheat::RegisterTemplate() {
    nUI::TemplateParts::RegisterOnce(TEMPLATE, [](engine::GameObject* parent) {
        namespace P = PopupParts;
        const engine::Vector2 size{900, 1500};
        engine::GameObject* root = engine::GameObject::CreateUI("PopupCheat", parent);
        engine::GameObject* window = P::Window(root, size);
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupCheat>();
        P::Title(window, size)->SetText("Developer");
        P::CloseButton(window, size, [] {
            if (PopupCheat* p = PopupCheat::gInstance()) p->HHide();
        });

        engine::GameObject* lock = engine::GameObject::CreateUI("Password", window);
        popup->inputPassword = Field(lock, "InputPassword", "", {0, 200});
        lib::qvm::UIButton* unlock = P::Button(lock, "BtnPassword", "ui/button_green", "", {360, 110}, {0, 40}, [] {
            if (PopupCheat* p = PopupCheat::gInstance()) p->InputPassword();
        });
        nUI::TemplateParts::Text("Text", unlock->GetGameObject(), 48, {320, 96})->SetText("OK");
        popup->goPassword = lock;

        engine::GameObject* rows = engine::GameObject::CreateUI("Rows", window);
        popup->inputValue = Field(rows, "InputValue", "", {0, 580});
        struct Row {
            const char* name;
            const char* caption;
            void (PopupCheat::*action)();
        };
        const Row list[] = {{"BtnSelectLevel", "Go to level", &PopupCheat::OnClickSelectLevel},
                            {"BtnSpecialLevel", "Special level", &PopupCheat::OnClickSpecialLevel},
                            {"BtnCheckLevels", "Check levels (from-to)", &PopupCheat::OnClickCheckLevels},
                            {"BtnCheckScrews", "Check screws", &PopupCheat::OnClickCheckScrews},
                            {"BtnSetCoin", "Set coins", &PopupCheat::OnClickSetCoin},
                            {"BtnSetStars", "Set stars", &PopupCheat::OnClickSetStars},
                            {"BtnBoosters", "+5 boosters", &PopupCheat::OnClickAddBoosters},
                            {"BtnMission", "Mission: win", &PopupCheat::OnClickMissionWin},
                            {"BtnEvents", "All events on", &PopupCheat::OnClickActiveAllEvent},
                            {"BtnNoti", "Test notification", &PopupCheat::OnClickTestNoti},
                            {"BtnAds", "Ad visualizer", &PopupCheat::OnClickAdVisualizer}};
        float y = 470;
        const float rowStep = 86;
        for (const Row& r : list) {
            lib::qvm::UIButton* b = P::Button(rows, r.name, "ui/button_blue", "", {620, 84}, {0, y}, P::Call(r.action));
            engine::Label* caption = nUI::TemplateParts::Text("Text", b->GetGameObject(), 40, {580, 76});
            caption->SetText(r.caption);
            y -= rowStep;
        }
        popup->inputRemote = Field(rows, "InputRemote", "", {-110, -480}, 520);
        popup->inputRemote->characterLimit = 64;
        lib::qvm::UIButton* remote = P::Button(rows, "BtnRemote", "ui/button_orange", "", {200, 96}, {280, -480},
                                               P::Call(&PopupCheat::OnClickRemote));
        nUI::TemplateParts::Text("Text", remote->GetGameObject(), 40, {180, 76})->SetText("Set");
        popup->txtRemote = nUI::TemplateParts::Text("TxtRemote", rows, 24, {820, 200}, 0);
        popup->txtRemote->GetRectTransform()->anchoredPosition = {0, -630};
        popup->txtRemote->color = engine::Color{0.16f, 0.22f, 0.42f, 1};
        rows->SetActive(false);
        popup->goRows = rows;
        return root;
    });
}

}  // namespace nUI::nPopup
