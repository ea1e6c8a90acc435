// A booster bar button as the HUD builds it: the wooden booster frame with the
// booster's icon, a lock with its level, the count or "+" badge and the free badge.
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nLocalization/LocalizedTextMeshPro.h"
#include "game/nUI/UIButtonBooster.h"

#include "game/nUI/TemplateParts.h"

namespace nUI {

using engine::GameObject;

namespace {
using nUI::TemplateParts::Picture;
using nUI::TemplateParts::RegisterOnce;
using nUI::TemplateParts::Text;
}  // namespace

const char* UIButtonBooster::IconOf(nGame::nConfig::TypeBooster type) {
    using nGame::nConfig::TypeBooster;
    switch (type) {
        case TypeBooster::Drill:
            return "booster/drill";
        case TypeBooster::Magnet:
            return "booster/magnet";
        case TypeBooster::Hammer:
            return "booster/hammer";
        case TypeBooster::ExtraBox:
            return "booster/extra_box";
        default:
            return "booster/drill";
    }
}

UIButtonBooster* UIButtonBooster::Create(GameObject* parent, nGame::nConfig::TypeBooster type) {
    GameObject* root = Picture("BtnBooster", parent, "ui/booster_button", {170, 170});
    root->GetComponent<engine::Image>()->raycastTarget = true;

    GameObject* unlock = GameObject::CreateUI("Unlock", root);
    unlock->GetRectTransform()->sizeDelta = {170, 170};
    Picture("Icon", unlock, IconOf(type), {110, 110});
    GameObject* add = Picture("ItemAdd", unlock, "ui/badge_plus", {60, 60}, {60, 60});
    GameObject* count = Picture("ItemCount", unlock, "ui/badge_count", {64, 56}, {60, 60});
    engine::Label* total = Text("TxtItemTotal", count, 32, {64, 56});
    GameObject* free = Picture("Free", unlock, "ui/toast", {150, 48}, {0, -70});
    // Localized where it shows, so it follows the language (it is built before the texts may be loaded).
    engine::Label* freeText = Text("TxtFree", free, 30, {138, 44});
    auto* freeKey = freeText->GetGameObject()->AddComponent<nLocalization::LocalizedTextMeshPro>();
    freeKey->label = freeText;
    freeKey->SetKey("FREE");
    free->SetActive(false);

    GameObject* lock = GameObject::CreateUI("Lock", root);
    lock->GetRectTransform()->sizeDelta = {170, 170};
    Picture("IconLock", lock, "ui/icon_lock", {80, 80}, {0, 15});
    engine::Label* lockLevel = Text("TxtLockLevel", lock, 26, {170, 40});
    lockLevel->GetRectTransform()->anchoredPosition = {0, -55};

    engine::ConstructionScope scope;
    auto* button = root->AddComponent<UIButtonBooster>();
    button->typeBooster = type;
    button->goUnlock = unlock;
    button->goLock = lock;
    button->goItemAdd = add;
    button->goItemCount = count;
    button->txtItemTotal = total;
    button->txtLockLevel = lockLevel;
    button->goFree = free;
    return button;
}

}  // namespace nUI
