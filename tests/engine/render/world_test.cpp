// The world through the main camera: screen and world conversions, which camera is the main one,
// sprites drawn where the camera sees them, in sortingOrder, between the canvases at the camera's
// place among them, and bursts that keep the game's random numbers untouched.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input.h"
#include "engine/render/burst_effect.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_drawable.h"
#include "tests/engine/render/render_world.h"

namespace {

using namespace rendertest;
using engine::Vec3;
using engine::render::Camera;
using engine::render::SpriteRenderer;

constexpr Rgba8 kGreenPixel{40, 200, 90, 255};
constexpr Color kGreen = Color::FromBytes(40, 200, 90);

testing::AssertionResult Near3(const Vec3& a, const Vec3& b) {
  if (glm::all(glm::epsilonEqual(a, b, 1e-3f))) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                     << ", " << b.z << ")";
}

// A 540 × 960 screen and a main camera at z = -10 seeing 10 scene units from bottom to top: one
// scene unit is 96 pixels, and the screen is 5.625 units wide.
class WorldTest : public ::testing::Test, public RenderWorld {
 protected:
  WorldTest() {
    auto& input = scene.AddService(std::make_unique<engine::input::Input>());
    input.SetScreenSize(kWidth, kHeight);
    sprites.Register("square", engine::render::RoundedRectSpec{.width = 64, .height = 64, .radius = 0});
    cameraObject.tag = Camera::kMainCameraTag;
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    camera = &cameraObject.AddComponent<Camera>();
  }

  SpriteRenderer& Square(const char* name, Vec3 position, float size, Color color, int order = 0) {
    SceneObject& o = scene.CreateObject({.name = name});
    o.GetTransform().SetPosition(position);
    auto& renderer = o.AddComponent<SpriteRenderer>();
    renderer.sprite = "square";
    renderer.size = {size, size};
    renderer.color = color;
    renderer.sortingOrder = order;
    return renderer;
  }

  /// One frame with the world between the canvases, as the runtime draws it.
  Bitmap WorldFrame() {
    engine::render::Renderer& renderer = backend.GetRenderer();
    renderer.BeginFrame(kClear);
    const Camera* main = Camera::Main(scene);
    const engine::render::UiRenderer::Layer world{
        main->sortingOrder,
        [&] { engine::render::DrawWorld(scene, renderer, sprites, main->WorldToScreenMatrix(renderer.Size())); }};
    ui.Draw(scene, renderer, &world);
    renderer.EndFrame();
    return renderer.ReadFrame();
  }

