// Fill the cup, twice: level 10 (FillTheCup2, one tube of two pins) and level 14 (FillTheCup, a
// chamber of colours over two tubes of grey). Each instance has its own screen under the main
// canvas and its own pieces under the scene objects: glass walls, golden pins pulled to the
// right, emoji pieces and a glass cup below. Layout in scene units (the main camera shows x
// ±2.81, y ±5; the play area is x −2.8..2.8, y −3.4..2.4).
#include <span>
#include <string>
#include <vector>

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_factory.h"
#include "game/minigames/fill_the_cup/emoji.h"
#include "game/minigames/fill_the_cup/key.h"
#include "game/minigames/fill_the_cup/minigame_fill_the_cup.h"
#include "scene/art/chat_art.h"
#include "scene/art/fill_the_cup_art.h"
#include "scene/minigames/minigame_screen.h"
#include "scene/minigames/minigames.h"
#include "scene/widgets.h"

namespace scene {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::physics2d::BodyType;
using game::minigames::Emoji;
using game::minigames::Key;
using game::minigames::Minigame_FillTheCup;

constexpr int kGrey = Emoji::kGrey;
constexpr int kColoured = Emoji::kColoured;

/// An emoji piece: a circle whose diameter is the touch distance, so touching pieces count.
constexpr float kEmojiRadius = Minigame_FillTheCup::kTouchDistance / 2;
/// The face drawn a little larger than the circle: the glyph has a thin margin.
constexpr float kEmojiDrawn = 0.29f;
constexpr engine::physics2d::Material kEmojiMaterial{.friction = 0.3f, .restitution = 0.05f, .density = 1};
constexpr float kEmojiAngularDamping = 6;
constexpr float kEmojiLinearDamping = 0.6f;
/// Half the thickness of a glass wall; walls are given by the line through their middle.
constexpr float kWallRadius = 0.04f;
/// A pin's shaft: its thickness, and the ring of its handle (drawn) and the grip that takes a
/// press (a trigger, a little larger than the ring).
constexpr float kShaftThickness = 0.12f;
constexpr float kRingDrawn = 0.36f;
constexpr float kGripRadius = 0.26f;
/// How far short of the handle's centre the drawn shaft stops: within the ring's band.
constexpr float kShaftIntoRing = 0.11f;
/// Pins sit a little nearer the camera than the emojis, so a press on a pin is the pin's.
constexpr float kPinDepth = -0.1f;

// Draw order in the world (the screen's wallpaper is below all of it).
constexpr int kOrderGlass = 0;
constexpr int kOrderEmoji = 5;
constexpr int kOrderWall = 6;
constexpr int kOrderPin = 8;

constexpr Color kGlassLine = Color{0.86f, 0.95f, 1.0f, 0.85f};

struct Wall {
  std::vector<Vec2> points;  // the middle of the glass
};
/// A glass panel behind a tube: its centre and size.
struct Panel {
  Vec2 centre;
  Vec2 size;
};
/// A pin pulled to the right: its handle's centre (the pin's origin), the far end of its shaft
/// (world X) and how far it must be pulled before it flies off.
struct Pin {
  const char* name;
  Vec2 handle;
  float shaftEnd;
  float pull;
};
struct Piece {
  Vec2 at;
  int type;
};
/// The cup's inner outline: its rim's height and half-width, its bottom's height and half-width.
struct Cup {
  float rimY;
  float rimHalf;
  float bottomY;
  float bottomHalf;
};
struct Puzzle {
  const char* name;  // the screen root, the pieces' holder and the game manager's slot
  const char* instruction;
  Cup cup;
  std::span<const Wall> walls;
  std::span<const Panel> glass;
  std::span<const Pin> pins;
  std::span<const Piece> pieces;
};

// ---- Level 10: one tube; colours above a pin, grey below another --------------------------------
// Pull the top pin first: the colours fall onto the grey, which turn; then the bottom pin lets
// them all into the cup. The bottom pin first drops grey into the cup.
constexpr float kTubeHalf10 = 0.56f;  // inner half-width: four pieces abreast
const Wall kWalls10[] = {
    {{{-kTubeHalf10 - kWallRadius, 1.9f}, {-kTubeHalf10 - kWallRadius, -1.2f}}},
    {{{kTubeHalf10 + kWallRadius, 1.9f}, {kTubeHalf10 + kWallRadius, -1.2f}}},
};
constexpr Panel kGlass10[] = {{{0, 0.35f}, {2 * kTubeHalf10, 3.1f}}};
constexpr Pin kPins10[] = {
    {"PinTop", {0.92f, 0.9f}, -kTubeHalf10 - kWallRadius, 0.45f},
    {"PinBottom", {0.92f, -0.3f}, -kTubeHalf10 - kWallRadius, 0.45f},
};
constexpr Piece kPieces10[] = {
    // On the top pin (its upper face at 0.96): four abreast, three above.
    {{-0.42f, 1.10f}, kColoured},
    {{-0.14f, 1.10f}, kColoured},
    {{0.14f, 1.10f}, kColoured},
    {{0.42f, 1.10f}, kColoured},
    {{-0.28f, 1.35f}, kColoured},
    {{0, 1.35f}, kColoured},
    {{0.28f, 1.35f}, kColoured},
    // On the bottom pin (upper face at −0.24).
    {{-0.42f, -0.10f}, kGrey},
    {{-0.14f, -0.10f}, kGrey},
    {{0.14f, -0.10f}, kGrey},
    {{0.42f, -0.10f}, kGrey},
    {{-0.28f, 0.15f}, kGrey},
    {{0, 0.15f}, kGrey},
    {{0.28f, 0.15f}, kGrey},
};
constexpr Puzzle kLevel10{.name = "FillTheCup2",
                          .instruction = "Pull the pins to fill the cup!",
                          .cup = {.rimY = -2.0f, .rimHalf = 0.95f, .bottomY = -3.15f, .bottomHalf = 0.72f},
                          .walls = kWalls10,
                          .glass = kGlass10,
                          .pins = kPins10,
                          .pieces = kPieces10};

// ---- Level 14: a chamber of colours over a roof that splits them into two tubes of grey ------
// The chamber's pin first: half the colours fall into each tube onto its grey. Either tube's
// pin first drops its grey into the cup. The left tube's pin has its handle between the tubes,
// below the right tube, so its way out is clear.
constexpr float kOuter14 = 1.3f;    // inner X of the outer walls
constexpr float kInner14 = 0.42f;   // inner X of the tubes' inner walls (each side)
constexpr float kRoofBase = 0.65f;  // where the roof meets the tubes' inner walls
constexpr float kRoofPeak = 1.0f;
const Wall kWalls14[] = {
    {{{-kOuter14 - kWallRadius, 1.9f}, {-kOuter14 - kWallRadius, -1.35f}}},
    {{{kOuter14 + kWallRadius, 1.9f}, {kOuter14 + kWallRadius, -0.55f}}},
    // The tubes' inner walls, joined by the roof.
    {{{-kInner14 - kWallRadius, -1.35f},
      {-kInner14 - kWallRadius, kRoofBase},
      {0, kRoofPeak},
      {kInner14 + kWallRadius, kRoofBase},
      {kInner14 + kWallRadius, -0.55f}}},
    // The divider of the chamber, standing on its pin.
    {{{0, 1.9f}, {0, 1.22f}}},
};
// The chamber over its pin; each tube from the pin up to its foot.
constexpr Panel kGlass14[] = {
    {{0, 1.45f}, {2 * kOuter14, 0.9f}},
    {{-(kOuter14 + kInner14) / 2, -0.175f}, {kOuter14 - kInner14, 2.35f}},
    {{(kOuter14 + kInner14) / 2, 0.225f}, {kOuter14 - kInner14, 1.55f}},
};
constexpr Pin kPins14[] = {
    {"PinChamber", {1.66f, 1.1f}, -kOuter14 - kWallRadius, 0.45f},
    {"PinRight", {1.66f, 0.0f}, kInner14 + kWallRadius, 0.45f},
    {"PinLeft", {-0.05f, -0.95f}, -kOuter14 - kWallRadius, 0.45f},
};
constexpr Piece kPieces14[] = {
    // The chamber, on its pin (upper face at 1.16): four each side of the divider.
    {{-1.15f, 1.30f}, kColoured},
    {{-0.86f, 1.30f}, kColoured},
    {{-0.57f, 1.30f}, kColoured},
    {{-0.28f, 1.30f}, kColoured},
    {{0.28f, 1.30f}, kColoured},
    {{0.57f, 1.30f}, kColoured},
    {{0.86f, 1.30f}, kColoured},
    {{1.15f, 1.30f}, kColoured},
    // The right tube, on its pin (upper face at 0.06).
    {{0.57f, 0.20f}, kGrey},
    {{0.86f, 0.20f}, kGrey},
    {{1.15f, 0.20f}, kGrey},
    {{0.715f, 0.45f}, kGrey},
    {{1.005f, 0.45f}, kGrey},
    // The left tube, on its pin (upper face at −0.89).
    {{-1.15f, -0.75f}, kGrey},
    {{-0.86f, -0.75f}, kGrey},
    {{-0.57f, -0.75f}, kGrey},
    {{-1.005f, -0.50f}, kGrey},
    {{-0.715f, -0.50f}, kGrey},
};
constexpr Puzzle kLevel14{.name = "FillTheCup",
                          .instruction = "Pull the pins to fill the cup!",
                          .cup = {.rimY = -2.0f, .rimHalf = 1.5f, .bottomY = -3.15f, .bottomHalf = 1.22f},
                          .walls = kWalls14,
                          .glass = kGlass14,
                          .pins = kPins14,
                          .pieces = kPieces14};

SceneObject& Sprite(engine::Scene& scene, SceneObject& parent, const char* name, const char* sprite, Vec2 at, Vec2 size,
                    int order) {
  return CreateWorldSprite(
      scene, {.name = name, .parent = &parent, .position = at, .sprite = sprite, .size = size, .order = order});
}

/// A glass wall: a solid rounded stroke through `points`, drawn as a pale line.
void BuildWall(engine::Scene& scene, SceneObject& parent, const char* name, const std::vector<Vec2>& points,
               float lineWidth, Color color) {
  auto& wall = scene.CreateObject({.name = name, .parent = &parent});
  auto& edge = wall.AddComponent<engine::physics2d::EdgeCollider2D>();
  edge.edgeRadius = kWallRadius;
  edge.SetPoints(points);
  auto& line = wall.AddComponent<engine::render::LineRenderer>();
  std::vector<engine::Vec3> positions;
  for (const Vec2 p : points) positions.emplace_back(p.x, p.y, 0);
  line.SetPositions(std::move(positions));
  line.width = lineWidth;
  line.colorGradient = engine::render::ColorGradient::Solid(color);
  line.sortingOrder = kOrderWall;
}

void BuildCup(engine::Scene& scene, SceneObject& stuffs, const Puzzle& def, Minigame_FillTheCup& minigame) {
  const Cup& cup = def.cup;
  const float outerRim = cup.rimHalf + kWallRadius;
  const float outerBottom = cup.bottomHalf + kWallRadius;
  const float floor = cup.bottomY - kWallRadius;
  const std::string glass = std::string("cup_glass_") + def.name;
  const float height = cup.rimY - floor;
  auto& sprites = scene.GetService<engine::render::SpriteRegistry>();
  RegisterCupGlass(sprites, glass, outerBottom / outerRim, 2 * outerRim / height);

  Sprite(scene, stuffs, "CupShadow", kCupShadow, {0, floor - 0.04f}, {2 * outerRim + 0.5f, 0.34f}, kOrderGlass);
  Sprite(scene, stuffs, "CupGlass", glass.c_str(), {0, floor + height / 2}, {2 * outerRim, height}, kOrderGlass);
  BuildWall(scene, stuffs, "Cup",
            {{-outerRim, cup.rimY}, {-outerBottom, floor}, {outerBottom, floor}, {outerRim, cup.rimY}},
            2 * kWallRadius + 0.02f, Color{0.93f, 0.98f, 1.0f, 0.95f});
  minigame.max = cup.rimY;
  minigame.cupMinX = -cup.rimHalf;
  minigame.cupMaxX = cup.rimHalf;
}

void BuildPin(engine::Scene& scene, SceneObject& stuffs, const Pin& def) {
  auto& pin = scene.CreateObject({.name = def.name, .parent = &stuffs});
  pin.GetTransform().SetLocalPosition({def.handle.x, def.handle.y, kPinDepth});
  auto& body = pin.AddComponent<engine::physics2d::Rigidbody2D>();
  body.bodyType = BodyType::Kinematic;
  const float length = def.handle.x - def.shaftEnd;
  auto& shaft = pin.AddComponent<engine::physics2d::BoxCollider2D>();
  shaft.size = {length, kShaftThickness};
  shaft.offset = {-length / 2, 0};
  auto& grip = pin.AddComponent<engine::physics2d::CircleCollider2D>();
  grip.radius = kGripRadius;
  grip.isTrigger = true;
  auto& key = pin.AddComponent<Key>();
  key.type = Key::kAlongX;
  key.min = def.handle.x;
  key.max = def.handle.x + def.pull;

  // The shaft ends inside the ring's band, which is drawn over it, and leaves the hole clear.
  const float drawn = length - kShaftIntoRing;
  Sprite(scene, pin, "Shaft", kPinShaft, {-length + drawn / 2, 0}, {drawn, kShaftThickness}, kOrderPin);
  Sprite(scene, pin, "Ring", kPinRing, {0, 0}, {kRingDrawn, kRingDrawn}, kOrderPin + 1);
}

SceneObject& BuildEmoji(engine::Scene& scene, SceneObject& stuffs, int index, const Piece& def,
                        const std::string& picture) {
  auto& piece = scene.CreateObject({.name = "Emoji" + std::to_string(index), .parent = &stuffs});
  piece.GetTransform().SetLocalPosition({def.at.x, def.at.y, 0});
  auto& renderer = piece.AddComponent<engine::render::SpriteRenderer>();
  renderer.sprite = picture;
  renderer.size = {kEmojiDrawn, kEmojiDrawn};
  renderer.sortingOrder = kOrderEmoji;
  // Some rolling resistance, so pieces come to rest on a flat floor instead of rolling on.
  auto& body = piece.AddComponent<engine::physics2d::Rigidbody2D>();
  body.angularDamping = kEmojiAngularDamping;
  body.linearDamping = kEmojiLinearDamping;
  auto& circle = piece.AddComponent<engine::physics2d::CircleCollider2D>();
  circle.radius = kEmojiRadius;
  circle.material = kEmojiMaterial;
  piece.AddComponent<Emoji>().type = def.type;
  return piece;
}

Minigame_FillTheCup& BuildPuzzle(const MinigameBuild& build, const Puzzle& def) {
  engine::Scene& scene = build.scene;
  RegisterFillTheCupArt(scene.GetService<engine::render::SpriteRegistry>());
  build.manager.emojis = EmojiPictureNames();

  const MinigameScreen screen =
      BuildMinigameScreen(scene, build.canvas, {.name = def.name, .instruction = def.instruction, .restart = true});
  AddMinigameHint(scene, screen,
                  {.text = "Grey ones must touch a colour first",
                   .top = 392,
                   .size = {840, 84},
                   .fontSize = 38,
                   .bold = false,
                   .alpha = 0.18f});
  auto& minigame = screen.root->AddComponent<Minigame_FillTheCup>();

  // The pieces start hidden: nothing falls before the first Play.
  auto& stuffs = scene.CreateObject({.name = def.name, .parent = &build.sceneObjects, .active = false});
  for (const Panel& panel : def.glass) {
    Sprite(scene, stuffs, "Glass", kTubeGlass, panel.centre, panel.size, kOrderGlass);
  }
  int wall = 0;
  for (const Wall& w : def.walls) {
    BuildWall(scene, stuffs, ("Wall" + std::to_string(wall++)).c_str(), w.points, 2 * kWallRadius, kGlassLine);
  }
  BuildCup(scene, stuffs, def, minigame);
  const std::vector<std::string> pictures = EmojiPictureNames();
  for (std::size_t i = 0; i < def.pieces.size(); ++i) {
    SceneObject& piece = BuildEmoji(scene, stuffs, static_cast<int>(i), def.pieces[i], pictures[i % pictures.size()]);
    minigame.emoji.emplace_back(&piece);
  }
  for (const Pin& pin : def.pins) BuildPin(scene, stuffs, pin);
  minigame.stuffs = &stuffs;

  OnClick(*screen.restart, [ref = engine::Ref<Minigame_FillTheCup>(&minigame)] {
    if (ref) ref->Play();
  });
  return minigame;
}

}  // namespace

void BuildFillTheCup2(const MinigameBuild& build) {
  build.manager.minigame_FillTheCup2 = MinigameSlotFor(kLevel10.name, BuildPuzzle(build, kLevel10));
}

void BuildFillTheCup(const MinigameBuild& build) {
  build.manager.minigame_FillTheCup = MinigameSlotFor(kLevel14.name, BuildPuzzle(build, kLevel14));
}

}  // namespace scene
