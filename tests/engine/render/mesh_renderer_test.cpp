// Meshes in the world through a perspective camera: where they land, which triangle covers which,
// back faces and the near plane, light and texture, and the camera's conversions both ways.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/input/input.h"
#include "engine/mesh/generators.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_drawable.h"
#include "tests/engine/render/render_world.h"

namespace {

using namespace rendertest;
using engine::Vec3;
using engine::mesh::Mesh;
using engine::render::Camera;
using engine::render::DirectionalLight;
using engine::render::MeshFilter;
using engine::render::MeshRenderer;
using engine::render::Shading;

std::string Show(Rgba8 p) {
  std::ostringstream os;
  os << p;
  return os.str();
}

/// One triangle facing -Z (towards a camera looking along +Z), around (0, 0), `size` across.
Mesh FacingTriangle(float size, bool facingCamera = true) {
  Mesh m;
  const float h = size / 2;
  m.positions = {{-h, -h, 0}, {0, h, 0}, {h, -h, 0}};
  m.triangles = facingCamera ? std::vector<std::uint32_t>{0, 1, 2} : std::vector<std::uint32_t>{0, 2, 1};
  m.normals.assign(3, {0, 0, facingCamera ? -1.0f : 1.0f});
  m.uvs.assign(3, {0, 0});
  return m;
}

/// A unit square facing -Z, UVs (0, 0) at the bottom left to (1, 1) at the top right, `u0..u1` across.
Mesh UvQuad(float u0 = 0, float u1 = 1) {
  Mesh m;
  m.positions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
  m.triangles = {0, 1, 2, 0, 2, 3};
  m.normals.assign(4, {0, 0, -1});
  m.uvs = {{u0, 0}, {u0, 1}, {u1, 1}, {u1, 0}};
  return m;
}

// A 540 × 960 screen, a perspective main camera at the origin looking along +Z, and a light that
// leaves colours as they are (all ambient) unless a test turns it.
class MeshRendererTest : public ::testing::Test, public RenderWorld {
 protected:
  MeshRendererTest() {
    scene.AddService(std::make_unique<engine::input::Input>()).SetScreenSize(kWidth, kHeight);
    cameraObject.tag = Camera::kMainCameraTag;
    camera = &cameraObject.AddComponent<Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 60;
    light = &lightObject.AddComponent<DirectionalLight>();
    light->ambient = 1;
    light->intensity = 0;
    scene.Load();
  }

  MeshRenderer& Add(const char* name, Mesh mesh, Vec3 position, Color color) {
    SceneObject& o = scene.CreateObject({.name = name});
    o.GetTransform().SetPosition(position);
    o.AddComponent<MeshFilter>().SetMesh(std::move(mesh));
    auto& renderer = o.AddComponent<MeshRenderer>();
    renderer.material.color = color;
    return renderer;
  }

  Bitmap WorldFrame() {
    engine::render::Renderer& renderer = backend.GetRenderer();
    renderer.BeginFrame(kClear);
    engine::render::DrawWorld(scene, renderer, sprites, Camera::Main(scene)->WorldToScreenMatrix(renderer.Size()));
    renderer.EndFrame();
    return renderer.ReadFrame();
  }