  SceneObject& cameraObject = scene.CreateObject({.name = "Main Camera"});
  Camera* camera = nullptr;
};

TEST_F(WorldTest, ScreenAndWorldPointsConvertBothWays) {
  scene.Load();
  struct Case {
    const char* name;
    Vec3 cameraAt;
    Vec3 screen;
    Vec3 world;
  };
  const Case cases[] = {
      {"screen centre, depth 10: the origin", {0, 0, -10}, {270, 480, 10}, {0, 0, 0}},
      {"top-right corner at the camera's plane", {0, 0, -10}, {540, 960, 0}, {2.8125f, 5, -10}},
      {"bottom-left corner", {0, 0, -10}, {0, 0, 0}, {-2.8125f, -5, -10}},
      {"one unit is 96 pixels", {0, 0, -10}, {270 + 96, 480 - 48, 10}, {1, -0.5f, 0}},
      {"the view follows the camera", {1, 2, -10}, {270, 480, 10}, {1, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cameraObject.GetTransform().SetPosition(c.cameraAt);
    EXPECT_TRUE(Near3(camera->ScreenToWorldPoint(c.screen), c.world));
    EXPECT_TRUE(Near3(camera->WorldToScreenPoint(c.world), c.screen));
  }
  EXPECT_FLOAT_EQ(camera->Aspect(), 540.0f / 960.0f);
}

TEST_F(WorldTest, TheMainCameraIsTheActiveOneTaggedSo) {
  SceneObject& other = scene.CreateObject({.name = "Other Camera"});
  Camera& untagged = other.AddComponent<Camera>();
  scene.Load();
  EXPECT_EQ(Camera::Main(scene), camera) << "the tagged camera, though another loaded too";
  cameraObject.SetActive(false);
  EXPECT_EQ(Camera::Main(scene), &untagged) << "with no tagged camera active, any active one";
  other.SetActive(false);
  EXPECT_EQ(Camera::Main(scene), nullptr);
}

TEST_F(WorldTest, AMainCameraOfGreaterDepthTakesOverWhileActive) {
  SceneObject& minigame = scene.CreateObject({.name = "Minigame Camera"});
  minigame.tag = Camera::kMainCameraTag;
  Camera& own = minigame.AddComponent<Camera>();
  own.depth = 1;
  SceneObject& deeperUntagged = scene.CreateObject({.name = "Untagged"});
  deeperUntagged.AddComponent<Camera>().depth = 5;
  scene.Load();
  EXPECT_EQ(Camera::Main(scene), &own) << "the deeper tagged camera, though loaded later; tags come first";
  minigame.SetActive(false);
  EXPECT_EQ(Camera::Main(scene), camera) << "back to the scene's camera";
  own.depth = 0;
  minigame.SetActive(true);
  EXPECT_EQ(Camera::Main(scene), camera) << "among equals, the first loaded";
}

TEST_F(WorldTest, SpritesDrawWhereTheCameraSeesThemAndInSortingOrder) {
  Square("Red", {0, 0, 0}, 1.0f, kRed, 1);
  Square("Blue", {0.5f, 0, 0}, 1.0f, kBlue, 0);  // created later, but lower: under the red one
  scene.Load();
  const Bitmap frame = WorldFrame();
  // The red square is 96 pixels across, centred on the screen.
  EXPECT_PRED2(Near, frame.AtYUp(270, 480), kRedPixel);
  EXPECT_PRED2(Near, frame.AtYUp(270 - 45, 480 + 45), kRedPixel) << "inside its top-left corner";
  EXPECT_PRED2(Near, frame.AtYUp(270 - 51, 480), kClearPixel) << "left of it";
  EXPECT_PRED2(Near, frame.AtYUp(270 + 45, 480), kRedPixel) << "red over the blue where they overlap";
  EXPECT_PRED2(Near, frame.AtYUp(270 + 90, 480), kBluePixel) << "the blue square's right half";
}

TEST_F(WorldTest, LinesDrawInTheirObjectsSpaceAsWideAsAskedWithRoundEndsAndTheirGradient) {
  // A line from x = −1 to x = 1 (96 px a unit) at y = 0.5, in an object placed 0.5 units up.
  SceneObject& o = scene.CreateObject({.name = "Line"});
  o.GetTransform().SetPosition({0, 0.5f, 0});
  auto& line = o.AddComponent<engine::render::LineRenderer>();
  line.SetPositions({{-1, 0, 0}, {1, 0, 0}});
  line.width = 0.5f;  // 48 px
  line.colorGradient = {kRed, kBlue};
  scene.Load();
  Bitmap frame = WorldFrame();
  const int y = 480 + 48;
  EXPECT_PRED2(Near, frame.AtYUp(270 - 96, y), kRedPixel) << "the first point is the start colour";
  EXPECT_PRED2(Near, frame.AtYUp(270 + 96, y), kBluePixel) << "the last point the end colour";
  const Rgba8 middle = frame.AtYUp(270, y);
  EXPECT_TRUE(middle.r > 60 && middle.b > 60) << "between them, a blend";
  EXPECT_FALSE(Near(frame.AtYUp(270, y + 21), kClearPixel)) << "inside the half width";
  EXPECT_PRED2(Near, frame.AtYUp(270, y + 27), kClearPixel) << "outside it";
  EXPECT_PRED2(Near, frame.AtYUp(270 + 96 + 20, y), kBluePixel) << "the round end reaches past the last point";
  EXPECT_PRED2(Near, frame.AtYUp(270 + 96 + 20, y + 20), kClearPixel) << "but is no square";

  line.SetPosition(1, {1, 1, 0});  // the cached triangles follow a moved point
  line.width = 0.25f;
  frame = WorldFrame();
  EXPECT_PRED2(Near, frame.AtYUp(270 + 96, y), kClearPixel);
  EXPECT_FALSE(Near(frame.AtYUp(270 + 96, y + 96), kClearPixel));
  EXPECT_PRED2(Near, frame.AtYUp(270 - 96, y + 18), kClearPixel) << "thinner now";
}

// A sprite red on its left half and blue on its right, 2 × 1 units, turned about Z: its halves
// go where the turn takes them, at a quarter turn as at any other angle.
TEST_F(WorldTest, TurnedSpritesTurnTheirPictureWithThem) {
  Bitmap halves(64, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) halves.At(x, y) = x < 32 ? kRedPixel : kBluePixel;
  }
  sprites.Register("halves", std::move(halves));
  SceneObject& o = scene.CreateObject({.name = "Halves"});
  auto& picture = o.AddComponent<SpriteRenderer>();
  picture.sprite = "halves";
  picture.size = {2, 1};
  scene.Load();
  struct Case {
    float degrees;
    Vec2 red;  // where the left half's middle lands, in pixels from the screen's centre
  };
  const Case cases[] = {{0, {-48, 0}},  {90, {0, -48}}, {180, {48, 0}},
                        {270, {0, 48}}, {-90, {0, 48}}, {30, {-42, -24}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    o.GetTransform().SetEulerAngles({0, 0, c.degrees});
    const Bitmap frame = WorldFrame();
    const auto at = [&](Vec2 d) { return frame.AtYUp(270 + static_cast<int>(d.x), 480 + static_cast<int>(d.y)); };
    EXPECT_PRED2(Near, at(c.red), kRedPixel);
    EXPECT_PRED2(Near, at(-c.red), kBluePixel);
    const Vec2 across = glm::normalize(Vec2(c.red.y, -c.red.x));
    EXPECT_PRED2(Near, at(c.red + across * 40.0f), kRedPixel) << "near a long side";
    EXPECT_PRED2(Near, at(c.red + across * 56.0f), kClearPixel) << "past it: the short side is 1 unit across";
  }
  // See-through at a quarter turn: the pixels along the quad's diagonal are blended once, as
  // their neighbours are.
  picture.color = Color::White().WithAlpha(0.5f);
  o.GetTransform().SetEulerAngles({0, 0, 90});
  const Bitmap frame = WorldFrame();
  for (const int y : {-80, -48, -20}) {
    SCOPED_TRACE(y);
    const int onDiagonal = -y / 2;  // the diagonal runs from (48, −96) to (−48, 96)
    EXPECT_PRED2(Near, frame.AtYUp(270 + onDiagonal, 480 + y), frame.AtYUp(270 + onDiagonal - 5, 480 + y));
    EXPECT_PRED2(Near, frame.AtYUp(270 + onDiagonal, 480 + y), frame.AtYUp(270 + onDiagonal + 5, 480 + y));
  }
}

// A line of many close points, as a finger draws one: straight along each axis both ways, along
// a diagonal, and turning from an axis to a slant and back. Solid all along, in one colour or a
// gradient.
TEST_F(WorldTest, LinesOfManyPointsDrawWholeInEveryDirection) {
  SceneObject& o = scene.CreateObject({.name = "Line"});
  auto& line = o.AddComponent<engine::render::LineRenderer>();
  line.useWorldSpace = true;
  line.width = 0.2f;  // 19.2 px
  scene.Load();
  struct Case {
    const char* name;
    std::vector<Vec2> corners;
  };
  const Case cases[] = {{"up", {{0, -2}, {0, 2}}},
                        {"down", {{0, 2}, {0, -2}}},
                        {"right", {{-2, 0}, {2, 0}}},
                        {"left", {{2, 0}, {-2, 0}}},
                        {"diagonal", {{-1.5f, -1.5f}, {1.5f, 1.5f}}},
                        {"up, then leaning right", {{0, -2}, {0, 0}, {0.4f, 1.9f}}},
                        {"leaning left, then down", {{0.5f, 2}, {0, 0}, {0, -2}}},
                        {"right, then gently up", {{-2, 0}, {0, 0}, {2, 0.3f}}},
                        {"nearly up, then up", {{0.05f, -2}, {0, 0}, {0, 2}}}};
  struct Look {
    engine::render::ColorGradient colors;
    Rgba8 pixel;
  };
  const Look looks[] = {{engine::render::ColorGradient::Solid(kRed), kRedPixel},
                        {{kRed, Color::FromBytes(221, 40, 40)}, kRedPixel}};
  constexpr int kPointsPerLeg = 40;
  for (const Look& look : looks) {
    line.colorGradient = look.colors;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      std::vector<Vec3> points{{c.corners.front(), 0}};
      for (std::size_t leg = 0; leg + 1 < c.corners.size(); ++leg) {
        for (int i = 1; i <= kPointsPerLeg; ++i) {
          const float t = static_cast<float>(i) / kPointsPerLeg;
          points.emplace_back(c.corners[leg] + (c.corners[leg + 1] - c.corners[leg]) * t, 0);
        }
      }
      line.SetPositions(std::move(points));
      const Bitmap frame = WorldFrame();
      for (std::size_t leg = 0; leg + 1 < c.corners.size(); ++leg) {
        const Vec2 from = c.corners[leg];
        const Vec2 to = c.corners[leg + 1];
        const Vec2 across = glm::normalize(Vec2(from.y - to.y, to.x - from.x));
        for (int i = 1; i < 40; ++i) {
          const Vec2 p = from + (to - from) * (static_cast<float>(i) / 40.0f);
          for (const float off : {0.0f, 0.06f, -0.06f}) {
            const Vec2 q = (p + across * off) * 96.0f;
            const Rgba8 pixel =
                frame.AtYUp(270 + static_cast<int>(std::lround(q.x)), 480 + static_cast<int>(std::lround(q.y)));
            EXPECT_PRED3(NearBy, pixel, look.pixel, 3) << "at " << p.x << ", " << p.y << ", " << off << " across";
          }
        }
      }
    }
  }
}

TEST_F(WorldTest, TheWorldDrawsOverCanvasesUpToTheCamerasOrderAndUnderTheRest) {
  Box("Backdrop", {0, 0}, {1080, 1920}, kBlue);  // the main canvas, order 0
  SceneObject& top = scene.CreateObject<engine::ui::RectTransform>({.name = "TopCanvas"});
  Rt(top).SetSizeDelta(engine::ui::Canvas::kReferenceSize);
  top.AddComponent<engine::ui::Canvas>().sortingOrder = 1;
  Box("Badge", {0, 200}, {200, 200}, kGreen, &top);
  Square("Effect", {0, 0, 0}, 3.0f, kRed);  // 288 px across: under the badge, over the backdrop
  scene.Load();

  Bitmap frame = WorldFrame();
  EXPECT_PRED2(Near, frame.AtYUp(270, 480), kRedPixel) << "over the main canvas";
  EXPECT_PRED2(Near, frame.AtYUp(270, 480 + 100), kGreenPixel) << "under the canvas above the camera's order";
  EXPECT_PRED2(Near, frame.AtYUp(20, 20), kBluePixel);

  camera->sortingOrder = -1;  // the world behind every canvas
  frame = WorldFrame();
  EXPECT_PRED2(Near, frame.AtYUp(270, 480), kBluePixel);
}

TEST_F(WorldTest, BurstsFadeOutAndLeaveTheGamesRandomNumbersAlone) {
  sprites.Register("spark", engine::render::CircleSpec{.diameter = 32});
  SceneObject& fx = scene.CreateObject({.name = "Fx", .active = false});
  auto& burst = fx.AddComponent<engine::render::BurstEffect>();
  burst.sprites = {"spark"};
  burst.count = 12;
  burst.lifetime = 1.0f;
  scene.Load();
  engine::Random reference(0x5eed);  // the scene's default seed

  fx.SetActive(true);
  EXPECT_EQ(burst.LiveParticles(), 12u);
  EXPECT_EQ(scene.GetRandom().NextU64(), reference.NextU64()) << "the burst drew from its own source";
  for (int frame = 0; frame < 59; ++frame) {
    scene.GetClock().BeginFrame(1.0 / 60);
    scene.UpdateComponents();
  }
  EXPECT_EQ(burst.LiveParticles(), 12u) << "alive until their lifetime is over";
  scene.GetClock().BeginFrame(1.0 / 60 + 1e-3);
  scene.UpdateComponents();
  EXPECT_EQ(burst.LiveParticles(), 0u);

  fx.SetActive(false);
  fx.SetActive(true);
  EXPECT_EQ(burst.LiveParticles(), 12u) << "a new burst on every activation";
  fx.SetActive(false);
  EXPECT_EQ(burst.LiveParticles(), 0u) << "hiding ends it";
}

}  // namespace
