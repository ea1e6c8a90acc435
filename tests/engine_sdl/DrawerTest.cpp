// The drawer against the offscreen software renderer: what lands on which
// pixels, what is cached, and that missing art or glyphs never break a frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine_sdl/Drawer.h"
#include "engine_sdl/Fonts.h"
#include "engine_sdl/SdlInput.h"
#include "engine_sdl/SdlWindow.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace engine::sdl;

namespace {

// Renders small scenes into an offscreen window and checks the pixels read back, along with the
// drawer's counts of paints, text renders, loaded textures and frames handed over. A test builds
// sprites under a camera and widgets under a canvas, then calls Draw, which steps the engine,
// draws and copies the target into shot; At and Share sample that copy, so Draw must come first.
// World point (x, y) lands on pixel (180 + 100x, 320 + 100y), counted from the bottom-left.
// Counters belong to a drawer, so tests compare against a baseline or start a new one.
constexpr int W = 360, H = 640;  // a third of the reference size: 1 world unit = 100 pixels with ortho 3.2

struct Rgb {
    int r, g, b;
};

class DrawerTest : public testsupport::EngineFixture {
protected:
    // The window must be open before the drawer can take its renderer, and the engine's screen is
    // set to the same size so that camera and canvas layout agree with the pixels read back.
    void SetUp() override {
        EngineFixture::SetUp();
        WindowOptions o;
        o.offscreen = true;
        o.width = W;
        o.height = H;
        ASSERT_TRUE(window.Open(o)) << window.Error();
        Screen::SetResolution(W, H);
        fonts = std::make_unique<Fonts>();
        drawer = std::make_unique<Drawer>(window.Renderer(), *fonts);
    }
    // Goes in reverse of SetUp: the drawer was built on the renderer and the fonts, so it is
    // released before either. It also runs when opening the window failed, when drawer, fonts and
    // shot are still null.
    void TearDown() override {
        if (shot) SDL_FreeSurface(shot);
        drawer.reset();
        fonts.reset();
        window.Close();
        EngineFixture::TearDown();
    }

    void MakeCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        auto* cam = go->AddComponent<Camera>();
        // This is half the visible height: 6.4 units over 640 pixels gives 100 pixels per unit.
        // The positions in the tests depend on it.
        cam->orthographicSize = 3.2f;
        // Tests compare these three values exactly to tell untouched background from anything
        // drawn.
        cam->backgroundColor = Color::FromRgba32(26, 51, 77);
    }
    SpriteRenderer* MakeSprite(const std::string& key, Vector2 pos, Vector2 size, int order = 0) {
        GameObject* go = GameObject::Create(key);
        go->GetTransform()->SetLocalPosition({pos.x, pos.y, 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = key;
        sr->size = size;
        sr->sortingOrder = order;
        return sr;
    }
    GameObject* MakeCanvas() {
        GameObject* go = GameObject::CreateUI("Canvas");
        go->AddComponent<CanvasScaler>();
        go->AddComponent<Canvas>();
        return go;
    }
    // A rect anchored at the bottom-left corner; canvas units are 3 reference pixels per screen pixel.
    GameObject* MakeRect(GameObject* parent, Vector2 center, Vector2 size) {
        GameObject* go = GameObject::CreateUI("Rect", parent);
        auto* rt = go->GetRectTransform();
        // Directly under the canvas, center counts from the screen's corner; under another rect it
        // is an offset from that rect's middle. A center of 450 with a width of 300 under the
        // canvas covers 300 to 600 units, which is pixels 100 to 200.
        rt->anchorMin = rt->anchorMax = {0, 0};
        if (parent->GetComponent<Canvas>() == nullptr) rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        return go;
    }
    Image* MakeSolid(GameObject* parent, Vector2 center, Vector2 size, Color c) {
        auto* img = MakeRect(parent, center, size)->AddComponent<Image>();
        img->color = c;
        return img;
    }

    void Draw() {
        // Runs an engine frame first, so that changes a test has just made are updated before they
        // are drawn.
        Step();
        drawer->DrawFrame();
        if (shot) SDL_FreeSurface(shot);
        // A new surface is made on each call, so results taken from an earlier frame must be kept
        // as values, as in redBefore.
        shot = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ABGR8888);
        // Setting this environment variable to a path saves the frame there for a look by eye;
        // each Draw writes to the same path.
        if (getenv("DRAWER_TEST_SHOT")) window.SaveScreenshot(getenv("DRAWER_TEST_SHOT"));
        ASSERT_EQ(SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_ABGR8888, shot->pixels, shot->pitch),
                  0);
    }
    // Engine screen coordinates: origin bottom-left.
    Rgb At(int x, int y) const {
        // Surface rows run from the top down, so y is flipped: y = 0 reads row 639. The pitch is
        // in bytes and a pixel takes four. In this format red is the lowest byte. x and y must lie
        // inside the W x H frame.
        uint32_t v = static_cast<uint32_t*>(shot->pixels)[(H - 1 - y) * (shot->pitch / 4) + x];
        return {static_cast<int>(v & 0xff), static_cast<int>((v >> 8) & 0xff), static_cast<int>((v >> 16) & 0xff)};
    }
    // Share of the pixels within `radius` of a point that pass `test`.
    template <typename F>
    double Share(int cx, int cy, int radius, F test) const {
        // Counts over a disc, not its bounding square, so that round art isn't diluted by its
        // corners. The whole disc must lie on the screen, since At does not check. A negative
        // radius covers no pixels and gives 0.
        int n = 0, hit = 0;
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) {
                    ++n;
                    hit += test(At(x, y)) ? 1 : 0;
                }
        return n ? static_cast<double>(hit) / n : 0;
    }

    // Members are destroyed in reverse order, so this declaration order also keeps the window and
    // fonts alive longer than the drawer.
    SdlWindow window;
    std::unique_ptr<Fonts> fonts;
    std::unique_ptr<Drawer> drawer;
    // Owned by the fixture: replaced by each Draw and freed in TearDown.
    SDL_Surface* shot = nullptr;
};

