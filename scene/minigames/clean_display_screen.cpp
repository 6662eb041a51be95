// Clean the display: a phone held up in the middle of the screen, its home screen under a film
// of smudges, fingerprints and dust that comes off where the finger wipes.
#include <array>
#include <string>

#include "engine/ui/sparkle_burst.h"
#include "engine/ui/ui_factory.h"
#include "game/flow/translated_text.h"
#include "game/minigames/clean_display/dirt.h"
#include "game/minigames/clean_display/display.h"
#include "game/minigames/clean_display/minigame_clean_display.h"
#include "scene/art/chat_art.h"
#include "scene/art/clean_display_art.h"
#include "scene/minigames/minigame_screen.h"
#include "scene/minigames/minigames.h"
#include "scene/palette.h"

namespace scene {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::ui::Anchor;
using engine::ui::CreateImage;
using engine::ui::CreateText;

// The display sits at the centre of the main canvas, unscaled: the circles stamped on it take
// main-canvas positions as they are.
constexpr Vec2 kDisplaySize{600, 940};
// The points to wipe: a grid over the whole display, close enough (80 units, under the 75-unit
// reach of two wipes either side) that covering them all leaves no strip of dirt between.
constexpr int kPointColumns = 7;
constexpr int kPointRows = 11;
// Centred on the display, the 7 columns run from x = -240 to 240 and the 11 rows from y = 400 to
// -400, so the outermost points sit 60 units in from the sides and 70 in from the top and bottom.
// Changing the display's size means working these three values out again.
constexpr Vec2 kPointSpacing{80, 80};

// The home screen under the dirt.
constexpr float kAppSize = 112;
// Columns 134 apart leave 22 units between 112-unit icons. The dock reuses them, so its icons line
// up under the grid; the outer icon edges reach 257, inside the dock's half width of 280.
constexpr std::array<float, 4> kAppX{-201, -67, 67, 201};
// Rows 160 apart leave room for the labels: a label's box ends 96 below its icon's centre, and the
// next icon starts at 104.
constexpr std::array<float, 3> kAppRowY{132, -28, -188};
constexpr float kDockY = -392;
// Each entry is used as a sprite name as well as an object name, so it has to match an icon sprite
// exactly.
constexpr std::array<const char*, 4> kDockApps{"Chat", "Camera", "Music", "Mail"};

// The box is derived from the font size, so callers pass no dimensions: size 24 gives 144 by 36.
// Wrapping is off, which keeps a text wider than its box on one line.
SceneObject& Label(engine::Scene& scene, SceneObject& parent, const std::string& name, const std::string& text,
                   Vec2 position, float size, engine::ui::FontStyle style = engine::ui::FontStyle::Normal,
                   Anchor anchor = Anchor::Center) {
  return CreateText(scene, {.name = name,
                            .parent = &parent,
                            .anchor = anchor,
                            .position = position,
                            .size = {size * 6, size * 1.5f},
                            .text = text,
                            .fontSize = size,
                            .color = Color::White(),
                            .fontStyle = style,
                            .wrap = false});
}

// One string serves as object name, sprite name and label text. The label is a sibling of the
// icon, not its child, so both positions are in the parent's frame.
void App(engine::Scene& scene, SceneObject& parent, const std::string& app, Vec2 at, bool labelled) {
  CreateImage(scene, {.name = app,
                      .parent = &parent,
                      .position = at,
                      .size = {kAppSize, kAppSize},
                      .sprite = app,
                      .raycastTarget = false});
  if (labelled) Label(scene, parent, app + "Label", app, {at.x, at.y - 78}, 24);
}

// The phone's own screen: a status row, the clock, a grid of apps and the dock.
void BuildHomeScreen(engine::Scene& scene, SceneObject& display, const game::flow::GameManager& manager) {
  // Stretched with no extra size, this holder takes the display's own rectangle, so the positions
  // below are measured against the display.
  auto& home = engine::ui::CreateRect(
      scene, {.name = "HomeScreen", .parent = &display, .anchor = Anchor::Stretch, .size = {0, 0}});
  Label(scene, home, "Time", "9:41", {76, -40}, 30, engine::ui::FontStyle::Bold, Anchor::TopLeft);
  CreateImage(scene, {.name = "Island",
                      .parent = &home,
                      .anchor = Anchor::Top,
                      .position = {0, -22},
                      .size = {170, 50},
                      .sprite = kPill,
                      .color = Color::Black(),
                      .raycastTarget = false});
  auto& battery = CreateImage(scene, {.name = "Battery",
                                      .parent = &home,
                                      .anchor = Anchor::TopRight,
                                      .position = {-56, -34},
                                      .size = {52, 26},
                                      .sprite = kPill,
                                      .color = Color{1, 1, 1, 0.45f},
                                      .raycastTarget = false});
  // A child of the battery, so it moves along with it; 18 high inside 26 leaves a rim of 4 above
  // and below.
  CreateImage(scene, {.name = "Charge",
                      .parent = &battery,
                      .anchor = Anchor::Left,
                      .position = {4, 0},
                      .size = {36, 18},
                      .sprite = kPill,
                      .color = Color::White(),
                      .raycastTarget = false});
  Label(scene, home, "Clock", "9:41", {0, 330}, 132, engine::ui::FontStyle::Bold);
  auto& date = Label(scene, home, "Date", "Tuesday, 14 May", {0, 238}, 36);
  // The same English string is given to the label and to the translation call; edit both together.
  game::flow::ShowTranslated(*date.GetComponent<engine::ui::Text>(), "Tuesday, 14 May");
  const auto& apps = manager.appIcons;
  // Icons fill row by row from the top left: i = 5 gives column 1, row 1, at (-67, -28). The
  // second bound stops at the 12 cells, so further icons are left out and kAppRowY is not read
  // past its end; a shorter list leaves cells empty.
  for (std::size_t i = 0; i < apps.size() && i < kAppX.size() * kAppRowY.size(); ++i) {
    App(scene, home, apps[i], {kAppX[i % kAppX.size()], kAppRowY[i / kAppX.size()]}, true);
  }
  // The dots fit between the last row's labels, which end at y = -284, and the dock's top edge at
  // -322. The left one is brighter, marking the first page as current.
  for (const float x : {-14.0f, 14.0f}) {
    CreateImage(scene, {.name = "PageDot",
                        .parent = &home,
                        .position = {x, -296},
                        .size = {14, 14},
                        .sprite = kCircle,
                        .color = Color{1, 1, 1, x < 0 ? 0.95f : 0.45f},
                        .raycastTarget = false});
  }
  auto& dock = CreateImage(scene, {.name = "Dock",
                                   .parent = &home,
                                   .position = {0, kDockY},
                                   .size = {560, 140},
                                   .sprite = kButtonRound,
                                   .color = Color{1, 1, 1, 0.24f},
                                   .raycastTarget = false});
  // Positions are relative to the dock, so y = 4 is just above its centre. kAppX is indexed by the
  // dock's count without a check: both arrays hold four entries and must stay in step.
  for (std::size_t i = 0; i < kDockApps.size(); ++i) App(scene, dock, kDockApps[i], {kAppX[i], 4}, false);
}

// The phone around the display: a soft shadow and the side keys behind it, the bezel over it.
void BuildPhoneBody(engine::Scene& scene, SceneObject& content) {
  const Vec2 body = kDisplaySize + Vec2(2 * kPhoneBezel);
  SoftShadow(scene,
             {.name = "PhoneShadow", .parent = &content, .position = {0, -18}, .cardSize = body, .alpha = 0.45f});
  const Color key = Color::FromBytes(58, 60, 70);
  struct Key {
    float x;
    float y;
    float length;
  };
  // Each key is 14 wide and centred 3 outside the body's edge, so 10 units stick out and 4 lie
  // under the frame that is drawn later. The two left keys end up 10 apart.
  for (const Key k : {Key{-body.x / 2 - 3, 250, 70}, Key{-body.x / 2 - 3, 150, 110}, Key{body.x / 2 + 3, 190, 150}}) {
    CreateImage(scene, {.name = "SideKey",
                        .parent = &content,
                        .position = {k.x, k.y},
                        .size = {14, k.length},
                        .sprite = kPill,
                        .color = key,
                        .raycastTarget = false});
  }
}

}  // namespace

