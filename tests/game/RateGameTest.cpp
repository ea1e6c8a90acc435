// The rate-the-game flow: when the prompt comes, the three star paths of the
// popup made from its template, and the review flow with its store-page
// fallback on a scripted review client, on stepped frames.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/PlayerPrefs.h"
#include "game/nGame/nData/AllDataHandler.h"
#include "game/nRateSystem/AppRating.h"
#include "game/nRateSystem/RateGameController.h"
#include "lib/qvm/PanelHooks.h"
#include "platform/Device.h"
#include "platform/MainThread.h"

using namespace engine;
using namespace nRateSystem;
using nGame::nData::AllDataHandler;
using nGame::nData::PersistentData;

namespace {

// Answers requests and launches as scripted, one frame later.
class ScriptedReview : public IReviewManager {
public:
    // Shared between the test and the review client, so a test can set answers and read the record
    // while the client belongs to someone else. Each call uses up one scripted answer from the
    // front, and an empty queue means success.
    struct Script {
        std::deque<bool> requests;  // true: information, false: error
        std::deque<bool> launches;
        int requestCount = 0;
        std::vector<std::optional<ReviewInfo>> launchedWith;
        // Answers wait here until Frame delivers them.
        std::vector<std::function<void()>> pending;
    };
    explicit ScriptedReview(std::shared_ptr<Script> s) : script(std::move(s)) {}
    void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>)> done) override {
        // The answer is chosen when the request is made, not when it is delivered.
        bool ok = script->requests.empty() ? true : script->requests.front();
        if (!script->requests.empty()) script->requests.pop_front();
        // Failed requests take a number too, so a token tells which request its information came
        // from.
        int token = ++script->requestCount;
        // Everything is captured by value, because the callback runs after this call has returned.
        script->pending.push_back(
            [done, ok, token] { done(ok ? std::optional<ReviewInfo>(ReviewInfo{token}) : std::nullopt); });
    }
    void LaunchReviewFlow(std::optional<ReviewInfo> info, std::function<void(bool)> done) override {
        bool ok = script->launches.empty() ? true : script->launches.front();
        if (!script->launches.empty()) script->launches.pop_front();
        // Recorded before the outcome is known, so a launch that fails still counts as one launch.
        script->launchedWith.push_back(info);
        script->pending.push_back([done, ok] { done(ok); });
    }
    std::shared_ptr<Script> script;
};

class RateGameTest : public gametest::GameFixture {
protected:
    // The factory is set before a test body creates any AppRating. It holds its own share of the
    // script, which therefore lives as long as anyone can still build or use a client.
    void SetUp() override {
        GameFixture::SetUp();
        lib::qvm::PanelHooks::Clear();
        platform::Device::ResetForTests();
        script = std::make_shared<ScriptedReview::Script>();
        AppRating::createReviewManager = [s = script] { return std::make_unique<ScriptedReview>(s); };
    }
    // The factory is static, so it is emptied here to keep this test's script from reaching later
    // tests.
    void TearDown() override {
        AppRating::createReviewManager = {};
        platform::Device::ResetForTests();
        GameFixture::TearDown();
    }
    // One frame, then the review client's answers due by now.
    void Frame() {
        Step();
        // The queue is moved out before any answer runs. An answer may trigger a new call that
        // appends to pending, which would otherwise break the loop. Such a call is answered by the
        // next Frame, so a request followed by a launch takes two.
        auto due = std::move(script->pending);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        script->pending.clear();
        for (auto& f : due)
            f();
        Step();
    }
    // Inactive children are included, so the count doesn't depend on which page is showing.
    static int Lit(GameObject* page) {
        int n = 0;
        for (StarRateItem* s : page->GetComponentsInChildren<StarRateItem>(true))
            if (s->light->ActiveSelf()) ++n;
        return n;
    }
    // The saved value is one less than the level asked about: level 6 is stored as 5. Levels are
    // walked upwards because a prompt moves the next trigger on.
    std::vector<int> PromptLevels(int upTo) {
        AllDataHandler handler;
        std::vector<int> levels;
        for (int level = 1; level <= upTo; ++level) {
            PersistentData::PlayingLevel().SetValue(level - 1);
            if (handler.CheckShowRateGame()) levels.push_back(level);
        }
        return levels;
    }
    std::shared_ptr<ScriptedReview::Script> script;
};

