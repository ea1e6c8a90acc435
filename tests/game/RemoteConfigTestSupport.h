#pragma once
// A fresh RemoteConfigControl on a stepped runtime: the remote service is a
// fake or the real stand-in, the compiled defaults are restored, the game log
// is on so that its lines can be checked.
#include <memory>

#include "GameFixture.h"
#include "engine/GameObject.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "platform/MainThread.h"
#include "platform/RemoteConfigService.h"
#include "support/LogCapture.h"

namespace gametest {

class RemoteConfigFixture : public GameFixture {
protected:
    using Control = nGame::nRemoteConfig::RemoteConfigControl;

    void SetUp() override {
        GameFixture::SetUp();
        platform::MainThread::Install();
        Control::ResetToCompiledDefaults();
        GameLog::IsEnableLog = true;
        fake = std::make_shared<platform::FakeRemoteConfigService>();
    }
    void TearDown() override {
        Control::ResetToCompiledDefaults();
        GameFixture::TearDown();
    }

    // Creates the control and runs its start-up and one fetch to the end.
    Control* Boot(std::shared_ptr<platform::IRemoteConfigService> service = nullptr, int frames = 6) {
        Control::SetService(service ? service : fake);
        control = engine::GameObject::Create("RemoteConfigControl")->AddComponent<Control>();
        Step(frames);
        return control;
    }
    // A later start of the game: statics back to their compiled values, a fresh control.
    Control* Restart(std::shared_ptr<platform::IRemoteConfigService> service) {
        engine::DestroyImmediate(control->GetGameObject());
        Control::ResetToCompiledDefaults();
        return Boot(std::move(service));
    }

    std::shared_ptr<platform::FakeRemoteConfigService> fake;
    Control* control = nullptr;
    testsupport::LogCapture logs;
};

}  // namespace gametest
