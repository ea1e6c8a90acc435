#pragma once
// Base of the single scene components (managers): the first live copy becomes
// gInstance and runs Init(); any later copy destroys its own object while the
// first is alive. With dontDestroyOnLoad (set before the object wakes, as a
// template does) the instance survives scene loads, so the copy in a reloaded
// scene removes itself and the kept one stays.
#include <string>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"

namespace lib::qvm {

template <typename T>
class sSingleton : public engine::Component {
public:
    bool dontDestroyOnLoad = false;

    // The live instance, or nullptr (a destroyed instance reads as none).
    static T* gInstance() { return Instance().Get(); }
    static void SetInstance(T* value) { Instance() = value; }

    // Subclasses put their set-up here; it runs once, for the copy that wins.
    virtual void Init() {}

protected:
    // The creation step; a subclass that overrides Awake calls this first.
    void Awake() override {
        if (Instance()) {
            engine::Destroy(GetGameObject());
            return;
        }
        Instance() = static_cast<T*>(this);
        Init();
        if (dontDestroyOnLoad) engine::DontDestroyOnLoad(GetGameObject());
    }

private:
    static engine::Ref<T>& Instance() {
        static engine::Ref<T> instance;
        static bool hooked = false;
        if (!hooked) {
            hooked = true;
            // Handles do not survive a runtime reset; drop ours so it never aliases a new object.
            engine::Runtime::RegisterResetHook(std::string("sSingleton:") + typeid(T).name(),
                                               [] { Instance().Reset(); });
        }
        return instance;
    }
};

}  // namespace lib::qvm
