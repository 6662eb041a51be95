// Memorise and place icons: a row of apps to remember on a dock at the top, a countdown in a
// ring, and a second dock at the bottom where the apps land shuffled.
#include <array>

#include "engine/render/sprite_registry.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/minigames/correct_spot/app_spot.h"
#include "game/minigames/correct_spot/minigame_put_correct_spot.h"
#include "game/minigames/minigame_report.h"
#include "scene/art/chat_art.h"
#include "scene/art/paint.h"
#include "scene/minigames/minigame_screen.h"
#include "scene/minigames/minigames.h"
#include "scene/palette.h"
#include "scene/widgets.h"

namespace scene {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::render::Bitmap;
using engine::ui::CreateImage;
using game::minigames::Minigame_PutCorrectSpot;

constexpr const char* kArrowSprite = "correct_spot_arrow";  // 96 × 120 px, pointing down, in colour
constexpr const char* kRingSprite = "correct_spot_ring";    // 240 px ring with a faint face, white

constexpr float kTopRowY = 240;
constexpr float kCountdownY = -90;
constexpr float kBottomRowY = -430;
constexpr float kSlotSize = 200;
constexpr float kIconSize = 176;
// Slot centres 220 apart: a release can be within reach (75) of one slot only.
constexpr float kSlotPitch = 220;
constexpr float kDockPadding = 40;
constexpr float kDockHeight = 264;
// The arrow hangs over its slot and bounces down to just above the icon.
constexpr float kArrowY = 196;
constexpr Vec2 kArrowSize{90, 112};

// Places a row's shown slots side by side, centred, kSlotPitch apart, and fits the dock around
// them: level 3 hides the fourth slot, and its three stay in the middle.
class CentredRow : public engine::ui::LayoutController {
 public:
  void AfterChildren(engine::ui::TextMeasurer& /*measurer*/) override {
    const SceneObject& row = Owner();
    int shown = 0;
    for (std::size_t i = 0; i < row.ChildCount(); ++i) shown += row.Child(i).ActiveSelf() ? 1 : 0;
    float x = -0.5f * kSlotPitch * static_cast<float>(shown - 1);
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
      if (!row.Child(i).ActiveSelf()) continue;
      engine::ui::RectTransform& slot = engine::ui::RectOf(row.Child(i));
      slot.SetAnchoredPosition({x, slot.AnchoredPosition().y});
      x += kSlotPitch;
    }
    engine::ui::SetAxisSize(OwnRect(), 0,
                            2 * kDockPadding + kSlotSize + kSlotPitch * static_cast<float>(std::max(shown - 1, 0)));
  }
};

// A thick arrow pointing down: a rounded shaft and head, warm yellow to orange, a white rim and
// a soft shadow under it.
Bitmap MakeArrow() {
  Bitmap bitmap(96, 120);
  const std::array<Vec2, 3> head{Vec2(10, 62), Vec2(86, 62), Vec2(48, 14)};
  const auto shape = [&](Vec2 p) {
    const float shaft = art::SdRoundedBox(p, Vec2(48, 84), Vec2(16, 26), 10);
    return std::min(shaft, art::SdPolygon(p, head) - 4);
  };
  art::FillShape(bitmap, art::WholeOf(bitmap), Color{0, 0, 0, 0.22f},
                 [&](Vec2 p) { return shape(p + Vec2(0, 5)) - 6; });
  art::FillShape(bitmap, art::WholeOf(bitmap), Color::White(), [&](Vec2 p) { return shape(p) - 5; });
  const Color top = Color::FromBytes(255, 214, 10);
  const Color bottom = Color::FromBytes(255, 140, 0);
  art::PaintArea(bitmap, art::WholeOf(bitmap),
                 [&](Vec2 p) { return art::Mix(bottom, top, (p.y - 14) / 92).WithAlpha(art::EdgeCoverage(shape(p))); });
  return bitmap;
}

// The countdown's ring: a bright band round a faint face.
Bitmap MakeRing() {
  constexpr int kSize = 240;
  Bitmap bitmap(kSize, kSize);
  const Vec2 c(kSize * 0.5f);
  art::FillShape(bitmap, art::WholeOf(bitmap), Color{1, 1, 1, 0.14f}, [&](Vec2 p) { return art::SdCircle(p, c, 108); });
  art::FillShape(bitmap, art::WholeOf(bitmap), Color::White(),
                 [&](Vec2 p) { return std::fabs(art::SdCircle(p, c, 110)) - 6; });
  return bitmap;
}

