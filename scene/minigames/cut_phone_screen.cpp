// Cut the phone: a kitchen seen from the cook's side of the table. A phone hangs in the air over a
// cutting board, its lock screen towards the player; the knife waits at the right, and each tap
// slashes it flat across the phone, pivoting at the hand. The cut follows the blade's sweep, so
// it runs across the phone a little aslant, and the upper piece is thrown up while the lower one
// drops onto the board.
//
// The 3D pieces live under their own holder in the scene objects, drawn through the minigame's
// own perspective camera, which takes over from the scene's while the holder is shown and is
// drawn under the main canvas; the screen's wallpaper is left out so the kitchen shows through,
// and the instruction, the hint and the controls stay on top.
//
// Scene units are metres of a toy kitchen: the board's top is at y = 0.06, the phone's centre
// 1.2 above the table, the knife's pivot level with it.
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/mesh/generators.h"
#include "engine/physics3d/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/minigames/cutphone/knife_cut.h"
#include "game/minigames/cutphone/minigame_cutphone.h"
#include "game/slicing/sliceable.h"
#include "scene/art/cut_phone_art.h"
#include "scene/minigames/minigame_screen.h"
#include "scene/minigames/minigames.h"

namespace scene {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::render::Material;
using engine::render::MeshRenderer;
using game::minigames::KnifeCut;
using game::minigames::Minigame_Cutphone;

// The phone: 10,000 triangles or so, the fineness the 3D frame is measured at.
const engine::mesh::PhoneSlabDef kPhoneSlab{.cornerSegments = 15, .edgeSegments = 10, .faceRings = 25};
constexpr Vec3 kPhoneAt{0, 1.2f, 0.4f};
/// Turned so its front (+z) faces the camera, leaning a little like a phone tossed up.
constexpr Vec3 kPhoneTurn{-6, 180, 8};

// The knife: the pivot is the hand; the blade runs along the pivot's +z from kBladeBase to
// kBladeTip, its edge down. The sweep turns the pivot about its own y, rolled by kSwingRoll so
// the cut is aslant.
constexpr Vec3 kPivotAt{0.8f, 1.15f, -0.75f};
constexpr float kSwingRoll = 10;
constexpr float kRestYaw = 20;
constexpr float kBladeBase = 0.3f;
constexpr float kBladeTip = 1.75f;
constexpr float kBladeHeight = 0.16f;
constexpr float kSweepSeconds = 0.32f;
constexpr float kReturnSeconds = 0.3f;

// The camera: behind and above the hand, looking down a little at the phone.
constexpr Vec3 kCameraAt{0, 2.2f, -7.4f};
constexpr float kCameraPitch = 7;

constexpr float kForceAppliedToCut = 3.6f;
// The table's top is drawn first, then the board's, then whatever stands on them.
constexpr float kTableDepthOffset = 100;
constexpr float kBoardDepthOffset = 50;
constexpr Color kWallColor = Color::FromBytes(54, 82, 108);

SceneObject& MeshObject(engine::Scene& scene, SceneObject& parent, const char* name, engine::mesh::Mesh mesh,
                        const Material& material, Vec3 at, Vec3 euler = {0, 0, 0}) {
  auto& object = scene.CreateObject({.name = name, .parent = &parent});
  object.GetTransform().SetLocalPosition(at);
  object.GetTransform().SetLocalEulerAngles(euler);
  object.AddComponent<engine::render::MeshFilter>().SetMesh(std::move(mesh));
  object.AddComponent<MeshRenderer>().material = material;
  return object;
}

/// The cells of a columns × rows grid over a `size` rectangle in x and y, facing +z, for which
/// `keep(column, row)` holds: every other tile of a wall, every other plank of a table.
template <class Keep>
engine::mesh::Mesh GridCells(Vec2 size, int columns, int rows, Keep keep) {
  engine::mesh::Mesh mesh;
  const Vec2 cell{size.x / static_cast<float>(columns), size.y / static_cast<float>(rows)};
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (!keep(c, r)) continue;
      const auto first = static_cast<std::uint32_t>(mesh.positions.size());
      const Vec2 low{-size.x / 2 + cell.x * static_cast<float>(c), -size.y / 2 + cell.y * static_cast<float>(r)};
      for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        mesh.positions.emplace_back(low.x + corner.x * cell.x, low.y + corner.y * cell.y, 0);
        mesh.normals.emplace_back(0, 0, 1);
        mesh.uvs.push_back(corner);
      }
      mesh.triangles.insert(mesh.triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
  }
  return mesh;
}

