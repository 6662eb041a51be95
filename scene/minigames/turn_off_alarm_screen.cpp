// Turn off the alarm: a ringing clock swinging on the wallpaper, the taps still needed under the
// instruction.
#include "engine/ui/ui_factory.h"
#include "game/minigames/turn_off_alarm/alarm.h"
#include "game/minigames/turn_off_alarm/minigame_turnoffalarm.h"
#include "scene/art/alarm_clock_art.h"
#include "scene/art/chat_art.h"
#include "scene/minigames/burst_template.h"
#include "scene/minigames/minigame_screen.h"
#include "scene/minigames/minigames.h"

namespace scene {
namespace {

using engine::Color;
using engine::ui::Anchor;
using engine::ui::CreateImage;
using engine::ui::CreateText;
using game::minigames::Minigame_Turnoffalarm;

/// Where the clock waits for its first tap; each tap moves it anywhere on the screen.
constexpr engine::Vec2 kClockStart{0, -60};
constexpr float kClockSize = 330;

}  // namespace

void BuildTurnOffAlarm(const MinigameBuild& build) {
  engine::Scene& scene = build.scene;
  RegisterAlarmClockArt(scene.GetService<engine::render::SpriteRegistry>());
  const MinigameScreen screen =
      BuildMinigameScreen(scene, build.canvas, {.name = "Turnoffalarm", .instruction = "Turn off the alarm!"});
  auto& minigame = screen.root->AddComponent<Minigame_Turnoffalarm>();

  auto& badge = CreateImage(scene, {.name = "TapsLeft",
                                    .parent = screen.content,
                                    .anchor = Anchor::Top,
                                    .position = {0, -430},
                                    .size = {380, 96},
                                    .sprite = kPill,
                                    .color = Color{1, 1, 1, 0.22f},
                                    .raycastTarget = false});
  auto& tapsLeft = CreateText(scene, {.name = "Text",
                                      .parent = &badge,
                                      .anchor = Anchor::Stretch,
                                      .position = {0, 2},
                                      .size = {0, 0},
                                      .fontSize = 48,
                                      .color = Color::White(),
                                      .fontStyle = engine::ui::FontStyle::Bold,
                                      .wrap = false});
  FitPillToText(badge, *tapsLeft.GetComponent<engine::ui::Text>(), 380);
  // The clock jumps over the whole screen, 200 units from its top: it draws over the
  // instruction and the badge (the skip control stays on top), so it is never hidden.
  auto& clock = CreateImage(scene, {.name = "Alarm",
                                    .parent = screen.root,
                                    .position = kClockStart,
                                    .size = {kClockSize, kClockSize},
                                    .sprite = kAlarmClock});
  clock.SetSiblingIndex(screen.skip->SiblingIndex());
  clock.AddComponent<game::minigames::Alarm>();

  minigame.alarm = &engine::ui::RectOf(clock);
  minigame.tapsLeftText = tapsLeft.GetComponent<engine::ui::Text>();
  minigame.fxTemplate = &BuildBurstTemplate(build, {.name = "AlarmBurst",
                                                    .scale = Minigame_Turnoffalarm::kBurstScale,
                                                    .count = 28,
                                                    .reach = 420,
                                                    .minSize = 36,
                                                    .maxSize = 96,
                                                    .lifetime = 0.8f});

  build.manager.minigame_TurnOffAlarm = MinigameSlotFor("Turnoffalarm", minigame);
}

}  // namespace scene