TEST_F(RateGameTest, ThePromptComesAfterLevels6_16_31_51AndNeverAfterRating) {
    // The gaps are 10, 15, 20, 25 and 30, each 5 longer than the last. The next would be 106 + 35
    // = 141, beyond the 110 walked here.
    EXPECT_EQ(PromptLevels(110), (std::vector<int>{6, 16, 31, 51, 76, 106}));

    // Skipping past the trigger level: the equality never holds again.
    PlayerPrefs::SetInt("LastLevelRateGame", 6);
    // Despite its key, the stored level is the one still due to prompt, and the increase is what
    // gets added once it has. Starting at 10 with 6 stored therefore prompts nowhere, not even at
    // 16.
    PlayerPrefs::SetInt("RateGameLevelIncrease", 10);
    AllDataHandler handler;
    for (int level = 10; level <= 200; ++level) {
        PersistentData::PlayingLevel().SetValue(level - 1);
        EXPECT_FALSE(handler.CheckShowRateGame()) << level;
    }

    // Level 6 is due again and lies within the walk, so only the rated flag can hold the prompt
    // back.
    PlayerPrefs::SetInt("LastLevelRateGame", 6);
    AllDataHandler::SetIsRateGame(true);
    EXPECT_TRUE(PromptLevels(50).empty());
    AllDataHandler::SetIsRateGame(false);
    handler.rateGameEnable = false;
    // This is level 6, the stored trigger, with the rated flag off again, which leaves the
    // disabled switch as the reason for no prompt.
    PersistentData::PlayingLevel().SetValue(5);
    EXPECT_FALSE(handler.CheckShowRateGame());
}

TEST_F(RateGameTest, ThePopupOpensOnPageOneWithFiveStarsAndTheStarsFollowTaps) {
    RateGameController* popup = RateGameController::Open();
    ASSERT_NE(popup, nullptr);
    Step();
    EXPECT_TRUE(popup->IsShow());
    EXPECT_TRUE(popup->popup1->ActiveSelf());
    EXPECT_FALSE(popup->popup2->ActiveSelf());
    EXPECT_FALSE(popup->popup3->ActiveSelf());
    EXPECT_EQ(Lit(popup->popup1.Get()), 5);

    auto stars = popup->popup1->GetComponentsInChildren<StarRateItem>(true);
    ASSERT_EQ(stars.size(), 5u);
    EXPECT_EQ(stars[0]->starCount, 1);
    EXPECT_EQ(stars[4]->starCount, 5);
    PointerEventData e;
    // The second star stands for two, so a tap on it lights the first two of the five.
    stars[1]->OnPointerClick(e);
    EXPECT_EQ(Lit(popup->popup1.Get()), 2);
    // The page's own count must follow the lit stars, since it decides the path taken on OK.
    EXPECT_EQ(popup->popup1->GetComponent<PopupRate1>()->starCount, 2);
}

TEST_F(RateGameTest, TheThreeStarPaths) {
    struct Case {
        int stars;
        bool rated;       // "IsRateGame" afterwards
        bool reviewFlow;  // handed to the store's review
        int page;         // the page left showing (0: the popup hid)
    };
    // One or two stars count as rated and stay in the popup. Three or four also go to page two but
    // leave the player unrated. Only five reach the store's review, and the popup hides by itself.
    for (Case c : {Case{1, true, false, 2}, Case{2, true, false, 2}, Case{3, false, false, 2}, Case{4, false, false, 2},
                   Case{5, true, true, 0}}) {
        // The flag is saved, so without this reset the one-star and two-star cases would make the
        // three-star case look rated.
        AllDataHandler::SetIsRateGame(false);
        script->launchedWith.clear();
        RateGameController* popup = RateGameController::Open();
        Frame();
        auto* page1 = popup->popup1->GetComponent<PopupRate1>();
        page1->SetStar(c.stars);
        page1->OnClickOK();
        Frame();
        EXPECT_EQ(AllDataHandler::IsRateGame(), c.rated) << c.stars;
        EXPECT_EQ(!script->launchedWith.empty(), c.reviewFlow) << c.stars;
        EXPECT_EQ(popup->IsShow(), c.page != 0) << c.stars;
        if (c.page == 2) {
            EXPECT_TRUE(popup->popup2->ActiveSelf());
            EXPECT_FALSE(popup->popup1->ActiveSelf());
            // Page two has to show the count chosen on page one, not its own default.
            EXPECT_EQ(Lit(popup->popup2.Get()), c.stars);
            popup->popup2->GetComponent<PopupRate2>()->ClickSend();
            EXPECT_TRUE(popup->popup3->ActiveSelf());
            EXPECT_FALSE(popup->popup2->ActiveSelf());
            popup->ClickX();
            Frame();
        }
        EXPECT_FALSE(popup->IsShow());
    }
    EXPECT_TRUE(platform::Device::OpenedUrls().empty());  // every review launch succeeded
}