// Each call makes a separate material, so a hole or thickness set on one bar doesn't reach
// another. The number at the end of the texture name selects the variant.
std::shared_ptr<Material> Wood(int variant) {
    auto m = std::make_shared<Material>("Wood", Drawer::WOOD_SHADER);
    m->SetTexture("_Texture", "TextureWood/Texture_" + std::to_string(variant));
    return m;
}

TEST_F(DrawerTest, PiecesLandOnTheirPixelsInTheirColours) {
    MakeCamera();
    MakeSprite("screw/screw_phillips_red", {-1, 2}, {1, 1}, 2);  // centred at (80, 520)
    MakeSprite("screw/screw_star_blue", {1, 2}, {1, 1}, 2);      // (280, 520)
    SpriteRenderer* bar = MakeSprite("", {0, 0}, {3, 0.6f}, 1);  // (30..330, 290..350)
    bar->material = Wood(0);
    bar->material->SetFloat("_Hole_1", 1);
    // The spot is in world units from the bar's centre, so 1 to the right is pixel (280, 320),
    // where the hole is probed below.
    bar->material->SetVector("_Hole_1_Spot", {1, 0, 0, 0});
    bar->material->SetFloat("_Hole_Size_1", 0.4f);
    SpriteRenderer* tinted = MakeSprite("ui/panel", {0, -1}, {1, 1});
    tinted->color = Color{0, 1, 0, 1};  // a white-ish panel tinted green

    GameObject* canvas = MakeCanvas();
    MakeSolid(canvas, {150, 150}, {300, 300}, Color{0, 1, 0, 1});  // screen 0..100 x 0..100
    GameObject* faded = MakeRect(canvas, {450, 150}, {300, 300});  // screen 100..200
    // Set on the parent, not on the image, so the check at (150, 50) shows that a group's alpha
    // reaches its children.
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeSolid(faded, {0, 0}, {300, 300}, Color::White());
    GameObject* mask = MakeRect(canvas, {900, 150}, {300, 300});  // screen 250..350 x 0..100
    mask->AddComponent<Image>();
    mask->AddComponent<Mask>()->showMaskGraphic = false;
    // The child's centre is 150 units left of the mask's, so it spans pixels 150 to 350. Pixel 200
    // is inside the child but outside the mask, and must show background.
    MakeSolid(mask, {-150, 0}, {600, 300}, Color{1, 0, 1, 1});  // spills left of the mask to screen 150
    Label* label = MakeRect(canvas, {540, 1250}, {1000, 150})->AddComponent<Label>();  // screen 391..441
    label->SetText("Level Уровень レベル");
    label->fontSize = 90;
    label->alignH = Label::HorizontalAlign::Center;
    label->alignV = Label::VerticalAlign::Middle;
    label->color = Color::White();
    Draw();

    // Samples every third pixel. Shaded art and wood give many distinct colours, while a blank or
    // flat frame has just a few.
    std::set<uint32_t> colours;
    for (int y = 0; y < H; y += 3)
        for (int x = 0; x < W; x += 3) {
            Rgb c = At(x, y);
            colours.insert(static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b));
        }
    EXPECT_GT(colours.size(), 50u) << "the frame is (nearly) blank";

    // Loose bounds, because the art is shaded; Share then asks for a portion of the disc, not all
    // of it.
    auto red = [](Rgb c) { return c.r > 150 && c.g < 100 && c.b < 100; };
    auto blue = [](Rgb c) { return c.b > 140 && c.r < 90; };
    auto wood = [](Rgb c) { return c.r > 150 && c.r > c.g && c.g > c.b; };
    EXPECT_GT(Share(80, 520, 28, red), 0.4) << "the red screw";
    EXPECT_EQ(Share(80, 520, 28, blue), 0.0);
    EXPECT_GT(Share(280, 520, 28, blue), 0.4) << "the blue screw";
    EXPECT_GT(Share(100, 320, 15, wood), 0.8) << "the bar's wood";
    Rgb hole = At(280, 320);
    EXPECT_LT(hole.r + hole.g + hole.b, 250) << "the hole is dark";
    Rgb tint = At(180, 220);
    EXPECT_LT(tint.r, 60);
    EXPECT_GT(tint.g, 150) << "the tinted sprite is green";

    Rgb bg = At(350, 630);
    EXPECT_EQ(bg.r, 26);
    EXPECT_EQ(bg.g, 51);
    EXPECT_EQ(bg.b, 77);
    Rgb solid = At(50, 50);
    EXPECT_EQ(solid.g, 255);
    EXPECT_EQ(solid.r, 0);
    Rgb half = At(150, 50);  // white at half alpha over the background
    // Half of white over the background gives about 140 for red and 166 for blue; the margin of 3
    // allows for rounding.
    EXPECT_NEAR(half.r, (255 + 26) / 2, 3);
    EXPECT_NEAR(half.b, (255 + 77) / 2, 3);
    Rgb inMask = At(300, 50), outMask = At(200, 50);
    EXPECT_EQ(inMask.r, 255);
    EXPECT_EQ(inMask.g, 0);
    EXPECT_EQ(outMask.r, 26) << "the mask clips what spills out of it";

    // The label's text is drawn in its rect: some bright pixels, in every script's part.
    auto bright = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    int lit = 0;
    for (int y = 395; y < 440; ++y)
        for (int x = 20; x < 340; ++x)
            lit += bright(At(x, y)) ? 1 : 0;
    EXPECT_GT(lit, 200);
}