  static Rgba8 AtScreen(const Bitmap& frame, Vec3 screen) {
    return frame.AtYUp(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }

  SceneObject& cameraObject = scene.CreateObject({.name = "Main Camera"});
  SceneObject& lightObject = scene.CreateObject({.name = "Light"});
  Camera* camera = nullptr;
  DirectionalLight* light = nullptr;
};

TEST_F(MeshRendererTest, ABoxLandsWhereTheCameraProjectsIt) {
  struct Case {
    const char* name;
    bool orthographic;
    Vec3 at;
  };
  for (const Case& c :
       {Case{"perspective, ahead", false, {0, 0, 6}}, Case{"perspective, off-centre", false, {1, 1.5f, 7}},
        Case{"orthographic", true, {0.5f, -1, 6}}}) {
    SCOPED_TRACE(c.name);
    camera->orthographic = c.orthographic;
    Add("Box", engine::mesh::Box({.size = {1, 1, 1}, .center = {0, 0, 0}}), c.at, kRed);
    const Bitmap frame = WorldFrame();
    // The silhouette's bounds are those of the projected corners.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < 8; ++i) {
      const Vec3 corner = c.at + Vec3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
      const Vec3 s = camera->WorldToScreenPoint(corner);
      x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    const PixelBox ink = InkBounds(frame, kClearPixel);
    EXPECT_NEAR(ink.x0, x0, 1.5f);
    EXPECT_NEAR(ink.x1, x1, 1.5f);
    EXPECT_NEAR(ink.y0, y0, 1.5f);
    EXPECT_NEAR(ink.y1, y1, 1.5f);
    EXPECT_EQ(AtScreen(frame, camera->WorldToScreenPoint(c.at)), kRedPixel);
    scene.DestroyImmediate(*scene.Find("Box"));
  }
}

TEST_F(MeshRendererTest, TheNearerTriangleCoversTheFartherWhicheverCameFirst) {
  Bitmap white(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) white.At(x, y) = {255, 255, 255, 255};
  sprites.Register("white", std::move(white));
  struct Case {
    const char* name;
    bool nearFirst;
    bool nearTextured;  // a texture splits the pass into calls; the order must hold across them
    int calls;
  };
  for (const Case& c : {Case{"near one created first", true, false, 1}, Case{"far one created first", false, false, 1},
                        Case{"near one textured, created first", true, true, 2},
                        Case{"near one textured, created last", false, true, 2}}) {
    SCOPED_TRACE(c.name);
    const auto addNear = [&] {
      Add("Near", FacingTriangle(1), {0, 0, 4}, kRed).material.texture = c.nearTextured ? "white" : "";
    };
    const auto addFar = [&] { Add("Far", FacingTriangle(3), {0, 0, 8}, kBlue); };
    if (c.nearFirst) {
      addNear();
      addFar();
    } else {
      addFar();
      addNear();
    }
    const Bitmap frame = WorldFrame();
    EXPECT_TRUE(Near(AtScreen(frame, camera->WorldToScreenPoint({0, 0, 4})), kRedPixel))
        << Show(AtScreen(frame, camera->WorldToScreenPoint({0, 0, 4})));
    // The far triangle shows around the near one: nothing is lost, only covered.
    EXPECT_EQ(AtScreen(frame, camera->WorldToScreenPoint({0, -1.2f, 8})), kBluePixel);
    EXPECT_EQ(scene.GetService<engine::render::MeshPass>().Stats().calls, c.calls);
    scene.DestroyImmediate(*scene.Find("Near"));
    scene.DestroyImmediate(*scene.Find("Far"));
  }
}

TEST_F(MeshRendererTest, OnlyFrontFacesInFrontOfTheNearPlaneAreDrawn) {
  struct Case {
    const char* name;
    bool facingCamera;
    float scaleX;  // -1 mirrors the object, and with it the winding
    float z;
    bool drawn;
  };
  camera->nearClipPlane = 1;
  for (const Case& c :
       {Case{"facing the camera", true, 1, 5, true}, Case{"facing away", false, 1, 5, false},
        Case{"facing the camera, mirrored", true, -1, 5, true}, Case{"facing away, mirrored", false, -1, 5, false},
        Case{"crossing the near plane", true, 1, 0.9f, false},
        Case{"just beyond the near plane", true, 1, 1.1f, true}}) {
    SCOPED_TRACE(c.name);
    MeshRenderer& r = Add("Triangle", FacingTriangle(0.5f, c.facingCamera), {0, 0, c.z}, kRed);
    r.GetTransform().SetLocalScale({c.scaleX, 1, 1});
    if (c.z < 1.0f) r.GetTransform().SetLocalEulerAngles({40, 0, 0});  // its top nearer than its bottom
    const Bitmap frame = WorldFrame();
    const bool inked = InkBounds(frame, kClearPixel).x1 > 0;
    EXPECT_EQ(inked, c.drawn);
    EXPECT_EQ(scene.GetService<engine::render::MeshPass>().Stats().drawn, c.drawn ? 1 : 0);
    scene.DestroyImmediate(*scene.Find("Triangle"));
  }
}

TEST_F(MeshRendererTest, TheSideFacingTheLightIsBrighter) {
  // Light travelling to the right: the sphere's left is lit, its right only by the ambient share.
  lightObject.GetTransform().SetEulerAngles({0, 90, 0});
  light->ambient = 0.2f;
  light->intensity = 0.8f;
  for (const Shading shading : {Shading::Flat, Shading::Smooth}) {
    SCOPED_TRACE(shading == Shading::Flat ? "flat" : "smooth");
    MeshRenderer& r =
        Add("Sphere", engine::mesh::UvSphere({.radius = 1, .segments = 24, .rings = 12}), {0, 0, 6}, Color::White());
    r.material.shading = shading;
    const Bitmap frame = WorldFrame();
    const Rgba8 left = AtScreen(frame, camera->WorldToScreenPoint({-0.7f, 0, 5.5f}));
    const Rgba8 right = AtScreen(frame, camera->WorldToScreenPoint({0.7f, 0, 5.5f}));
    EXPECT_GT(left.r, 150) << Show(left);
    EXPECT_NEAR(right.r, 0.2f * 255, 8) << Show(right);
    EXPECT_EQ(left.r, left.b);  // white light on a white sphere stays grey
    scene.DestroyImmediate(*scene.Find("Sphere"));
  }
}

TEST_F(MeshRendererTest, UvsPickThePartOfTheTextureTheyName) {
  // Four quadrants: red top left, blue top right, green bottom left, white bottom right.
  Bitmap quadrants(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool top = y < 8;  // images are stored top row first
      const bool right = x >= 8;
      quadrants.At(x, y) =
          top ? (right ? kBluePixel : kRedPixel) : (right ? Rgba8{255, 255, 255, 255} : Rgba8{40, 200, 90, 255});
    }
  }
  sprites.Register("quadrants", std::move(quadrants));
  struct Case {
    const char* name;
    float u0, u1;
    Rgba8 topLeft, topRight, bottomLeft, bottomRight;
  };
  const Rgba8 white{255, 255, 255, 255};
  const Rgba8 green{40, 200, 90, 255};
  for (const Case& c : {Case{"the whole texture", 0, 1, kRedPixel, kBluePixel, green, white},
                        Case{"its right half", 0.5f, 1, kBluePixel, kBluePixel, white, white}}) {
    SCOPED_TRACE(c.name);
    MeshRenderer& r = Add("Quad", UvQuad(c.u0, c.u1), {0, 0, 3}, Color::White());
    r.GetTransform().SetLocalScale({2, 2, 1});
    r.material.texture = "quadrants";
    const Bitmap frame = WorldFrame();
    const auto at = [&](float x, float y) { return AtScreen(frame, camera->WorldToScreenPoint({x, y, 3})); };
    EXPECT_TRUE(Near(at(-0.6f, 0.6f), c.topLeft)) << Show(at(-0.6f, 0.6f));
    EXPECT_TRUE(Near(at(0.6f, 0.6f), c.topRight)) << Show(at(0.6f, 0.6f));
    EXPECT_TRUE(Near(at(-0.6f, -0.6f), c.bottomLeft)) << Show(at(-0.6f, -0.6f));
    EXPECT_TRUE(Near(at(0.6f, -0.6f), c.bottomRight)) << Show(at(0.6f, -0.6f));
    scene.DestroyImmediate(*scene.Find("Quad"));
  }
}

TEST_F(MeshRendererTest, ALitTextureShowsItsTexelsTimesTheLightAndFollowsARepaint) {
  // In software the pass draws pre-lit copies of the texture: the result must still be the texel
  // times the material's colour times the light, within the copies' light steps.
  const auto plain = [](Rgba8 texel) {
    Bitmap b(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) b.At(x, y) = texel;
    return b;
  };
  sprites.Register("grey", plain({200, 200, 200, 255}));
  light->ambient = 0.6f;
  MeshRenderer& r = Add("Quad", UvQuad(), {0, 0, 3}, Color{1, 0.5f, 0.25f, 1});
  r.material.texture = "grey";
  const auto centre = [&] { return AtScreen(WorldFrame(), camera->WorldToScreenPoint({0, 0, 3})); };
  const Rgba8 lit = centre();
  EXPECT_NEAR(lit.r, 200 * 0.6, 5) << Show(lit);
  EXPECT_NEAR(lit.g, 200 * 0.5 * 0.6, 5) << Show(lit);
  EXPECT_NEAR(lit.b, 200 * 0.25 * 0.6, 5) << Show(lit);
  // Brighter light: another copy; a repainted texture: the copies are made again.
  light->ambient = 1;
  EXPECT_NEAR(centre().r, 200, 5);
  sprites.Register("grey", plain({100, 0, 0, 255}));
  const Rgba8 repainted = centre();
  EXPECT_NEAR(repainted.r, 100, 5) << Show(repainted);
  EXPECT_EQ(repainted.g, 0) << Show(repainted);
}

TEST_F(MeshRendererTest, ATransparentPartOfTheTextureShowsWhatIsBehind) {
  Bitmap halfClear(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) halfClear.At(x, y) = x < 8 ? Rgba8{255, 255, 255, 0} : kBluePixel;
  sprites.Register("half clear", std::move(halfClear));
  MeshRenderer& r = Add("Quad", UvQuad(), {0, 0, 3}, Color::White());
  r.GetTransform().SetLocalScale({2, 2, 1});
  r.material.texture = "half clear";
  const Bitmap frame = WorldFrame();
  EXPECT_EQ(AtScreen(frame, camera->WorldToScreenPoint({-0.6f, 0, 3})), kClearPixel);
  EXPECT_TRUE(Near(AtScreen(frame, camera->WorldToScreenPoint({0.6f, 0, 3})), kBluePixel));
}

TEST_F(MeshRendererTest, PerspectiveScreenAndWorldPointsConvertBothWays) {
  cameraObject.GetTransform().SetPosition({1, -2, -3});
  cameraObject.GetTransform().SetEulerAngles({10, -25, 5});
  camera->fieldOfView = 45;
  for (const Vec3 screen : {Vec3{270, 480, 5}, Vec3{0, 0, 0.5f}, Vec3{540, 960, 40}, Vec3{100, 800, 12}}) {
    SCOPED_TRACE(testing::Message() << screen.x << ", " << screen.y << ", " << screen.z);
    const Vec3 world = camera->ScreenToWorldPoint(screen);
    const Vec3 back = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);
    EXPECT_NEAR(back.z, screen.z, 1e-3f);
    // The ray through the screen point starts on the near plane and passes through the point.
    const engine::render::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->nearClipPlane, 1e-4f);
    const float along = glm::dot(world - ray.origin, ray.direction);
    EXPECT_LT(glm::distance(ray.GetPoint(along), world), 1e-3f);
  }
  // The screen's centre lies on the camera's axis, and wider angles see more.
  const engine::render::Ray centre = camera->ViewportPointToRay({0.5f, 0.5f});
  EXPECT_LT(glm::distance(centre.direction, cameraObject.GetTransform().Rotation() * Vec3(0, 0, 1)), 1e-5f);
  const Vec3 edge = camera->ScreenToWorldPoint({540, 480, 10});
  camera->fieldOfView = 90;
  EXPECT_GT(glm::distance(camera->ScreenToWorldPoint({540, 480, 10}), centre.GetPoint(10)),
            glm::distance(edge, centre.GetPoint(10)));
}

