/*
 * Builds a password-gated window of testing tools and makes a tab's rows anew each time it opens.
 * RegisterTemplate lays out the fixed parts and fills three parallel lists, which
 * OnChangePanelButton later indexes by tab. A correct entry in InputPassword sets
 * GameManager::isCheatActivated, and SShow reads that flag to skip the password on later openings.
 * Rows carry their own actions, which parse the typed text, call the feature involved and report
 * bad input by toast. Remote rows write straight into the RemoteConfigControl fields, so a change
 * acts on whatever reads those fields next.
 */
#include "game/nUI/nPopup/PopupCheat.h"

#include <charconv>
#include <chrono>
#include <system_error>

#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "game/Ads/AdsManager.h"
#include "game/Ads/CheckLocationManager.h"
#include "game/GameLog.h"
#include "game/GameManager.h"
#include "game/etc/DateTime.h"
#include "game/etc/InstallTimeFetcher.h"
#include "game/etc/JsonRecord.h"
#include "game/etc/TimeManager.h"
#include "game/nGame/nCollection/CollectionManager.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nExtraEvent/ExtraEventManager.h"
#include "game/nGame/nLuckyWheel/LuckyWheelConfig.h"
#include "game/nGame/nMissionControl/MissionControlDataHandler.h"
#include "game/nGame/nMissionControl/MissionControlManager.h"
#include "game/nGame/nMissionControl/MissionType.h"
#include "game/nGame/nMissionPursuit/MissionPursuitDataHandler.h"
#include "game/nGame/nMissionPursuit/MissionPursuitManager.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nNotification/NotificationController.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nPopup/PopupParts.h"
#include "game/nUI/nPopup/UICheatRows.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "platform/Attribution.h"
#include "platform/Settings.h"
#include "vexa/adjust/AdjustConfig.h"

