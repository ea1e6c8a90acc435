/*
 * Builds four scenes by hand, without booting the game, and answers which screen names can be
 * shot. RegisterTestScreens gives the builders to SceneManager, and RunShot then loads one by its
 * name. The builders share the small Make helpers: sprites are laid out in world units under an
 * orthographic camera, and interface parts in canvas units from an anchor. TestScreenShape
 * supplies the outline of the one bar here that is not a plain strip.
 */
#include "app/TestScreens.h"

#include "app/RaceShots.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "app/FeatureShots.h"
#include "app/PopupShots.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nUI/nReward/ChestUI.h"
#include "platform/Device.h"

namespace app {

using namespace engine;

namespace {

// The helpers pick colours and shapes by their place in these two lists, so a new entry belongs at
// the end, with the 10 or 4 in ScrewKey raised to match.
const char* const COLOURS[] = {"green", "cyan", "yellow", "blue", "lilac", "red", "pink", "purple", "orange", "grey"};
const char* const SHAPES[] = {"phillips", "star", "diamond", "triangle"};
// This is half of the view's height: 2 * 9.6 = 19.2 units stand for the 1920 reference pixels.
constexpr float ORTHO_SIZE = 9.6f;  // 1 world unit = 100 reference pixels

// Indices past the end wrap round, but they must not be negative, since % keeps the sign.
// ScrewKey(1, 5) gives "screw/screw_star_red".
std::string ScrewKey(int shape, int colour) {
    return std::string("screw/screw_") + SHAPES[shape % 4] + "_" + COLOURS[colour % 10];
}

// Takes the colour as 0xRRGGBB and the alpha from 0 to 1. The alpha is cut down to a whole byte,
// so 0.5 becomes 127.
Color Hex(uint32_t rgb, float a = 1) {
    return Color::FromRgba32((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, static_cast<uint8_t>(a * 255));
}

// Pressed buttons dip a little, so a click is felt.
class PressScale : public Component {
protected:
    // The scale is written afresh on each update, so a scale set on the button from elsewhere
    // would be lost. Without a Selectable on the same object it stays at 1.
    void Update() override {
        auto* s = GetComponent<Selectable>();
        float k = s && s->IsPressed() ? 0.94f : 1.0f;
        GetTransform()->SetLocalScale({k, k, 1});
    }
};

void MakeCamera(Color background) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = ORTHO_SIZE;
    cam->backgroundColor = background;
    // The sprites lie at z 0, so the camera stands back from them to have them in view.
    go->GetTransform()->SetLocalPosition({0, 0, -10});
}

SpriteRenderer* MakeSprite(const std::string& name, GameObject* parent, const std::string& key, Vector2 pos,
                           Vector2 size, int order, float angle = 0) {
    // The position and angle are local to the parent, so a screw made under a tilted bar turns
    // with the bar and stays in its hole.
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition({pos.x, pos.y, 0});
    if (angle != 0) go->GetTransform()->SetLocalEulerAngles({0, 0, angle});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = key;
    sr->size = size;
    sr->sortingOrder = order;
    return sr;
}

// A wooden bar whose holes are in its own units; screws stand on some of them.
SpriteRenderer* MakeBar(GameObject* parent, int variant, Vector2 pos, Vector2 size, float angle,
                        const std::vector<Vector2>& holes, int order, const std::string& shape = "") {
    SpriteRenderer* sr = MakeSprite("Bar", parent, shape, pos, size, order, angle);
    auto m = std::make_shared<Material>("Wood " + std::to_string(variant), "Wood");
    m->SetTexture("_Texture", "TextureWood/Texture_" + std::to_string(variant));
    m->SetFloat("_Thickness", 0.09f);
    // The offset depends on the variant and the height, so bars with the same wood show different
    // parts of it. Variant 2 at y 0.7 gets 0.74 and 0.147.
    m->SetVector("_Texture_Offset", {variant * 0.37f, pos.y * 0.21f, 0, 0});
    // The material counts holes from 1: holes[0] sets _Hole_1, _Hole_1_Spot and _Hole_Size_1. The
    // size is 0.8 * 0.62 = 0.496 for each hole, whatever the size of the screw standing in it.
    for (size_t i = 0; i < holes.size(); ++i) {
        std::string id = std::to_string(i + 1);
        m->SetFloat("_Hole_" + id, 1);
        m->SetVector("_Hole_" + id + "_Spot", {holes[i].x, holes[i].y, 0, 0});
        m->SetFloat("_Hole_Size_" + id, 0.8f * 0.62f);
    }
    sr->material = m;
    return sr;
}

// Pass the same spot as the hole's to fill it. The order is not taken from the bar, so the caller
// gives one above the bar's own or the screw would not be sure to show on top.
void MakeScrew(GameObject* bar, Vector2 local, int shape, int colour, int order, float size = 0.78f) {
    MakeSprite("Screw", bar, ScrewKey(shape, colour), local, {size, size}, order);
}

// The scaler weighs width and height equally, so on a screen of another shape than the reference
// the canvas measures other than 1080x1920. BuildSprites works out the real size for that reason.
GameObject* MakeCanvas(int order) {
    GameObject* go = GameObject::CreateUI("Canvas");
    go->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    go->AddComponent<Canvas>()->sortingOrder = order;
    return go;
}

// Both anchors are the same point, so the rectangle does not stretch with its parent and sizeDelta
// is its actual size. The position is counted from that point with y upwards: a part hung from the
// top edge needs a negative y.
GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    auto* rt = go->GetRectTransform();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
}

Image* MakeImage(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 anchor, Vector2 pos,
                 Vector2 size, bool sliced = false) {
    auto* img = MakeRect(name, parent, anchor, pos, size)->AddComponent<Image>();
    img->sprite = sprite;
    // Slicing keeps the corners of frames and plates in shape when the art is stretched to the
    // size asked for.
    if (sliced) img->type = Image::Type::Sliced;
    return img;
}

Label* MakeLabel(GameObject* parent, const std::string& text, Vector2 pos, Vector2 size, float fontSize, Color color,
                 Label::HorizontalAlign h = Label::HorizontalAlign::Center, Vector2 anchor = {0.5f, 0.5f}) {
    auto* l = MakeRect("Label", parent, anchor, pos, size)->AddComponent<Label>();
    l->SetText(text);
    l->fontSize = fontSize;
    l->color = color;
    l->alignH = h;
    l->alignV = Label::VerticalAlign::Middle;
    // Labels lie over buttons and the name field, so they are left out of hit tests and the press
    // reaches the image beneath.
    l->raycastTarget = false;
    return l;
}

Button* MakeButton(GameObject* parent, const std::string& sprite, const std::string& text, Vector2 anchor, Vector2 pos,
                   Vector2 size) {
    Image* img = MakeImage("Button " + text, parent, sprite, anchor, pos, size, true);
    GameObject* go = img->GetGameObject();
    auto* b = go->AddComponent<Button>();
    // PressScale looks for the Selectable on its own object, so it must sit beside the Button. The
    // label is a child and shrinks along with it.
    go->AddComponent<PressScale>();
    Label* l = MakeLabel(go, text, {0, 6}, size, 54, Color::White());
    l->bold = true;
    l->outlineWidth = 3;
    l->outlineColor = Hex(0x000000, 0.4f);
    return b;
}

// The top of a play screen: coins, the level's label, lives.
void MakeTopBar(GameObject* canvas) {
    // The three parts hang from the top's centre, left and right, each 95 below the edge, so they
    // keep to the edges when the canvas is wider or taller than the reference.
    Image* level = MakeImage("Level", canvas, "ui/level_label", {0.5f, 1}, {0, -95}, {400, 116}, true);
    Label* l = MakeLabel(level->GetGameObject(), "Level 12", {0, 4}, {400, 116}, 52, Color::White());
    l->bold = true;
    l->outlineWidth = 3;
    l->outlineColor = Hex(0x123A6B, 0.85f);
    Image* coinBack = MakeImage("Coins", canvas, "ui/progress_back", {0, 1}, {175, -95}, {230, 72}, true);
    MakeImage("Coin", coinBack->GetGameObject(), "item/coin", {0, 0.5f}, {10, 0}, {96, 96});
    // Moved 34 to the right to clear the icon. The plate runs from -115 to 115, the coin ends at
    // -115 + 10 + 48 = -57 and the text area starts at 34 - 90 = -56.
    Label* coins = MakeLabel(coinBack->GetGameObject(), "1 250", {34, 2}, {180, 72}, 44, Color::White());
    coins->bold = true;
    coins->outlineWidth = 2;
    coins->outlineColor = Hex(0x000000, 0.5f);
    Image* heartBack = MakeImage("Lives", canvas, "ui/progress_back", {1, 1}, {-175, -95}, {230, 72}, true);
    MakeImage("Heart", heartBack->GetGameObject(), "item/heart", {0, 0.5f}, {10, 0}, {96, 96});
    Label* lives = MakeLabel(heartBack->GetGameObject(), "5", {34, 2}, {180, 72}, 44, Color::White());
    lives->bold = true;
    lives->outlineWidth = 2;
    lives->outlineColor = Hex(0x000000, 0.5f);
}

// Colour boxes across the top and the holding row under them.
void MakeBoxesAndHolding(GameObject* root) {
    // Places in COLOURS: a red, a blue and a yellow box from left to right.
    const int boxColours[] = {5, 3, 2};
    const float slotX[] = {-0.93f, 0, 0.93f};
    for (int i = 0; i < 3; ++i) {
        // The boxes are centred at -3.5, 0 and 3.5. At 3.1 wide they leave gaps of 0.4 and end at
        // 5.05, inside the view's half width of 5.4.
        SpriteRenderer* box = MakeSprite("Box", root, std::string("box/box_") + COLOURS[boxColours[i]],
                                         {-3.5f + 3.5f * i, 6.55f}, {3.1f, 1.26f}, 10);
        box->drawMode = SpriteRenderer::DrawMode::Sliced;
        for (int s = 0; s < 3; ++s) {
            MakeSprite("Slot", box->GetGameObject(), "box/slot_box", {slotX[s], 0.14f}, {0.74f, 0.74f}, 11);
            if (i == 1 && s == 1)
                MakeSprite("Mark", box->GetGameObject(), "box/slot_mark_star", {slotX[s], 0.14f}, {0.4f, 0.4f}, 12)
                    ->color = Hex(0x0B4BD0);
        }
        // A red star screw in the red box's first slot. Its order of 13 puts it over the box (10),
        // the slots (11) and the star mark (12).
        if (i == 0) MakeScrew(box->GetGameObject(), {slotX[0], 0.16f}, 1, 5, 13, 0.66f);
    }
    for (int s = 0; s < 5; ++s)
        MakeSprite("Holding", root, "board/slot_holding", {-2.6f + 1.3f * s, 4.85f}, {1.1f, 1.1f}, 10);
    // An orange screw in the first holding slot, a colour that none of the three boxes has.
    MakeSprite("Held", root, ScrewKey(0, 8), {-2.6f, 4.87f}, {0.74f, 0.74f}, 12);
}

// Points are in the bar's own units, measured from the joint of the two arms and not from the
// middle. They span -0.45 to 2.4 across and -0.45 to 2.0 up, which is the 2.85 by 2.45 that
// BuildTest passes as the size, so change both together.
const ShapeOutline L_BAR = {
    {{-0.45f, -0.45f}, {2.4f, -0.45f}, {2.4f, 0.45f}, {0.45f, 0.45f}, {0.45f, 2.0f}, {-0.45f, 2.0f}}};

void BuildTest() {
    MakeCamera(Hex(0x2E6FB0));
    GameObject* board = GameObject::Create("Board");
    MakeSprite("Background", board, "bg/board", {0, 0}, {10.8f, 19.2f}, -1000);
    MakeBoxesAndHolding(board);

    // Bars take even orders and their screws the odd one above, so each screw covers its own bar
    // and is covered by the next bar where they overlap. The last screws are at 9, just below the
    // boxes at 10.
    SpriteRenderer* a = MakeBar(board, 0, {0, 3.0f}, {8.2f, 0.9f}, 0, {{-3.6f, 0}, {0, 0}, {3.6f, 0}}, 0);
    MakeScrew(a->GetGameObject(), {-3.6f, 0}, 1, 5, 1);
    MakeScrew(a->GetGameObject(), {0, 0}, 0, 3, 1);
    MakeScrew(a->GetGameObject(), {3.6f, 0}, 2, 2, 1);
    SpriteRenderer* b = MakeBar(board, 1, {-1.4f, 1.4f}, {5.2f, 0.9f}, 20, {{-2.1f, 0}, {2.1f, 0}}, 2);
    MakeScrew(b->GetGameObject(), {-2.1f, 0}, 3, 0, 3);
    MakeScrew(b->GetGameObject(), {2.1f, 0}, 1, 1, 3);
    // Upright by its size and not by an angle, so its holes run along y.
    SpriteRenderer* c = MakeBar(board, 2, {3.5f, 0.7f}, {0.9f, 4.0f}, 0, {{0, 1.55f}, {0, -1.55f}}, 4);
    MakeScrew(c->GetGameObject(), {0, 1.55f}, 2, 6, 5);  // the lower hole stays empty, to show a hole
    SpriteRenderer* d =
        MakeBar(board, 3, {-3.7f, -0.9f}, {2.85f, 2.45f}, 0, {{0, 0}, {1.95f, 0}, {0, 1.55f}}, 6, "test/l_bar");
    // Two of the three holes get a screw; the one at the joint, {0, 0}, stays open.
    MakeScrew(d->GetGameObject(), {0, 1.55f}, 0, 9, 7);
    MakeScrew(d->GetGameObject(), {1.95f, 0}, 3, 4, 7);
    SpriteRenderer* e = MakeBar(board, 4, {1.0f, -0.95f}, {4.6f, 0.9f}, -12, {{-1.8f, 0}, {1.8f, 0}}, 8);
    MakeScrew(e->GetGameObject(), {-1.8f, 0}, 0, 7, 9);
    MakeScrew(e->GetGameObject(), {1.8f, 0}, 2, 8, 9);

    GameObject* sparkle = GameObject::Create("Sparkle", board);
    sparkle->GetTransform()->SetLocalPosition({-3.5f, 6.9f, 0});
    auto* ps = sparkle->AddComponent<ParticleSystem>();
    ps->sortingOrder = 20;
    ps->rateOverTime = 14;
    ps->startLifetimeMin = 0.8f;
    ps->startLifetimeMax = 1.4f;
    ps->startSpeedMin = 1.0f;
    ps->startSpeedMax = 2.2f;
    ps->startSize = 0.16f;
    ps->startColor = Hex(0xFFD84A);
    ps->shapeAngle = 110;
    ps->gravityModifier = 0.15f;
    ps->fadeOut = true;
    ps->simulateInWorldSpace = true;
    // Seeded before it is run ahead, so the sparkles fall the same way in each shot. Without the
    // 1.2 seconds of Simulate, a shot taken after two frames would have almost none: at 14 a
    // second it lets out about 17.
    ps->Seed(7);
    ps->Simulate(1.2f);

    GameObject* canvas = MakeCanvas(10);
    MakeTopBar(canvas);

    // The panel spans 150 to 760 above the bottom edge, which leaves room for the two buttons
    // below it, at 22 to 138.
    Image* panel = MakeImage("Panel", canvas, "ui/panel", {0.5f, 0}, {0, 455}, {1020, 610}, true);
    GameObject* p = panel->GetGameObject();
    const Color ink = Hex(0x4A3320);

    GameObject* fieldGo = MakeRect("Name", p, {0.5f, 0.5f}, {0, 230}, {900, 84});
    auto* fieldBack = fieldGo->AddComponent<Image>();
    fieldBack->sprite = "ui/panel";
    fieldBack->type = Image::Type::Sliced;
    // The plate is 84 high, so borders of 22 above and below leave 40 for the part that stretches.
    fieldBack->border = {22, 22, 22, 22};
    fieldBack->color = Hex(0xF4E6CF);
    Label* typed = MakeLabel(fieldGo, "", {0, 0}, {840, 84}, 38, Hex(0x202020), Label::HorizontalAlign::Left);
    Label* hint = MakeLabel(fieldGo, "Type your name here", {0, 0}, {840, 84}, 38, Hex(0x202020, 0.45f),
                            Label::HorizontalAlign::Left);
    // The typed text and the hint are two labels with the same rectangle, size and alignment, so
    // typing starts exactly where the hint stood.
    auto* field = fieldGo->AddComponent<InputField>();
    field->textComponent = typed;
    field->placeholder = hint;
    field->characterLimit = 24;
    field->onEndEdit.AddListener([](const std::string& name) {
        if (!name.empty()) platform::Device::ShowToast("Hello, " + name + "!");
    });

    // The lines mix accented Latin, Cyrillic and Japanese, so the shot shows whether the fonts
    // have the glyphs.
    const char* const greetings[] = {"Level complete!",    "Level geschafft!",   "Уровень пройден!",
                                     "レベルクリア！",     "Niveau terminé !",   "Poziom ukończony!",
                                     "¡Nivel completado!", "Livello completato!"};
    // Two columns of four rows: the sixth greeting, i = 5, goes to x 240, y 145 - 62 * 2 = 21. A
    // longer list needs the count here raised too.
    for (int i = 0; i < 8; ++i) {
        float x = i % 2 == 0 ? -240.0f : 240.0f, y = 145.0f - 62.0f * (i / 2);
        MakeLabel(p, greetings[i], {x, y}, {460, 60}, 38, ink);
    }
    Label* rich = MakeLabel(p,
                            "<b>Rich</b> text: <color=#D93A2B>red</color>, <color=#1E73D8>blue</color> and "
                            "<size=50>big</size>",
                            {0, -110}, {940, 64}, 36, ink);
    rich->richText = true;

    // A masked strip: the last booster is cut at the edge, as in a scroll view.
    GameObject* strip = MakeRect("Strip", p, {0.5f, 0.5f}, {0, -185}, {880, 92});
    // The mask takes its shape from the Image added next, which is itself kept out of the picture.
    strip->AddComponent<Mask>()->showMaskGraphic = false;
    strip->AddComponent<Image>();
    const char* const boosters[] = {"hammer", "drill", "magnet", "extra_box", "pre_magnet", "pre_lightning"};
    // The sixth booster is centred at 50 + 165 * 5 = 875 and reaches from 829 to 921, so the
    // strip's edge at 880 cuts it.
    for (int i = 0; i < 6; ++i)
        MakeImage("Booster", strip, std::string("booster/") + boosters[i], {0, 0.5f}, {50.0f + 165.0f * i, 0},
                  {92, 92});

    Image* back = MakeImage("Progress", p, "ui/progress_back", {0.5f, 0.5f}, {-70, -258}, {720, 40}, true);
    Image* fill = MakeImage("Fill", back->GetGameObject(), "ui/progress_fill", {0.5f, 0.5f}, {0, 0}, {720, 40});
    fill->type = Image::Type::Filled;
    fill->fillKeepsBorders = true;
    fill->border = {20, 20, 20, 20};
    // The fill covers 468 of the 720 units. The "65%" beside it is plain text, so change both
    // together.
    fill->SetFillAmount(0.65f);
    MakeLabel(p, "65%", {375, -258}, {130, 50}, 36, ink)->bold = true;

    Button* play = MakeButton(canvas, "ui/button_green", "Play", {0.5f, 0}, {-215, 80}, {390, 116});
    play->onClick.AddListener([] { platform::Device::ShowToast("Play pressed"); });
    Button* shop = MakeButton(canvas, "ui/button_orange", "Shop", {0.5f, 0}, {215, 80}, {390, 116});
    // The button is switched off by its own flag and again by the group on the same object; the
    // group's alpha also fades the label under it.
    shop->interactable = false;
    auto* faded = shop->GetGameObject()->AddComponent<CanvasGroup>();
    faded->alpha = 0.5f;
    faded->interactable = false;
}

// Turns files into sprite keys: sprites/item/coin.svg becomes "item/coin". The error code replaces
// exceptions, so a folder that can't be opened gives an empty list.
std::vector<std::string> AllSpriteKeys() {
    std::vector<std::string> keys;
    std::error_code ec;
    std::filesystem::path root = std::filesystem::path(AssetRoot::Get()) / "sprites";
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() != ".svg") continue;
        // generic_string writes forward slashes on each platform, as the keys in this file are
        // written.
        std::string key = std::filesystem::relative(it->path(), root, ec).replace_extension().generic_string();
        keys.push_back(key);
    }
    // The file system lists files in no set order; sorting keeps each sprite's cell the same from
    // one machine to another.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Lays all the sprites out in a grid of ten columns, each with its name beneath, shrinking the