TEST_F(MeshRendererTest, TheOrthographicCameraStillSeesTheSameRectangle) {
  camera->orthographic = true;
  camera->orthographicSize = 5;
  cameraObject.GetTransform().SetPosition({2, 1, -10});
  // 960 pixels over 10 units, centred on the camera, whatever the distance.
  for (const float z : {0.0f, 20.0f}) {
    const Vec3 s = camera->WorldToScreenPoint({2 + 1, 1 - 2, z});
    EXPECT_NEAR(s.x, 270 + 96, 1e-3f);
    EXPECT_NEAR(s.y, 480 - 192, 1e-3f);
    EXPECT_NEAR(s.z, z + 10, 1e-3f);
  }
  const engine::render::Ray ray = camera->ScreenPointToRay({270, 480});
  EXPECT_LT(glm::distance(ray.direction, Vec3(0, 0, 1)), 1e-6f);
  EXPECT_LT(glm::distance(ray.origin, Vec3(2, 1, -10 + camera->nearClipPlane)), 1e-5f);
}

TEST(MeshFilter, RefusesAnUnusableMesh) {
  engine::Scene scene;
  auto& filter = scene.CreateObject({.name = "Mesh"}).AddComponent<MeshFilter>();
  Mesh broken = FacingTriangle(1);
  broken.triangles.push_back(7);
  filter.SetMesh(broken);
  EXPECT_EQ(filter.SharedMesh(), nullptr);
  filter.SetMesh(FacingTriangle(1));
  EXPECT_NE(filter.SharedMesh(), nullptr);
}

}  // namespace