/// A panel of `size` in plain `base` with the cells `keep` picks in `accent` just in front: the
/// same grid, so each accent cell is drawn after the base cell behind it.
template <class Keep>
SceneObject& TwoTonePanel(engine::Scene& scene, SceneObject& parent, const char* name, Vec2 size, int columns, int rows,
                          Color base, Color accent, Keep keep, Vec3 at, Vec3 euler) {
  const Material flat{.color = base, .texture = "", .shading = engine::render::Shading::Flat};
  auto& panel = MeshObject(scene, parent, name, engine::mesh::Panel({.size = size, .columns = columns, .rows = rows}),
                           flat, at, euler);
  MeshObject(scene, panel, "Accent", GridCells(size, columns, rows, keep),
             {.color = accent, .texture = "", .shading = engine::render::Shading::Flat}, {0, 0, 0.004f});
  return panel;
}

/// Drawn before whatever stands on it: the accent cells just after their base, the base first.
void Underlay(SceneObject& panel, float offset) {
  panel.GetComponent<MeshRenderer>()->depthOffset = offset + 0.01f;
  panel.Find("Accent")->GetComponent<MeshRenderer>()->depthOffset = offset;
}

// The kitchen is drawn in plain colours: a textured wall and table filling the screen would cost
// the software renderer several times a whole frame.
void BuildKitchen(engine::Scene& scene, SceneObject& stuffs) {
  // The table: a top of planks over a box that is only a collider.
  // From the wall to well behind the camera, so its near edge never shows.
  constexpr Vec3 kTableSize{12, 0.4f, 16};
  constexpr Vec3 kTableAt{0, -0.2f, -3};
  auto& table = scene.CreateObject({.name = "Table", .parent = &stuffs});
  table.GetTransform().SetLocalPosition(kTableAt);
  table.AddComponent<engine::physics3d::BoxCollider>().size = kTableSize;
  auto& top = TwoTonePanel(scene, table, "Top", {kTableSize.x, kTableSize.z}, 1, 32, Color::FromBytes(176, 118, 72),
                           Color::FromBytes(164, 108, 66), [](int, int row) { return row % 2 == 1; },
                           {0, kTableSize.y / 2, 0}, {-90, 0, 0});
  Underlay(top, kTableDepthOffset);
  // The board: a collider box, drawn as its top and its front edge, each of small quads (big
  // triangles would sort badly against the planks under them).
  constexpr Vec3 kBoardSize{2.6f, 0.06f, 1.5f};
  auto& board = scene.CreateObject({.name = "Board", .parent = &stuffs});
  board.GetTransform().SetLocalPosition({0, kBoardSize.y / 2, 0.45f});
  board.AddComponent<engine::physics3d::BoxCollider>().size = kBoardSize;
  MeshObject(scene, board, "Top", engine::mesh::Panel({.size = {kBoardSize.x, kBoardSize.z}}),
             {.color = Color::FromBytes(232, 200, 150), .texture = "", .shading = engine::render::Shading::Flat},
             {0, kBoardSize.y / 2, 0}, {-90, 0, 0})
      .GetComponent<MeshRenderer>()
      ->depthOffset = kBoardDepthOffset;
  MeshObject(scene, board, "Edge", engine::mesh::Panel({.size = {kBoardSize.x, kBoardSize.y}, .columns = 8, .rows = 1}),
             {.color = Color::FromBytes(186, 150, 104), .texture = "", .shading = engine::render::Shading::Flat},
             {0, 0, -kBoardSize.z / 2}, {0, 180, 0});
  auto& light = scene.CreateObject({.name = "Light", .parent = &stuffs});
  light.GetTransform().SetLocalEulerAngles({50, 30, 0});
  auto& sun = light.AddComponent<engine::render::DirectionalLight>();
  sun.ambient = 0.42f;
  sun.intensity = 0.75f;
}

/// The phone as every run starts it, kept under the templates.
SceneObject& BuildPhoneTemplate(engine::Scene& scene, SceneObject& templates) {
  auto& phone = MeshObject(scene, templates, "Phone", engine::mesh::PhoneSlab(kPhoneSlab),
                           {.color = Color::White(), .texture = kCutPhoneSkin}, kPhoneAt, kPhoneTurn);
  phone.AddComponent<engine::physics3d::BoxCollider>().size = {kPhoneSlab.width, kPhoneSlab.height,
                                                               kPhoneSlab.thickness};
  auto& sliceable = phone.AddComponent<game::slicing::Sliceable>();
  sliceable.SetUseGravity(true);
  return phone;
}

std::shared_ptr<const engine::animation::AnimationClip> KnifeSweep() {
  auto clip = std::make_shared<engine::animation::AnimationClip>(Minigame_Cutphone::kKnifeCutState,
                                                                 kSweepSeconds + kReturnSeconds);
  // Right to left through the phone, then back; keys every 25° so each leg turns the short way.
  const float yaws[] = {kRestYaw, -5, -30, -55, -80};
  for (int k = 0; k < 5; ++k) {
    clip->EulerAt(kSweepSeconds * static_cast<float>(k) / 4, {0, yaws[k], kSwingRoll});
  }
  for (int k = 1; k < 5; ++k) {
    clip->EulerAt(kSweepSeconds + kReturnSeconds * static_cast<float>(k) / 4, {0, yaws[4 - k], kSwingRoll});
  }
  return clip;
}

