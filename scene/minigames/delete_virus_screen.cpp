// Delete the virus: three viruses on a glass floor across the bottom of the play area, a recycle
// bin glowing at the top right, a hint under the instruction. The screen (instruction, skip and
// restart controls) is on the main canvas; the pieces are in the world, under their own holder
// in the scene objects, inside the play area (x −2.8..2.8, y −3.4..2.4 scene units).
//
// The viruses' density sets how far a shot goes: a full pull (1 unit) launches a virus at
// 500 N × 0.02 s ÷ mass, about 12 units a second, enough to reach the bin from anywhere on the
// floor along a well-aimed arc; half a pull launches it at half that, which climbs less than
// 2 units and falls back well short.
#include <array>

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/burst_effect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/minigames/delete_virus/minigame_deletevirus.h"
#include "game/minigames/delete_virus/virus.h"
#include "scene/art/chat_art.h"
#include "scene/art/virus_art.h"
#include "scene/minigames/burst_template.h"
#include "scene/minigames/minigame_screen.h"
#include "scene/minigames/minigames.h"
#include "scene/palette.h"

namespace scene {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::physics2d::BoxCollider2D;
using engine::physics2d::CircleCollider2D;
using engine::physics2d::Rigidbody2D;
using engine::render::SpriteRenderer;
using game::minigames::Minigame_Deletevirus;
using game::minigames::Virus;

/// The main camera's half height (scene/game_scene.cpp).
constexpr float kOrthographicSize = 5;

// Draw order of the world pieces.
constexpr int kGlowOrder = 1;
constexpr int kFloorOrder = 2;
constexpr int kBinOrder = 3;
constexpr int kVirusOrder = 4;
constexpr int kArrowOrder = 6;
constexpr int kBurstOrder = 7;

// The floor: its top is the viruses' ground.
constexpr float kFloorY = -2.95f;
constexpr float kFloorHeight = 0.5f;

// A virus: its collider reaches the middle of its spikes' knobs; its picture is a little larger.
constexpr float kVirusRadius = 0.44f;
constexpr float kVirusSide = 1.0f;
/// Mass per square unit: a virus weighs about 0.82, so a full shot leaves at about 12 units/s.
constexpr float kVirusDensity = 1.35f;
/// Where a virus rests: Box2D keeps a skin 0.01 units thick round a box and lets resting pieces
/// sink 0.005 units into each other, so a virus put down here does not move.
constexpr float kVirusY = kFloorY + kFloorHeight / 2 + kVirusRadius + 0.005f;

struct VirusPlace {
  const char* name;
  const char* sprite;
  float x;
};
constexpr std::array<VirusPlace, 3> kViruses{
    {{"VirusGreen", kVirusGreen, -1.8f}, {"VirusPurple", kVirusPurple, -0.4f}, {"VirusPink", kVirusPink, 1.0f}}};

// The recycle bin: the target zone is its can, the picture stands a little higher (its open
// mouth rises above the zone).
constexpr Vec3 kBinAt{1.55f, 1.35f, 0};
constexpr Vec2 kBinZone{0.95f, 1.05f};
constexpr Vec2 kBinPicture{1.1f, 1.3f};
constexpr float kBinPictureY = 0.08f;
constexpr float kBinGlowSide = 2.1f;

// The arrow: its tail just beyond the virus's spikes, as long as a virus at a full pull.
constexpr float kArrowTail = 0.52f;
constexpr Vec2 kArrowSize{1.1f, 0.48f};

SceneObject& BuildFloor(engine::Scene& scene, SceneObject& stuffs) {
  auto& floor = scene.CreateObject({.name = "Floor", .parent = &stuffs});
  floor.GetTransform().SetLocalPosition({0, kFloorY, 0});
  // As wide as a 1080 × 1920 screen until the minigame first stretches it to the real one.
  constexpr engine::Vec2 kReference = engine::ui::Canvas::kReferenceSize;
  constexpr float kScreenWidth = 2 * kOrthographicSize * kReference.x / kReference.y;
  floor.GetTransform().SetLocalScale({kScreenWidth / Minigame_Deletevirus::kFloorWidth, 1, 1});
  auto& sprite = floor.AddComponent<SpriteRenderer>();
  sprite.sprite = kVirusFloor;
  sprite.size = {Minigame_Deletevirus::kFloorWidth, kFloorHeight};
  sprite.sortingOrder = kFloorOrder;
  // Its width follows the floor's X scale (the minigame stretches it to the screen).
  auto& ground = floor.AddComponent<BoxCollider2D>();
  ground.size = {Minigame_Deletevirus::kFloorWidth, kFloorHeight};
  ground.material.friction = 0.6f;
  return floor;
}

Virus& BuildVirus(engine::Scene& scene, SceneObject& stuffs, const VirusPlace& place) {
  auto& object = CreateWorldSprite(scene, {.name = place.name,
                                           .parent = &stuffs,
                                           .position = {place.x, kVirusY},
                                           .sprite = place.sprite,
                                           .size = {kVirusSide, kVirusSide},
                                           .order = kVirusOrder});
  auto& body = object.AddComponent<Rigidbody2D>();
  body.angularDamping = 6.0f;  // a virus that lands rolling soon stops
  auto& circle = object.AddComponent<CircleCollider2D>();
  circle.radius = kVirusRadius;
  circle.material = {.friction = 0.5f, .restitution = 0.25f, .density = kVirusDensity};
  return object.AddComponent<Virus>();
}

SceneObject& BuildBin(engine::Scene& scene, SceneObject& stuffs) {
  auto& bin = scene.CreateObject({.name = "RecycleBin", .parent = &stuffs});
  bin.tag = Virus::kFinishTag;
  bin.GetTransform().SetLocalPosition(kBinAt);
  auto& zone = bin.AddComponent<BoxCollider2D>();
  zone.size = kBinZone;
  zone.isTrigger = true;

  CreateWorldSprite(scene, {.name = "Glow",
                            .parent = &bin,
                            .sprite = kBinGlow,
                            .size = {kBinGlowSide, kBinGlowSide},
                            .color = palette::kDone.WithAlpha(0.4f),
                            .order = kGlowOrder});
  CreateWorldSprite(scene, {.name = "Picture",
                            .parent = &bin,
                            .position = {0, kBinPictureY},
                            .sprite = kRecycleBin,
                            .size = kBinPicture,
                            .order = kBinOrder});
  return bin;
}

/// The arrow, hidden: it turns about the virus's centre; its "Pull" part (tail at kArrowTail)
/// is what grows with the pull.
SceneObject& BuildArrow(engine::Scene& scene, SceneObject& stuffs, engine::Transform*& pull) {
  auto& arrow = scene.CreateObject({.name = "Arrow", .parent = &stuffs, .active = false});
  auto& part = scene.CreateObject({.name = "Pull", .parent = &arrow});
  part.GetTransform().SetLocalPosition({kArrowTail, 0, 0});
  auto& shape = scene.CreateObject({.name = "Shape", .parent = &part});
  shape.GetTransform().SetLocalPosition({kArrowSize.x / 2, 0, 0});
  auto& sprite = shape.AddComponent<SpriteRenderer>();
  sprite.sprite = kAimArrow;
  sprite.size = kArrowSize;
  sprite.color = palette::kBanner;
  sprite.sortingOrder = kArrowOrder;
  pull = &part.GetTransform();
  return arrow;
}

}  // namespace

