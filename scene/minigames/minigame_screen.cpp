/*
 * Builds the frame that the minigame screens share: a wallpaper root with a status bar, an empty
 * content area, an instruction, a skip button and, on request, a restart button.
 * BuildMinigameScreen registers the frame's pictures, creates the objects and returns pointers to
 * the parts a caller needs. The caller then adds its minigame component to the root, fills the
 * content and connects the restart button, while skip is already connected here. Separate helpers
 * add a hint pill that widens with its text, and sprites that live in the world instead of on the
 * canvas.
 */
#include "scene/minigames/minigame_screen.h"

#include <array>
#include <numbers>

#include "engine/render/sprite_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_fitter.h"
#include "engine/ui/ui_factory.h"
#include "game/conversation/skip_button.h"
#include "scene/art/chat_art.h"
#include "scene/art/paint.h"
#include "scene/palette.h"
#include "scene/widgets.h"

namespace scene {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::render::Bitmap;
using engine::ui::Anchor;
using engine::ui::CreateImage;
using engine::ui::CreateText;

constexpr int kIconSize = 96;
constexpr float kControlsTop = -96;  // the row of controls, below the status bar
// Also the restart button's width, which makes that pill as wide as it is high.
constexpr float kControlHeight = 112;

// A night-sky gradient with two soft lights, like a phone's own wallpaper. Soft, so it is drawn
// small and stretched.
Bitmap MakeWallpaper() {
  Bitmap bitmap(108, 192);
  const float h = static_cast<float>(bitmap.Height());
  const Color bottom = Color::FromBytes(38, 28, 92);
  const Color top = Color::FromBytes(74, 98, 196);
  // The y axis points up in these bitmaps, so p.y / h runs from 0 at the bottom colour to 1 at the
  // top colour.
  art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) { return art::Mix(bottom, top, p.y / h); });
  struct Glow {
    Vec2 centre;
    float radius;
    Color color;
  };
  const std::array<Glow, 3> glows{{{{20, 160}, 60, Color::FromBytes(255, 120, 200, 60)},
                                   {{96, 60}, 70, Color::FromBytes(90, 220, 255, 50)},
                                   {{54, 104}, 40, Color::FromBytes(255, 255, 255, 20)}}};
  for (const Glow& g : glows) {
    art::PaintArea(bitmap, art::WholeOf(bitmap), [&](Vec2 p) {
      // The strength is 1 at the glow's centre and 0 at its radius. Squaring it softens the edge:
      // halfway out t is 0.5, so a glow with alpha 60 adds only 15. The clamp must come before the
      // squaring, or the negative values beyond the radius would turn positive and tint the rest
      // of the picture.
      const float t = std::clamp(1.0f - glm::length(p - g.centre) / g.radius, 0.0f, 1.0f);
      return g.color.WithAlpha(g.color.a * t * t);
    });
  }
  return bitmap;
}

// Three quarters of a ring with an arrow head at its end.
Bitmap MakeRestartIcon() {
  Bitmap bitmap(kIconSize, kIconSize);
  const Vec2 c(kIconSize * 0.5f);
  constexpr float kPi = std::numbers::pi_v<float>;
  art::FillShape(bitmap, art::WholeOf(bitmap), Color::White(),
                 [&](Vec2 p) { return art::SdArc(p, c, 28, 6, kPi * 0.25f, kPi * 0.78f); });
  // The head, at the arc's end near the top right, pointing along the turn.
  const std::array<Vec2, 3> head{Vec2(c.x + 12, c.y + 40), Vec2(c.x + 38, c.y + 26), Vec2(c.x + 14, c.y + 8)};
  // Taking 2 off the signed distance moves the outline two pixels outwards, which rounds the
  // corners of the head.
  art::FillShape(bitmap, art::BoxOf(head), Color::White(), [&](Vec2 p) { return art::SdPolygon(p, head) - 2; });
  return bitmap;
}

