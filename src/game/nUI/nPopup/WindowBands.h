#pragma once
// A popup window built at its full height with rows that come and go (a video claim, a prize
// strip, an offer): the rows that are hidden give their band back, the rows below move up and
// the window shrinks round what is left, still centred. Apply after the rows' visibility is set;
// it works from the positions as built, so it can be applied on every showing.
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace nUI::nPopup {

class WindowBands : public engine::Component {
public:
    // A band of `height` that is empty when every one of its objects is hidden (buttons that
    // take turns in one place share a band).
    struct Band {
        std::vector<engine::Ref<engine::GameObject>> objects;
        float height = 0;
    };
    std::vector<Band> bands;

    void Add(std::vector<engine::Ref<engine::GameObject>> objects, float height);
    void Apply();
    // Apply on the window's bands, if it has any.
    static void ApplyTo(engine::GameObject* window);

private:
    bool captured = false;
    float fullHeight = 0;
    // The window's children where they were built.
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Vector2>> built;
};

}  // namespace nUI::nPopup