TEST_F(RateGameTest, ClosingOnPageOneSavesNothing) {
    // A stored level other than the first trigger, so that a reset or a step forward on closing
    // would show.
    PlayerPrefs::SetInt("LastLevelRateGame", 16);
    RateGameController* popup = RateGameController::Open();
    Frame();
    popup->ClickX();
    Frame();
    EXPECT_FALSE(popup->IsShow());
    EXPECT_FALSE(AllDataHandler::IsRateGame());
    EXPECT_EQ(AllDataHandler::LevelRateGame(), 16);
}

TEST_F(RateGameTest, ReviewInformationIsRequestedOnceAndUsedOnce) {
    auto* rating = GameObject::Create("Rating")->AddComponent<AppRating>();
    // Creating the component is enough to make it ask, and this frame delivers the answer.
    Frame();
    EXPECT_EQ(script->requestCount, 1);
    ASSERT_TRUE(rating->_playReviewInfo.has_value());

    // Information is already held, so the launch goes out at once and one Frame is enough. The
    // information is dropped with it, and no new request follows until the next launch.
    rating->RateAndReview();
    Frame();
    ASSERT_EQ(script->launchedWith.size(), 1u);
    EXPECT_EQ(script->launchedWith[0]->token, 1);
    EXPECT_FALSE(rating->_playReviewInfo.has_value());
    EXPECT_EQ(script->requestCount, 1);

    // The next launch asks for fresh information first.
    rating->RateAndReview();
    Frame();
    Frame();
    EXPECT_EQ(script->requestCount, 2);
    ASSERT_EQ(script->launchedWith.size(), 2u);
    EXPECT_EQ(script->launchedWith[1]->token, 2);
    EXPECT_TRUE(platform::Device::OpenedUrls().empty());
}

TEST_F(RateGameTest, AFailingReviewFlowOpensTheStorePageInstead) {
    const std::string page = "https://play.google.com/store/apps/details?id=" + platform::Device::ApplicationId();
    EXPECT_EQ(AppRating::StoreWebLink(), page);

    // A failed request at start opens nothing; the launch asks again, and that failing opens the page once.
    script->requests = {false, false};
    // The first scripted failure answers the request made at start, the second the one made by
    // RateAndReview.
    auto* rating = GameObject::Create("Rating")->AddComponent<AppRating>();
    Frame();
    EXPECT_TRUE(platform::Device::OpenedUrls().empty());
    rating->RateAndReview();
    Frame();
    Frame();
    EXPECT_EQ(platform::Device::OpenedUrls(), std::vector<std::string>{page});
    // With no information there was nothing to launch, so the page came from the failed request
    // alone.
    EXPECT_TRUE(script->launchedWith.empty());

    // Information at hand but the launch fails: the page opens.
    script->requests = {true};
    script->launches = {false};
    // Both earlier requests failed, so this call has to ask first: one Frame brings the
    // information, the next the failed launch.
    rating->RateAndReview();
    Frame();
    Frame();
    EXPECT_EQ(script->launchedWith.size(), 1u);
    // The list of opened pages adds up over the test: one from the failed request, one from the
    // failed launch.
    EXPECT_EQ(platform::Device::OpenedUrls(), (std::vector<std::string>{page, page}));
}

TEST_F(RateGameTest, TheDeviceReviewFlowFallsBackOnTheDesktop) {
    AppRating::createReviewManager = {};
    platform::MainThread::Install();
    auto* rating = GameObject::Create("Rating")->AddComponent<AppRating>();
    // Plain steps replace Frame here, because the scripted queue plays no part without the
    // scripted client.
    Step(2);
    ASSERT_TRUE(rating->_playReviewInfo.has_value());
    rating->RateAndReview();
    Step(3);
    // No review sheet on the desktop: the store's web page opens.
    EXPECT_EQ(platform::Device::OpenedUrls(), std::vector<std::string>{AppRating::StoreWebLink()});

    bool shown = false;
    platform::Device::SetReviewFlow([&](std::function<void(bool)> done) {
        shown = true;
        // Answers at once, inside the call, unlike the scripted client, which waits for a frame.
        done(true);
    });
    rating->RateAndReview();
    Step(3);
    EXPECT_TRUE(shown);
    // The one page is the fallback from before, so the successful review opened none.
    EXPECT_EQ(platform::Device::OpenedUrls().size(), 1u);
}

}  // namespace