void RegisterArt(engine::Scene& scene) {
  auto& sprites = scene.GetService<engine::render::SpriteRegistry>();
  if (sprites.Contains(kArrowSprite)) return;
  sprites.RegisterLazy(kArrowSprite, MakeArrow);
  sprites.RegisterLazy(kRingSprite, MakeRing);
}

SceneObject& BuildRow(engine::Scene& scene, SceneObject& parent, const char* name, float y, bool withArrows) {
  auto& row = CreateImage(scene, {.name = name,
                                  .parent = &parent,
                                  .position = {0, y},
                                  .size = {2 * kDockPadding + kSlotSize + 3 * kSlotPitch, kDockHeight},
                                  .sprite = kButtonRound,
                                  .color = Color{1, 1, 1, withArrows ? 0.16f : 0.24f},
                                  .raycastTarget = false});
  row.AddComponent<CentredRow>();
  for (int s = 0; s < Minigame_PutCorrectSpot::kMaxIcons; ++s) {
    auto& slot = CreateImage(scene, {.name = "Slot" + std::to_string(s),
                                     .parent = &row,
                                     .position = {kSlotPitch * (static_cast<float>(s) - 1.5f), 0},
                                     .size = {kSlotSize, kSlotSize},
                                     .sprite = kButtonRound,
                                     .color = Color{1, 1, 1, 0.12f}});
    CreateImage(scene, {.name = "Icon", .parent = &slot, .size = {kIconSize, kIconSize}});
    if (withArrows) {
      CreateImage(scene, {.name = "Arrow",
                          .parent = &slot,
                          .position = {0, kArrowY},
                          .size = kArrowSize,
                          .active = false,
                          .sprite = kArrowSprite,
                          .raycastTarget = false});
    }
    slot.AddComponent<game::minigames::AppSpot>();
  }
  return row;
}

}  // namespace

void BuildCorrectSpot(const MinigameBuild& build) {
  engine::Scene& scene = build.scene;
  RegisterArt(scene);
  const MinigameScreen screen = BuildMinigameScreen(
      scene, build.canvas, {.name = "PutCorrectSpot", .instruction = "Remember the order!", .restart = true});
  auto& minigame = screen.root->AddComponent<Minigame_PutCorrectSpot>();

  // The placing instruction takes the memorising one's place when the icons fly.
  const auto& instructionRect = engine::ui::RectOf(screen.instruction->Owner());
  auto& putCorrect = TranslatedLabel(scene, {.name = "PutCorrectText",
                                             .parent = screen.root,
                                             .anchor = engine::ui::Anchor::Top,
                                             .position = instructionRect.AnchoredPosition(),
                                             .size = instructionRect.SizeDelta(),
                                             .active = false,
                                             .text = "Put them back in order!",
                                             .fontSize = screen.instruction->fontSize,
                                             .color = Color::White(),
                                             .fontStyle = engine::ui::FontStyle::Bold});

  auto& board = engine::ui::CreateRect(scene, {.name = "Board", .parent = screen.content, .size = {1080, 1200}});
  auto& top = BuildRow(scene, board, "ContentStart", kTopRowY, true);
  // The digits, with the ring drawn over them as their child: hiding the digits hides the ring.
  auto& seconds = engine::ui::CreateText(scene, {.name = "SecondText",
                                                 .parent = &board,
                                                 .position = {0, kCountdownY},
                                                 .size = {240, 240},
                                                 .text = "5",
                                                 .fontSize = 170,
                                                 .color = Color::White(),
                                                 .fontStyle = engine::ui::FontStyle::Bold,
                                                 .wrap = false});
  CreateImage(scene,
              {.name = "Ring", .parent = &seconds, .size = {240, 240}, .sprite = kRingSprite, .raycastTarget = false});
  auto& bottom = BuildRow(scene, board, "ContentEnd", kBottomRowY, false);

  auto& moving = CreateImage(scene, {.name = "PutCorrectSpotMovingIcon",
                                     .parent = &build.canvas,
                                     .size = {kIconSize, kIconSize},
                                     .active = false,
                                     .raycastTarget = false});

  minigame.memorizeTxt = screen.instruction;
  minigame.putCorrectText = putCorrect.GetComponent<engine::ui::Text>();
  minigame.secondText = seconds.GetComponent<engine::ui::Text>();
  minigame.contentStart = &top.GetTransform();
  minigame.contentEnd = &bottom.GetTransform();
  minigame.movingIcon = moving.GetComponent<engine::ui::Image>();

  auto ref = engine::Ref<Minigame_PutCorrectSpot>(&minigame);
  OnClick(*screen.restart, [ref] {
    if (ref) ref->RefreshClick();
  });
  build.manager.minigame_CorrectSpot = MinigameSlotFor("PutCorrectSpot", minigame);
}

}  // namespace scene
