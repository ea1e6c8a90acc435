#pragma once
// The state of the small UI pieces the reward widgets write: a label's text and
// alignment, an image's sprite, and whether each shows. The drawing layer reads it.
#include <string>

namespace nGame::nConfig {

enum class TextAlignment { Left, Center, Right };

struct TextLabel {
    std::string text;
    TextAlignment alignment = TextAlignment::Left;
    bool active = true;
};

struct ImageModel {
    std::string sprite;
    bool active = true;
};

}  // namespace nGame::nConfig