// Two triangles pointing right, as a fast-forward.
Bitmap MakeSkipIcon() {
  Bitmap bitmap(kIconSize, kIconSize);
  for (const float x : {14.0f, 46.0f}) {
    // The triangles cover x 14 to 50 and 46 to 82, so they overlap by four pixels and read as one
    // sign. With the three pixels of rounding added below, the pair reaches from 11 to 85, centred
    // in the 96 pixel icon.
    const std::array<Vec2, 3> triangle{Vec2(x, 22), Vec2(x, 74), Vec2(x + 36, 48)};
    art::FillShape(bitmap, art::BoxOf(triangle), Color::White(),
                   [&](Vec2 p) { return art::SdPolygon(p, triangle) - 3; });
  }
  return bitmap;
}

// All controls share one height and one row; only the anchor, the x offset and the width differ.
// The offset is measured from the anchored corner, so it is negative for a pill at the right.
// Unlike the icons placed in it, the pill leaves raycastTarget alone, because it is the part that
// takes the press.
SceneObject& ControlPill(engine::Scene& scene, SceneObject& parent, const char* name, Anchor anchor, float x,
                         float width) {
  return CreateImage(scene, {.name = name,
                             .parent = &parent,
                             .anchor = anchor,
                             .position = {x, kControlsTop},
                             .size = {width, kControlHeight},
                             .sprite = kPill,
                             .color = Color{1, 1, 1, 0.22f}});
}

}  // namespace

void RegisterMinigameFrameArt(engine::Scene& scene) {
  auto& sprites = scene.GetService<engine::render::SpriteRegistry>();
  // Each screen build comes through here, so a second call must do nothing. The wallpaper's name
  // stands for all three pictures, which is why they have to be registered together.
  if (sprites.Contains(kMinigameWallpaper)) return;
  sprites.RegisterLazy(kMinigameWallpaper, MakeWallpaper);
  sprites.RegisterLazy(kIconRestart, MakeRestartIcon);
  sprites.RegisterLazy(kIconSkip, MakeSkipIcon);
}

// The hint's top is given as a distance down from the top of the content, hence the minus sign:
// 392 becomes y −392. The given width serves as the pill's least width, so a longer translation
// can widen the pill but a short one does not shrink it.
engine::ui::Text& AddMinigameHint(engine::Scene& scene, const MinigameScreen& screen, const MinigameHintDef& def) {
  auto& pill = CreateImage(scene, {.name = "Hint",
                                   .parent = screen.content,
                                   .anchor = Anchor::Top,
                                   .position = {0, -def.top},
                                   .size = def.size,
                                   .sprite = kPill,
                                   .color = Color{1, 1, 1, def.alpha},
                                   .raycastTarget = false});
  auto& text =
      TranslatedLabel(scene, {.name = "Text",
                              .parent = &pill,
                              .anchor = Anchor::Stretch,
                              .position = {0, 2},
                              .size = {-40, 0},
                              .text = def.text,
                              .fontSize = def.fontSize,
                              .color = Color::White(),
                              .fontStyle = def.bold ? engine::ui::FontStyle::Bold : engine::ui::FontStyle::Normal,
                              .wrap = false});
  auto& label = *text.GetComponent<engine::ui::Text>();
  FitPillToText(pill, label, def.size.x);
  return label;
}

// Adds a new fitter on each call, so call it once per pill. Only the width follows the text; the
// height stays as created.
void FitPillToText(engine::SceneObject& pill, engine::ui::Text& label, float width, float margin) {
  auto& fitter = pill.AddComponent<engine::ui::TextFitter>();
  fitter.target = &label;
  fitter.padding = {.left = margin, .right = margin, .top = 0, .bottom = 0};
  fitter.minWidth = width;
  // The margin counts twice because it pads both sides: raising it by 10 lowers this limit by 20.
  // The further 80 keeps a long text from filling the whole reference width.
  fitter.maxWidth = engine::ui::Canvas::kReferenceSize.x - 80 - 2 * margin;
  fitter.fitHeight = false;
}