KnifeCut& BuildKnife(engine::Scene& scene, SceneObject& stuffs, engine::animation::Animator*& animator) {
  auto& pivot = scene.CreateObject({.name = "Knife", .parent = &stuffs});
  pivot.GetTransform().SetLocalPosition(kPivotAt);
  pivot.GetTransform().SetLocalEulerAngles({0, kRestYaw, kSwingRoll});
  // The blade in its own x (along the pivot's z) and y, thin in z; turned so its edge is down.
  const float length = kBladeTip - kBladeBase;
  const std::vector<Vec2> outline{{0, -kBladeHeight / 2},
                                  {length - 0.25f, -kBladeHeight / 2},
                                  {length, kBladeHeight / 2 - 0.02f},
                                  {0, kBladeHeight / 2}};
  MeshObject(scene, pivot, "Blade", engine::mesh::Prism({.outline = outline, .depth = 0.02f}),
             {.color = Color::FromBytes(214, 222, 232), .texture = "", .shading = engine::render::Shading::Flat},
             {0, 0, kBladeBase}, {0, -90, 0});
  MeshObject(scene, pivot, "Handle", engine::mesh::Box({.size = {0.07f, 0.11f, kBladeBase + 0.05f}}),
             {.color = Color::FromBytes(46, 40, 44), .texture = "", .shading = engine::render::Shading::Flat},
             {0, 0, kBladeBase / 2 - 0.02f});
  auto& tip = scene.CreateObject({.name = "Tip", .parent = &pivot});
  tip.GetTransform().SetLocalPosition({0, 0, kBladeTip});
  auto& base = scene.CreateObject({.name = "Base", .parent = &pivot});
  base.GetTransform().SetLocalPosition({0, 0, kBladeBase});

  auto& blade = pivot.AddComponent<engine::physics3d::BoxCollider>();
  blade.isTrigger = true;
  blade.size = {0.03f, kBladeHeight, length};
  blade.offset = {0, 0, (kBladeBase + kBladeTip) / 2};

  auto& knife = pivot.AddComponent<KnifeCut>();
  knife._tip = &tip;
  knife._base = &base;
  knife._forceAppliedToCut = kForceAppliedToCut;
  animator = &pivot.AddComponent<engine::animation::Animator>();
  animator->AddState(Minigame_Cutphone::kKnifeCutState, KnifeSweep());
  return knife;
}

}  // namespace

void BuildCutphone(const MinigameBuild& build) {
  engine::Scene& scene = build.scene;
  RegisterCutPhoneArt(scene.GetService<engine::render::SpriteRegistry>());
  const MinigameScreen screen =
      BuildMinigameScreen(scene, build.canvas, {.name = "Cutphone", .instruction = "Tap to swing the knife!"});
  // The kitchen is the background.
  screen.root->GetComponent<engine::ui::Image>()->SetEnabled(false);
  auto& minigame = screen.root->AddComponent<Minigame_Cutphone>();

  // Hidden until Play: its camera would take the screen from the scene's.
  auto& stuffs = scene.CreateObject({.name = "Cutphone", .parent = &build.sceneObjects, .active = false});
  BuildKitchen(scene, stuffs);
  auto& pieces = scene.CreateObject({.name = "Pieces", .parent = &stuffs});
  engine::animation::Animator* animator = nullptr;
  KnifeCut& knife = BuildKnife(scene, stuffs, animator);
  knife.piecesParent = &pieces;

  auto& rig = scene.CreateObject({.name = "CameraRig", .parent = &stuffs});
  rig.GetTransform().SetLocalPosition(kCameraAt);
  rig.GetTransform().SetLocalEulerAngles({kCameraPitch, 0, 0});
  auto& eye = scene.CreateObject({.name = "Camera", .parent = &rig});
  eye.tag = engine::render::Camera::kMainCameraTag;
  auto& camera = eye.AddComponent<engine::render::Camera>();
  camera.orthographic = false;
  camera.fieldOfView = 44;
  camera.nearClipPlane = 0.1f;
  camera.farClipPlane = 40;
  camera.depth = 1;
  camera.sortingOrder = -1;
  camera.backgroundColor = kWallColor;  // the far wall

  minigame.stuffs = &stuffs.GetTransform();
  minigame.animator = animator;
  minigame.camera = &camera;
  minigame.knife = &knife;
  minigame.phoneTemplate = &BuildPhoneTemplate(scene, build.templates);
  build.manager.minigame_cutphone = MinigameSlotFor("Cutphone", minigame);
}

}  // namespace scene