// rows until they fit the screen.
void BuildSprites() {
    MakeCamera(Hex(0x33404E));
    GameObject* canvas = MakeCanvas(0);
    // The four border widths by sprite key. An entry that is not an array of four is passed over,
    // and without the file no sprite is drawn sliced.
    std::map<std::string, std::vector<float>> slices;
    if (auto json = LoadJson("sprites/nine-slice.json"); json && json->is_object())
        for (auto& [k, v] : json->items())
            if (v.is_array() && v.size() == 4) slices[k] = v.get<std::vector<float>>();
    std::vector<std::string> keys = AllSpriteKeys();
    const int columns = 10;
    // Rounded up, so 23 sprites take (23 + 9) / 10 = 3 rows. At least one row is kept, as the cell
    // height is divided by it.
    const int rows = std::max(1, static_cast<int>((keys.size() + columns - 1) / columns));
    // The sheet fills the canvas as this screen sizes it (its width and height differ from 1080x1920 off a phone).
    const float scale = canvas->GetComponent<CanvasScaler>()->ComputeScale(
        static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    const float canvasW = static_cast<float>(engine::Screen::Width()) / scale;
    const float canvasH = static_cast<float>(engine::Screen::Height()) / scale;
    // The 40 is a margin of 20 above and below the grid. On a canvas 1920 high, 20 rows get 1880 /
    // 20 = 94 each, while a few rows stop at 150.
    const float cellW = canvasW / columns, cellH = std::min(150.0f, (canvasH - 40) / rows);
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string& key = keys[i];
        // Counted from the top left corner, with y downwards negative. With cells of 108 by 94,
        // sprite 23 is in column 3 and row 2: its centre is at x 378 and its cell's top at -208.
        float cx = cellW * (i % columns) + cellW / 2, top = -20 - cellH * (i / columns);
        // Leaves 12 between neighbours and 26 for the name, so a cell of 108 by 94 holds art of 68
        // by 68.
        float side = std::min(cellW - 12, cellH - 26);
        Vector2 size{side, side};
        bool wide = key.rfind("bg/", 0) == 0 || key.find("box_") != std::string::npos;
        // Backgrounds are drawn upright at 9:16, as on a phone: 68 high gives 38.25 wide.
        if (key.rfind("bg/", 0) == 0) size = {side * 9 / 16, side};
        auto it = slices.find(key);
        // Sliced art and boxes get a low, wide rectangle. This comes after the background case, so
        // a background listed in the slices would be wide as well.
        if (it != slices.end() || (wide && key.rfind("bg/", 0) != 0)) size = {cellW - 10, side * 0.55f};
        Image* img = MakeImage(key, canvas, key, {0, 1}, {cx, top - (cellH - 22) / 2}, size);
        if (it != slices.end()) {
            img->type = Image::Type::Sliced;
            const float k = 0.3f;  // borders shown small, so the stretch is visible in a small cell
            img->border = {it->second[0] * k, it->second[1] * k, it->second[2] * k, it->second[3] * k};
        }
        // A key without a slash stays whole, since npos + 1 wraps round to 0.
        std::string name = key.substr(key.find('/') + 1);
        if (name.rfind("screw_", 0) == 0) name = name.substr(6);  // the folder says it already
        Label* l = MakeLabel(canvas, name, {cx, top - cellH + 12}, {cellW, 20}, 13, Hex(0xE8EEF4),
                             Label::HorizontalAlign::Center, {0, 1});
        l->FitOneLine(7);  // long art names shrink under their cell
    }
}

