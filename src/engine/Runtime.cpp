/*
 * Keeps the table of live objects and drives component callbacks, coroutines, timers and
 * destruction in a fixed order from Step. Objects sit in numbered slots with a generation, which
 * is how a weak Ref tells a destroyed object from a later one in the same slot. Callbacks are game
 * code that may add, disable or destroy objects, so many loops walk a copy made of Refs, or go by
 * index, and look again after a call. Destroy only queues; the queue is worked off at the end of
 * the frame, and then the creation-order lists are closed up.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

namespace {

// One place in the object table. Generations start at 1 because a Ref with generation 0 is the
// empty one.
struct Slot {
    Object* ptr = nullptr;
    uint32_t generation = 1;
};

struct SystemEntry {
    FramePhase phase;
    std::string name;
    std::function<void()> fn;
};

// A function-local static exists from its first use, so registration works during static
// initialisation too. It lies outside Runtime::Impl, so registered systems outlive Reset; the
// reset hooks below do the same.
std::vector<SystemEntry>& Systems() {
    static std::vector<SystemEntry> s;
    return s;
}
std::vector<std::pair<std::string, std::function<void()>>>& ResetHooks() {
    static std::vector<std::pair<std::string, std::function<void()>>> h;
    return h;
}
Runtime::FaultHook& FaultHookRef() {
    static Runtime::FaultHook hook;
    return hook;
}

// Null before the first Get and for a moment inside Reset; LookUpObject then answers null, so Refs
// read as empty.
Runtime* gRuntime = nullptr;

}  // namespace

// Each object knows its place in its creation-order list, so removing one is
// constant time even when a scene of thousands goes at once.
template <typename T>
void Runtime::ForgetInOrder(std::vector<T*>& list, T* o) {
    // Leaves a hole instead of erasing: the other objects' orderIndex values and the indices in
    // the phase lists stay valid until CompactOrder runs.
    if (o->orderIndex < list.size() && list[o->orderIndex] == o) list[o->orderIndex] = nullptr;
}

// Closes the holes, keeps creation order and renumbers: [A, null, C] becomes [A, C] with C's
// orderIndex going from 2 to 1. Phase lists store positions in `components`, so compacting that
// list must be followed by StalePhases.
template <typename T>
void Runtime::CompactOrder(std::vector<T*>& list) {
    size_t out = 0;
    for (T* o : list) {
        if (!o) continue;
        o->orderIndex = out;
        list[out++] = o;
    }
    list.resize(out);
}

namespace {

// An exception_ptr cannot be inspected directly; rethrowing it is how the message is reached.
std::string Describe(std::exception_ptr e) {
    try {
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
    return "no exception";
}

}  // namespace

// One started routine with the coroutines nested in it. The last handle in `stack` is the
// innermost and the one that gets resumed. `stopped` asks for the end, `running` means a step is
// on the call stack now, and `dead` means the handles are destroyed and the entry only waits to be
// erased.
struct RoutineEntry {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::vector<Routine::Handle> stack;
    bool stopped = false;
    bool running = false;
    bool dead = false;
};

struct WallTimer {
    uint64_t id;
    double due;
    std::function<void()> action;
    Ref<GameObject> owner;
    // Tells a timer that never had an owner, which still fires, from one whose owner has been
    // destroyed, which is dropped; `owner` reads null in both cases.
    bool hasOwner;
};

// Names the object by slot, not by pointer, so an entry whose object was freed in the meantime
// looks up as null.
struct QueuedDestroy {
    uint32_t index, generation;
};

struct DelayedDestroy {
    Object* object;  // checked against the table before use
    uint32_t index, generation;
    double due;
};

struct Runtime::Impl {
    std::vector<Slot> slots{1};  // slot 0 is never used
    std::vector<uint32_t> freeSlots;
    std::vector<GameObject*> objects;    // creation order; nullptr once destroyed
    std::vector<Component*> components;  // creation order; nullptr once destroyed
    // Counts without the holes; a difference from the list sizes tells RunEndOfFrame that
    // compacting is due.
    size_t liveObjects = 0, liveComponents = 0;
    std::vector<Ref<Component>> pendingStart;
    std::vector<QueuedDestroy> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    uint64_t nextRoutineId = 1;
    std::vector<WallTimer> timers;
    uint64_t nextTimerId = 1;
    int constructionDepth = 0;
    std::vector<Ref<Component>> constructionQueue;
    // Components whose Awake is held back until the outermost EndConstruction, even if their
    // object is activated before that.
    std::set<Component*> inConstruction;
    // Scaled time not yet used up by fixed steps; the remainder carries over to the next frame.
    double fixedAccumulator = 0;
    int routinePassDepth = 0;
    // Per frame phase, the places in `components` of those that may have work
    // in it, in creation order; rebuilt when the order changes or when a
    // component turned out to have nothing to do there.
    struct PhaseList {
        std::vector<uint32_t> order;
        bool stale = true;
    };
    // Index 0 is FixedUpdate, 1 is Update and 2 is LateUpdate, matching the numbers Step passes to
    // runComponents.
    PhaseList phases[3];
    void StalePhases() {
        for (auto& p : phases)
            p.stale = true;
    }
};

Object* detail::LookUpObject(uint32_t index, uint32_t generation) {
    return gRuntime ? gRuntime->LookUp(index, generation) : nullptr;
}

Runtime::Runtime() : impl(std::make_unique<Impl>()) {}
Runtime::~Runtime() = default;

Runtime& Runtime::Get() {
    if (!gRuntime) {
        gRuntime = new Runtime();
        // Game time starts afresh with each new runtime, so frame counts and wait targets do not
        // carry over a Reset.
        Time::S() = Time::State{};
        Time::S().wallStart = Clock::WallNow();
    }
    return *gRuntime;
}

void Runtime::Reset() {
    if (gRuntime) {
        // gRuntime must still be set here: the destruction code relies on Refs, which resolve
        // through it, and OnDestroy handlers may call Runtime::Get.
        gRuntime->DestroyAllForReset();
        delete gRuntime;
        gRuntime = nullptr;
    }
    SceneManager::ResetState();
    // The new runtime stands before the hooks run, so a hook that creates objects puts them in the
    // fresh table.
    Get();
    for (auto& [name, hook] : ResetHooks())
        hook();
}

void Runtime::RegisterSystem(FramePhase phase, const std::string& name, std::function<void()> fn) {
    // Registering a known name replaces the entry in place, so the system keeps its turn among
    // those of its phase and does not run twice.
    for (auto& s : Systems())
        if (s.name == name) {
            s.phase = phase;
            s.fn = std::move(fn);
            return;
        }
    Systems().push_back({phase, name, std::move(fn)});
}

void Runtime::RegisterResetHook(const std::string& name, std::function<void()> fn) {
    for (auto& h : ResetHooks())
        if (h.first == name) {
            h.second = std::move(fn);
            return;
        }
    ResetHooks().emplace_back(name, std::move(fn));
}

void Runtime::SetFaultHook(FaultHook hook) {
    FaultHookRef() = std::move(hook);
}

void Runtime::ReportFault(std::string_view where, const Object* object, std::exception_ptr error) {
    std::string msg = fmt::format("Exception in {} of '{}': {}", where, object ? object->DebugName() : std::string("?"),
                                  Describe(error));
    Log::Error("{}", msg);
    if (FaultHookRef()) FaultHookRef()(msg);
}

// Runs a callback and turns an exception into a reported fault, so one failing component does not
// stop the rest of the frame. Callers must still check afterwards whether the object survived.
template <typename F>
void Runtime::Guard(std::string_view where, const Object* o, F&& f) {
    try {
        f();
    } catch (...) {
        ReportFault(where, o, std::current_exception());
    }
}

// ---- object table ----

void Runtime::Register(Object* o) {
    uint32_t index;
    // The slot freed last is used first. The generation was already raised by FreeSlot, so old
    // Refs to that slot do not match the new object.
    if (!impl->freeSlots.empty()) {
        index = impl->freeSlots.back();
        impl->freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(impl->slots.size());
        impl->slots.push_back({});
    }
    impl->slots[index].ptr = o;
    o->slotIndex = index;
    o->slotGeneration = impl->slots[index].generation;
}

void Runtime::RegisterGameObject(GameObject* go) {
    Register(go);
    go->orderIndex = impl->objects.size();
    impl->objects.push_back(go);
    ++impl->liveObjects;
}

void Runtime::FreeSlot(Object* o) {
    Slot& s = impl->slots[o->slotIndex];
    // A slot that no longer points to this object was freed before; freeing it again would put its
    // index on the free list twice.
    if (s.ptr != o) return;
    s.ptr = nullptr;
    // Raising the generation makes existing Refs read null. On wrap-around 0 is skipped, since
    // Ref::Get takes it for empty.
    if (++s.generation == 0) s.generation = 1;
    impl->freeSlots.push_back(o->slotIndex);
}

Object* Runtime::LookUp(uint32_t index, uint32_t generation) const {
    if (index == 0 || index >= impl->slots.size()) return nullptr;
    const Slot& s = impl->slots[index];
    return s.generation == generation ? s.ptr : nullptr;
}

size_t Runtime::LiveObjectCount() const {
    return impl->liveObjects;
}
size_t Runtime::ComponentCount() const {
    return impl->liveComponents;
}

// Returns a copy in creation order, so the caller's loop does not depend on the live list; the
// pointers themselves hold only until their objects are destroyed.
std::vector<GameObject*> Runtime::AllGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(impl->liveObjects);
    for (GameObject* g : impl->objects)
        if (g) out.push_back(g);
    return out;
}

void Runtime::RegisterComponent(Component* c) {
    Register(c);
    c->orderIndex = impl->components.size();
    impl->components.push_back(c);
    // The phase lists were built without this component, so they must be rebuilt before it can get
    // an update.
    impl->StalePhases();
    ++impl->liveComponents;
    if (impl->constructionDepth > 0) {
        impl->inConstruction.insert(c);
        impl->constructionQueue.push_back(Ref<Component>(c));
    } else {
        // Outside a construction block Awake and OnEnable run inside this call, if the object is
        // active.
        AwakeAndEnable(c);
    }
}

void Runtime::BeginConstruction() {
    ++impl->constructionDepth;
}

void Runtime::EndConstruction() {
    // Blocks nest: with depth 2 the first call only counts down to 1, and the second wakes the
    // queued components.
    if (impl->constructionDepth == 0) return;
    if (--impl->constructionDepth > 0) return;
    // The queue is taken out first because an Awake may open a construction block of its own and
    // fill the member again. `inConstruction` must be empty before the loop, or AwakeAndEnable
    // would turn the components away.
    auto queue = std::move(impl->constructionQueue);
    impl->constructionQueue.clear();
    impl->inConstruction.clear();
    for (auto& ref : queue)
        if (Component* c = ref.Get()) AwakeAndEnable(c);
}

// ---- lifecycle ----

void Runtime::AwakeAndEnable(Component* c) {
    GameObject* go = c->gameObject;
    // Nothing is lost by leaving early: OnHierarchyActivated or EndConstruction calls again once
    // the condition is lifted.
    if (!go->activeInHierarchy || impl->inConstruction.count(c)) return;
    Ref<Component> ref(c);
    if (!c->awoken) {
        // The flag goes up before the call, so an Awake that toggles its own object does not run a
        // second time.
        c->awoken = true;
        Guard("Awake", c, [&] { c->Awake(); });
        // Awake may have destroyed the component or switched its object off. In the latter case
        // OnEnable waits for the next activation.
        if (!ref || !go->activeInHierarchy) return;
    }
    // A disabled component still gets Awake but no OnEnable. `enableCalled` pairs the calls:
    // OnDisable follows only an OnEnable that was made.
    if (c->enabled && !c->enableCalled) {
        c->enableCalled = true;
        Guard("OnEnable", c, [&] { c->OnEnable(); });
        if (!ref) return;
    }
    // A disabled component is queued as well; RunStarts holds it until it is enabled. The flag
    // keeps it from being queued twice.
    if (!c->started && !c->pendingStart) {
        c->pendingStart = true;
        impl->pendingStart.push_back(ref);
    }
}

void Runtime::UpdateActiveState(GameObject* go) {
    Transform* p = go->transform->Parent();
    // An object is active only if it and its ancestors are: activeSelf under an inactive parent
    // gives false.
    bool now = go->activeSelf && (!p || p->GetGameObject()->activeInHierarchy);
    if (now == go->activeInHierarchy) return;
    if (now)
        OnHierarchyActivated(go);
    else
        OnHierarchyDeactivated(go);
}

void Runtime::OnHierarchyActivated(GameObject* go) {
    if (!go->activeSelf) return;
    // Must be set before the components are visited, since AwakeAndEnable returns at once for an
    // inactive object.
    go->activeInHierarchy = true;
    Ref<GameObject> ref(go);
    // Components may add components; iterate by index over a copy of the pointers.
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components)
        comps.emplace_back(c.get());
    for (auto& c : comps)
        if (Component* cc = c.Get(); cc && go->activeInHierarchy) AwakeAndEnable(cc);
    // A callback may have destroyed or deactivated the object; its children must then not be
    // activated.
    if (!ref || !go->activeInHierarchy) return;
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : go->transform->children)
        kids.emplace_back(t->GetGameObject());
    for (auto& k : kids)
        if (GameObject* kg = k.Get(); kg && go->activeInHierarchy && !kg->activeInHierarchy) OnHierarchyActivated(kg);
}

void Runtime::OnHierarchyDeactivated(GameObject* go) {
    if (!go->activeInHierarchy) return;
    // Cleared before the callbacks, so an OnDisable already sees the object as inactive and
    // StartRoutine refuses new routines on it.
    go->activeInHierarchy = false;
    // Deactivating the object ends its routines. Disabling a component alone does not, see
    // ComponentEnabledChanged.
    StopRoutinesOfObject(go);
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components)
        comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.Get();
        if (c && c->enableCalled) {
            c->enableCalled = false;
            Guard("OnDisable", c, [&] { c->OnDisable(); });
        }
    }
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : go->transform->children)
        kids.emplace_back(t->GetGameObject());
    for (auto& k : kids)
        if (GameObject* kg = k.Get()) OnHierarchyDeactivated(kg);
}

void Runtime::ComponentEnabledChanged(Component* c) {
    // A component that has not been awoken needs nothing here: AwakeAndEnable reads `enabled` when
    // its time comes.
    if (!c->awoken || !c->gameObject->activeInHierarchy) return;
    if (c->enabled) {
        AwakeAndEnable(c);
    } else if (c->enableCalled) {
        c->enableCalled = false;
        Guard("OnDisable", c, [&] { c->OnDisable(); });
    }
}

void Runtime::RunStarts() {
    // Starts may create components that also start this frame; bounded in case of runaway creation.
    for (int round = 0; round < 64 && !impl->pendingStart.empty(); ++round) {
        // Taking the batch out lets a Start queue new components in the member list; they get
        // their turn in the next round of this loop.
        auto batch = std::move(impl->pendingStart);
        impl->pendingStart.clear();
        std::vector<Ref<Component>> keep;
        bool ranAny = false;
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c || c->started) continue;
            if (!c->IsActiveAndEnabled()) {
                // Goes back to the list with pendingStart still set, so enabling it later does not
                // add a second entry.
                keep.push_back(ref);
                continue;
            }
            c->started = true;
            c->pendingStart = false;
            ranAny = true;
            Guard("Start", c, [&] { c->Start(); });
        }
        impl->pendingStart.insert(impl->pendingStart.end(), keep.begin(), keep.end());
        // Only disabled or inactive components are left; further rounds would just pass them
        // around.
        if (!ranAny) break;
    }
}

// ---- destruction ----

void Runtime::MarkDestroy(Object* o) {
    if (!o || o->destroying) return;
    // Set at once, so IsDestroying answers true and a second Destroy is ignored, although the
    // object lives on until the end of the frame. The children are marked by recursion and enter
    // the queue ahead of their parent.
    o->destroying = true;
    if (auto* go = dynamic_cast<GameObject*>(o))
        for (Transform* t : go->transform->children)
            MarkDestroy(t->GetGameObject());
    impl->destroyQueue.push_back({o->slotIndex, o->slotGeneration});
}

void Runtime::DestroyNow(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o))
        DestroyGameObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(o))
        DestroyComponentNow(c);
}

void Runtime::DestroyGameObjectNow(GameObject* go) {
    Ref<GameObject> ref(go);
    // Pre-order walk of the subtree.
    std::vector<Ref<GameObject>> subtree;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroying = true;
        subtree.emplace_back(g);
        // Pushed in reverse so they come off the stack in order: for children A, B the stack gets
        // B, A and A with its subtree is visited first.
        for (auto it = g->transform->children.rbegin(); it != g->transform->children.rend(); ++it)
            stack.push_back((*it)->GetGameObject());
    }
    for (auto& r : subtree) {
        GameObject* g = r.Get();
        if (!g) continue;
        // The whole subtree gets OnDisable before the first OnDestroy below, so a handler there
        // finds its neighbours still allocated but switched off.
        g->activeInHierarchy = false;
        StopRoutinesOfObject(g);
        for (auto& c : g->components)
            if (c->enableCalled) {
                c->enableCalled = false;
                Guard("OnDisable", c.get(), [&] { c->OnDisable(); });
            }
    }
    for (auto& r : subtree) {
        GameObject* g = r.Get();
        if (!g) continue;
        for (auto& c : g->components)
            if (c->awoken) {
                // Lowered before the call, so a nested destroy of the same component does not send
                // OnDestroy again. A component that was never awoken gets none.
                c->awoken = false;
                Guard("OnDestroy", c.get(), [&] { c->OnDestroy(); });
            }
        StopRoutinesOfObject(g);
    }
    // A handler may have destroyed the root itself with DestroyImmediate; `go` must not be touched
    // then.
    if (!ref) return;
    // Detach the root, then free bottom-up.
    if (Transform* p = go->transform->parent) {
        auto& sib = p->children;
        sib.erase(std::remove(sib.begin(), sib.end(), go->transform), sib.end());
        go->transform->parent = nullptr;
    }
    // The reverse of a pre-order walk reaches children before their parent.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* g = it->Get();
        if (!g) continue;
        for (auto& c : g->components) {
            // The slot is freed before the memory, so Refs already read null while destructors
            // run.
            FreeSlot(c.get());
            ForgetInOrder(impl->components, c.get());
            --impl->liveComponents;
        }
        FreeSlot(g);
        ForgetInOrder(impl->objects, g);
        --impl->liveObjects;
        g->transform->children.clear();
        delete g;
    }
}

void Runtime::DestroyComponentNow(Component* c) {
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Destroy: a Transform cannot be destroyed on its own ('{}')", c->Name());
        // MarkDestroy has set the flag; the Transform lives on, so it is taken back.
        c->destroying = false;
        return;
    }
    Ref<Component> ref(c);
    StopRoutinesOf(c);
    if (c->enableCalled) {
        c->enableCalled = false;
        Guard("OnDisable", c, [&] { c->OnDisable(); });
    }
    if (ref && c->awoken) {
        c->awoken = false;
        Guard("OnDestroy", c, [&] { c->OnDestroy(); });
    }
    if (!ref) return;
    // Under DestroyImmediate `destroying` may be unset, so OnDisable or OnDestroy could have
    // started another routine. Its entry would keep a raw pointer to the freed component.
    StopRoutinesOf(c);
    GameObject* go = c->gameObject;
    FreeSlot(c);
    ForgetInOrder(impl->components, c);
    --impl->liveComponents;
    auto& owned = go->components;
    // Erasing the owning entry deletes the component, which is why `go` was read beforehand and
    // `c` is not used again.
    owned.erase(std::remove_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == c; }), owned.end());
    ++go->componentRevision;
}

void Runtime::DestroyAllForReset() {
    // Routines go first, and marking them dead makes the StopRoutines calls during destruction
    // skip them.
    for (auto& e : impl->routines) {
        if (e->dead) continue;
        e->stopped = true;
        e->dead = true;
        for (auto h : e->stack)
            h.destroy();
        e->stack.clear();
    }
    // OnDestroy handlers may create new root objects; further passes collect those, up to a fixed
    // number.
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<Ref<GameObject>> roots;
        for (GameObject* g : impl->objects)
            if (g && !g->transform->parent) roots.emplace_back(g);
        if (roots.empty()) break;
        for (auto& r : roots)
            if (GameObject* g = r.Get()) DestroyGameObjectNow(g);
    }
}

void Runtime::RunEndOfFrame() {
    // An OnDestroy may queue more destroys, which are handled in the same frame; the bound ends a
    // chain that keeps feeding itself.
    for (int round = 0; round < 1000 && !impl->destroyQueue.empty(); ++round) {
        auto queue = std::move(impl->destroyQueue);
        impl->destroyQueue.clear();
        for (const QueuedDestroy& q : queue) {
            // An earlier destroy in this batch (a parent) may already have freed it.
            if (Object* o = LookUp(q.index, q.generation)) DestroyNow(o);
        }
    }
    // Comes after the update passes and the destroy queue, so a scene change does not pull objects
    // from under a running pass.
    SceneManager::RunPendingLoad();
    // Only when something was destroyed: the walk is as long as the scene.
    if (impl->objects.size() != impl->liveObjects) CompactOrder(impl->objects);
    if (impl->components.size() != impl->liveComponents) {
        CompactOrder(impl->components);
        impl->StalePhases();
    }
}

void Destroy(Object* object, float delay) {
    if (!object) return;
    Runtime& rt = Runtime::Get();
    if (delay > 0.0f) {
        // The delay counts in scaled time: with a time scale of 0 the object stays until time
        // moves again.
        rt.impl->delayedDestroys.push_back(
            {object, object->SlotIndex(), object->SlotGeneration(), Time::ScaledTime() + delay});
        return;
    }
    rt.MarkDestroy(object);
}

// Sends the callbacks and frees the object within this call instead of at the end of the frame, so
// the caller's pointer is dead afterwards; a Transform is refused.
void DestroyImmediate(Object* object) {
    if (!object) return;
    Runtime& rt = Runtime::Get();
    if (rt.LookUp(object->SlotIndex(), object->SlotGeneration()) != object) return;
    rt.DestroyNow(object);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The mark goes on the root, since a child lives and goes with its hierarchy.
    object->GetTransform()->Root()->GetGameObject()->persistent = true;
}

// ---- frame ----

void Runtime::Step(double unscaledDelta) {
    // A nested frame would advance time and run the passes in the middle of the outer ones.
    if (inFrame) {
        Log::Error("Runtime::Step called from inside a frame; ignored");
        return;
    }
    if (unscaledDelta < 0) unscaledDelta = 0;
    inFrame = true;
    Time::State& t = Time::S();
    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    t.unscaledTime += unscaledDelta;
    // The cap limits game time only. With a maximum of 0.1 and a time scale of 0.5, a 2 second
    // hitch moves unscaled time by 2 and scaled time by 0.05.
    double capped = std::min<double>(unscaledDelta, t.maximumDeltaTime);
    double scaled = capped * t.timeScale;
    t.deltaTime = static_cast<float>(scaled);
    t.time += scaled;

    auto runSystems = [&](FramePhase phase) {
        // Goes by index and copies the function, because a system may register another one and so
        // move the vector's storage while it runs.
        for (size_t i = 0; i < Systems().size(); ++i) {
            if (Systems()[i].phase != phase) continue;
            auto fn = Systems()[i].fn;
            try {
                fn();
            } catch (...) {
                ReportFault("system " + Systems()[i].name, nullptr, std::current_exception());
            }
        }
    };
    // Components made during a pass wait for the next frame (they have not started either).
    auto runComponents = [&](const char* what, int phase, uint8_t idleBit, auto call) {
        Impl::PhaseList& list = impl->phases[phase];
        // Rebuilt only at the start of a pass; marking the list stale during one leaves the
        // indices being walked untouched.
        if (list.stale) {
            list.order.clear();
            for (size_t i = 0; i < impl->components.size(); ++i)
                if (Component* c = impl->components[i]; c && !(c->idlePhases & idleBit))
                    list.order.push_back(static_cast<uint32_t>(i));
            list.stale = false;
        }
        for (size_t k = 0, n = list.order.size(); k < n; ++k) {
            Component* c = impl->components[list.order[k]];
            // Checked at the moment of the call, since an earlier component in this pass may have
            // destroyed, disabled or deactivated this one.
            if (!c || !c->started || !c->enabled || !c->gameObject->activeInHierarchy) continue;
            if (c->idlePhases & idleBit) {
                // It has become idle in this phase; the next rebuild leaves it out, so later
                // frames do not visit it.
                list.stale = true;
                continue;
            }
            try {
                call(c);
            } catch (...) {
                ReportFault(what, c, std::current_exception());
            }
        }
    };

    runSystems(FramePhase::EarlyUpdate);
    SceneManager::AdvanceAsync();
    // Runs before the update passes, so a component made last frame gets Start ahead of its first
    // Update.
    RunStarts();

    impl->fixedAccumulator += scaled;
    const double fixed = t.fixedDeltaTime;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 is left. The small
    // tolerance lets a sum that rounding left just short still count, and the test on `fixed`
    // prevents an endless loop at zero.
    while (impl->fixedAccumulator + 1e-9 >= fixed && fixed > 0) {
        impl->fixedAccumulator -= fixed;
        float saved = t.deltaTime;
        // Code in a fixed step reads the step length as deltaTime; the frame's own value is put
        // back afterwards.
        t.deltaTime = t.fixedDeltaTime;
        t.inFixedStep = true;
        runComponents("FixedUpdate", 0, Component::IDLE_FIXED_UPDATE, [](Component* c) { c->FixedUpdate(); });
        runSystems(FramePhase::FixedUpdate);
        t.inFixedStep = false;
        t.deltaTime = saved;
    }

    runComponents("Update", 1, Component::IDLE_UPDATE, [](Component* c) { c->Update(); });
    runSystems(FramePhase::Update);
    // Ordinary waits resume here, after Update; end-of-frame waits have their own pass after
    // LateUpdate.
    ResumeRoutines(false);

    // Delayed destroys that have come due.
    auto& dd = impl->delayedDestroys;
    for (size_t i = 0; i < dd.size();) {
        if (dd[i].due <= t.time + 1e-9) {
            // Copied out before the erase, which invalidates the element.
            DelayedDestroy d = dd[i];
            dd.erase(dd.begin() + static_cast<long>(i));
            // The pointer is only compared here and used after the table confirms it, as the
            // object may have been destroyed during the delay. What is marked now goes in this
            // frame's RunEndOfFrame.
            if (LookUp(d.index, d.generation) == d.object) MarkDestroy(d.object);
        } else {
            ++i;
        }
    }

    DrainWallTimers();
    runSystems(FramePhase::PreLateUpdate);
    runComponents("LateUpdate", 2, Component::IDLE_LATE_UPDATE, [](Component* c) { c->LateUpdate(); });
    runSystems(FramePhase::PostLateUpdate);
    ResumeRoutines(true);
    RunEndOfFrame();
    inFrame = false;
}

void Runtime::SendApplicationPause(bool paused) {
    // A copy of Refs, because handlers may create or destroy components. Holes become empty Refs,
    // and components that are awake but disabled are told too.
    std::vector<Ref<Component>> all(impl->components.begin(), impl->components.end());
    for (auto& r : all)
        if (Component* c = r.Get(); c && c->awoken)
            Guard("OnApplicationPause", c, [&] { c->OnApplicationPause(paused); });
}

void Runtime::SendApplicationQuit() {
    std::vector<Ref<Component>> all(impl->components.begin(), impl->components.end());
    for (auto& r : all)
        if (Component* c = r.Get(); c && c->awoken) Guard("OnApplicationQuit", c, [&] { c->OnApplicationQuit(); });
}

// ---- routines ----

namespace {
// Decides whether a suspended coroutine may go on in this pass. Most waits also need a later frame
// than the one they began in, so a routine does not take two steps in one frame.
bool WaitSatisfied(const WaitState& w, bool endOfFrame, const Runtime& rt) {
    const int64_t frame = Time::FrameCount();
    switch (w.kind) {
        case WaitKind::None:
            return !endOfFrame;
        case WaitKind::NextFrame:
            return !endOfFrame && frame > w.frame;
        case WaitKind::Seconds:
            // The tolerance keeps accumulated rounding from costing an extra frame.
            return !endOfFrame && frame > w.frame && Time::ScaledTime() + 1e-7 >= w.target;
        case WaitKind::Realtime:
            return !endOfFrame && frame > w.frame && Time::UnscaledTime() + 1e-7 >= w.target;
        case WaitKind::Until:
            // An empty predicate makes this wait last until the routine is stopped, while the
            // opposite case below ends in the next frame.
            return !endOfFrame && frame > w.frame && w.predicate && w.predicate();
        case WaitKind::While:
            return !endOfFrame && frame > w.frame && !(w.predicate && w.predicate());
        case WaitKind::EndOfFrame:
            // No frame test: a wait begun during Update ends in the same frame. One begun in the
            // end-of-frame pass lasts until the next, as a pass visits an entry once.
            return endOfFrame;
        case WaitKind::Other:
            // An unknown, finished or zero handle counts as not running, so the waiter goes on.
            return !endOfFrame && !rt.IsRoutineRunning(w.other);
        case WaitKind::Child:
            return false;
    }
    return false;
}
}  // namespace

// Resumes the innermost coroutine and keeps going through nested starts and returns until one
// really waits, the whole stack finishes, or the routine is stopped.
static void AdvanceEntry(Runtime& rt, RoutineEntry& e) {
    e.running = true;
    bool finished = false;
    while (!e.stack.empty()) {
        Routine::Handle h = e.stack.back();
        // Clears the old wait, captured predicate included, so the record after the resume comes
        // from the new co_await alone.
        h.promise().wait = WaitState{};
        h.resume();
        // The step stopped its own routine. StopEntry left the handles alone because this one was
        // executing; they are destroyed below.
        if (e.stopped) break;
        if (h.done()) {
            std::exception_ptr err = h.promise().error;
            // An exception ends the whole routine: it is reported and not passed on to the
            // coroutine that awaited the nested one.
            if (err) {
                rt.ReportFault("routine", e.owner, err);
                e.stopped = true;
                break;
            }
            h.destroy();
            e.stack.pop_back();
            if (e.stack.empty()) finished = true;
            continue;  // the parent goes on at once
        }
        auto& p = h.promise();
        if (p.child) {
            e.stack.push_back(p.child);
            // The stack now owns the child. A handle left here would be pushed again, already
            // destroyed, when the parent next waits.
            p.child = {};
            p.wait.kind = WaitKind::Child;
            continue;  // a nested routine's first step runs now
        }
        break;
    }
    e.running = false;
    if (e.stopped || finished) {
        // Innermost first, so a nested coroutine goes before the parent that awaited it.
        for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it)
            it->destroy();
        e.stack.clear();
        e.dead = true;
    }
}

RoutineHandle Runtime::StartRoutine(Component* owner, Routine routine) {
    // An empty routine gives the zero handle. One refused below is destroyed by its Routine object
    // without having run a step.
    if (!routine.Valid()) return {};
    if (!owner || !owner->gameObject->activeInHierarchy || owner->IsDestroying()) {
        Log::Error("Coroutine couldn't be started because the game object '{}' is inactive",
                   owner ? owner->Name() : std::string("?"));
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = impl->nextRoutineId++;
    entry->owner = owner;
    entry->stack.push_back(routine.Release());
    // The entry has its own allocation, so this reference holds even when the first step starts
    // more routines and the vector grows.
    RoutineEntry& e = *entry;
    impl->routines.push_back(std::move(entry));
    // Runs up to the first wait, so the routine may already be over when the handle is returned;
    // IsRoutineRunning then says false.
    AdvanceEntry(*this, e);
    return RoutineHandle{e.id};
}

void Runtime::ResumeRoutines(bool endOfFrame) {
    ++impl->routinePassDepth;
    // Routines started during the pass land beyond `n`; they have had their first step already.
    size_t n = impl->routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *impl->routines[i];
        if (e.dead || e.stopped || e.running || e.stack.empty()) continue;
        if (!WaitSatisfied(e.stack.back().promise().wait, endOfFrame, *this)) continue;
        AdvanceEntry(*this, e);
    }
    // Entries are erased only once no pass is walking the list, because erasing would shift the
    // indices in use.
    if (--impl->routinePassDepth == 0) {
        auto& r = impl->routines;
        r.erase(std::remove_if(r.begin(), r.end(), [](auto& e) { return e->dead && !e->running; }), r.end());
    }
}

// Ends a routine from outside or from within its own step. Repeated calls do nothing more once the
// entry is dead.
static void StopEntry(RoutineEntry& e) {
    if (e.dead) return;
    e.stopped = true;
    e.owner = nullptr;      // the owner may be about to go; never read it again
    if (e.running) return;  // AdvanceEntry cleans up once the running step returns
    for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it)
        it->destroy();
    e.stack.clear();
    e.dead = true;
}

void Runtime::StopRoutine(RoutineHandle handle) {
    // Ids start at 1, so the zero handle matches no entry.
    for (auto& e : impl->routines)
        if (e->id == handle.id) StopEntry(*e);
}

void Runtime::StopRoutinesOf(const Component* owner) {
    for (auto& e : impl->routines)
        if (!e->dead && e->owner == owner) StopEntry(*e);
}

void Runtime::StopRoutinesOfObject(const GameObject* object) {
    // `owner` is null for a routine that was stopped while running, so it must be tested before
    // its object is read.
    for (auto& e : impl->routines)
        if (!e->dead && e->owner && e->owner->gameObject == object) StopEntry(*e);
}

bool Runtime::IsRoutineRunning(RoutineHandle handle) const {
    for (auto& e : impl->routines)
        if (e->id == handle.id) return !e->dead && !e->stopped;
    return false;
}

size_t Runtime::RoutineCount() const {
    size_t n = 0;
    for (auto& e : impl->routines)
        if (!e->dead && !e->stopped) ++n;
    return n;
}

// ---- wall timers ----

uint64_t Runtime::ScheduleWallTimer(double delaySeconds, std::function<void()> action, Ref<GameObject> owner) {
    uint64_t id = impl->nextTimerId++;
    // Recorded now, while the owner can still be told apart from none given.
    bool hasOwner = static_cast<bool>(owner);
    // A delay of zero or less runs the action before this call returns, so there is nothing left
    // to cancel with the id.
    if (delaySeconds <= 0) {
        Guard("wall timer", owner.Get(), [&] { action(); });
        return id;
    }
    // The due time is on the wall clock, so time scale and the frame cap have no effect on it.
    impl->timers.push_back({id, Clock::WallNow() + delaySeconds, std::move(action), owner, hasOwner});
    return id;
}

void Runtime::CancelWallTimer(uint64_t id) {
    auto& t = impl->timers;
    t.erase(std::remove_if(t.begin(), t.end(), [&](const WallTimer& w) { return w.id == id; }), t.end());
}

size_t Runtime::PendingWallTimers() const {
    return impl->timers.size();
}

void Runtime::DrainWallTimers() {
    const double now = Clock::WallNow();
    // Due timers are moved out before any action runs, as an action may schedule or cancel timers
    // and change the list. A timer scheduled meanwhile waits for a later drain.
    std::vector<WallTimer> due;
    auto& t = impl->timers;
    for (size_t i = 0; i < t.size();) {
        if (t[i].due <= now) {
            due.push_back(std::move(t[i]));
            t.erase(t.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Fires in order of due time, and ties in order of scheduling: A due at 5, B at 3 and C at 5
    // run as B, A, C.
    std::stable_sort(due.begin(), due.end(), [](const WallTimer& a, const WallTimer& b) { return a.due < b.due; });
    for (auto& w : due) {
        // Tested just before the action, so a timer is also dropped when an earlier action in this
        // drain destroyed its owner.
        if (w.hasOwner && !w.owner) continue;
        Guard("wall timer", w.owner.Get(), [&] { w.action(); });
    }
}

}  // namespace engine