TEST_F(DrawerTest, WorldTextDrawsCentredOnItsTransformInSortingOrder) {
    MakeCamera();
    auto text = [](Vector2 pos, int order) {
        GameObject* go = GameObject::Create("Text");
        go->GetTransform()->SetLocalPosition({pos.x, pos.y, 0});
        auto* t = go->AddComponent<WorldText>();
        t->text = "88";
        t->fontSize = 0.6f;  // 60 pixels
        t->color = Color{1, 1, 0, 1};
        t->bold = true;
        t->sortingOrder = order;
        return t;
    };
    // Two blue squares of 120 pixels sit at the texts' centres. The texts have order 1, so order 0
    // goes beneath one and order 2 above the other.
    MakeSprite("", {1, -1}, {1.2f, 1.2f}, 0)->color = Color{0, 0, 1, 1};  // under the text at (280, 220)
    text({1, -1}, 1);
    MakeSprite("", {-1, 1}, {1.2f, 1.2f}, 2)->color = Color{0, 0, 1, 1};  // over the text at (80, 420)
    text({-1, 1}, 1);
    Draw();

    auto yellow = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b < 80; };
    auto count = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += yellow(At(x, y)) ? 1 : 0;
        return n;
    };
    // The box is 60 x 50 pixels round (280, 220), where the text at world (1, -1) is centred.
    EXPECT_GT(count(250, 195, 310, 245), 150) << "glyph pixels around the text's centre";
    // The four areas, below, above, left and right, cover everything outside the box 230..330 x
    // 180..260. The hidden text at (80, 420) lies within them, so yellow showing through its cover
    // would be counted.
    EXPECT_EQ(count(0, 0, W, 180) + count(0, 260, W, H) + count(0, 180, 230, 260) + count(330, 180, W, 260), 0)
        << "nothing drawn away from the text; the covered one stays hidden";
    EXPECT_GT(Share(80, 420, 25, [](Rgb c) { return c.b > 240 && c.r < 20; }), 0.99) << "the sprite above hides it";
}

