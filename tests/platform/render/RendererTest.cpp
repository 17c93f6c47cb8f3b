/*
 * Draws small scenes into memory and checks single pixels, so the path from components to the
 * final image is tested without a display. The scene fixture fixes the screen and the camera,
 * which lets each expected pixel be worked out by hand: world positions scale by 48 pixels a unit
 * around the centre, and layout units by a quarter. A change to a component shows after the next
 * engine frame and draw. Further tests cover the generated sprite pictures, the texture lookup
 * with its global size limit, a timed screenshot and the parsing of command line options.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DesktopLoop.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralSprites.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SurfacePresenter.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"

namespace sluice {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The width and height are used for both the engine and the presenter; the pixel positions in the
// tests are worked out from them.
constexpr int kW = 270, kH = 480;
const Color kSky{0.2f, 0.3f, 0.4f, 1};
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

// Compares red, green and blue and ignores alpha. The default tolerance of 0.03 is about 7 steps
// of an 8-bit channel, which covers rounding when colours are stored and read back.
bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

// A 270 × 480 headless engine with a camera 10 units high (48 pixels a unit) at the origin.
class RenderScene : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineConfig config;
        config.screenWidth = kW;
        config.screenHeight = kH;
        auto registry = std::make_unique<ComponentRegistry>();
        RegisterRenderComponents(*registry);
        RegisterUiComponents(*registry);
        engine = std::make_unique<Engine>(config, std::move(registry));
        Node* camNode = Scene().CreateNode("Main Camera");
        // Ten units back from z 0, where the tests place their sprites and meshes, so these lie in
        // front of the camera.
        camNode->localPosition = {0, 0, -10};
        camera = camNode->AddComponent<Camera>();
        camera->backgroundColor = kSky;
    }
    // Inside this class the name Scene means this method, so the type has to be written with its
    // namespace.
    sluice::Scene& Scene() { return engine->GetActiveScene(); }
    SpriteRenderer* Sprite(const std::string& sprite, Vec3 at, Vec2 size, Color color,
                           int order = 0) {
        Node* n = Scene().CreateNode(sprite);
        n->localPosition = at;
        auto* s = n->AddComponent<SpriteRenderer>();
        s->sprite = sprite;
        s->size = size;
        s->color = color;
        s->sortingOrder = order;
        return s;
    }
    // Makes the canvas on first use and shares it afterwards, so tests with no UI run without one.
    Node* CanvasNode() {
        if (!canvas) {
            canvas = Scene().CreateNode("Canvas");
            canvas->AddComponent<Canvas>();
        }
        return canvas;
    }
    // Anchors are fractions of the parent, while position and size are layout units, four to a
    // pixel on this screen. With no parent given, the element goes on the shared canvas.
    RectTransform* UiElement(const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos,
                             Vec2 size, Node* parent = nullptr) {
        Node* n = Scene().CreateNode(name, parent ? parent : CanvasNode());
        auto* rt = n->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin, rt->anchorMax = anchorMax;
        rt->anchoredPosition = pos, rt->sizeDelta = size;
        return rt;
    }
    // The engine frame must come first: it lets the components take in what the test has just
    // changed before the picture is painted.
    void Draw() {
        engine->Frame(kFrame);
        presenter.Draw(*engine);
    }
    Color At(int x, int y) const { return presenter.PixelAt(x, y); }

    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
    Node* canvas = nullptr;
    SurfacePresenter presenter{kW, kH};
};

TEST_F(RenderScene, WorldThroughTheMainCameraThenTheUiOnTop) {
    ASSERT_TRUE(presenter.IsOpen());
    Sprite("circle", {0, 0, 0}, {2, 2}, kRed);
    // Blue and green lie on the same spot, so the sorting order alone decides which one is seen.
    Sprite("white", {2, 0, 0}, {1, 1}, kBlue, 0);
    Sprite("white", {2, 0, 0}, {1, 1}, kGreen, 1);  // drawn above by sorting order
    // Stretched between the left and right edges and centred 100 units below the top, so its 200
    // units reach exactly up to the edge of the screen.
    auto* bar = UiElement("Bar", {0, 1}, {1, 1}, {0, -100}, {0, 200});
    bar->GetNode().AddComponent<Image>()->color = kWhite;
    Draw();
    EXPECT_TRUE(Near(At(135, 240), kRed));
    // Two units to the right of the centre are 2 * 48 = 96 pixels.
    EXPECT_TRUE(Near(At(135 + 96, 240), kGreen));
    EXPECT_TRUE(Near(At(10, 400), kSky));
    EXPECT_TRUE(Near(At(135, 20), kWhite));  // the bar is 50 pixels tall at this size

    // Moving the camera moves the world but not the UI.
    camera->GetNode().localPosition = {-2, 0, -10};
    Draw();
    // The centre now shows world x -2, where nothing stands. The circle at x 0 has moved 96 pixels
    // to the right.
    EXPECT_TRUE(Near(At(135, 240), kSky));
    EXPECT_TRUE(Near(At(135 + 96, 240), kRed));
    EXPECT_TRUE(Near(At(135, 20), kWhite));

    // A smaller orthographic size zooms in.
    camera->GetNode().localPosition = {0, 0, -10};
    camera->orthographicSize = 1;  // 240 pixels a unit: the circle fills the screen's width
    Draw();
    // This pixel is 105 from the centre: outside the circle at 48 pixels a unit, and well inside
    // it at 240.
    EXPECT_TRUE(Near(At(30, 240), kRed));
}

TEST_F(RenderScene, TexturesRepeatAcrossLargeMeshesAndMaterialsSwap) {
    Node* n = Scene().CreateNode("Background");
    auto* mesh = n->AddComponent<MeshRenderer>();
    mesh->size = {8, 8};
    mesh->tiling = {1, 1};  // eight repeats each way: texture coordinates run far outside 0..1
    mesh->SetMaterial({kWhite, "sand"});
    Draw();
    Color sand = At(135, 240);
    EXPECT_FALSE(Near(sand, kSky, 0.1f));
    // The sky has more blue than red, 0.4 against 0.2, so background showing through cannot pass
    // this check.
    EXPECT_GT(sand.r, sand.b + 0.2f);  // warm sand, not the sky

    // Replaces the material of a mesh that has already been drawn; the new one must show in the
    // very next picture.
    mesh->SetMaterial({kBlue, ""});
    Draw();
    EXPECT_TRUE(Near(At(135, 240), kBlue));
    EXPECT_EQ(mesh->GetMaterial().color, kBlue);
}

// A repeated texture is drawn cell by cell; SDL's software renderer must not leave a hairline of
// background between the cells of an opaque mesh.
TEST_F(RenderScene, ARepeatedTextureShowsNoLinesBetweenItsCells) {
    // Magenta makes any background showing through the mesh easy to tell from the mesh itself.
    camera->backgroundColor = {1, 0, 1, 1};
    Node* n = Scene().CreateNode("Rock");
    // An uneven place and size put the edges between whole pixels, where rounding could open gaps.
    n->localPosition = {0.137f, 0.29f, 0};
    auto* mesh = n->AddComponent<MeshRenderer>();
    mesh->size = {4.3f, 7.1f};
    mesh->tiling = {2.5f, 2.5f};  // a cell every 0.4 units: 19.2 pixels, at every fraction
    mesh->SetMaterial({kWhite, "grain"});
    Draw();
    const float ppu = kH / 10.0f;
    // The mesh's edges in pixels, moved 2 inwards so that its own border is not taken for a gap.
    // Left: 135 + (0.137 - 2.15) * 48 = 38.4, cut to 38, plus 2 is 40.
    int left = static_cast<int>(kW / 2 + (0.137f - 2.15f) * ppu) + 2;
    int right = static_cast<int>(kW / 2 + (0.137f + 2.15f) * ppu) - 2;
    int top = static_cast<int>(kH / 2 - (0.29f + 3.55f) * ppu) + 2;
    int bottom = static_cast<int>(kH / 2 - (0.29f - 3.55f) * ppu) - 2;
    // Each pixel close to magenta adds one, so a single hairline would give a count in the
    // hundreds.
    int lines = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) lines += Near(At(x, y), {1, 0, 1, 1}, 0.05f);
    EXPECT_EQ(lines, 0);
}

TEST_F(RenderScene, MasksClipAndFilledImagesShowTheirAmount) {
    auto* view = UiElement("View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    // The mask cuts what lies below its node in the tree. The bar and the dial hang on the canvas
    // itself, so they are not cut.
    view->GetNode().AddComponent<RectMask2D>();
    auto* big =
        UiElement("Big", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {2000, 2000}, &view->GetNode());
    // At 2000 units this is 500 pixels each way, enough to cover the whole screen if the mask did
    // not hold it back.
    big->GetNode().AddComponent<Image>()->color = kRed;
    // A bar half filled from the left, near the top.
    auto* barRt = UiElement("Fill", {0.5f, 1}, {0.5f, 1}, {0, -200}, {800, 100});
    auto* bar = barRt->GetNode().AddComponent<Image>();
    bar->color = kGreen;
    // The fill method and origin keep their defaults, which the pixels below show to be a fill
    // from the left.
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.5f;
    // A clock sweep of a quarter from the top, clockwise, near the bottom.
    auto* dialRt = UiElement("Dial", {0.5f, 0}, {0.5f, 0}, {0, 300}, {400, 400});
    auto* dial = dialRt->GetNode().AddComponent<Image>();
    dial->color = kWhite;
    dial->type = Image::Type::Filled;
    dial->fillMethod = Image::FillMethod::Radial360;
    // For the full-circle sweep this value starts at the top, so a quarter clockwise fills the
    // upper right.
    dial->fillOrigin = 2;
    dial->fillAmount = 0.25f;
    Draw();
    // 400 layout units are 100 pixels here: the mask spans x 85..185, y 190..290.
    EXPECT_TRUE(Near(At(135, 240), kRed));
    // 25 pixels to the left of the mask's edge at 85; the red image would reach here without it.
    EXPECT_TRUE(Near(At(60, 240), kSky));
    EXPECT_TRUE(Near(At(135, 160), kSky));
    // The bar spans x 35..235 on screen y 37..62; the left half is filled.
    EXPECT_TRUE(Near(At(80, 50), kGreen));
    // Inside the bar but right of its middle at x 135, so the part that is not filled must leave
    // the background visible.
    EXPECT_TRUE(Near(At(190, 50), kSky));
    // The dial's centre is at (135, 405); its upper-right quarter is swept.
    EXPECT_TRUE(Near(At(160, 380), kWhite));
    // The upper left and the lower right lie on either side of the swept quarter. They catch a
    // sweep that runs the wrong way or goes too far.
    EXPECT_TRUE(Near(At(110, 380), kSky));
    EXPECT_TRUE(Near(At(160, 430), kSky));
}

TEST_F(RenderScene, TextDrawsReadableGlyphs) {
    // 1000 × 300 units are 250 × 75 pixels around the centre, so the scan below, x 10 to 260 and y
    // 200 to 280, takes in the whole box.
    auto* rt = UiElement("Caption", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 300});
    auto* text = rt->GetNode().AddComponent<Text>();
    text->SetText("LEVEL 12");
    text->fontSize = 120;
    text->bold = true;
    Draw();
    int bright = 0;
    for (int y = 200; y < 280; ++y)
        for (int x = 10; x < 260; ++x) bright += At(x, y).r > 0.9f ? 1 : 0;
    // The sky's red is 0.2, so the background adds nothing. The limit asks for a fair number of
    // lit pixels among the 20,000 scanned without fixing the exact glyph shapes.
    EXPECT_GT(bright, 300);
    // Emptying the text must take the old glyphs away from the next picture.
    text->SetText("");
    Draw();
    EXPECT_TRUE(Near(At(135, 240), kSky));
}

// Painting skips the tiles a shape cannot reach; no picture may lose a pixel by it (a shape
// whose distance overestimates badly would).
TEST(ProceduralSprites, SkippingFarTilesChangesNoPixel) {
    for (const std::string& name : ProceduralSprites::Names()) {
        // fast is painted with the tile skipping and exact without it, both at full size.
        PixelImage fast, exact;
        SpriteInfo info;
        ASSERT_TRUE(ProceduralSprites::Make(name, 0, fast, info)) << name;
        ASSERT_TRUE(ProceduralSprites::MakeEveryPixel(name, exact)) << name;
        ASSERT_EQ(fast.width, exact.width) << name;
        // Compared inside EXPECT_TRUE so that a failure prints the sprite's name and not two whole
        // pixel arrays. With equal widths, equal arrays also mean equal heights.
        EXPECT_TRUE(fast.rgba == exact.rgba) << name;
    }
}

TEST(ProceduralSprites, EveryNameDrawsAPictureAtEveryQuality) {
    for (const std::string& name : ProceduralSprites::Names()) {
        PixelImage full, half;
        SpriteInfo info, halfInfo;
        ASSERT_TRUE(ProceduralSprites::Make(name, 0, full, info)) << name;
        // The number is how many times the size is halved: 0 is full size and 1 is half.
        ASSERT_TRUE(ProceduralSprites::Make(name, 1, half, halfInfo)) << name;
        EXPECT_GT(full.width, 0) << name;
        int opaque = 0;
        // Alpha is the last of the four bytes of a pixel, hence the start at 3 and the step of 4.
        // Values up to 20 of 255 count as empty.
        for (size_t i = 3; i < full.rgba.size(); i += 4) opaque += full.rgba[i] > 20;
        // More than a fiftieth of the picture must be visible: for 100 × 100 pixels, over 200 of
        // them.
        EXPECT_GT(opaque, full.width * full.height / 50) << name;
        // One pixel of leeway covers an odd width, which has no exact half.
        EXPECT_NEAR(half.width, full.width / 2.0f, 1.0f) << name;
    }
    for (const char* sliced : {"rounded_rect", "panel", "button", "pill"}) {
        PixelImage img;
        SpriteInfo info;
        ProceduralSprites::Make(sliced, 0, img, info);
        EXPECT_GT(info.border, 0) << sliced;
        // The borders on both sides must leave a strip between them, since that middle part is
        // what stretches when the sprite is resized.
        EXPECT_LT(info.border * 2, img.width) << sliced;
    }
    PixelImage none;
    SpriteInfo info;
    EXPECT_FALSE(ProceduralSprites::Make("no such sprite", 0, none, info));
}

TEST(TextureLibraryQuality, TheMipmapLimitShrinksTexturesAndUnknownNamesAreReported) {
    // The limit is shared by the whole process. It is set here so that the starting size is known,
    // and put back below for the tests that follow.
    QualitySettings::SetGlobalTextureMipmapLimit(0);
    int full = TextureLibrary::Find("star_gold")->width;
    QualitySettings::SetGlobalTextureMipmapLimit(2);
    // A limit of 2 halves the width twice, so the lookup must give a smaller texture and not the
    // one made before.
    EXPECT_EQ(TextureLibrary::Find("star_gold")->width, full / 4);
    QualitySettings::SetGlobalTextureMipmapLimit(0);
    LogCapture log;
    EXPECT_EQ(TextureLibrary::Find("missing_sprite"), nullptr);
    EXPECT_EQ(TextureLibrary::Find("missing_sprite"), nullptr);
    // Two lookups but one message: a sprite drawn in each frame under a wrong name must not flood
    // the log.
    EXPECT_EQ(log.Count("Unknown sprite 'missing_sprite': nothing is drawn for it"), 1);
}

// The app's road to a screenshot: --headless --screenshot FILE --at S, no display at all.
TEST(HeadlessScreenshot, TheFrameAtTheGivenTimeIsWrittenAndIsNotBlank) {
    namespace fs = std::filesystem;
    fs::path file =
        fs::temp_directory_path() / ("sluice-shot-" + std::to_string(::getpid()) + ".png");
    // Removes a file left by an earlier run that had the same process id; it would break the check
    // that nothing is written too early.
    fs::remove(file);
    EngineConfig config;
    auto registry = std::make_unique<ComponentRegistry>();
    RegisterRenderComponents(*registry);
    RegisterUiComponents(*registry);
    Engine engine(config, std::move(registry));
    DesktopOptions options;
    // The last two words belong to the application and not to the desktop options, which tests
    // that both can share one command line.
    std::vector<std::string> args{"--headless",   "--window",    "270x480",
                                  "--screenshot", file.string(), "--at",
                                  "0.5",          "--level",     "3"};
    std::string error;
    ASSERT_TRUE(DesktopOptions::Parse(args, options, error)) << error;
    // Parsing takes out the options it knows together with their values and leaves the rest in
    // order for the application.
    EXPECT_EQ(args, (std::vector<std::string>{"--level", "3"}));
    DesktopLoop loop(engine, options);
    ASSERT_TRUE(loop.Open());
    // The engine was built with the default configuration, so this width must have come from the
    // --window option when the loop opened.
    EXPECT_EQ(engine.ScreenWidth(), 270);

    Scene& scene = engine.GetActiveScene();
    Node* cam = scene.CreateNode("Camera");
    cam->localPosition = {0, 0, -10};
    cam->AddComponent<Camera>();
    Node* star = scene.CreateNode("Star");
    auto* sprite = star->AddComponent<SpriteRenderer>();
    sprite->sprite = "star_gold";
    sprite->size = {3, 3};
    Node* canvasNode = scene.CreateNode("Canvas");
    canvasNode->AddComponent<Canvas>();
    Node* panel = scene.CreateNode("Panel", canvasNode);
    auto* rt = panel->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->anchoredPosition = {0, 300};
    rt->sizeDelta = {800, 300};
    panel->AddComponent<Image>()->sprite = "panel";

    LogCapture log;
    // 20 frames are 0.33 s of game time, before the 0.5 s asked for; 40 frames are 0.67 s, past
    // it.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(loop.Step(kFrame));
    EXPECT_FALSE(fs::exists(file));  // not yet: game time is 1/3 s
    // Each step must still return true, so taking the screenshot does not end the loop.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(loop.Step(kFrame));
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(log.ContainsInfo("Screenshot written to " + file.string()));

    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr);
    // Brings the loaded picture to four bytes a pixel whatever the file's own format, so the reads
    // below hit whole pixels.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 270);
    EXPECT_EQ(rgba->h, 480);
    std::set<uint32_t> colours;
    // Reading every third pixel both ways gives 90 * 160 = 14,400 samples. Rows are found by
    // pitch, because SDL may pad them beyond width * 4 bytes.
    for (int y = 0; y < rgba->h; y += 3)
        for (int x = 0; x < rgba->w; x += 3)
            colours.insert(*reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(rgba->pixels) +
                                                        y * rgba->pitch + x * 4));
    // A blank picture has one colour. Over 20 means that something with shading or soft edges was
    // drawn.
    EXPECT_GT(colours.size(), 20u);
    // The conversion made a second surface, so both have to be freed.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
    fs::remove(file);
}

TEST(DesktopOptionsParse, MalformedValuesAreRefused) {
    // The refused rows cover a missing value, a size without its second number, a zero or negative
    // side, a negative time and a time followed by other characters.
    struct Case {
        std::vector<std::string> args;
        bool ok;
    } cases[] = {
        {{"--window", "720x1280"}, true},
        {{"--window", "720"}, false},
        {{"--window", "0x10"}, false},
        {{"--window", "12x-3"}, false},
        {{"--window"}, false},
        {{"--at", "-1"}, false},
        {{"--at", "2s"}, false},
        {{"--screenshot"}, false},
        {{"--at", "1.25"}, true},
    };
    for (auto& c : cases) {
        DesktopOptions o;
        std::string error;
        // Parsing removes what it accepts from the list, so it works on a copy and the message
        // below can still name the option.
        auto args = c.args;
        EXPECT_EQ(DesktopOptions::Parse(args, o, error), c.ok) << c.args[0];
        if (!c.ok) {
            // A refusal must come with a message, since that is what explains it to the user.
            EXPECT_FALSE(error.empty());
        }
    }
    // Parses two accepted options together to check that the values land in the fields and that
    // nothing is left over in the list.
    DesktopOptions o;
    std::string error;
    std::vector<std::string> args{"--window", "720x1280", "--at", "1.25"};
    ASSERT_TRUE(DesktopOptions::Parse(args, o, error));
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_FLOAT_EQ(o.screenshotAt, 1.25f);
    EXPECT_TRUE(args.empty());
}

}  // namespace
}  // namespace sluice