// A crowded board: 20 layers of 6 bars make 120, the first 60 with three screws and the rest with
// two, so 300 screws besides the ones in the boxes.
void BuildBusy() {
    MakeCamera(Hex(0x2E6FB0));
    GameObject* board = GameObject::Create("Board");
    MakeSprite("Background", board, "bg/board", {0, 0}, {10.8f, 19.2f}, -1000);
    MakeBoxesAndHolding(board);
    // The board has a stream and seed of its own, so it does not hang on SeedRandomStreams. A draw
    // added or removed in the loop changes all the bars after it.
    RandomStream rng(12345);
    int bar = 0;
    for (int layer = 0; layer < 20; ++layer) {
        GameObject* group = GameObject::Create("Layer " + std::to_string(layer), board);
        // The group sorts the layer as one piece. Its bars can then share order 0 and its screws
        // order 1, and the next layer still covers both.
        auto* sg = group->AddComponent<SortingGroup>();
        sg->sortingOrder = layer;
        for (int k = 0; k < 6; ++k, ++bar) {
            // The count of bars runs on across the layers, so layers 0 to 9 have three holes in a
            // bar and layers 10 to 19 have two.
            int holes = bar < 60 ? 3 : 2;
            float length = rng.Range(2.6f, 5.0f);
            // The holes are spread evenly between points 0.45 from each end: a bar 4 long with
            // three holes has them at -1.55, 0 and 1.55. The step divides by holes - 1, so a bar
            // needs at least two.
            std::vector<Vector2> spots;
            for (int h = 0; h < holes; ++h)
                spots.push_back({-length / 2 + 0.45f + (length - 0.9f) * h / (holes - 1), 0});
            SpriteRenderer* sr = MakeBar(group, layer % 6, {rng.Range(-3.0f, 3.0f), rng.Range(-6.5f, 2.8f)},
                                         {length, 0.82f}, rng.Range(-50.0f, 50.0f), spots, 0);
            for (int h = 0; h < holes; ++h)
                MakeScrew(sr->GetGameObject(), spots[h], rng.Range(0, 4), rng.Range(0, 10), 1, 0.7f);
        }
    }
    GameObject* canvas = MakeCanvas(10);
    MakeTopBar(canvas);
}

