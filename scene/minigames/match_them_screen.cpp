// Match them: two round sweethearts on glassy shelves either side of a gap, a glowing valley
// below. The player draws lines anywhere on the wallpaper; each one falls and tumbles, and the
// two are matched as soon as they touch: bridge the gap and roll one over, knock one onto the
// other, or drop both into the valley where they roll together.
//
// The world pieces live under "MatchThemStuffs" (under the scene-object root, at the world
// origin so a drawn line lies under the finger), inside the play area (x −2.8..2.8,
// y −3.4..2.4 scene units). Invisible walls at the screen's sides keep lines and pieces in view.
#include <vector>

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/match_them/minigame_matchthem.h"
#include "game/minigames/match_them/physic_line.h"
#include "scene/art/match_them_art.h"
#include "scene/minigames/minigame_screen.h"
#include "scene/minigames/minigames.h"

namespace scene {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::physics2d::BodyType;
using game::minigames::Minigame_MatchThem;
using game::minigames::PhysicLine;

// Scene units.
constexpr float kPieceRadius = 0.36f;
constexpr Vec2 kShelfSize{2.45f, 0.28f};
/// The inner ends of the shelves, either side of the gap.
constexpr float kShelfInnerX = 0.45f;
/// The tops of the left and right shelves: the pink piece stands a little higher.
constexpr float kLeftShelfTop = -0.2f;
constexpr float kRightShelfTop = -0.5f;
/// The valley floor's picture and, relative to its centre, its surface: lowest under the gap.
constexpr Vec2 kGroundCentre{0, -2.9f};
constexpr Vec2 kGroundSize{5.7f, 1.0f};
const std::vector<Vec2> kGroundSurface{{-3.0f, 0.38f}, {0.0f, -0.22f}, {3.0f, 0.38f}};
/// The inner faces of the side walls, at the screen's edges; and how high they reach.
constexpr float kWallX = 2.8125f;
constexpr float kWallTop = 9;

constexpr float kLineWidth = 0.12f;
constexpr float kLinePointsMinDistance = 0.1f;
constexpr Color kLineStart = Color::FromBytes(255, 116, 188);
constexpr Color kLineEnd = Color::FromBytes(255, 212, 104);

// Draw order in the world: scenery, then lines, then the pieces over them.
constexpr int kSceneryOrder = 0;
constexpr int kLineOrder = 5;
constexpr int kPieceOrder = 10;

constexpr engine::physics2d::Material kPieceMaterial{.friction = 0.6f, .restitution = 0.15f, .density = 1};
constexpr engine::physics2d::Material kLineMaterial{.friction = 0.7f, .restitution = 0.05f, .density = 2};
constexpr engine::physics2d::Material kSceneryMaterial{.friction = 0.7f, .restitution = 0.1f, .density = 1};

SceneObject& Piece(engine::Scene& scene, SceneObject& stuffs, const char* name, const char* sprite, float x,
                   float shelfTop) {
  SceneObject& piece = CreateWorldSprite(scene, {.name = name,
                                                 .parent = &stuffs,
                                                 .position = {x, shelfTop + kPieceRadius},
                                                 .sprite = sprite,
                                                 .size = Vec2(kPieceRadius * 2),
                                                 .order = kPieceOrder});
  auto& body = piece.AddComponent<engine::physics2d::Rigidbody2D>();
  body.angularDamping = 0.8f;
  auto& circle = piece.AddComponent<engine::physics2d::CircleCollider2D>();
  circle.radius = kPieceRadius;
  circle.material = kPieceMaterial;
  return piece;
}

void Shelf(engine::Scene& scene, SceneObject& stuffs, const char* name, float side, float top) {
  const float innerX = side * kShelfInnerX;
  SceneObject& shelf =
      CreateWorldSprite(scene, {.name = name,
                                .parent = &stuffs,
                                .position = {innerX + side * kShelfSize.x * 0.5f, top - kShelfSize.y * 0.5f},
                                .sprite = kMatchShelf,
                                .size = kShelfSize,
                                .order = kSceneryOrder});
  auto& box = shelf.AddComponent<engine::physics2d::BoxCollider2D>();
  box.size = kShelfSize;
  box.material = kSceneryMaterial;
}

void Ground(engine::Scene& scene, SceneObject& stuffs) {
  SceneObject& ground = CreateWorldSprite(scene, {.name = "Ground",
                                                  .parent = &stuffs,
                                                  .position = kGroundCentre,
                                                  .sprite = kMatchGround,
                                                  .size = kGroundSize,
                                                  .order = kSceneryOrder});
  auto& chain = ground.AddComponent<engine::physics2d::ChainCollider2D>();
  chain.points = kGroundSurface;
  chain.material = kSceneryMaterial;
}

void Walls(engine::Scene& scene, SceneObject& stuffs) {
  constexpr float kThickness = 0.6f;
  const float bottom = kGroundCentre.y - kGroundSize.y * 0.5f;
  for (const float side : {-1.0f, 1.0f}) {
    SceneObject& wall = scene.CreateObject({.name = side < 0 ? "WallLeft" : "WallRight", .parent = &stuffs});
    wall.GetTransform().SetLocalPosition({side * (kWallX + kThickness * 0.5f), (bottom + kWallTop) * 0.5f, 0});
    auto& box = wall.AddComponent<engine::physics2d::BoxCollider2D>();
    box.size = {kThickness, kWallTop - bottom};
    box.material = kSceneryMaterial;
  }
}

SceneObject& LineTemplate(engine::Scene& scene, SceneObject& templates) {
  SceneObject& line = scene.CreateObject({.name = Minigame_MatchThem::kLineName, .parent = &templates});
  auto& renderer = line.AddComponent<engine::render::LineRenderer>();
  renderer.sortingOrder = kLineOrder;
  renderer.roundEnds = true;
  auto& edge = line.AddComponent<engine::physics2d::EdgeCollider2D>();
  edge.material = kLineMaterial;
  auto& body = line.AddComponent<engine::physics2d::Rigidbody2D>();
  body.bodyType = BodyType::Kinematic;
  body.angularDamping = 0.3f;
  auto& physicLine = line.AddComponent<PhysicLine>();
  physicLine.lineRenderer = &renderer;
  physicLine.edgeCollider = &edge;
  physicLine.rigidBody = &body;
  return line;
}

}  // namespace

