#pragma once
// The checks the SDK debugger lists, one row each: is every hook service the
// SDK needs registered, and is its settings asset there. There is no
// reflection to find them, so CreateAllValidators lists every one.
#include <memory>
#include <string>
#include <vector>

#include "vexa/core/HookInterfaces.h"
#include "vexa/core/IAdService.h"
#include "vexa/core/VexaSetting.h"

namespace Vexa {

// How serious a failed check is.
enum class EValidatorLevel { None = 0, Warning = 1, Error = 2 };

class IValidator {
public:
    virtual ~IValidator() = default;
    virtual EValidatorLevel Level() const = 0;
    virtual std::string Name() const = 0;
    virtual bool IsValid() const = 0;
};

// Named after the type it tests.
template <typename T>
class IValidatorT : public IValidator {
public:
    std::string Name() const override { return ShortName<T>(); }
};

// Valid while a service is registered for T on the global locator.
template <typename T>
class IValidatorService : public IValidatorT<T> {
public:
    bool IsValid() const override { return IGlobalService<T>::Exist(); }
};

template <typename T, EValidatorLevel L>
class ServiceValidator : public IValidatorService<T> {
public:
    EValidatorLevel Level() const override { return L; }
};

class AdInterstitialLoadPermissionValidator
    : public ServiceValidator<IAdInterstitialLoadPermission, EValidatorLevel::Warning> {};
class AdRewardedLoadPermissionValidator : public ServiceValidator<IAdRewardedLoadPermission, EValidatorLevel::Warning> {
};
class AdServiceValidator : public ServiceValidator<IAdService, EValidatorLevel::Error> {};
class RemoveAdsStatusValidator : public ServiceValidator<IRemoveAdsStatus, EValidatorLevel::Warning> {};
class AdmobBiddingIdsProviderValidator : public ServiceValidator<IAdmobBiddingIdsProvider, EValidatorLevel::Error> {};
class AntiCheatValidator : public ServiceValidator<IAntiCheat, EValidatorLevel::Warning> {};
class FirebaseTrackingValidator : public ServiceValidator<IFirebaseTracking, EValidatorLevel::Error> {};
class RemoteConfigValidator : public ServiceValidator<IRemoteConfig, EValidatorLevel::Error> {};

// Valid while the VexaSetting asset can be obtained.
class VexaSettingValidator : public IValidatorT<VexaSetting> {
public:
    EValidatorLevel Level() const override { return EValidatorLevel::Error; }
    bool IsValid() const override { return ScriptableSetting<VexaSetting>::Instance() != nullptr; }
};

// One fresh instance of every validator.
std::vector<std::unique_ptr<IValidator>> CreateAllValidators();

}  // namespace Vexa