// Every chest of the configuration, closed on top and opened below.
void BuildChests() {
    MakeCamera(Hex(0x2E6FB0));
    GameObject* canvas = MakeCanvas(10);
    MakeImage("Frame", canvas, "ui/popup_frame", {0.5f, 0.5f}, {0, 0}, {1000, 1300}, true);
    // The templates must be known before Instantiate looks them up by the configuration's prefab
    // name below.
    ChestUI::RegisterTemplates();
    const auto& chests = nGame::nConfig::GameAllConfig::Instance().chestConfigs;
    for (size_t i = 0; i < chests.size(); ++i)
        for (int opened = 0; opened < 2; ++opened) {
            GameObject* chest = Templates::Instantiate(chests[i].chestPrefab, canvas);
            // A chest whose prefab gives no object leaves its place empty, and the others keep
            // theirs, since the position comes from the index.
            if (!chest) continue;
            auto* rect = chest->GetRectTransform();
            // Closed chests take rows 0 and 1, opened ones rows 2 and 3, three to a row. Chest 4
            // opened is in row 3, at x 0 and y 450 - 900 = -450. This has room for six chests; a
            // seventh closed one would fall on the first opened one.
            const float row = static_cast<float>(opened * 2 + static_cast<int>(i / 3));
            rect->anchoredPosition = {-300.0f + 300.0f * static_cast<float>(i % 3), 450.0f - 300.0f * row};
            rect->SetLocalScale({0.6f, 0.6f, 1});
            chest->GetComponent<ChestUI>()->SetOpened(opened == 1);
        }
}

}  // namespace

