// Charge the phone: a desk in the world under the minigame frame. The charger and its plug lie at
// the bottom left, the flat phone at the top right. Two rows of things bar the way, each with one
// opening: the scissors and a spill of water, then a coffee mug and a sleeping cat; three loose
// drops lie on the last stretch. The way through winds right, left, then right again.
//
// Positions are scene units (the main camera shows x ±2.81, y ±5; the play area below the
// instruction is y −3.4..2.4). Colliders are written in the pixels of each piece's picture
// (scene/art/charge_phone_art.cpp) and a little inside its outline, so a finger that only
// grazes a drawn edge does not lose. The two pieces at each end of a row reach past the screen's
// edge, so no row can be passed around its end.
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "engine/physics2d/collider2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_factory.h"
#include "game/minigames/charge_the_phone/minigame_charge_the_phone.h"
#include "game/minigames/charge_the_phone/phone.h"
#include "scene/art/charge_phone_art.h"
#include "scene/art/chat_art.h"
#include "scene/minigames/minigame_screen.h"
#include "scene/minigames/minigames.h"

namespace scene {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::physics2d::BoxCollider2D;
using engine::physics2d::CircleCollider2D;
using engine::physics2d::PolygonCollider2D;
using engine::ui::Anchor;
using game::minigames::Minigame_ChargeThePhone;
using game::minigames::Phone;

// Where everything lies.
constexpr Vec2 kMat{0, -0.55f};
constexpr Vec2 kCharger{-2.05f, -2.95f};
constexpr Vec2 kPlug{-1.05f, -2.55f};  // the connector at rest, pointing up
constexpr Vec2 kScissors{-1.55f, -1.45f};
constexpr Vec2 kSpill{1.75f, -1.45f};
constexpr Vec2 kMug{-2.25f, 0.2f};
constexpr Vec2 kCat{1.0f, 0.2f};
constexpr Vec2 kPhone{1.65f, 1.5f};
constexpr std::array<Vec2, 3> kDrops{{{-0.45f, 1.15f}, {0.45f, 1.6f}, {-0.15f, 2.1f}}};
/// How far the end pieces of a row reach past the edge of the screen, scene units from the centre.
constexpr float kBeyondEdge = 4.0f;

constexpr Color kCableStart = Color::FromBytes(236, 238, 244);
constexpr Color kCableEnd = Color::White();

// Draw order among the world's pictures.
constexpr int kOrderMat = -10;
constexpr int kOrderPieces = 0;
constexpr int kOrderRestCord = 1;
constexpr int kOrderPlug = 2;
constexpr int kOrderCable = 5;
constexpr int kOrderHead = 6;

/// A point given in the pixels of `sprite` (y up from its bottom-left) in its piece's local units.
Vec2 Px(const char* sprite, float x, float y) {
  const Vec2 size = ChargeArtSize(sprite);
  return Vec2(x, y) / kChargeArtPixelsPerUnit - size * 0.5f;
}

struct PieceDef {
  const char* name;
  const char* sprite;
  Vec2 at;
  float rotation = 0;  // degrees
  int order = kOrderPieces;
};

SceneObject& Piece(engine::Scene& scene, SceneObject& parent, const PieceDef& def) {
  auto& object = scene.CreateObject({.name = def.name, .parent = &parent});
  object.GetTransform().SetLocalPosition({def.at, 0});
  object.GetTransform().SetLocalEulerAngles({0, 0, def.rotation});
  auto& picture = object.AddComponent<engine::render::SpriteRenderer>();
  picture.sprite = def.sprite;
  picture.size = ChargeArtSize(def.sprite);
  picture.sortingOrder = def.order;
  return object;
}

void Box(SceneObject& piece, const char* sprite, Vec2 low, Vec2 high) {
  auto& box = piece.AddComponent<BoxCollider2D>();
  const Vec2 a = Px(sprite, low.x, low.y);
  const Vec2 b = Px(sprite, high.x, high.y);
  box.offset = (a + b) * 0.5f;
  box.size = b - a;
}

/// A box from pixels `low` to `high`, stretched along x to the world's `edgeX` (the piece is not
/// turned), so that it closes its row at the screen's edge.
void BoxToEdge(SceneObject& piece, const char* sprite, Vec2 low, Vec2 high, float edgeX) {
  auto& box = piece.AddComponent<BoxCollider2D>();
  Vec2 a = Px(sprite, low.x, low.y);
  Vec2 b = Px(sprite, high.x, high.y);
  const float x = piece.GetTransform().LocalPosition().x;
  if (edgeX < 0) {
    a.x = edgeX - x;
  } else {
    b.x = edgeX - x;
  }
  box.offset = (a + b) * 0.5f;
  box.size = b - a;
}

void Circle(SceneObject& piece, const char* sprite, Vec2 centre, float radius) {
  auto& circle = piece.AddComponent<CircleCollider2D>();
  circle.offset = Px(sprite, centre.x, centre.y);
  circle.radius = radius / kChargeArtPixelsPerUnit;
}

/// An octagon just inside the ellipse of `radii` around `centre` (pixels).
void Ellipse(SceneObject& piece, const char* sprite, Vec2 centre, Vec2 radii) {
  auto& polygon = piece.AddComponent<PolygonCollider2D>();
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
    polygon.points.push_back(Px(sprite, centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)));
  }
}

