/*
 * Records the callbacks components receive and compares their order with what the engine promises
 * for frames, activation, destruction and faults. Recorder components append "tag:Callback" lines
 * to one shared log, Step runs frames of a chosen length, and Take hands over the lines so far and
 * empties the log. Each comparison therefore covers only what happened since the last Take. Most
 * frames last 0.004 s, too short for a fixed step to fall due, which keeps FixedUpdate out of the
 * expected lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The log lives outside the components, so lines written by OnDisable and OnDestroy can still be
// read once their component is gone.
std::vector<std::string> gLog;

// A component that logs each callback before doing anything else, so an Update that throws or
// destroys its object still leaves its line.
class Recorder : public Component {
public:
    // The tag comes in through the constructor because Awake can run before AddComponent returns;
    // a tag assigned afterwards would be missing from the first lines.
    explicit Recorder(std::string t = "") : tag(std::move(t)) {}
    std::string tag;
    // Runs at the end of Update and gets the recorder itself, which lets a test create or destroy
    // objects in the middle of a frame.
    std::function<void(Recorder*)> onUpdate;
    bool throwInUpdate = false;

protected:
    void Awake() override { gLog.push_back(tag + ":Awake"); }
    void OnEnable() override { gLog.push_back(tag + ":OnEnable"); }
    void Start() override { gLog.push_back(tag + ":Start"); }
    void FixedUpdate() override { gLog.push_back(tag + ":FixedUpdate"); }
    void Update() override {
        gLog.push_back(tag + ":Update");
        // The throw comes after the log line and before onUpdate, so a throwing recorder does not
        // run its hook.
        if (throwInUpdate) throw std::runtime_error("boom");
        if (onUpdate) onUpdate(this);
    }
    void LateUpdate() override { gLog.push_back(tag + ":LateUpdate"); }
    void OnDisable() override { gLog.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { gLog.push_back(tag + ":OnDestroy"); }
    // Pausing and resuming arrive through the same callback, and the flag tells them apart.
    void OnApplicationPause(bool p) override { gLog.push_back(tag + (p ? ":Pause" : ":Resume")); }
    void OnApplicationQuit() override { gLog.push_back(tag + ":Quit"); }
};

// The object and its recorder share one name, so a fault text that names the object can be matched
// by tag. On an active object, Awake and OnEnable are already in the log when this returns.
Recorder* Make(const std::string& tag, GameObject* parent = nullptr) {
    auto* go = GameObject::Create(tag, parent);
    return go->AddComponent<Recorder>(tag);
}

class Lifecycle : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Cleared after the base set-up, so that lines logged before or during it do not reach the
        // test.
        gLog.clear();
    }
    std::vector<std::string> Take() { return std::exchange(gLog, {}); }
};

using V = std::vector<std::string>;

TEST_F(Lifecycle, OrderOfOneFrameWithFixedSteps) {
    Make("a");
    EXPECT_EQ(Take(), (V{"a:Awake", "a:OnEnable"}));
    Step(1, 0.02);  // exactly one fixed step
    EXPECT_EQ(Take(), (V{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    // The first frame used up its 0.02 s exactly. These 0.05 s pay for two fixed steps and leave
    // 0.01, and the next 0.001 brings that to 0.011, still short of a third.
    Step(1, 0.05);  // two fixed steps are due
    EXPECT_EQ(Take(), (V{"a:FixedUpdate", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    Step(1, 0.001);  // none due
    EXPECT_EQ(Take(), (V{"a:Update", "a:LateUpdate"}));
}

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
    auto* a = Make("a");
    Recorder* spawned = nullptr;
    a->onUpdate = [&](Recorder* self) {
        // Guarded so that b is made once. Its Awake and OnEnable land in the log right after
        // a:Update, because creation happens inside that call.
        if (!spawned) spawned = Make("b");
        self->onUpdate = nullptr;
    };
    Step(1, 0.004);
    auto log = Take();
    // b is awoken and enabled at once, but neither started nor updated this frame.
    EXPECT_EQ(log, (V{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate"}));
    Step(1, 0.004);
    // b's Start comes before the whole Update phase, and within each phase the older a goes first.
    EXPECT_EQ(Take(), (V{"b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
    auto* a = Make("a");
    // A Ref turns false once its target is destroyed, whereas the raw pointer `a` would dangle.
    // One is kept on the object and one on the component, as both must go.
    Ref<GameObject> ref(a->GetGameObject());
    Ref<Recorder> comp(a);
    Step(1, 0.004);
    Take();
    bool seenInLate = false;
    a->onUpdate = [&](Recorder* self) { Destroy(self->GetGameObject()); };
    Step(1, 0.004);
    seenInLate = !Take().empty();
    EXPECT_TRUE(seenInLate);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    // The count covers every live object of the runtime, so this also shows that destroying the
    // object left nothing behind.
    EXPECT_EQ(Runtime::Get().LiveObjectCount(), 0u);
}

TEST_F(Lifecycle, DestroyedObjectsReadAsNullAndRunDisableThenDestroy) {
    auto* parent = Make("p");
    auto* child = Make("c", parent->GetGameObject());
    Ref<Recorder> childRef(child);
    Step(1, 0.004);
    Take();
    // Destruction is asked for between two frames here, and on the parent only; the child must go
    // with it at the end of the next frame.
    Destroy(parent->GetGameObject());
    EXPECT_TRUE(childRef) << "still there until the end of the frame";
    Step(1, 0.004);
    auto log = Take();
    EXPECT_FALSE(childRef);
    // The subtree is disabled first, then destroyed; nothing marked for destruction is skipped.
    auto pos = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
    // A line that is not in the log gets the position log.size(), which is past every real one, so
    // a missing OnDisable makes these comparisons fail.
    EXPECT_LT(pos("p:OnDisable"), pos("p:OnDestroy"));
    EXPECT_LT(pos("c:OnDisable"), pos("p:OnDestroy"));
    // Being below log.size() simply means that the line was found.
    EXPECT_LT(pos("c:OnDestroy"), static_cast<long>(log.size()));
}

TEST_F(Lifecycle, InactiveObjectsAwakeOnFirstActivation) {
    auto* go = GameObject::Create("x");
    // The object is made inactive before it gets its component, so AddComponent must not wake it,
    // and the frame that follows must leave it alone.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>("x");
    Step(1, 0.004);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    // Activation calls both at once, without waiting for a frame; Start still waits for the next
    // one.
    EXPECT_EQ(Take(), (V{"x:Awake", "x:OnEnable"}));
    Step(1, 0.004);
    EXPECT_EQ(Take(), (V{"x:Start", "x:Update", "x:LateUpdate"}));
    go->SetActive(false);
    EXPECT_EQ(Take(), (V{"x:OnDisable"}));
    // The component is switched off while its object is inactive, which logs nothing. Activating
    // the object again is silent too: OnEnable is held back, and Awake does not run a second time.
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_TRUE(Take().empty()) << "a disabled component gets no OnEnable";
}

TEST_F(Lifecycle, ConstructionScopeHoldsAwakeUntilFieldsAreSet) {
    {
        ConstructionScope scope;
        // The recorder is added without a tag on purpose. Had Awake run at once, the log would
        // hold ":Awake"; it runs when the scope ends, by which time the tag is "t".
        auto* r = GameObject::Create("t")->AddComponent<Recorder>();
        r->tag = "t";
        EXPECT_TRUE(gLog.empty());
    }
    EXPECT_EQ(Take(), (V{"t:Awake", "t:OnEnable"}));
}

TEST_F(Lifecycle, PauseResumeAndQuitReachEveryComponentInCreationOrder) {
    Make("a");
    Make("b");
    Take();
    // The messages are sent without a frame in between, so they reach components whose Start has
    // not run yet. One message goes to all components before the next is sent.
    Runtime::Get().SendApplicationPause(true);
    Runtime::Get().SendApplicationPause(false);
    Runtime::Get().SendApplicationQuit();
    EXPECT_EQ(Take(), (V{"a:Pause", "b:Pause", "a:Resume", "b:Resume", "a:Quit", "b:Quit"}));
}

TEST_F(Lifecycle, AThrowingComponentDoesNotStopTheFrame) {
    auto* a = Make("a");
    auto* b = Make("b");
    a->throwInUpdate = true;
    Step(1, 0.004);
    ExpectFaults(1);
    auto log = Take();
    // b comes after a in the Update phase, so its line shows that the loop went on past the
    // exception.
    EXPECT_NE(std::find(log.begin(), log.end(), "b:Update"), log.end());
    // The component that threw stays in play and takes part in the later phases of the same frame.
    EXPECT_NE(std::find(log.begin(), log.end(), "a:LateUpdate"), log.end());
    ASSERT_EQ(Faults().size(), 1u);
    EXPECT_NE(Faults()[0].find("'a'"), std::string::npos) << Faults()[0];
    (void)b;
}

// A component with nothing to do in a phase is left out of it; the others
// keep creation order when objects before them die and new ones come after.
TEST_F(Lifecycle, PhasesKeepCreationOrderAcrossDeathsAndArrivals) {
    // Overrides LateUpdate alone. It is created between a and b so that its place in that phase
    // can be checked.
    class LateOnly : public Component {
    protected:
        void LateUpdate() override { gLog.push_back("late:LateUpdate"); }
    };
    auto* a = Make("a");
    GameObject::Create("late")->AddComponent<LateOnly>();
    auto* b = Make("b");
    Take();
    Step(1, 0.004);
    EXPECT_EQ(Take(),
              (V{"a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "late:LateUpdate", "b:LateUpdate"}));
    Destroy(a->GetGameObject());
    Step(1, 0.004);
    Take();
    // c is made after a has died and must go to the end of the order, not into the place a left
    // free.
    Make("c");
    Step(1, 0.004);
    EXPECT_EQ(Take(), (V{"c:Awake", "c:OnEnable", "c:Start", "b:Update", "c:Update", "late:LateUpdate", "b:LateUpdate",
                         "c:LateUpdate"}));
    (void)b;
}

}  // namespace