// Most of these names have no scene registered here: RunShot recognises them itself, boots the
// game and opens the screen. The race, feature, popup and level shots keep their names in lists of
// their own.
const std::vector<std::string>& TestScreenNames() {
    static const std::vector<std::string> names = {"test",
                                                   "sprites",
                                                   "busy",
                                                   "boot",
                                                   "shop",
                                                   "shop_items",
                                                   "chests",
                                                   "piggy_bank",
                                                   "endless_sale",
                                                   "special_offer",
                                                   "remove_ads",
                                                   "gift_coupon",
                                                   "sale_icons",
                                                   "win_streak",
                                                   "win_streak_locked",
                                                   "win_streak_lose",
                                                   "tournament",
                                                   "tournament_finished",
                                                   "tournament_intro",
                                                   "lucky_wheel",
                                                   "daily_reward",
                                                   "welcome_back",
                                                   "card_pack"};
    return names;
}

// A name passes if it is in the list above or if one of the other kinds of shot knows it, so a new
// shot of those kinds needs no entry there.
bool IsTestScreen(const std::string& name) {
    const auto& n = TestScreenNames();
    return std::find(n.begin(), n.end(), name) != n.end() || FindRaceShot(name) || IsFeatureShot(name) ||
           IsPopupShot(name) || IsLevelShot(name);
}

bool IsFeatureShot(const std::string& name) {
    const auto& n = FeatureShotNames();
    return std::find(n.begin(), n.end(), name) != n.end();
}

// These must be registered before SceneManager::LoadScene asks for one by name. RunShot does it
// for each shot, whichever screen is asked for.
void RegisterTestScreens() {
    SceneManager::RegisterScene("test", BuildTest);
    SceneManager::RegisterScene("sprites", BuildSprites);
    SceneManager::RegisterScene("busy", BuildBusy);
    SceneManager::RegisterScene("chests", BuildChests);
}

// The key is the one BuildTest gives its L bar in place of a sprite. Other keys get a null
// pointer, and the outline returned is a constant of this file that the caller must not free.
const ShapeOutline* TestScreenShape(const std::string& key) {
    return key == "test/l_bar" ? &L_BAR : nullptr;
}

}  // namespace app