void BuildCleanDisplay(const MinigameBuild& build) {
  engine::Scene& scene = build.scene;
  // Registered before any image below asks for these sprites by name, and given the display's size
  // from the same constant the layout uses.
  RegisterCleanDisplayArt(scene.GetService<engine::render::SpriteRegistry>(), kDisplaySize);
  const MinigameScreen screen =
      BuildMinigameScreen(scene, build.canvas, {.name = "CleanDisplay", .instruction = "Wipe the screen clean!"});
  auto& minigame = screen.root->AddComponent<game::minigames::Minigame_CleanDisplay>();
  SceneObject& content = *screen.content;

  // Siblings are drawn in the order they are created, so the sequence from here on is the
  // layering: shadow and keys, display with its icons and dirt, then the frame.
  BuildPhoneBody(scene, content);
  // Unlike the images layered over it, the display keeps its default raycastTarget. Those switch
  // theirs off so that a touch on an icon, the dirt or the frame still reaches the display.
  auto& display =
      CreateImage(scene, {.name = "Display", .parent = &content, .size = kDisplaySize, .sprite = kPhoneWallpaper});
  display.AddComponent<game::minigames::Display>().minigame_CleanDisplay = &minigame;
  BuildHomeScreen(scene, display, build.manager);
  // Created after the home screen so that it covers the icons, and stretched so that it matches
  // the display exactly.
  auto& dirt = CreateImage(scene, {.name = "Dirt",
                                   .parent = &display,
                                   .anchor = Anchor::Stretch,
                                   .size = {0, 0},
                                   .sprite = kDisplayDirt,
                                   .raycastTarget = false});
  auto& wiping = dirt.AddComponent<game::minigames::Dirt>();
  // The same constant sizes the circle template below, which keeps the dirt removed by a wipe in
  // step with the circle stamped for it.
  wiping.radius = game::minigames::Minigame_CleanDisplay::kCoverRadius;
  CreateImage(scene, {.name = "PhoneFrame",
                      .parent = &content,
                      .size = kDisplaySize + Vec2(2 * kPhoneBezel),
                      .sprite = kPhoneFrame,
                      .raycastTarget = false});

  // The points lie in the display's own frame: same place, same size, nothing drawn.
  auto& points = engine::ui::CreateRect(scene, {.name = "Points", .parent = &content, .size = kDisplaySize});
  for (int row = 0; row < kPointRows; ++row) {
    for (int column = 0; column < kPointColumns; ++column) {
      // Column 0, row 0 gives ((0 - 3) * 80, (5 - 0) * 80) = (-240, 400), the top left. The row is
      // subtracted because y grows upwards. Names run row by row from Point0 to Point76.
      const Vec2 at{(static_cast<float>(column) - (kPointColumns - 1) / 2.0f) * kPointSpacing.x,
                    ((kPointRows - 1) / 2.0f - static_cast<float>(row)) * kPointSpacing.y};
      engine::ui::CreateRect(scene, {.name = "Point" + std::to_string(row * kPointColumns + column),
                                     .parent = &points,
                                     .position = at,
                                     .size = {8, 8}});
    }
  }

  // Starts inactive, so the burst's settings are all in place before anything switches it on.
  // Being created last in the content puts it above the phone.
  auto& fx = engine::ui::CreateRect(scene, {.name = "Fx", .parent = &content, .size = {10, 10}, .active = false});
  auto& burst = fx.AddComponent<engine::ui::SparkleBurst>();
  burst.sprites = {kSparkle};
  burst.colors = {Color::White(), Color::FromBytes(255, 244, 180), Color::FromBytes(170, 230, 255), palette::kPink};
  burst.count = 44;
  burst.minSpeed = 200;
  burst.maxSpeed = 760;
  burst.gravity = 260;
  burst.minSize = 34;
  burst.maxSize = 88;
  burst.lifetime = 1.2f;

  // Circles are data: the template is inactive, and so is every clone.
  auto& circle = engine::ui::CreateRect(scene, {.name = "Circle",
                                                .parent = &build.templates,
                                                .size = Vec2(2 * game::minigames::Minigame_CleanDisplay::kCoverRadius),
                                                .active = false});

  // These are plain pointers to objects built above, so the fields are filled only once all of
  // those exist.
  minigame.circleTemplate = &circle;
  minigame.display = &display.GetTransform();
  minigame.contentPointsToCover = &points.GetTransform();
  minigame.fx = &fx;
  minigame.dirt = &wiping;

  auto ref = engine::Ref<game::minigames::Minigame_CleanDisplay>(&minigame);
  // Assigns the whole slot, so the win callback has to be set afterwards or it would be
  // overwritten.
  build.manager.minigame_CleanDisplay = MinigameSlotFor("CleanDisplay", minigame);
  // The manager keeps this callback, so it captures a Ref and tests it first: once the minigame is
  // gone, the call does nothing.
  build.manager.minigame_CleanDisplay.win = [ref] {
    if (ref) ref->Win();
  };
}

}  // namespace scene