namespace nUI::nPopup {

using engine::GameObject;
using nGame::nConfig::RewardDefinition;
using nGame::nConfig::TypeReward;
using nGame::nData::PersistentData;
using R = nGame::nRemoteConfig::RemoteConfigControl;

namespace {

// Distance between the tops of neighbouring rows. AddRow places rows with it and
// OnChangePanelButton sizes the scroll content with it, so a row template taller than this would
// overlap the next row.
constexpr float ROW_STEP = 120;
// Visible size of a tab's scroll area, and also the least height its content takes.
constexpr engine::Vector2 AREA{860, 1080};

// Whole decimal text only: no sign of plus, no spaces, nothing after the digits.
bool ParseWhole(const std::string& text, int& out) {
    if (text.empty()) return false;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse stops at the first character it can't use, so the end check is what refuses "12a";
    // the error code refuses "abc", "+5", " 5" and numbers beyond int. "-5" passes, so callers
    // that need a positive number test for it themselves. A failed parse leaves out as it was.
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

void Toast(const std::string& text) {
    ::GameManager::ShowText(text, true);
}

void HidePanel() {
    if (PopupCheat* p = PopupCheat::gInstance()) p->HHide();
}

// Makes a row from its template and hangs it from the top centre of content. The result is null
// when the template or the component can't be had, so callers test it and skip the row.
template <typename Row>
Row* AddRow(GameObject* content) {
    GameObject* go = engine::Templates::Instantiate(Row::TEMPLATE, content);
    if (!go) return nullptr;
    auto* rt = go->GetRectTransform();
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    // The new row is already a child here, so the count less one is its own index: the third row
    // gets index 2 and sits at -10 - 240 = -250. Children left from an earlier visit would push
    // the new rows down.
    const int index = static_cast<int>(content->GetTransform()->ChildCount()) - 1;
    rt->anchoredPosition = {0, -10 - ROW_STEP * static_cast<float>(index)};
    return go->GetComponent<Row>();
}

void AddButton(GameObject* content, const std::string& title, std::function<void()> action) {
    if (auto* row = AddRow<UICheatTypeButton>(content)) row->SetData(title, std::move(action));
}
void AddInput(GameObject* content, const std::string& title, const std::string& preset,
              std::function<void(const std::string&)> action) {
    if (auto* row = AddRow<UICheatInputType>(content)) row->SetData(title, preset, std::move(action));
}

// Tab 1's records: read as a fetch reads them, onto a fresh default.
template <auto& FIELD>
bool ApplyRecord(const std::string& text) {
    std::string error;
    using T = std::remove_reference_t<decltype(FIELD)>;
    // The parse works on a copy of the live record, so text that fails halfway changes nothing;
    // only a full success is moved in.
    T parsed = FIELD;
    if (!etc::ParseRecord(text, parsed, error)) return false;
    FIELD = std::move(parsed);
    return true;
}
template <auto& FIELD>
std::string RecordPreset() {
    return etc::RecordText(FIELD);
}
// ParseWhole writes FIELD only on success, so no temporary is needed. Taking the field as a
// template argument gives one plain function per field, which is what the pointers in RemoteValue
// can hold.
template <auto& FIELD>
bool ApplyInt(const std::string& text) {
    return ParseWhole(text, FIELD);
}
template <auto& FIELD>
std::string IntPreset() {
    return std::to_string(FIELD);
}

// What read a value once at start reads it again after a submit.
void AfterRemoteSubmit(const std::string& title) {
    // Matching is by row title, colon included, so renaming a title in RemoteValues without
    // changing it here would silently end the re-read. Titles without a branch get no further
    // action.
    if (title == "ABTestingPrice:") {
        if (auto* remote = R::gInstance()) remote->LoadPriceSale();
    } else if (title == "luckyWheel:") {
        if (auto* wheel = KRV::ExtraEvent::ExtraEventManager::LuckyWheelDataHandler()) wheel->RefeshConfig();
    } else if (title == "localization:") {
        // The language switch, as start-up applies it.
        if (R::active_localization != 0)
            nLocalization::LocalizationController::SelectLanguage(
                nLocalization::LocalizationController::LastPlayerLanguage);
    }
}

}  // namespace

void PopupCheat::DeclareSettings() {
    platform::Settings::Declare(PASSWORD_SETTING, DEFAULT_PASSWORD, true);
}

// The remote code wins whenever it is set; the settings password counts only while that code is
// empty. The comparison is exact, with case and spaces included.
bool PopupCheat::Matches(const std::string& typed) {
    DeclareSettings();  // harmless again; makes the read safe before the file is read
    const std::string& remote = R::cheatCode;
    // The fallback stands in only for this check; the remote value is never overwritten with it.
    const std::string expected = remote.empty() ? platform::Settings::GetString(PASSWORD_SETTING) : remote;
    // Nothing configured means locked, not open to an empty guess.
    return !expected.empty() && !typed.empty() && typed == expected;
}

// The content is chosen before the base class shows the window. Once unlocked, each opening goes
// straight to the tabs; until then the tabs are hidden and the field is emptied, so text from an
// earlier try does not reappear.
void PopupCheat::SShow() {
    if (::GameManager::isCheatActivated) {
        OnCheatActive();
    } else {
        if (cheatObj) cheatObj->SetActive(false);
        if (password_input) {
            password_input->GetGameObject()->SetActive(true);
            password_input->SetTextWithoutNotify("");
        }
    }
    PopupUI<PopupCheat>::SShow();
}

// Runs from both the field's end-of-edit event and the OK button. A failed try leaves the text in
// the field for correction; a successful one clears it, records the unlock and turns the log on
// before the tabs are built.
bool PopupCheat::InputPassword() {
    const std::string typed = password_input ? password_input->Text() : std::string{};
    if (!Matches(typed)) {
        Toast("Wrong Password");
        return false;
    }
    if (password_input) password_input->SetTextWithoutNotify("");
    ::GameManager::isCheatActivated = true;
    GameLog::IsEnableLog = true;
    OnCheatActive();
    return true;
}

// Shared by a fresh unlock and by every later opening. It swaps the password field for the tabs
// and starts on tab 0, whichever tab was open before.
void PopupCheat::OnCheatActive() {
    if (cheatObj) cheatObj->SetActive(true);
    if (password_input) password_input->GetGameObject()->SetActive(false);
    OnChangePanelButton(0);
}

// Switches tabs by showing one scroll area, recolouring the buttons and rebuilding that tab's
// rows. An index outside the list is ignored, and a tab whose content object is gone leaves
// shownTab unchanged.
void PopupCheat::OnChangePanelButton(int panelIdx) {
    if (panelIdx < 0 || panelIdx >= static_cast<int>(cheatPanels.size())) return;
    for (int i = 0; i < static_cast<int>(cheatPanels.size()); ++i)
        if (GameObject* area = cheatPanels[i].Get()) area->SetActive(i == panelIdx);
    // The open tab's button stands out; the others are dimmed.
    for (int i = 0; i < static_cast<int>(tabButtons.size()); ++i)
        if (GameObject* tab = tabButtons[i].Get())
            if (auto* image = tab->GetComponent<engine::Image>())
                image->color = i == panelIdx ? engine::Color::White() : engine::Color{0.62f, 0.66f, 0.75f, 1};
    GameObject* content = panelContents[panelIdx].Get();
    if (!content) return;
    // Rows are made anew on every visit, so tab 1 always shows the values in memory now.
    const std::vector<engine::Transform*> old = content->GetTransform()->Children();
    // The loop walks a copied list because detaching a child changes the parent's own. Each old
    // row is detached as well as destroyed so that ChildCount covers the new rows alone: AddRow
    // takes positions from it, and the content height below is computed from it.
    for (engine::Transform* t : old) {
        GameObject* child = t->GetGameObject();
        child->SetActive(false);
        engine::Destroy(child);
        child->SetParent(nullptr, false);
    }
    // Set before the rows are built, so Row already searches the tab being filled.
    shownTab = panelIdx;
    switch (panelIdx) {
        case 0:
            BuildCheatTab(content);
            break;
        case 1:
            BuildRemoteTab(content);
            break;
        // Tab 2 lands here, as would any tab added after it without a case of its own.
        default:
            BuildInfoTab(content);
            break;
    }
    // The content grows with its rows but never gets shorter than the area: 8 rows need 20 + 960 =
    // 980 and stay at 1080, while 9 need 1100 and begin to scroll. Moving it back to 0 opens each
    // tab at its top.
    const int rows = static_cast<int>(content->GetTransform()->ChildCount());
    auto* rt = content->GetRectTransform();
    rt->sizeDelta = {AREA.x, std::max(AREA.y, 20 + ROW_STEP * static_cast<float>(rows))};
    rt->anchoredPosition = {0, 0};
    engine::Canvas::ForceUpdateCanvases();
}

// Looks for a label object named TxtTitle whose text equals title exactly, so remote rows must be
// asked for with their colon. Gives the first match, or null before any tab was shown or when
// nothing matches.
GameObject* PopupCheat::Row(const std::string& title) const {
    if (shownTab < 0) return nullptr;
    GameObject* content = panelContents[shownTab].Get();
    if (!content) return nullptr;
    for (engine::Transform* t : content->GetTransform()->Children())
        for (engine::Label* label : t->GetGameObject()->GetComponentsInChildren<engine::Label>())
            if (label->GetGameObject()->Name() == "TxtTitle" && label->Text() == title) return t->GetGameObject();
    return nullptr;
}

// Managers are looked up when a row is used, not when it is built, so one that appears or goes
// away while the tab is open is handled, and a missing one is skipped.
void PopupCheat::BuildCheatTab(GameObject* content) {
    using nGame::nController::LevelManager;
    AddInput(content, "Level:", "", [](const std::string& text) {
        int n = 0;
        if (!ParseWhole(text, n) || n < 1) return Toast("Not a level number");
        if (auto* levels = LevelManager::Instance()) levels->SelectLevel(n);
        HidePanel();
    });
    AddInput(content, "Level special:", "", [](const std::string& text) {
        int n = 0;
        if (!ParseWhole(text, n) || n < 1) return Toast("Not a level number");
        if (auto* levels = LevelManager::Instance()) levels->LoadLevelSpecialByID(n);
        HidePanel();
    });
    // Special levels have a win popup of their own, so the kind of level in play decides which one
    // opens.
    AddButton(content, "Win", [] {
        if (LevelManager::IsSpecialLevel())
            PopupManager::ShowPopupWinSpecialLevel();
        else
            PopupManager::ShowPopupWin();
        HidePanel();
    });
    // One press hands over four rewards in a single call, 10 each of drill, magnet, hammer and
    // toolbox.
    AddButton(content, "Booster", [] {
        std::vector<RewardDefinition> boosters;
        for (TypeReward type : {TypeReward::drill, TypeReward::magnet, TypeReward::hammer, TypeReward::toolbox})
            boosters.push_back({type, BOOSTERS_PER_GRANT});
        ::GameManager::CollectRewards(boosters, engine::Vector3{}, "cheat_booster");
    });
    // The stored balance is raised before the coin display is asked to update, so the update can
    // pick up the new figure.
    AddButton(content, "Coin", [] {
        PersistentData::Coin().SetValue(PersistentData::Coin().Value() + COINS_PER_GRANT);
        if (auto* coin = nButtonCoin::CoinController::gInstance()) coin->UpdateCoinAmount();
    });
    AddButton(content, "Check Level Screw Remaining", [] {
        if (auto* levels = LevelManager::Instance()) levels->CheckLevelScrewRemaining();
    });
    AddInput(content, "Check Level from:", "1-494", [](const std::string& text) {
        std::vector<std::string> pieces;
        size_t start = 0;
        // Splits at each dash, and the first two pieces are used: "1-494" gives 1 and 494. "7" has
        // a single piece and is refused, "-5-9" begins with an empty piece and is refused too, and
        // in "1-20-30" the last piece is ignored. Spaces around the dash fail in ParseWhole.
        for (size_t dash; (dash = text.find('-', start)) != std::string::npos; start = dash + 1)
            pieces.push_back(text.substr(start, dash - start));
        pieces.push_back(text.substr(start));
        int from = 0, to = 0;
        if (pieces.size() < 2 || !ParseWhole(pieces[0], from) || !ParseWhole(pieces[1], to) || from < 1)
            return Toast("Type two level numbers: from-to");
        if (from > to) return Toast("The first level comes after the last");
        if (auto* game = ::GameManager::Instance()) game->CheckLevels(from, to);
    });
    AddButton(content, "Active All Events", [] { R::ActiveAllEvent(); });
    AddButton(content, "Ads Debugger", [] {
        if (Ads::AdsManager* ads = Ads::AdsManager::Instance()) ads->ShowAdsDebug();
    });
    AddButton(content, "Test Notification", [] { nNotification::NotificationController::TestNoti(); });
    if (auto* row = AddRow<UICheatDropdown>(content))
        row->SetData("Card Pack:", {"Brown", "Green", "Blue", "Purple", "Red", ""}, [](int index) {
            HidePanel();
            static constexpr TypeReward PACKS[] = {TypeReward::card_pack_1, TypeReward::card_pack_2,
                                                   TypeReward::card_pack_3, TypeReward::card_pack_4,
                                                   TypeReward::card_pack_5};
            // Index 1 to 4 picks the matching entry; 0 and anything else fall back to card_pack_1,
            // which also keeps the array access in range.
            const TypeReward pack = index >= 1 && index <= 4 ? PACKS[index] : TypeReward::card_pack_1;
            if (auto* collection = KRV::Collection::CollectionManager::Instance())
                collection->AddPackToOpen(pack, 1, "cheat");
        });
    AddButton(content, "500 Star Collection", [] {
        PersistentData::CollectionStarCollected().SetValue(PersistentData::CollectionStarCollected().Value() +
                                                           STARS_PER_GRANT);
    });
    // No submit of its own: "Mission Point" reads the type picked here.
    engine::Ref<UICheatDropdown> missionType;
    if (auto* row = AddRow<UICheatDropdown>(content)) {
        std::vector<std::string> names;
        for (int i = 0; i < KRV::MISSION_TYPE_COUNT; ++i)
            names.emplace_back(KRV::MissionTypeName(static_cast<KRV::MissionType>(i)));
        // Adds an empty entry at index MISSION_TYPE_COUNT, one past the real types. Picking it is
        // refused by the range check in "Mission Point".
        names.emplace_back();
        row->SetData("Mission Type:", names, {});
        missionType = row;
    }
    // The dropdown is held by Ref and read on submit, so a pick made after this row was built
    // counts. If the dropdown could not be made or is gone, chosen is -1 and the submit asks for a
    // type.
    AddInput(content, "Mission Point", "1", [missionType](const std::string& text) {
        int amount = 0;
        if (!ParseWhole(text, amount)) return Toast("Not a whole number");
        const int chosen = missionType ? missionType->Value() : -1;
        if (chosen < 0 || chosen >= KRV::MISSION_TYPE_COUNT) return Toast("Pick a mission type");
        nGame::nGameEvent::EventMissionProgress progress;
        progress.missionType = static_cast<KRV::MissionType>(chosen);
        progress.value = amount;
        // One submit feeds both features, each only while its handler exists and is active. With
        // neither running, the submit has no effect.
        if (auto* pursuit = KRV::MissionPursuit::MissionPursuitManager::DataHandler(); pursuit && pursuit->IsActive())
            pursuit->AddMissionProgress(progress);
        if (auto* control = KRV::MissionControl::MissionControlManager::DataHandler(); control && control->IsActive())
            control->AddMissionProgress(progress);
    });
    AddButton(content, "Ads Visualize", [] {
        if (Ads::AdsManager* ads = Ads::AdsManager::Instance()) ads->ShowAdVisualizer();
    });
}

// The table of editable values, built on the first call and kept. It holds functions instead of
// values, so each preset call reads the field as it is at that moment. Titles need not equal field
// names: "treasure_hunt:" edits R::turboRace and "localization:" edits R::active_localization.
// Members of monetData and reviveData use lambdas without captures, which convert to the same
// plain function pointers.
const std::vector<PopupCheat::RemoteValue>& PopupCheat::RemoteValues() {
    static const std::vector<RemoteValue> values = {
        {"screw_collector_active:", IntPreset<R::screw_collector_active>, ApplyInt<R::screw_collector_active>},
        {"win_streak_active:", IntPreset<R::win_streak_active>, ApplyInt<R::win_streak_active>},
        {"tournament_active:", IntPreset<R::tournament_active>, ApplyInt<R::tournament_active>},
        {"treasure_hunt:", RecordPreset<R::turboRace>, ApplyRecord<R::turboRace>},
        {"iceQuest:", RecordPreset<R::iceQuest>, ApplyRecord<R::iceQuest>},
        {"endless_sale:", IntPreset<R::endless_sale>, ApplyInt<R::endless_sale>},
        {"luckyWheel:", RecordPreset<R::luckyWheel>, ApplyRecord<R::luckyWheel>},
        {"boatRace:", RecordPreset<R::boatRace>, ApplyRecord<R::boatRace>},
        {"saleCoupon:", RecordPreset<R::saleCoupon>, ApplyRecord<R::saleCoupon>},
        {"missioncontrol:", RecordPreset<R::missioncontrol>, ApplyRecord<R::missioncontrol>},
        {"missionPursuit:", RecordPreset<R::missionPursuit>, ApplyRecord<R::missionPursuit>},
        {"bidFloor:", IntPreset<R::bidFloor>, ApplyInt<R::bidFloor>},
        {"collection:", RecordPreset<R::collection>, ApplyRecord<R::collection>},
        {"ABTestingPrice:", IntPreset<R::ABTestingPrice>, ApplyInt<R::ABTestingPrice>},
        {"battle_pass:", IntPreset<R::battle_pass>, ApplyInt<R::battle_pass>},
        {"localization:", IntPreset<R::active_localization>, ApplyInt<R::active_localization>},
        // The tuned ad and revive numbers a tester changes most.
        {"interstitialAds_Interval:", IntPreset<R::interstitialAds_Interval>, ApplyInt<R::interstitialAds_Interval>},
        {"inter_lv:", [] { return std::to_string(R::monetData.inter_lv); },
         [](const std::string& t) { return ParseWhole(t, R::monetData.inter_lv); }},
        {"inter_cd:", [] { return std::to_string(R::monetData.inter_cd); },
         [](const std::string& t) { return ParseWhole(t, R::monetData.inter_cd); }},
        {"reward_endgame_lv:", [] { return std::to_string(R::monetData.reward_endgame_lv); },
         [](const std::string& t) { return ParseWhole(t, R::monetData.reward_endgame_lv); }},
        {"reward_endgame_daily:", [] { return std::to_string(R::monetData.reward_endgame_daily); },
         [](const std::string& t) { return ParseWhole(t, R::monetData.reward_endgame_daily); }},
        {"reward_revive_lv:", [] { return std::to_string(R::monetData.reward_revive_lv); },
         [](const std::string& t) { return ParseWhole(t, R::monetData.reward_revive_lv); }},
        {"reward_revive_daily:", [] { return std::to_string(R::monetData.reward_revive_daily); },
         [](const std::string& t) { return ParseWhole(t, R::monetData.reward_revive_daily); }},
        {"reward_heart_lv:", [] { return std::to_string(R::monetData.reward_heart_lv); },
         [](const std::string& t) { return ParseWhole(t, R::monetData.reward_heart_lv); }},
        {"reward_heart_daily:", [] { return std::to_string(R::monetData.reward_heart_daily); },
         [](const std::string& t) { return ParseWhole(t, R::monetData.reward_heart_daily); }},
        {"revive_increase:", [] { return std::to_string(R::reviveData.revive_increase); },
         [](const std::string& t) { return ParseWhole(t, R::reviveData.revive_increase); }},
    };
    return values;
}

void PopupCheat::BuildRemoteTab(GameObject* content) {
    // The preset is read once, as the row is made. The function pointer and the title are copied
    // into the action, so it does not depend on the loop variable.
    for (const RemoteValue& v : RemoteValues())
        AddInput(content, v.title, v.preset(), [apply = v.apply, title = v.title](const std::string& text) {
            // Refused text ends here and leaves the field alone. Otherwise order matters:
            // AfterRemoteSubmit makes readers load the field again, so the new value has to be in
            // place first.
            if (!apply(text)) return Toast("Not a valid value for " + title);
            AfterRemoteSubmit(title);
            Toast(title + " set");
        });
}

// Shows only whether a token is configured. The mask has a fixed length, so neither the characters
// nor the length of the real token appear, and the placeholder constant counts as not configured.
std::string PopupCheat::MaskedToken(const std::string& token) {
    return token.empty() || token == Vexa::AdjustConfig::APP_TOKEN_PLACEHOLDER ? "(none)" : "***";
}

void PopupCheat::BuildInfoTab(GameObject* content) {
    auto addLog = [content](const std::string& text) {
        UICheatLog* row = AddRow<UICheatLog>(content);
        if (row) row->SetData(text);
        return row;
    };
    addLog("Adjust App Token: " + MaskedToken(Vexa::AdjustConfig::FromSettings().AppToken()));
    const std::string country = Ads::CheckLocationManager::LocationCode.empty()
                                    ? std::string("No Country")
                                    : "Country: " + Ads::CheckLocationManager::LocationCode;
    // This row is added now to hold its place in the list; its text is replaced when the
    // attribution reply arrives.
    engine::Ref<UICheatLog> campaign = addLog("Campaign Info: ...");
    // Written for a reply that may come after this method has returned: country is copied, and the
    // row is held by Ref. If the tab was rebuilt in the meantime, the text is still logged and
    // only the row update is skipped.
    auto fill = [campaign, country](std::optional<platform::AttributionInfo> info) {
        std::string shown;
        if (info) {
            shown = info->network + " - " + info->campaign + " - " + country;
            GameLog::Log("Campaign Info: " + info->network + " " + info->campaign + " - " + country);
        } else {
            shown = "Campaign Info NULL - " + country;
            GameLog::Log(shown);
        }
        if (UICheatLog* row = campaign.Get()) row->SetData(shown);
    };
    // Without an attribution service the reply is made on the spot with no info, so the row does
    // not keep its waiting text.
    if (platform::IAttribution* attribution = platform::Attribution::Get())
        attribution->RequestAttribution(fill);
    else
        fill(std::nullopt);
    // The fetched time is in milliseconds. A result of 0 shows the present time instead of the
    // start of the clock's epoch. Flooring to seconds drops the fraction, so 5999 ms counts as 5
    // s.
    int64_t installed = etc::InstallTimeFetcher::GetFirstInstallTime();
    const etc::DateTime at =
        installed == 0 ? etc::DateTimeText::UtcNow() : etc::DateTime{std::chrono::milliseconds{installed}};
    addLog("Install Time: " + etc::DateTimeText::Format(std::chrono::floor<std::chrono::seconds>(at)));
    addLog("User Type: " + PersistentData::StrUserType().Value().value_or(""));
    // The world-time probe runs only from here (or the headless runner), and only logs.
    AddButton(content, "World Time", [] {
        if (!etc::TimeManager::GetInternetTime([](const std::string& line) { Toast(line); }))
            Toast("World time is off (no world_time_url)");
    });
}

// The row templates are registered along with the window because AddRow instantiates them when a
// tab opens. The builder makes only the fixed parts; the rows come later from the Build methods.
void PopupCheat::RegisterTemplate() {
    RegisterCheatRowTemplates();
    nUI::TemplateParts::RegisterOnce(TEMPLATE, [](GameObject* parent) {
        namespace P = PopupParts;
        using W = nUI::nSetting::PopupWidgets;
        const engine::Vector2 size{940, 1560};
        GameObject* root = GameObject::CreateUI("PopupCheat", parent);
        GameObject* window = P::Window(root, size);
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupCheat>();
        P::Title(window, size)->SetText("Developer");
        // Handlers reach the panel through its instance when pressed instead of capturing the
        // object being built here.
        P::CloseButton(window, size, [] { HidePanel(); });

        // The password field; submitting it (Enter or OK) checks it.
        GameObject* field = W::Image(window, "InputPassword", "ui/panel", {620, 110}, {-100, 300});
        field->GetComponent<engine::Image>()->raycastTarget = true;
        auto* input = field->AddComponent<engine::InputField>();
        // Text beyond this length can't be typed, so a configured password must not be longer than
        // 64 characters.
        input->characterLimit = 64;
        engine::Label* text = W::Label(field, "Text", "", {580, 96}, {0, 0}, 46);
        text->richText = false;
        input->textComponent = text;
        input->onEndEdit.AddListener([](const std::string&) {
            if (PopupCheat* p = PopupCheat::gInstance()) p->InputPassword();
        });
        lib::qvm::UIButton* unlock = P::Button(field, "BtnPassword", "ui/button_green", "", {180, 110}, {420, 0}, [] {
            if (PopupCheat* p = PopupCheat::gInstance()) p->InputPassword();
        });
        nUI::TemplateParts::Text("Text", unlock->GetGameObject(), 48, {160, 96})
            ->SetText(nLocalization::LocalizationController::GetText("OK"));
        popup->password_input = input;
        engine::Label* hint = W::Label(field, "TxtHint", "Password", {620, 80}, {100, 110}, 44);
        hint->color = engine::Color{0.16f, 0.22f, 0.42f, 1};

        GameObject* tabs = GameObject::CreateUI("CheatObj", window);
        tabs->GetRectTransform()->StretchToParent();
        const char* names[] = {"Cheat", "Remote", "Info"};
        // Each pass appends one entry to tabButtons, cheatPanels and panelContents, so index i
        // means the same tab in all three. The names array must hold TAB_COUNT entries, and a new
        // tab also needs its case in OnChangePanelButton.
        for (int i = 0; i < TAB_COUNT; ++i) {
            // The buttons sit at x -290, 0 and 290; being 280 wide, they leave gaps of 10. Their y
            // is 1560 / 2 - 190 = 590.
            lib::qvm::UIButton* tab = P::Button(tabs, "BtnTab" + std::to_string(i), "ui/button_blue", "", {280, 100},
                                                {-290.0f + 290.0f * static_cast<float>(i), size.y / 2 - 190}, [i] {
                                                    if (PopupCheat* p = PopupCheat::gInstance())
                                                        p->OnChangePanelButton(i);
                                                });
            nUI::TemplateParts::Text("Text", tab->GetGameObject(), 44, {260, 90})->SetText(names[i]);
            popup->tabButtons.emplace_back(tab->GetGameObject());

            GameObject* area = GameObject::CreateUI("Panel" + std::to_string(i), tabs);
            area->GetRectTransform()->sizeDelta = AREA;
            area->GetRectTransform()->anchoredPosition = {0, -90};
            area->AddComponent<engine::Image>()->color = engine::Color{1, 1, 1, 0.35f};
            area->AddComponent<engine::Mask>();
            GameObject* rows = GameObject::CreateUI("Content", area);
            auto* rt = rows->GetRectTransform();
            // Anchor and pivot at the top centre make the content grow downwards when
            // OnChangePanelButton changes its height, so the first row stays at the top.
            rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1};
            rt->sizeDelta = AREA;
            auto* scroll = area->AddComponent<engine::ScrollRect>();
            scroll->content = rt;
            scroll->viewport = area->GetRectTransform();
            scroll->horizontal = false;
            area->SetActive(false);
            popup->cheatPanels.emplace_back(area);
            popup->panelContents.emplace_back(rows);
        }
        // The tabs stay hidden until OnCheatActive turns them on, just as each panel waits for its
        // tab to be picked.
        tabs->SetActive(false);
        popup->cheatObj = tabs;
        return root;
    });
}

}  // namespace nUI::nPopup