TEST_F(DrawerTest, MissingSpriteShowsAPlaceholderAndLogsOnce) {
    MakeCamera();
    MakeSprite("no/such/sprite", {0, 0}, {1, 1});
    // Capturing starts before the first Draw, as that is where the message is expected. The second
    // Draw must add none.
    testsupport::LogCapture log;
    Draw();
    Draw();
    auto magenta = [](Rgb c) { return c.r > 240 && c.g < 20 && c.b > 240; };
    // Only a share is asked for, so the placeholder may hold other colours beside magenta.
    EXPECT_GT(Share(180, 320, 45, magenta), 0.2);
    int lines = 0;
    for (const auto& l : log.lines)
        lines += l.text.find("no/such/sprite") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(DrawerTest, MissingGlyphFallsBackAndLogsOnce) {
    MakeCamera();
    GameObject* canvas = MakeCanvas();
    Label* label = MakeRect(canvas, {540, 960}, {1000, 200})->AddComponent<Label>();
    label->SetText("A\xF4\x8F\xBF\xBD B \xF4\x8F\xBF\xBC");  // two code points no font has
    label->fontSize = 90;
    testsupport::LogCapture log;
    Draw();
    // Uses one of the same code points in a new text, so the label has to be laid out again.
    // Still, one line is expected for both frames.
    label->SetText("C\xF4\x8F\xBF\xBD");
    Draw();
    int lines = 0;
    for (const auto& l : log.lines)
        lines += l.text.find("no font has") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(DrawerTest, StaticTextAndWoodArePaintedOnce) {
    MakeCamera();
    SpriteRenderer* bar = MakeSprite("", {0, 0}, {3, 0.6f});
    bar->material = Wood(2);
    GameObject* canvas = MakeCanvas();
    Label* label = MakeRect(canvas, {540, 960}, {1000, 200})->AddComponent<Label>();
    label->SetText("Score <color=#FF0000>12</color>");
    Draw();
    // Baselines after the first frame; the expectations below count from them. The text has a
    // white run and a red one, hence two renders.
    const uint64_t texts = drawer->Text().Renders(), paints = drawer->Wood().Paints();
    EXPECT_EQ(texts, 2u) << "one line per rich-text run";
    EXPECT_EQ(paints, 1u);
    Draw();
    Draw();
    EXPECT_EQ(drawer->Text().Renders(), texts);
    EXPECT_EQ(drawer->Wood().Paints(), paints);

    label->SetText("Score <color=#FF0000>13</color>");
    bar->GetTransform()->SetLocalEulerAngles({0, 0, 10});  // a bar turning a little reuses its picture
    Draw();
    // The run "Score " is unchanged and keeps its picture, so going from 12 to 13 costs one
    // render, not two.
    EXPECT_EQ(drawer->Text().Renders(), texts + 1) << "only the changed run is rendered again";
    EXPECT_EQ(drawer->Wood().Paints(), paints);

    bar->material->SetFloat("_Hole_1", 1);  // a hole appears: the wood is repainted
    bar->material->SetVector("_Hole_1_Spot", {0, 0, 0, 0});
    Draw();
    // A hole is part of the wood's picture, so changing it costs one paint. The next Draw, with
    // nothing changed, must not paint again.
    EXPECT_EQ(drawer->Wood().Paints(), paints + 1);
    Draw();
    EXPECT_EQ(drawer->Wood().Paints(), paints + 1);
    bar->GetTransform()->SetLocalEulerAngles({0, 0, 180});  // upside down: side and shadow move, not repainted
    Draw();
    EXPECT_EQ(drawer->Wood().Paints(), paints + 1);
    bar->color = Color{1, 0.5f, 0.5f, 1};  // a tint is painted in
    Draw();
    // The count is two above the baseline, one for the hole and one for the tint; neither turn of
    // the bar added any.
    EXPECT_EQ(drawer->Wood().Paints(), paints + 2);
}

TEST_F(DrawerTest, NothingUnderAnOpaqueFullScreenPictureIsDrawnOrLoaded) {
    MakeCamera();
    MakeSprite("", {0, 0}, {3, 0.6f})->material = Wood(1);
    MakeSprite("screw/screw_star_blue", {1, 2}, {1, 1}, 2);
    GameObject* canvas = MakeCanvas();
    MakeSolid(canvas, {150, 150}, {300, 300}, Color{1, 0, 0, 1});  // UI under the cover, screen 0..100
    // Siblings are drawn in the order they were made, so the cover hides the red square made
    // before it and lies under the green one made after. Its 1080 x 1920 units are exactly the 360
    // x 640 pixels of the screen.
    Image* cover = MakeSolid(canvas, {540, 960}, {1080, 1920}, Color{0, 0, 1, 1});
    MakeSolid(canvas, {450, 150}, {300, 300}, Color{0, 1, 0, 1});  // UI over it, screen 100..200

    struct Case {
        const char* what;
        std::string sprite;
        Vector2 size;
        float alpha;
        bool hides;
    };
    // Hiding needs both full opacity and full coverage. 1914 units are 638 pixels, which leaves a
    // row bare at the top and at the bottom, so the world must still be drawn.
    const Case cases[] = {
        {"an opaque colour", "", {1080, 1920}, 1, true},
        {"an opaque picture", "bg/home", {1080, 1920}, 1, true},
        {"a colour not quite opaque", "", {1080, 1920}, 0.99f, false},
        {"a picture a pixel short of the screen", "bg/home", {1080, 1914}, 1, false},
        {"a picture with transparent pixels", "ui/panel", {1080, 1920}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new drawer for each row starts with empty caches and zero counts; otherwise textures
        // and wood from an earlier row would be counted too. The old one is released before the
        // next is built.
        drawer.reset();
        drawer = std::make_unique<Drawer>(window.Renderer(), *fonts);
        cover->sprite = c.sprite;
        cover->color.a = c.alpha;
        cover->GetRectTransform()->sizeDelta = c.size;
        Draw();
        // A plain colour loads no texture; a named sprite loads one.
        const size_t coverPicture = c.sprite.empty() ? 0 : 1;
        if (c.hides) {
            // Being painted over isn't enough: the bar's wood is not painted and the screw's
            // picture is not loaded.
            EXPECT_EQ(drawer->LastFrame().worldItems, 0);
            EXPECT_EQ(drawer->Wood().Paints(), 0u);
            EXPECT_EQ(drawer->Textures().Count(), coverPicture) << "only the cover's picture is loaded";
            Rgb under = At(50, 50);
            EXPECT_FALSE(under.r > 200 && under.g < 60) << "the red square under the cover is hidden too";
        } else {
            EXPECT_GT(drawer->LastFrame().worldItems, 0);
            EXPECT_EQ(drawer->Wood().Paints(), 1u);
            // The extra texture is the screw's. The wood bar has no sprite and shows up in the
            // paint count instead.
            EXPECT_EQ(drawer->Textures().Count(), coverPicture + 1);
        }
        Rgb over = At(150, 50);
        EXPECT_EQ(over.g, 255) << "what lies over the cover is drawn";
    }
}

TEST_F(DrawerTest, SpritesAndWoodStayWholeWhenTheirAtlasPageGrows) {
    MakeCamera();
    MakeSprite("screw/screw_phillips_red", {-1, 2}, {1, 1}, 2);  // centred at (80, 520)
    MakeSprite("", {0, 0}, {3, 0.6f}, 1)->material = Wood(0);    // (30..330, 290..350)
    auto red = [](Rgb c) { return c.r > 150 && c.g < 100 && c.b < 100; };
    auto wood = [](Rgb c) { return c.r > 150 && c.r > c.g && c.g > c.b; };
    Draw();
    // Kept as numbers because the next Draw replaces the surface they were measured on.
    const double redBefore = Share(80, 520, 28, red), woodBefore = Share(100, 320, 15, wood);
    ASSERT_GT(redBefore, 0.4);
    ASSERT_GT(woodBefore, 0.8);

    // Other pictures fill the page until it grows under the two.
    const uint64_t generation = drawer->Atlas().Generation();
    SDL_Surface* filler = SDL_CreateRGBSurfaceWithFormat(0, 500, 300, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(filler, nullptr, 0xff00ff00u);
    // Stops at the first change of generation, which marks the page growing. The limit of 40 keeps
    // the loop finite, and the assertion after it fails if the page never grew.
    for (int i = 0; i < 40 && drawer->Atlas().Generation() == generation; ++i) {
        AtlasRegion r;
        ASSERT_TRUE(drawer->Atlas().Add(filler, r));
    }
    SDL_FreeSurface(filler);
    ASSERT_NE(drawer->Atlas().Generation(), generation);
    // Taken after the growth and before drawing, so any repaint or reload caused by the move would
    // show up in the next two frames.
    const uint64_t paints = drawer->Wood().Paints(), rasterised = drawer->Textures().Rasterised();
    Draw();
    Draw();  // the page the first grew out of is gone by now
    // Exact equality is meant: the same pixels moved to a new page must give the same share to the
    // last digit.
    EXPECT_EQ(Share(80, 520, 28, red), redBefore);
    EXPECT_EQ(Share(100, 320, 15, wood), woodBefore);
    EXPECT_EQ(drawer->Wood().Paints(), paints) << "moved, not painted again";
    EXPECT_EQ(drawer->Textures().Rasterised(), rasterised);
}

TEST_F(DrawerTest, WoodsSideAndShadowFallDownTheScreenHoweverTheBarTurns) {
    MakeCamera();
    SpriteRenderer* bar = MakeSprite("", {0, 0}, {3, 0.6f});  // face 30..330 x 290..350
    bar->material = Wood(0);
    // 0.1 units is 10 pixels, which puts the side just under the face's lower edge at 290.
    bar->material->SetFloat("_Thickness", 0.1f);  // side 280..290, its shadow to about 272
    // The background has more blue than red, so asking for red well above blue can't mistake it
    // for the side.
    auto side = [](Rgb c) { return c.r > 110 && c.r > c.b + 40; };
    auto background = [](Rgb c) { return c.r == 26 && c.g == 51 && c.b == 77; };
    // At 180 degrees the same picture is upside down, so the side and shadow have to change ends
    // to stay below.
    for (float turn : {0.0f, 180.0f, 90.0f}) {
        SCOPED_TRACE(turn);
        bar->GetTransform()->SetLocalEulerAngles({0, 0, turn});
        Draw();
        // The bar is now 300 pixels tall, from 170 to 470. The probes are 5 pixels below its lower
        // end, 6 above its upper end and 10 to the left of its face.
        if (turn == 90) {  // upright: face 150..210 x 170..470, its side below its lower end
            EXPECT_TRUE(side(At(180, 165)));
            EXPECT_TRUE(background(At(180, 476)));
            EXPECT_TRUE(background(At(140, 320))) << "nothing to the left";
            continue;
        }
        EXPECT_TRUE(side(At(180, 285))) << "the side shows below the face";
        // Darker than the background in red and blue, yet with some blue left: the shadow is
        // translucent and lets the board show through.
        Rgb shadow = At(190, 276);
        EXPECT_TRUE(shadow.r < 26 && shadow.b < 77 && shadow.b > 30) << "the shadow darkens the board below";
        EXPECT_TRUE(background(At(180, 356))) << "nothing above the face";
    }
}

TEST(WoodLook, ReadsTheBoardsMaterialParameters) {
    Material m("Wood", "Wood");
    m.SetTexture("_Texture", "TextureWood/Texture_3");
    m.SetFloat("_Thickness", 0.12f);
    m.SetFloat("_Rotate", 15);
    m.SetVector("_Texture_Offset", {0.5f, 0.25f, 0, 0});
    m.SetFloat("_Hole_1", 1);
    m.SetVector("_Hole_1_Spot", {-1, 0, 0, 0});
    m.SetFloat("_Hole_Size_1", 0.5f);
    // A spot is given for this hole too, so it is the switch alone that leaves it out.
    m.SetFloat("_Hole_2", 0);  // switched off
    m.SetVector("_Hole_2_Spot", {0, 0, 0, 0});
    m.SetFloat("_Hole_3", 1);
    m.SetVector("_Hole_3_Spot", {1, 0.1f, 0, 0});
    WoodLook look = WoodLookFromMaterial(m, {3, 0.8f}, nullptr);
    EXPECT_EQ(look.variant, 3);
    EXPECT_FLOAT_EQ(look.thickness, 0.12f);
    EXPECT_FLOAT_EQ(look.grainRotate, 15);
    EXPECT_EQ(look.grainOffset, (Vector2{0.5f, 0.25f}));
    // Holes that are off leave no gap in the list: holes[1] comes from _Hole_3.
    ASSERT_EQ(look.holes.size(), 2u);
    EXPECT_EQ(look.holes[0], (WoodHole{{-1, 0}, 0.5f}));
    EXPECT_EQ(look.holes[1].spot, (Vector2{1, 0.1f}));
    EXPECT_FLOAT_EQ(look.holes[1].size, 0.8f) << "a hole without a size has the default";

    // The painting: wood on the face, a dark hole, nothing outside the outline.
    Rect bounds;
    // Paints at 100 pixels per unit and reports in bounds the area the picture covers, in units
    // from the bar's centre.
    SDL_Surface* s = WoodPainter::Paint(look, 100, bounds);
    ASSERT_NE(s, nullptr);
    auto pixel = [&](float x, float y) {
        // Turns a point in units into a pixel: x counts from the left of bounds and y from its top
        // edge, as the surface's rows run downwards.
        int px = static_cast<int>((x - bounds.x) * 100), py = static_cast<int>((bounds.y + bounds.height - y) * 100);
        return static_cast<uint32_t*>(s->pixels)[py * (s->pitch / 4) + px];
    };
    // Adds the three colour channels, from 0 for black to 765 for white, and leaves out alpha.
    auto sum = [](uint32_t p) { return ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff); };
    // The hole is opaque: it is painted dark, not cut out of the picture.
    EXPECT_EQ(pixel(-1, 0) >> 24, 255u);
    EXPECT_LT(sum(pixel(-1, 0)), 250u) << "the hole is dark";
    EXPECT_GT(sum(pixel(0, 0)), 300u) << "the face is light wood";
    // This point is one pixel in from the top-left corner of the picture.
    EXPECT_EQ(pixel(bounds.x + 0.01f, bounds.y + bounds.height - 0.01f) >> 24, 0u) << "a round end leaves the corner";
    // Paint hands the surface over, so the caller frees it.
    SDL_FreeSurface(s);
}

TEST_F(DrawerTest, MouseTouchAndWindowEventsBecomeEngineEvents) {
    std::vector<BoardPointerEvent> board;
    EventSystem::SetBoardHandler([&](const BoardPointerEvent& e) { board.push_back(e); });
    SdlInput input(window.Window());
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 40;
    EXPECT_EQ(input.Handle(e), WindowAction::None);
    // The event is reused, so the release carries the same button and position as the press.
    e.type = SDL_MOUSEBUTTONUP;
    input.Handle(e);
    // Cleared so that no field from the earlier event is carried into the next one.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;  // a touch's copy as a mouse press is ignored: the finger counts
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = SDL_TOUCH_MOUSEID;
    input.Handle(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    // Finger positions are fractions of the window, measured from its top: (0.5, 0.25) becomes
    // (180, 480) in engine coordinates.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    input.Handle(e);
    e.type = SDL_FINGERUP;
    input.Handle(e);
    // Pointer events wait in a queue; the board handler is called from here.
    EventSystem::ProcessPending();
    ASSERT_GE(board.size(), 4u);
    EXPECT_EQ(board[0].phase, BoardPointerEvent::Phase::Down);
    EXPECT_EQ(board[0].pointerId, SdlInput::MOUSE_POINTER);
    // SDL counts y from the top and the engine from the bottom, so 40 becomes 600.
    EXPECT_EQ(board[0].position, (Vector2{100, H - 40}));
    bool fingerSeen = false;
    for (const auto& b : board)
        if (b.pointerId == 1 && b.phase == BoardPointerEvent::Phase::Down) {
            fingerSeen = true;
            EXPECT_EQ(b.position, (Vector2{W * 0.5f, H * 0.75f}));
        }
    EXPECT_TRUE(fingerSeen);
    // SDL's own finger id, 77, must not come through; the finger gets the small id 1.
    for (const auto& b : board)
        EXPECT_TRUE(b.pointerId == 0 || b.pointerId == 1);

    auto windowEvent = [&](Uint8 what) {
        SDL_Event w{};
        w.type = SDL_WINDOWEVENT;
        w.window.event = what;
        return input.Handle(w);
    };
    // These calls build on each other, as the input remembers focus and minimised state. A pause
    // is reported once, when the first of the two causes sets in, and resuming waits until both
    // are over.
    EXPECT_EQ(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowAction::Pause);
    EXPECT_EQ(windowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowAction::None) << "already paused";
    EXPECT_EQ(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowAction::None) << "still minimised";
    EXPECT_EQ(windowEvent(SDL_WINDOWEVENT_RESTORED), WindowAction::Resume);
    EXPECT_EQ(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), WindowAction::Resized);
    // The event is made up and the real window kept its size, so the engine's screen must too.
    EXPECT_EQ(Screen::Width(), W);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(input.Handle(quit), WindowAction::Quit);
    // The handler holds a reference to the local board, so it is removed before that goes out of
    // scope.
    EventSystem::SetBoardHandler(nullptr);
}

// A window shows a still screen once: over ten seconds of game time nothing
// is handed to SDL again until something on it changes, moves or is asked for.
TEST_F(DrawerTest, AStillScreenIsHandedOverOnlyWhenItChanges) {
    MakeCamera();
    SpriteRenderer* screw = MakeSprite("screw/screw_phillips_red", {-1, 2}, {1, 1}, 2);
    SpriteRenderer* bar = MakeSprite("", {0, 0}, {3, 0.6f}, 1);
    bar->material = Wood(0);
    GameObject* canvas = MakeCanvas();
    Image* panel = MakeSolid(canvas, {150, 150}, {300, 300}, Color{0, 1, 0, 1});  // screen 0..100 x 0..100
    Label* label = MakeRect(canvas, {540, 1250}, {1000, 150})->AddComponent<Label>();
    label->SetText("12");
    // With this on, Submit returns true for a frame it hands over and false for one that equals
    // the last.
    drawer->SetSkipUnchanged(true);
    // Steps, draws and submits without Draw, whose own frames are never submitted and so don't
    // count.
    auto handedOver = [&](int frames) {
        int n = 0;
        for (int i = 0; i < frames; ++i) {
            Step();
            drawer->DrawFrame();
            n += drawer->Submit() ? 1 : 0;
        }
        return n;
    };
    // The first frame is new and is handed over; the other 599 repeat it.
    EXPECT_EQ(handedOver(600), 1);
    Draw();  // reads back what the target holds: the last frame handed over
    EXPECT_EQ(At(50, 50).g, 255);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"a sprite moves",
         [&] {
             screw->GetTransform()->SetLocalPosition({-1.5f, 2, 0});
         }},
        {"a bar turns",
         [&] {
             bar->GetTransform()->SetLocalEulerAngles({0, 0, 10});
         }},
        {"a label counts down", [&] { label->SetText("11"); }},
        {"an image changes colour",
         [&] {
             panel->color = Color{1, 0, 0, 1};
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        // Changes are kept from one row to the next. Each must show up as one new frame, followed
        // by 59 that are skipped.
        EXPECT_EQ(handedOver(60), 1);
    }
    drawer->DrawFrame();
    // The scene has not changed since the last frame handed over, so only the argument true can
    // make this succeed.
    EXPECT_TRUE(drawer->Submit(true)) << "a window that lost its pixels gets the frame again";
    Draw();
    EXPECT_EQ(At(50, 50).r, 255);
    EXPECT_EQ(At(50, 50).g, 0);

    // Something animating is handed over every frame, and no more once it stops.
    int moving = 30;
    struct Mover : Component {
        int* left = nullptr;
        void Update() override {
            // Moves the sprite one pixel per update and counts down, stopping at 0 without going
            // below it.
            if (*left > 0 && (*left)-- > 0) GetTransform()->Translate({0.01f, 0, 0});
        }
    };
    screw->GetGameObject()->AddComponent<Mover>()->left = &moving;
    // 30 frames differ from the one before them, and the remaining 90 are still.
    EXPECT_EQ(handedOver(120), 30);
}

}  // namespace