void Polygon(SceneObject& piece, const char* sprite, std::initializer_list<Vec2> corners) {
  auto& polygon = piece.AddComponent<PolygonCollider2D>();
  for (const Vec2 c : corners) polygon.points.push_back(Px(sprite, c.x, c.y));
}

Phone& MakePhone(SceneObject& piece, int type) {
  auto& phone = piece.AddComponent<Phone>();
  phone.type = type;
  return phone;
}

engine::render::LineRenderer& Cable(SceneObject& object, int order) {
  auto& line = object.AddComponent<engine::render::LineRenderer>();
  line.useWorldSpace = true;
  line.width = Minigame_ChargeThePhone::kWidth;
  line.colorGradient = {kCableStart, kCableEnd};
  line.roundEnds = true;
  line.sortingOrder = order;
  return line;
}

// The charger, the start of the cable and the plug at rest with its loose cord.
void BuildCharger(engine::Scene& scene, SceneObject& desk, Minigame_ChargeThePhone& minigame) {
  Piece(scene, desk, {.name = "Charger", .sprite = kChargeCharger, .at = kCharger});
  // The cable leaves from the charger's port, on its right side.
  auto& start = scene.CreateObject({.name = "CableStart", .parent = &desk});
  const Vec2 port = kCharger + Px(kChargeCharger, 122, 76);
  start.GetTransform().SetLocalPosition({port, 0});
  minigame.startTr = &start.GetTransform();

  auto& plug = Piece(scene, desk,
                     {.name = "Plug", .sprite = kChargeConnector, .at = kPlug, .rotation = 90, .order = kOrderPlug});
  // A generous box around the connector, easy to press.
  auto& grip = plug.AddComponent<BoxCollider2D>();
  grip.size = {1.1f, 0.75f};
  MakePhone(plug, Phone::kPlug);
  // The cord from the port to the back of the connector, sagging below them.
  auto& cord = scene.CreateObject({.name = "RestCord", .parent = &plug});
  const Vec2 back = kPlug - Vec2(0, ChargeArtSize(kChargeConnector).x * 0.5f - 0.04f);
  std::vector<Vec3> points;
  constexpr int kSteps = 16;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    // A cubic from the port (leaving rightwards) to the connector's back (arriving upwards).
    const Vec2 p0 = port;
    const Vec2 p1 = port + Vec2(0.35f, -0.05f);
    const Vec2 p2 = back + Vec2(0, -0.45f);
    const Vec2 p3 = back;
    const float u = 1 - t;
    const Vec2 p = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    points.emplace_back(p, 0);
  }
  Cable(cord, kOrderRestCord).SetPositions(std::move(points));
  minigame.plug = &plug;
}

