// Unlock pattern: a lock screen with a padlock, its status line and a 3 × 3 pad of points.
#include <array>

#include <nlohmann/json.hpp>

#include "engine/render/sprite_registry.h"
#include "engine/ui/polyline.h"
#include "engine/ui/ui_factory.h"
#include "game/minigames/minigame_report.h"
#include "game/minigames/repeat_pattern/minigame_repeat_pattern.h"
#include "scene/art/chat_art.h"
#include "scene/art/lock_pattern_art.h"
#include "scene/minigames/minigame_screen.h"
#include "scene/minigames/minigames.h"
#include "scene/palette.h"
#include "scene/widgets.h"

namespace scene {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::ui::Anchor;
using engine::ui::CreateImage;
using game::minigames::Minigame_RepeatPattern;

constexpr Vec2 kPadCentre{0, -215};
constexpr float kPadSide = 840;
constexpr float kPointStep = 270;  // between neighbouring points
constexpr float kRingSize = 170;
constexpr float kDotSize = 112;
constexpr Vec2 kPadlockAt{0, 425};
constexpr Vec2 kPadlockSize{144, 191};  // the sprite's 160 × 212 px
constexpr float kStatusY = 268;
// Points by index, row by row from the top left: a Z of five, the top bar, the drop through the
// centre and the bottom bar. Every stroke between two of them passes no other point.
constexpr std::array<int, 5> kPattern{0, 1, 4, 6, 7};

SceneObject& BuildPoint(engine::Scene& scene, SceneObject& pad, int index) {
  const float x = static_cast<float>(index % 3 - 1) * kPointStep;
  const float y = static_cast<float>(1 - index / 3) * kPointStep;
  auto& point = CreateImage(scene, {.name = "Point" + std::to_string(index),
                                    .parent = &pad,
                                    .position = {x, y},
                                    .size = {kRingSize, kRingSize},
                                    .sprite = kPatternRing,
                                    .color = Color::White().WithAlpha(0.6f),
                                    .raycastTarget = false});
  auto& dot = CreateImage(scene, {.name = "Dot",
                                  .parent = &point,
                                  .size = {kDotSize, kDotSize},
                                  .sprite = kPatternDot,
                                  .color = Minigame_RepeatPattern::kBlue,
                                  .raycastTarget = false});
  // A glint on the dot, untinted, so that every colour it takes reads as a lit bead.
  CreateImage(scene, {.name = "Glint",
                      .parent = &dot,
                      .position = {-9, 10},
                      .size = {18, 18},
                      .sprite = kCircle,
                      .color = Color::White().WithAlpha(0.55f),
                      .raycastTarget = false});
  return point;
}

}  // namespace

void BuildRepeatPattern(const MinigameBuild& build) {
  engine::Scene& scene = build.scene;
  RegisterLockPatternArt(scene.GetService<engine::render::SpriteRegistry>());
  const MinigameScreen screen = BuildMinigameScreen(
      scene, build.canvas, {.name = "RepeatPattern", .instruction = "Unlock the phone!", .restart = true});
  // The pad's widget is the minigame's root: drags begun on the pad's card reach it from there.
  auto& minigame = screen.root->AddComponent<Minigame_RepeatPattern>();
  SceneObject& content = *screen.content;

  auto& lock = CreateImage(scene, {.name = "Lock",
                                   .parent = &content,
                                   .position = kPadlockAt,
                                   .size = kPadlockSize,
                                   .sprite = kPadlockClosed,
                                   .raycastTarget = false});
  auto& unlock = CreateImage(scene, {.name = "Unlock",
                                     .parent = &content,
                                     .position = kPadlockAt,
                                     .size = kPadlockSize,
                                     .active = false,
                                     .sprite = kPadlockOpen,
                                     .color = palette::kDone,
                                     .raycastTarget = false});
  auto& status = TranslatedLabel(scene, {.name = "Status",
                                         .parent = &content,
                                         .position = {0, kStatusY},
                                         .size = {900, 80},
                                         .text = "REPEAT PATTERN",
                                         .fontSize = 44,
                                         .color = Color::White().WithAlpha(0.92f),
                                         .fontStyle = engine::ui::FontStyle::Bold});
  // The card takes the pad's presses; the line and the points above it let them through.
  CreateImage(scene, {.name = "PadCard",
                      .parent = &content,
                      .position = kPadCentre,
                      .size = {kPadSide, kPadSide},
                      .sprite = kButtonRound,
                      .color = Color::White().WithAlpha(0.12f)});
  // Over the whole canvas, origin at its centre: its points are main-canvas units.
  auto& lineObject = engine::ui::CreateRect(
      scene, {.name = "PatternLine", .parent = &content, .anchor = Anchor::Stretch, .size = {0, 0}});
  auto& line = lineObject.AddComponent<engine::ui::Polyline>();
  line.thickness = 26;
  line.color = Color::White().WithAlpha(0.55f);
  auto& pad = engine::ui::CreateRect(
      scene, {.name = "Pad", .parent = &content, .position = kPadCentre, .size = {kPadSide, kPadSide}});
  std::array<SceneObject*, 9> points{};
  for (int i = 0; i < 9; ++i) points[static_cast<std::size_t>(i)] = &BuildPoint(scene, pad, i);

  minigame.contentTr = &pad.GetTransform();
  for (const int i : kPattern) minigame.pattern.emplace_back(points[static_cast<std::size_t>(i)]);
  minigame.patternLine = &line;
  minigame.lockObj = &lock;
  minigame.unlockObj = &unlock;
  minigame.statusText = status.GetComponent<engine::ui::Text>();

  auto ref = engine::Ref<Minigame_RepeatPattern>(&minigame);
  OnClick(*screen.restart, [ref] {
    if (ref) ref->RefreshPlay();
  });
  build.manager.minigame_RepeatPattern = MinigameSlotFor("RepeatPattern", minigame);
}

}  // namespace scene