void BuildMatchThem(const MinigameBuild& build) {
  engine::Scene& scene = build.scene;
  RegisterMatchThemArt(scene.GetService<engine::render::SpriteRegistry>(), {.pieceRadius = kPieceRadius,
                                                                            .shelfSize = kShelfSize,
                                                                            .groundSize = kGroundSize,
                                                                            .groundSurface = kGroundSurface});
  const MinigameScreen screen = BuildMinigameScreen(
      scene, build.canvas, {.name = "MatchThem", .instruction = "Draw lines to bring them together!", .restart = true});
  auto& minigame = screen.root->AddComponent<Minigame_MatchThem>();

  SceneObject& stuffs = scene.CreateObject({.name = "MatchThemStuffs", .parent = &build.sceneObjects});
  Ground(scene, stuffs);
  Walls(scene, stuffs);
  Shelf(scene, stuffs, "ShelfLeft", -1, kLeftShelfTop);
  Shelf(scene, stuffs, "ShelfRight", 1, kRightShelfTop);
  SceneObject& p1 = Piece(scene, stuffs, "p1", kMatchPiecePink, -Minigame_MatchThem::kStartX, kLeftShelfTop);
  SceneObject& p2 = Piece(scene, stuffs, "p2", kMatchPieceBlue, Minigame_MatchThem::kStartX, kRightShelfTop);

  minigame.stuffs = &stuffs;
  minigame.p1 = &p1.GetTransform();
  minigame.p2 = &p2.GetTransform();
  minigame.lineTemplate = &LineTemplate(scene, build.templates);
  minigame.lineColor = {kLineStart, kLineEnd};
  minigame.lineWidth = kLineWidth;
  minigame.linePointsMinDistance = kLinePointsMinDistance;

  OnClick(*screen.restart, [ref = engine::Ref<Minigame_MatchThem>(&minigame)] {
    if (ref) ref->Play();
  });
  build.manager.minigame_MatchThem = MinigameSlotFor("MatchThem", minigame);
}

}  // namespace scene