engine::SceneObject& CreateWorldSprite(engine::Scene& scene, const WorldSpriteDef& def) {
  SceneObject& object = scene.CreateObject({.name = def.name, .parent = def.parent});
  // The position is local to the parent and z is 0, so a sprite takes on its parent's depth. The
  // pin's shaft and ring rely on this to stay nearer the camera along with their pin.
  object.GetTransform().SetLocalPosition({def.position.x, def.position.y, 0});
  auto& picture = object.AddComponent<engine::render::SpriteRenderer>();
  picture.sprite = def.sprite;
  picture.size = def.size;
  picture.color = def.color;
  picture.sortingOrder = def.order;
  return object;
}

MinigameScreen BuildMinigameScreen(engine::Scene& scene, SceneObject& canvas, const MinigameScreenDef& def) {
  RegisterMinigameFrameArt(scene);
  MinigameScreen screen;
  auto& root = CreateImage(scene, {.name = def.name,
                                   .parent = &canvas,
                                   .anchor = Anchor::Stretch,
                                   .size = {0, 0},
                                   .sprite = kMinigameWallpaper,
                                   .raycastTarget = false});
  FadeInOnShow(root);
  CreateImage(scene, {.name = "StatusBar",
                      .parent = &root,
                      .anchor = Anchor::StretchTop,
                      .size = {0, 84},
                      .sprite = kStatusBar,
                      .color = Color::White(),
                      .raycastTarget = false});
  auto& content =
      engine::ui::CreateRect(scene, {.name = "Content", .parent = &root, .anchor = Anchor::Stretch, .size = {0, 0}});
  // The controls start at −96 and are 112 high, so they end at −208; the instruction at −236
  // begins 28 below them.
  auto& instruction = TranslatedLabel(scene, {.name = "Instruction",
                                              .parent = &root,
                                              .anchor = Anchor::Top,
                                              .position = {0, -236},
                                              .size = {960, 170},
                                              .text = def.instruction,
                                              .fontSize = 64,
                                              .color = Color::White(),
                                              .fontStyle = engine::ui::FontStyle::Bold});

  auto& skip = ControlPill(scene, root, "SkipButton", Anchor::TopRight, -36, 250);
  CreateImage(scene, {.name = "Icon",
                      .parent = &skip,
                      .anchor = Anchor::Left,
                      .position = {30, 0},
                      .size = {64, 64},
                      .sprite = kIconSkip,
                      .raycastTarget = false});
  // The label starts at 104, ten past the icon's end at 30 + 64. Its 130 width ends at 234, inside
  // the pill's 250, so a wider label needs a wider pill.
  TranslatedLabel(scene, {.name = "Text",
                          .parent = &skip,
                          .anchor = Anchor::Left,
                          .position = {104, 2},
                          .size = {130, 80},
                          .text = "Skip",
                          .fontSize = 46,
                          .color = Color::White(),
                          .alignment = engine::ui::TextAlign::MiddleLeft,
                          .fontStyle = engine::ui::FontStyle::Bold});
  auto& skipButton = skip.AddComponent<game::conversation::SkipButton>();
  // The handler holds a reference it can test, not a bare pointer, and a click does nothing once
  // that reference is empty.
  OnClick(skip, [ref = engine::Ref<game::conversation::SkipButton>(&skipButton)] {
    if (ref) ref->Press();
  });

  // Only the button is made here. What restarting means depends on the game, so a caller that asks
  // for it must attach the click itself, and screen.restart is assigned only in this branch.
  if (def.restart) {
    auto& restart = ControlPill(scene, root, "RestartButton", Anchor::TopLeft, 36, kControlHeight);
    CreateImage(scene,
                {.name = "Icon", .parent = &restart, .size = {72, 72}, .sprite = kIconRestart, .raycastTarget = false});
    screen.restart = &restart;
  }
  screen.root = &root;
  screen.content = &content;
  screen.instruction = instruction.GetComponent<engine::ui::Text>();
  screen.skip = &skip;
  return screen;
}

}  // namespace scene