void BuildObstacles(engine::Scene& scene, SceneObject& desk) {
  // Row one: the scissors from the left edge, their tips 0.98 short of the spill on the right.
  auto& scissors = Piece(scene, desk, {.name = "Scissors", .sprite = kChargeScissors, .at = kScissors});
  BoxToEdge(scissors, kChargeScissors, {20, 8}, {232, 172}, -kBeyondEdge);             // the handles
  Polygon(scissors, kChargeScissors, {{202, 70}, {458, 126}, {458, 130}, {197, 98}});  // the upper blade
  Polygon(scissors, kChargeScissors, {{198, 90}, {458, 50}, {458, 54}, {203, 118}});   // the lower blade
  MakePhone(scissors, Phone::kObstacle);

  auto& spill = Piece(scene, desk, {.name = "Spill", .sprite = kChargeSpill, .at = kSpill});
  Ellipse(spill, kChargeSpill, {110, 90}, {80, 56});
  Circle(spill, kChargeSpill, {214, 80}, 52);
  Circle(spill, kChargeSpill, {318, 94}, 60);
  BoxToEdge(spill, kChargeSpill, {112, 46}, {392, 132}, kBeyondEdge);
  MakePhone(spill, Phone::kObstacle);

  // Row two: the mug at the left edge, an opening, then the cat to the right edge.
  auto& mug = Piece(scene, desk, {.name = "Mug", .sprite = kChargeMug, .at = kMug});
  Circle(mug, kChargeMug, {132, 112}, 78);
  BoxToEdge(mug, kChargeMug, {8, 76}, {70, 148}, -kBeyondEdge);  // the handle
  MakePhone(mug, Phone::kObstacle);

  auto& cat = Piece(scene, desk, {.name = "Cat", .sprite = kChargeCat, .at = kCat});
  Circle(cat, kChargeCat, {130, 104}, 70);                                   // the head
  Polygon(cat, kChargeCat, {{72, 140}, {76, 206}, {176, 208}, {186, 140}});  // the ears
  BoxToEdge(cat, kChargeCat, {182, 8}, {640, 160}, kBeyondEdge);             // the body and the tail
  MakePhone(cat, Phone::kObstacle);

  // The last stretch: loose drops to steer around.
  int n = 0;
  for (const Vec2 at : kDrops) {
    static constexpr std::array<const char*, 3> kNames{"Drop1", "Drop2", "Drop3"};
    auto& drop = Piece(scene, desk, {.name = kNames[static_cast<std::size_t>(n++)], .sprite = kChargeDrop, .at = at});
    Circle(drop, kChargeDrop, {45, 40}, 27);
    MakePhone(drop, Phone::kObstacle);
  }
}

}  // namespace

void BuildChargeThePhone(const MinigameBuild& build) {
  engine::Scene& scene = build.scene;
  RegisterChargePhoneArt(scene.GetService<engine::render::SpriteRegistry>());
  const MinigameScreen screen =
      BuildMinigameScreen(scene, build.canvas, {.name = "ChargeThePhone", .instruction = "Charge the phone!"});
  auto& minigame = screen.root->AddComponent<Minigame_ChargeThePhone>();

  AddMinigameHint(scene, screen, {.text = "Hold the plug, don't let go!"});

  // The desk: the world pieces' holder, at the world's origin (the cable's start is its child,
  // so its local position is a world point too).
  auto& desk = scene.CreateObject({.name = "ChargeThePhoneDesk", .parent = &build.sceneObjects});
  minigame.stuffs = &desk.GetTransform();
  Piece(scene, desk, {.name = "Mat", .sprite = kChargeMat, .at = kMat, .order = kOrderMat});

  BuildCharger(scene, desk, minigame);
  BuildObstacles(scene, desk);

  auto& phone = Piece(scene, desk, {.name = "Phone", .sprite = kChargePhone, .at = kPhone});
  Box(phone, kChargePhone, {12, 18}, {152, 298});
  MakePhone(phone, Phone::kPhone);

  auto& cable = scene.CreateObject({.name = "Cable", .parent = &desk});
  minigame.lineRenderer = &Cable(cable, kOrderCable);
  auto& head = Piece(scene, desk, {.name = "CableHead", .sprite = kChargeConnector, .at = kPlug, .order = kOrderHead});
  head.SetActive(false);
  minigame.head = &head.GetTransform();
  // The finger holds the connector at the front of its boot: the cable's round end stays inside
  // the boot, and the metal tip leads the way.
  minigame.headReach = Px(kChargeConnector, kChargeConnectorFront, 0).x;

  build.manager.minigame_ChargeThePhone = MinigameSlotFor("ChargeThePhone", minigame);
}

}  // namespace scene
