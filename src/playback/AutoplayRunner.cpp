#include "playback/AutoplayRunner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/Ads/AdsSetup.h"
#include "game/etc/EventReport.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nController/LiveController.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameComponent/BoxScrew.h"
#include "game/nGame/nGameComponent/BoxesParent.h"
#include "game/nGame/nGameComponent/Screw.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nLevel/Level.h"
#include "game/nGame/nLevel/LevelLoader.h"
#include "game/nGame/nMissionControl/MissionControlPopups.h"
#include "game/nGame/nMissionPursuit/MissionPursuitPopups.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nBooster/PopupRename.h"
#include "game/nUI/nBoot/BootScene.h"
#include "game/nUI/nBoot/LoadUiAsync.h"
#include "game/nUI/nBoot/UISceneTransition.h"
#include "game/nUI/nTutorial/PanelTutorial.h"
#include "game/nUI/nTween/TweenManager.h"
#include "lib/qvm/UIButton.h"
#include "playback/CollectionBrowser.h"
#include "playback/PlayChecks.h"
#include "solver/Solver.h"

namespace playback {

namespace {

using nGame::nController::GameLogic;
using nGame::nController::LevelManager;
using nGame::nData::PersistentData;
using nGame::nGameComponent::IClickable;
using nGame::nGameComponent::Screw;
using State = Screw::eScrewState;
namespace ev = nGame::nGameEvent;

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// How much a player wants to press a button of this name on a popup: the way
// on (next level, claim, retry, close) before anything that costs or shows ads.
int Preference(const std::string& name) {
    const std::string n = Lower(name);
    for (const char* avoid :
         {"ads", "video", "revive", "buy", "shop", "x2", "multi", "coin", "rate", "setting", "keep", "refill"})
        if (n.find(avoid) != std::string::npos) return 0;
    const char* const wanted[] = {"next",   "completed", "claim",    "continue", "collect", "retry", "again",
                                  "giveup", "ok",        "nothanks", "later",    "skip",    "close"};
    int score = 100;
    for (const char* w : wanted) {
        if (n.find(w) != std::string::npos) return score;
        score -= 5;
    }
    return 1;
}

engine::Vector2 CentreOf(engine::GameObject* go) {
    engine::Vector3 c[4];
    go->GetRectTransform()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

bool IsUnder(engine::GameObject* hit, engine::GameObject* target) {
    for (engine::Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->Parent())
        if (t->GetGameObject() == target) return true;
    return false;
}

class Player {
public:
    explicit Player(long levels) : wanted(levels) {}

    long wanted;
    long won = 0, lost = 0;
    int faults = 0;
    std::string broken;
    bool hang = false;

    // The level in play and what the player knows of it.
    engine::Ref<nGame::nLevel::Level> level;
    std::vector<int> plan;  // screw ids, tap order
    size_t next = 0;
    std::map<int, engine::Ref<Screw>> screwById;
    std::optional<std::string> outcome;
    int levelNumber = 0;
    std::string levelKey;  // the asset played, e.g. "level 12" or "level special 3"
    static inline const std::string SPECIAL_PREFIX = "level special ";
    double levelStart = 0;
    double outcomeTime = 0;
    bool reported = true;

    double lastProgress = 0;
    size_t turn = 0;
    bool planBroken = false;
    std::string lastSignature;
    double lastPress = -1e9;
    // This home visit: since when, and the event icons opened in it.
    bool atHome = false;
    double homeSince = 0;
    std::set<std::string> openedIcons;
    // The collection's panel and pages, looked through once per visit.
    CollectionBrowser collection{
        [this](engine::GameObject* root, const std::string& name) { return PressNamed(root, name); }};
    // Since when the plan's next screw has waited for its lock to open (-1: it is not waiting).
    double lockWaitSince = -1;
    static constexpr double LOCK_WAIT = 2.5;
    // The screw tapped last and when: the bot waits for it to leave its bar (its unscrew
    // starts a frame or so after the tap) before the next tap, or takes it as refused.
    engine::Ref<Screw> lastTapped;
    double lastTapTime = -1e9;
    // The search budget of the line that keeps a holding slot spare.
    static constexpr long SPARE_SLOT_STATES = 50000;
    // Frames in a row the board has been at rest, and at rest with no tween running.
    int restFrames = 0, tweenFreeFrames = 0;

    void OnWin(const ev::EventWinGame&) { Outcome("won"); }
    void OnLose(const ev::EventLoseGame&) { Outcome("lost"); }
    void OnLevelEnded(const ev::EventLevelEnded& e) { Outcome(e.won ? "won" : "lost"); }
    void Outcome(const std::string& what) {
        if (outcome || !level) return;
        outcome = what;
        outcomeTime = engine::Time::ScaledTime();
        (what == "won" ? won : lost) += 1;
        Progress();
    }
    void Progress() { lastProgress = engine::Time::UnscaledTime(); }
    bool Done() const { return won + lost >= wanted; }
    // No life to play with and none coming from a purchase or a video: a player waits for the
    // next one to refill (the run's clocks step on meanwhile).
    bool WaitingForLife() const {
        if (!PersistentData::IsInitialized() || PersistentData::IsLiveUnlimited()) return false;
        if (PersistentData::Live().Value() > 0) return false;
        return !level || outcome.has_value();
    }

    void Report() {
        if (reported) return;
        reported = true;
        // A special level is played in a level's place; it is named as such.
        const std::string name = levelKey.rfind(SPECIAL_PREFIX, 0) == 0
                                     ? "special " + levelKey.substr(SPECIAL_PREFIX.size())
                                     : std::to_string(levelNumber);
        std::printf("level: %s outcome=%s coins=%d lives=%d game_time=%.2f\n", name.c_str(),
                    outcome ? outcome->c_str() : "unfinished", PersistentData::Coin().Value(),
                    PersistentData::Live().Value(), (outcome ? outcomeTime : engine::Time::ScaledTime()) - levelStart);
        for (const auto& [event, line] : etc::EventReport::Lines())
            std::printf("event: %s %s\n", event.c_str(), line.c_str());
        std::fflush(stdout);
    }

    // A new level is in the scene: learn it, and find the way through it.
    void Learn(nGame::nLevel::Level* placed) {
        Report();
        level = placed;
        outcome.reset();
        plan.clear();
        next = 0;
        planBroken = false;
        lockWaitSince = -1;
        turn = 0;
        screwById.clear();
        reported = false;
        levelNumber = PersistentData::PlayingLevel().Value() + 1;
        levelStart = engine::Time::ScaledTime();
        Progress();
        LevelManager* levels = LevelManager::Instance();
        const std::string key = levels ? levels->LoadingAddress() : std::string();
        levelKey = key;
        auto read = nGame::nLevel::LevelLoader::LoadKey(key);
        if (!read.Ok()) {
            std::fprintf(stderr, "autoplay: cannot read '%s' for the solver; tapping in level order\n", key.c_str());
            return;
        }
        // The solution names screws by their ids in the file: follow the ids the
        // level was built with (matching screws by place fails wherever the built
        // board stands apart from the file's coordinates, as a special level's groups do).
        for (const auto& [id, go] : levels->PlacedScrewsById())
            if (engine::GameObject* g = go.Get())
                if (Screw* live = g->GetComponent<Screw>()) screwById[id] = live;
        studio::SolveOptions opts;
        opts.measure = false;
        // A line that keeps a holding slot spare first, as a careful player plays: the
        // booted board can answer a tap a little differently from the solver's model
        // (a bar still settling, a key still flying), and one screw more in the row
        // should not end the level. Then any line.
        studio::SolveResult solved;
        if (read.level->slotCount > 1) {
            opts.holdingSlots = read.level->slotCount - 1;
            opts.maxStates = SPARE_SLOT_STATES;
            solved = studio::Solve(*read.level, opts);
            opts = {};
            opts.measure = false;
        }
        if (solved.status != studio::SolveStatus::Solved) solved = studio::Solve(*read.level, opts);
        if (solved.status == studio::SolveStatus::Solved) {
            plan = solved.solution;
        } else {
            std::fprintf(stderr, "autoplay: the solver found no way through '%s' (%s: %s); tapping in level order\n",
                         key.c_str(), studio::StatusName(solved.status), solved.reason.c_str());
        }
    }

    // The next screw to tap: the plan's while it holds; once the board has gone its
    // own way (a booster the tutorial made the player use, a screw the plan wanted
    // already gone) or without a plan, a free screw of the current box's colour,
    // else any free screw, taken in turn.
    Screw* NextScrew() {
        while (!planBroken && next < plan.size()) {
            auto it = screwById.find(plan[next]);
            Screw* s = it == screwById.end() ? nullptr : it->second.Get();
            if (s && s->currentState == State::InBar && s->isLock) {
                // A lock opens a moment after its key has left: wait for it as a player
                // would, rather than tapping it shut and moving on.
                const double now = engine::Time::ScaledTime();
                if (lockWaitSince < 0) lockWaitSince = now;
                if (now - lockWaitSince < LOCK_WAIT) return nullptr;
            }
            lockWaitSince = -1;
            if (s && s->currentState == State::InBar && !s->isLock) return s;
            planBroken = true;
        }
        nGame::nLevel::Level* lv = level.Get();
        if (!lv || lv->screws.empty()) return nullptr;
        auto* boxes = nGame::nGameComponent::BoxesParent::gInstance();
        auto* box = boxes ? boxes->_currentBox.Get() : nullptr;
        const size_t n = lv->screws.size();
        Screw* any = nullptr;
        size_t anyAt = 0;
        for (size_t k = 0; k < n; ++k) {
            const size_t at = (turn + k) % n;
            Screw* s = lv->screws[at].Get();
            if (!s || s->currentState != State::InBar || s->isIce || s->isLock ||
                (s->isShutter && !s->isShutterOpening) || s->IsBlocked())
                continue;
            if (box && s->ScrewId == box->ScrewId) {
                turn = (at + 1) % n;
                return s;
            }
            if (!any) any = s, anyAt = at;
        }
        if (any) turn = (anyAt + 1) % n;
        return any;
    }

    // What the player can see change: screws leaving bars, the level, popups, the home screen, ads.
    std::string Signature() const {
        std::string sig;
        nGame::nLevel::Level* lv = nGame::nLevel::Level::gInstance();
        sig += std::to_string(reinterpret_cast<uintptr_t>(lv)) + ":";
        if (lv)
            for (auto& r : lv->screws)
                if (const Screw* s = r.Get()) sig += static_cast<char>('0' + static_cast<int>(s->currentState));
        nUI::GUIManager* gui = nUI::GUIManager::Instance();
        lib::qvm::PanelUI* top = gui ? gui->TopPanel() : nullptr;
        sig += ":" + std::to_string(reinterpret_cast<uintptr_t>(top));
        sig += Ads::AdsSetup::ShownAd() ? ":ad" : ":-";
        sig += outcome ? *outcome : "";
        return sig;
    }
    void Watch() {
        std::string sig = Signature();
        if (sig != lastSignature) {
            lastSignature = std::move(sig);
            Progress();
        }
    }

    // A screw taken out of turn (the tutorial's): the plan moves on only if it was its next.
    void Planned(Screw* s) {
        auto it = next < plan.size() ? screwById.find(plan[next]) : screwById.end();
        if (it != screwById.end() && it->second.Get() == s) ++next;
    }

    // Where to tap so the game picks `s`: its centre, unless a screw of a higher layer is
    // within the tap's reach there; then the nearest point off centre where only it answers,
    // as a player aims past a screw that overlaps the one they want.
    bool TapInFlight() const {
        const Screw* s = lastTapped.Get();
        return s && s->currentState == State::InBar &&
               engine::Time::ScaledTime() - lastTapTime < AutoplayRunner::TAP_SETTLE;
    }

    static engine::Vector3 AimAt(Screw* s) {
        const engine::Vector3 c = s->GetTransform()->Position();
        auto picks = [s](float x, float y) {
            return GameLogic::ClickableAt({x, y}, GameLogic::SCREW_LAYER_MASK) == static_cast<IClickable*>(s);
        };
        if (picks(c.x, c.y)) return c;
        for (float r : {0.15f, 0.3f, 0.45f, 0.6f})
            for (int k = 0; k < 16; ++k) {
                const float a = static_cast<float>(k) * 0.3926991f;
                const float x = c.x + r * std::cos(a), y = c.y + r * std::sin(a);
                if (picks(x, y)) return {x, y, c.z};
            }
        return c;
    }

    void TapScrew(Screw* s, bool planned = true) {
        engine::Camera* cam = engine::Camera::Main();
        if (!cam) return;
        engine::Vector3 screen = cam->WorldToScreenPoint(AimAt(s));
        engine::EventSystem::PointerDown(0, {screen.x, screen.y});
        engine::EventSystem::PointerUp(0, {screen.x, screen.y});
        lastTapped = s;
        lastTapTime = engine::Time::ScaledTime();
        if (!planned) {
            Planned(s);
            return;
        }
        if (next < plan.size()) ++next;
    }

    // Presses the button the player would on the panel, through the hit test; with
    // anyButton any reachable button counts (the tutorial's hole over a booster).
    bool PressOn(engine::GameObject* root, bool anyButton = false) {
        engine::Canvas::ForceUpdateCanvases();
        engine::GameObject* best = nullptr;
        int bestScore = 0;
        auto consider = [&](engine::Component* c) {
            engine::GameObject* go = c->GetGameObject();
            if (!go->ActiveInHierarchy()) return;
            int score = anyButton ? 1 : Preference(go->Name());
            if (score <= bestScore) return;
            auto hits = engine::EventSystem::RaycastAll(CentreOf(go));
            if (hits.empty() || !IsUnder(hits.front().gameObject.Get(), go)) return;
            best = go, bestScore = score;
        };
        std::vector<engine::GameObject*> roots;
        if (root) {
            roots.push_back(root);
        } else {
            for (engine::Canvas* c : engine::Canvas::RootCanvases())
                roots.push_back(c->GetGameObject());
        }
        for (engine::GameObject* r : roots) {
            for (auto* b : r->GetComponentsInChildren<lib::qvm::UIButton>(false))
                consider(b);
            for (auto* b : r->GetComponentsInChildren<engine::Button>(false))
                if (b->IsInteractable()) consider(b);
        }
        if (!best) return false;
        engine::Vector2 at = CentreOf(best);
        engine::EventSystem::PointerDown(0, at);
        engine::EventSystem::PointerUp(0, at);
        std::fprintf(stderr, "autoplay: pressed %s\n", best->Name().c_str());
        return true;
    }

    // Seconds of real time the player waits at home for its flights and queued popups.
    static constexpr double HOME_WAIT = 8.0;
    // A look at home before anything else: what a visit starts (flights, the popup queue) gets going.
    static constexpr double HOME_LOOK = 1.5;

    bool MayPress() const { return engine::Time::UnscaledTime() - lastPress >= AutoplayRunner::PRESS_PAUSE; }

    // Presses the named button under root when the hit test reaches it.
    bool PressNamed(engine::GameObject* root, const std::string& name) {
        engine::Canvas::ForceUpdateCanvases();
        for (auto* b : root->GetComponentsInChildren<lib::qvm::UIButton>(false)) {
            engine::GameObject* go = b->GetGameObject();
            if (go->Name() != name) continue;
            engine::Vector2 at = CentreOf(go);
            auto hits = engine::EventSystem::RaycastAll(at);
            if (hits.empty() || !IsUnder(hits.front().gameObject.Get(), go)) continue;
            engine::EventSystem::PointerDown(0, at);
            engine::EventSystem::PointerUp(0, at);
            std::fprintf(stderr, "autoplay: pressed %s\n", name.c_str());
            return true;
        }
        return false;
    }

    // The ranking events ask for a name first: the player gives one and confirms it.
    bool NameSelf(lib::qvm::PanelUI* top) {
        auto* rename = dynamic_cast<nUI::nBooster::PopupRename*>(top);
        if (!rename) return false;
        if (engine::InputField* field = rename->inputField.Get(); field && field->Text().empty())
            field->SetText(AutoplayRunner::PLAYER_NAME);
        return PressNamed(top->GetGameObject(), "BtnConfirm");
    }

    // An event's intro is accepted: its play button starts the next level.
    bool AcceptIntro(lib::qvm::PanelUI* top) {
        const std::string& name = top->GetGameObject()->Name();
        return name.find("Intro") != std::string::npos && PressNamed(top->GetGameObject(), "BtnPlay");
    }

    // The mission popups show one stage at a time: a player turns to a stage with a mission to claim (pursuit's
    // locked rows take no claim, so they are never the way on).
    template <typename Popup>
    bool TurnStage(lib::qvm::PanelUI* top) {
        auto* popup = dynamic_cast<Popup*>(top);
        auto* stages = popup ? popup->stageController.Get() : nullptr;
        engine::GameObject* tab = stages ? stages->TabOf(stages->StageToClaim()) : nullptr;
        if (!tab) return false;
        engine::Canvas::ForceUpdateCanvases();
        const engine::Vector2 at = CentreOf(tab);
        engine::EventSystem::PointerDown(0, at);
        engine::EventSystem::PointerUp(0, at);
        std::fprintf(stderr, "autoplay: pressed %s\n", tab->Name().c_str());
        return true;
    }
    bool TurnMissionStage(lib::qvm::PanelUI* top) {
        auto* popup = dynamic_cast<KRV::MissionControl::PopupMissionControl*>(top);
        if (popup && popup->Flying() > 0) return true;  // a player watches the mark land (a chest may open)
        return TurnStage<KRV::MissionControl::PopupMissionControl>(top);
    }

    // The home visit's own show first (points flying into the event icons, the queued
    // popups), for a while; then an event icon with its notice dot is opened, once.
    bool HomeBusy() {
        const double here = engine::Time::UnscaledTime() - homeSince;
        // The home screen queues its popups a moment after it opens: nothing is pressed before.
        if (here < AutoplayRunner::HOME_SETTLE) return true;
        if (here > AutoplayRunner::HOME_WAIT) return false;
        nUI::nTween::TweenManager* tweens = nUI::nTween::TweenManager::instance();
        nUI::GUIManager* gui = nUI::GUIManager::Instance();
        return (tweens && tweens->IsHaveTween()) || (gui && gui->IsHavePanelInQueue());
    }
    bool OpenNoticedIcon() {
        for (const char* column : {"LeftIcons", "RightIcons"}) {
            engine::GameObject* icons = engine::GameObject::Find(column);
            if (!icons) continue;
            for (engine::Transform* child : icons->GetTransform()->Children()) {
                engine::GameObject* icon = child->GetGameObject();
                if (!icon->ActiveInHierarchy() || openedIcons.count(icon->Name())) continue;
                engine::Transform* notice = child->Find("Notice");
                if (!notice || !notice->GetGameObject()->ActiveInHierarchy()) continue;
                // The icon's own button, or (the races' icons) the one on its picture.
                auto* button = icon->GetComponent<lib::qvm::UIButton>();
                if (!button) button = icon->GetComponentInChildren<lib::qvm::UIButton>();
                if (!button) continue;
                openedIcons.insert(icon->Name());
                const engine::Vector2 at = CentreOf(button->GetGameObject());
                engine::EventSystem::PointerDown(0, at);
                engine::EventSystem::PointerUp(0, at);
                std::fprintf(stderr, "autoplay: opened %s\n", icon->Name().c_str());
                return true;
            }
        }
        return false;
    }

    // One look at the screen, and at most one action.
    void Act() {
        if (Ads::AdsSetup::ShownAd()) {
            Ads::AdsSetup::CloseShownAd();
            return;
        }
        if (nUI::nBoot::LoadUiAsync::IsLoading()) return;
        if (auto* t = nUI::nBoot::UISceneTransition::instance(); t && t->IsShow()) return;

        nGame::nLevel::Level* placed = nGame::nLevel::Level::gInstance();
        if (placed && placed != level.Get()) Learn(placed);

        nUI::GUIManager* gui = nUI::GUIManager::Instance();
        nUI::PanelHome* home = nUI::PanelHome::gInstance();
        lib::qvm::PanelUI* top = gui ? gui->TopPanel() : nullptr;
        auto* tutorial = nUI::nTutorial::PanelTutorial::gInstance();
        if (top && tutorial && top == tutorial) {
            // The tutorial waits for a tap where it points: its marked screw or bar, or the
            // booster button under its hole. A player taps there.
            if (!MayPress() || !PlayChecks::AtRest(false)) return;
            auto shown = [](const engine::Ref<engine::CanvasGroup>& g) { return g && g->alpha > 0.9f; };
            engine::GameObject* point = nullptr;
            if (shown(tutorial->group1) && tutorial->clickPoint1)
                point = tutorial->clickPoint1->GetGameObject();
            else if (shown(tutorial->group2) && tutorial->clickPoint2)
                point = tutorial->clickPoint2->GetGameObject();
            if (!point || !point->ActiveInHierarchy()) return;
            Screw* first = nUI::nTutorial::PanelTutorial::FirstScrew();
            const bool wasInBar = first && first->currentState == State::InBar;
            engine::Canvas::ForceUpdateCanvases();
            engine::Vector2 at = CentreOf(point);
            engine::EventSystem::PointerDown(0, at);
            engine::EventSystem::PointerUp(0, at);
            if (wasInBar && point == tutorial->clickPoint1->GetGameObject())
                Planned(first);
            else
                planBroken = true;  // a booster step: the board will not follow the plan
            lastPress = engine::Time::UnscaledTime();
            return;
        }
        if (top && top != home) {
            if (const auto step = collection.Act(top, MayPress()); step != CollectionBrowser::Step::NotMine) {
                if (step == CollectionBrowser::Step::Pressed) lastPress = engine::Time::UnscaledTime();
                return;
            }
            if (MayPress() && engine::Time::UnscaledTime() - lastProgress > AutoplayRunner::PRESS_PAUSE &&
                (NameSelf(top) || AcceptIntro(top) || TurnMissionStage(top) ||
                 TurnStage<KRV::MissionPursuit::PopupMissionPursuit>(top) || PressOn(top->GetGameObject())))
                lastPress = engine::Time::UnscaledTime();
            return;
        }
        if (home && home->IsShow()) {
            if (!atHome) {
                atHome = true;
                homeSince = engine::Time::UnscaledTime();
                openedIcons.clear();
                collection.NewVisit();
            }
            if (Done()) return;
            if (MayPress() && !HomeBusy() && collection.OpenAtHome(home->GetGameObject())) {
                lastPress = engine::Time::UnscaledTime();
                return;
            }
            if (MayPress() && !HomeBusy() && OpenNoticedIcon()) {
                lastPress = engine::Time::UnscaledTime();
                return;
            }
            if (MayPress() && !HomeBusy()) {
                engine::GameObject* play = engine::GameObject::Find("BtnPlay");
                if (play && PressOn(play)) lastPress = engine::Time::UnscaledTime();
            }
            return;
        }
        atHome = false;
        GameLogic* logic = GameLogic::gInstance();
        if (!placed || outcome || !logic || logic->isLose || logic->isPause) return;
        // The board must have stayed at rest a little while with no tween running (a box
        // sliding in, a screw flying to it), or much longer when some keep running (the
        // screens' own looping tweens never stop), and the last tap must have taken.
        const bool still = PlayChecks::AtRest(false);
        restFrames = still ? restFrames + 1 : 0;
        tweenFreeFrames = still && PlayChecks::AtRest(true) ? tweenFreeFrames + 1 : 0;
        const bool settled =
            tweenFreeFrames >= AutoplayRunner::REST_FRAMES || restFrames >= AutoplayRunner::REST_FRAMES_WITH_TWEENS;
        if (!settled || TapInFlight()) return;
        if (Screw* s = NextScrew()) TapScrew(s);
    }

    void Check() {
        if (!broken.empty()) return;
        broken = PlayChecks::BrokenInvariant();
        if (broken.empty()) broken = collection.broken;
        if (!broken.empty()) return;
        const int coins = PersistentData::Coin().Value();
        const int lives = PersistentData::Live().Value();
        if (coins < 0) broken = "coins below zero: " + std::to_string(coins);
        if (lives < 0 || lives > nGame::nController::LiveController::LIVE_MAX_BATTLE_PASS)
            broken = "lives out of range: " + std::to_string(lives);
        if (PersistentData::PlayingLevel().Value() < 0) broken = "the saved level went below level 1";
    }
};

}  // namespace

int AutoplayRunner::Run(const AutoplayOptions& options) {
    using namespace engine;
    ManualWallClock wall;
    Clock::SetWallClock(&wall);
    Runtime::Reset();
    Player player(options.levels);
    Runtime::SetFaultHook([&player](const std::string& message) {
        ++player.faults;
        std::fprintf(stderr, "fault: %s\n", message.c_str());
    });
    if (options.dressGameScene) options.dressGameScene();
    nUI::nBoot::BootScene::Start();
    ev::EventDispatcher::AddListener(&player, &Player::OnWin);
    ev::EventDispatcher::AddListener(&player, &Player::OnLose);
    ev::EventDispatcher::AddListener(&player, &Player::OnLevelEnded);

    double settleFrom = -1;
    bool homeWasShown = false;
    while (true) {
        const bool waiting = player.WaitingForLife();
        const double step = waiting ? LIFE_WAIT_STEP : FRAME;
        wall.Advance(step);
        if (options.calendar) {
            options.calendar->AdvanceSeconds(step);
            nUI::PanelHome* home = nUI::PanelHome::gInstance();
            const bool homeShown = home && home->IsShow();
            if (homeShown && !homeWasShown && options.timePerHome > 0)
                options.calendar->AdvanceSeconds(options.timePerHome);
            homeWasShown = homeShown;
        }
        Runtime::Get().Step(FRAME);
        if (player.faults > 0) break;
        player.Check();
        if (!player.broken.empty()) break;
        if (player.Done()) {
            if (settleFrom < 0) settleFrom = Time::UnscaledTime();
            // Let the level end play out (claim, ads, the next scene) so the line shows its coins.
            bool settled = Time::UnscaledTime() - settleFrom > SETTLE_SECONDS ||
                           (nUI::PanelHome::gInstance() && nUI::PanelHome::gInstance()->IsShow()) ||
                           nGame::nLevel::Level::gInstance() != player.level.Get();
            if (settled) break;
        }
        if (waiting) {
            player.Progress();
        } else {
            player.Watch();
            player.Act();
        }
        if (Time::UnscaledTime() - player.lastProgress > HANG_SECONDS) {
            nUI::GUIManager* gui = nUI::GUIManager::Instance();
            lib::qvm::PanelUI* top = gui ? gui->TopPanel() : nullptr;
            std::fprintf(stderr, "hang: nothing happened for %.0f s (level %d, on top: %s)\n", HANG_SECONDS,
                         player.levelNumber, top ? top->GetGameObject()->Name().c_str() : "nothing");
            player.hang = true;
            break;
        }
    }
    if (!player.reported) player.Report();
    std::printf("autoplay: won=%ld lost=%ld level=%d\n", player.won, player.lost,
                PersistentData::IsInitialized() ? PersistentData::PlayingLevel().Value() + 1 : 0);
    int code = 0;
    if (player.faults > 0) {
        std::fprintf(stderr, "failed: %d fault(s) during the run\n", player.faults);
        code = 1;
    }
    if (!player.broken.empty()) {
        std::fprintf(stderr, "failed: %s\n", player.broken.c_str());
        code = 1;
    }
    if (player.hang) code = 1;
    if (player.faults == 0 && player.broken.empty() && !player.hang) Runtime::Get().SendApplicationQuit();
    ev::EventDispatcher::RemoveListener(&player, &Player::OnWin);
    ev::EventDispatcher::RemoveListener(&player, &Player::OnLose);
    ev::EventDispatcher::RemoveListener(&player, &Player::OnLevelEnded);
    Runtime::SetFaultHook(nullptr);
    Ads::AdsSetup::Uninstall();
    Runtime::Reset();
    Clock::SetWallClock(nullptr);
    return code;
}

}  // namespace playback
