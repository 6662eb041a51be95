/*
 * Draws a fixed chat mock-up: a header, one message bubble, a turning spinner and two coloured
 * options. BuildDemoScreen registers the sprites under their names, creates the canvas and then
 * hangs every image and text below it. Images refer to sprites by those names, so a name in
 * RegisterSprites and its uses further down have to change together. The canvas is the one object
 * handed back, and the rest is reached through it.
 */
#include "scene/demo_screen.h"

#include "engine/render/sprite_registry.h"
#include "engine/ui/ui_factory.h"
#include "game/flow/c_rotate.h"

namespace scene {
namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::Anchor;
using engine::ui::CreateImage;
using engine::ui::CreateText;
using engine::ui::TextAlign;

constexpr Color kHeaderBlue = Color::FromBytes(47, 128, 237);
constexpr Color kPaper = Color::FromBytes(242, 245, 250);
constexpr Color kBubbleGrey = Color::FromBytes(229, 233, 240);
constexpr Color kInk = Color::FromBytes(33, 37, 41);
constexpr Color kTruthGreen = Color::FromBytes(52, 168, 83);
constexpr Color kLieRed = Color::FromBytes(234, 67, 53);

// The shapes carry no colour of their own here; each image sets one. That lets demo_avatar serve
// as the yellow contact picture and, small and blue, as the spinner's dot.
void RegisterSprites(engine::render::SpriteRegistry& sprites) {
  using namespace engine::render;
  sprites.Register("demo_background", GradientSpec{.width = 4, .height = 256, .from = Color::White(), .to = kPaper});
  sprites.Register("demo_bubble_left", BubbleSpec{.width = 160, .height = 112, .radius = 40, .tail = TailSide::Left});
  // Two corners of 40 leave 16 pixels of straight edge on each 96 pixel side.
  sprites.Register("demo_button", RoundedRectSpec{.width = 96, .height = 96, .radius = 40});
  sprites.Register("demo_avatar", CircleSpec{.diameter = 128});
  sprites.Register("demo_ring", RingSpec{.diameter = 128, .thickness = 10});
}

// Adds one option, `y` units above the canvas's bottom edge. `tag` is both the object's name and
// the start of its label, so "Truth" and "Yes, it was me. Sorry!" read "Truth: Yes, it was me.
// Sorry!".
void BuildOption(engine::Scene& scene, engine::SceneObject& parent, float y, Color color, const char* tag,
                 const char* text) {
  auto& button = CreateImage(scene, {.name = tag, .parent = &parent, .anchor = Anchor::Bottom, .position = {0, y},
                                     .size = {900, 150}, .sprite = "demo_button", .color = color});
  // For a stretched rect the size is added to the parent's: -80 makes the label 820 wide inside
  // the 900 wide button.
  CreateText(scene, {.name = "Label", .parent = &button, .anchor = Anchor::Stretch, .size = {-80, 0},
                     .text = std::string(tag) + ": " + text, .fontSize = 44, .color = Color::White(),
                     .alignment = TextAlign::MiddleCenter});
}

}  // namespace

engine::SceneObject& BuildDemoScreen(engine::Scene& scene) {
  RegisterSprites(scene.GetService<engine::render::SpriteRegistry>());

  auto& canvas = engine::ui::CreateCanvas(scene, "Canvas");
  CreateImage(scene, {.name = "Background", .parent = &canvas, .anchor = Anchor::Stretch, .size = {0, 0},
                      .sprite = "demo_background", .raycastTarget = false});

  auto& header = CreateImage(scene, {.name = "Header", .parent = &canvas, .anchor = Anchor::StretchTop,
                                     .size = {0, 260}, .color = kHeaderBlue, .raycastTarget = false});
  CreateImage(scene, {.name = "Avatar", .parent = &header, .anchor = Anchor::Left, .position = {60, -30},
                      .size = {130, 130}, .sprite = "demo_avatar", .color = Color::FromBytes(255, 202, 40)});
  CreateText(scene, {.name = "Name", .parent = &header, .anchor = Anchor::Left, .position = {230, -10},
                     .size = {700, 80}, .text = "Fibchat", .fontSize = 64, .color = Color::White(),
                     .alignment = TextAlign::MiddleLeft, .fontStyle = engine::ui::FontStyle::Bold});
  CreateText(scene, {.name = "Status", .parent = &header, .anchor = Anchor::Left, .position = {230, -75},
                     .size = {700, 50}, .text = "typing...", .fontSize = 36,
                     .color = Color::White().WithAlpha(0.8f), .alignment = TextAlign::MiddleLeft});

  // The header ends 260 units down, so a top edge at 340 leaves a gap of 80.
  auto& bubble = CreateImage(scene, {.name = "Bubble", .parent = &canvas, .anchor = Anchor::TopLeft,
                                     .position = {50, -340}, .size = {760, 260}, .sprite = "demo_bubble_left",
                                     .color = kBubbleGrey});
  CreateText(scene, {.name = "Message", .parent = &bubble, .anchor = Anchor::Stretch, .size = {-90, -60},
                     .text = "Hey! Somebody ate the last slice of pizza. Was it you?", .fontSize = 46, .color = kInk,
                     .alignment = TextAlign::MiddleLeft});

  auto& spinner = CreateImage(scene, {.name = "Spinner", .parent = &canvas, .position = {0, 80}, .size = {140, 140},
                                      .sprite = "demo_ring", .color = kHeaderBlue, .raycastTarget = false});
  // A plain ring looks the same at every angle. The dot is its child, so it is carried round and
  // makes the turning visible.
  CreateImage(scene, {.name = "Dot", .parent = &spinner, .anchor = Anchor::Top, .position = {0, 5}, .size = {34, 34},
                      .sprite = "demo_avatar", .color = kHeaderBlue, .raycastTarget = false});
  spinner.AddComponent<game::flow::CRotate>().speed = -180.0f;

  // The options are 150 high, so bottom edges at 330 and 140 leave 40 units between them.
  BuildOption(scene, canvas, 330, kTruthGreen, "Truth", "Yes, it was me. Sorry!");
  BuildOption(scene, canvas, 140, kLieRed, "Lie", "No way, I was at work all day.");
  return canvas;
}

}  // namespace scene