void BuildDeletevirus(const MinigameBuild& build) {
  engine::Scene& scene = build.scene;
  RegisterVirusArt(scene.GetService<engine::render::SpriteRegistry>());
  const MinigameScreen screen = BuildMinigameScreen(
      scene, build.canvas, {.name = "Deletevirus", .instruction = "Delete the virus!", .restart = true});
  auto& minigame = screen.root->AddComponent<Minigame_Deletevirus>();

  AddMinigameHint(scene, screen, {.text = "Pull back, aim, let go!", .top = 430, .size = {640, 96}});

  // The world pieces' holder sits at the world origin: the arrow's local position is a world one.
  auto& stuffs = scene.CreateObject({.name = "Deletevirus", .parent = &build.sceneObjects});
  auto& floor = BuildFloor(scene, stuffs);
  SceneObject& bin = BuildBin(scene, stuffs);
  for (const VirusPlace& place : kViruses) minigame.viruses.emplace_back(&BuildVirus(scene, stuffs, place));
  engine::Transform* pull = nullptr;
  minigame.arrow = &BuildArrow(scene, stuffs, pull);
  minigame.arrowPull = pull;

  // The burst over the bin's mouth: its own holder beside the pieces, so that it plays on over
  // the win screen when the second virus goes in. A level entry hides it with the rest.
  SceneObject& fx = BuildBurstTemplate(
      build,
      {.name = "VirusBurst", .scale = 1, .count = 30, .reach = 360, .minSize = 30, .maxSize = 84, .lifetime = 0.9f});
  fx.SetActive(false);
  fx.SetParent(&build.sceneObjects, false);
  fx.GetTransform().SetLocalPosition(kBinAt + Vec3(0, kBinZone.y / 2, 0));
  fx.GetComponent<engine::render::BurstEffect>()->sortingOrder = kBurstOrder;

  minigame.stuffs = &stuffs;
  minigame.sannha = floor.GetComponent<SpriteRenderer>();
  minigame.fx = &fx;
  minigame.bin = &bin;

  auto ref = engine::Ref<Minigame_Deletevirus>(&minigame);
  OnClick(*screen.restart, [ref] {
    if (ref) ref->Play();
  });
  build.manager.minigame_deletevirus = MinigameSlotFor("Deletevirus", minigame);
}

}  // namespace scene
