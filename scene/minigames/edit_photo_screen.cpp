// Edit the photo: a photo editor open on a portrait, the retouch tool picked. Each photo
// variant is the portrait's own image; its children are the patches over its blemishes, each
// the clean photo under its blemish, fully transparent until the finger passes.
#include <array>
#include <string>

#include "engine/ui/sparkle_burst.h"
#include "engine/ui/ui_factory.h"
#include "game/minigames/edit_photo/acne.h"
#include "game/minigames/edit_photo/minigame_editphoto.h"
#include "scene/art/chat_art.h"
#include "scene/art/photo_art.h"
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
using engine::ui::CreateText;

// The editor window fills the play area: a header, the photo, the tool row.
constexpr Vec2 kEditorCentre{0, -95};
// With its centre at y -95 the window spans y 460 down to -650. The header, photo and tools are
// siblings placed from the same origin, not children of the window, so changing kEditorCentre
// moves the backdrop alone.
constexpr Vec2 kEditorSize{1000, 1110};
constexpr float kHeaderY = 420;
constexpr Vec2 kPhotoCentre{0, -30};
constexpr float kFrame = 10;  // the photo's white border
constexpr float kToolsY = -530;
constexpr float kToolGap = 180;

constexpr Color kEditorColor = Color::FromBytes(24, 24, 32, 235);
// White at 140 of 255, about 55%, dims the icon and the caption of a tool that is not picked.
constexpr Color kToolColor = Color::FromBytes(255, 255, 255, 140);

// The name serves twice, as the object's name and as the caption, which goes through translation.
struct Tool {
  const char* name;
  const char* sprite;
};
// The retouch tool, picked, sits in the middle.
constexpr std::array<Tool, 5> kTools{{{"Crop", kToolCrop},
                                      {"Adjust", kToolAdjust},
                                      {"Retouch", kToolRetouch},
                                      {"Filters", kToolFilters},
                                      {"Text", kToolText}}};
// An index into kTools counted from 0, so it has to follow Retouch if the tools are reordered.
constexpr std::size_t kPickedTool = 2;

void BuildEditorWindow(engine::Scene& scene, SceneObject& content) {
  CreateImage(scene, {.name = "Editor",
                      .parent = &content,
                      .position = kEditorCentre,
                      .size = kEditorSize,
                      .sprite = kButtonRound,
                      .color = kEditorColor,
                      .raycastTarget = false});
  struct Label {
    const char* name;
    const char* text;
    float x;
    Color color;
    engine::ui::TextAlign align;
  };
  // The boxes are 280 wide and centred on x: Cancel covers -470 to -190 and Done 190 to 470, clear
  // of the title's -140 to 140. Outward alignment puts the two words near the window's edges. They
  // are plain labels; no click handler is attached here.
  const std::array<Label, 3> header{{{"Cancel", "Cancel", -330, palette::kMutedInk, engine::ui::TextAlign::MiddleLeft},
                                     {"Title", "Retouch", 0, Color::White(), engine::ui::TextAlign::MiddleCenter},
                                     {"Done", "Done", 330, palette::kBanner, engine::ui::TextAlign::MiddleRight}}};
  for (const Label& label : header) {
    TranslatedLabel(scene, {.name = label.name,
                            .parent = &content,
                            .position = {label.x, kHeaderY},
                            .size = {280, 70},
                            .text = label.text,
                            .fontSize = 40,
                            .color = label.color,
                            .alignment = label.align,
                            .fontStyle = engine::ui::FontStyle::Bold,
                            .wrap = false});
  }
  // The border adds 10 on each side, hence twice kFrame on both axes. The frame is made now and
  // the photos later at the same centre, so a photo covers all but this rim.
  const Vec2 framed = kPhotoSize + Vec2(2 * kFrame);
  SoftShadow(scene, {.name = "PhotoShadow",
                     .parent = &content,
                     .position = kPhotoCentre + Vec2(0, -10),
                     .cardSize = framed,
                     .alpha = 0.6f});
  CreateImage(scene, {.name = "PhotoFrame",
                      .parent = &content,
                      .position = kPhotoCentre,
                      .size = framed,
                      .color = Color::FromBytes(250, 250, 250),
                      .raycastTarget = false});
}

void BuildToolRow(engine::Scene& scene, SceneObject& content) {
  auto& row = engine::ui::CreateRect(
      scene, {.name = "Tools", .parent = &content, .position = {0, kToolsY}, .size = {960, 150}});
  for (std::size_t i = 0; i < kTools.size(); ++i) {
    const bool picked = i == kPickedTool;
    // Centres the row on its middle tool: 2.0f is the middle index of five, so Crop gets (0 - 2) ×
    // 180 = -360 and Text gets 360. Another number of tools needs another middle. A tool is 160
    // wide, which leaves 20 between neighbours.
    const float x = (static_cast<float>(i) - 2.0f) * kToolGap;
    auto& tool =
        engine::ui::CreateRect(scene, {.name = kTools[i].name, .parent = &row, .position = {x, 0}, .size = {160, 150}});
    // The disc is made before the icon so that it lies behind; at 104 against 72 it reaches 16
    // units beyond the icon's box on each side.
    if (picked) {
      CreateImage(scene, {.name = "Picked",
                          .parent = &tool,
                          .position = {0, 18},
                          .size = {104, 104},
                          .sprite = kCircle,
                          .color = palette::kBanner.WithAlpha(0.22f),
                          .raycastTarget = false});
    }
    CreateImage(scene, {.name = "Icon",
                        .parent = &tool,
                        .position = {0, 18},
                        .size = {72, 72},
                        .sprite = kTools[i].sprite,
                        .color = picked ? palette::kBanner : kToolColor,
                        .raycastTarget = false});
    TranslatedLabel(scene, {.name = "Label",
                            .parent = &tool,
                            .position = {0, -52},
                            .size = {170, 44},
                            .text = kTools[i].name,
                            .fontSize = 30,
                            .color = picked ? Color::White() : kToolColor,
                            .fontStyle = picked ? engine::ui::FontStyle::Bold : engine::ui::FontStyle::Normal});
  }
}

/// The photo variants: each portrait's image, its patches as its only children.
SceneObject& BuildPhotos(engine::Scene& scene, SceneObject& content, const std::array<PortraitPhoto, 2>& portraits) {
  // The variants share one spot and size, one on top of the other, and none is hidden here. The
  // holder has no other children, so its child order is the order of portraits.
  auto& photos = engine::ui::CreateRect(
      scene, {.name = "Photos", .parent = &content, .position = kPhotoCentre, .size = kPhotoSize});
  for (std::size_t v = 0; v < portraits.size(); ++v) {
    const PortraitPhoto& portrait = portraits[v];
    // The portrait takes the pointer, so a drag begun on it reaches the minigame above.
    auto& photo = CreateImage(
        scene,
        {.name = "Photo" + std::to_string(v + 1), .parent = &photos, .size = kPhotoSize, .sprite = portrait.sprite});
    for (std::size_t b = 0; b < portrait.blemishes.size(); ++b) {
      const PhotoBlemish& blemish = portrait.blemishes[b];
      // The position is measured within the photo, so a patch stays on its blemish if the photo
      // moves. At alpha 0 the blemish in the portrait beneath shows; as alpha rises, the clean
      // picture covers it.
      auto& patch = CreateImage(scene, {.name = "Patch" + std::to_string(b + 1),
                                        .parent = &photo,
                                        .position = blemish.at,
                                        .size = {kPatchSize, kPatchSize},
                                        .sprite = blemish.sprite,
                                        .color = Color::White().WithAlpha(0)});
      patch.AddComponent<game::minigames::Acne>();
    }
  }
  return photos;
}

/// The success effect: sparkles over the photo and a "Flawless" chip at its foot.
SceneObject& BuildEffect(engine::Scene& scene, SceneObject& content) {
  // Built hidden: it bursts each time it is shown.
  auto& fx = engine::ui::CreateRect(
      scene, {.name = "Fx", .parent = &content, .position = kPhotoCentre, .size = {10, 10}, .active = false});
  // The holder is only a small box at the photo's centre, so offsets count from there. Half the
  // photo's height down and 80 back up puts the chip's middle 80 above the lower edge; being 96
  // high, the chip leaves 32 units of photo below it. Inside, the tick ends at 94 and the text's
  // box runs from 106 to 336 of 360.
  auto& chip = CreateImage(scene, {.name = "Chip",
                                   .parent = &fx,
                                   .position = {0, -kPhotoSize.y / 2 + 80},
                                   .size = {360, 96},
                                   .sprite = kPill,
                                   .color = palette::kDone,
                                   .raycastTarget = false});
  CreateImage(scene, {.name = "Check",
                      .parent = &chip,
                      .anchor = Anchor::Left,
                      .position = {34, 0},
                      .size = {60, 60},
                      .sprite = kIconDone,
                      .raycastTarget = false});
  TranslatedLabel(scene, {.name = "Text",
                          .parent = &chip,
                          .anchor = Anchor::Left,
                          .position = {106, 2},
                          .size = {230, 80},
                          .text = "Flawless!",
                          .fontSize = 44,
                          .color = Color::White(),
                          .alignment = engine::ui::TextAlign::MiddleLeft,
                          .fontStyle = engine::ui::FontStyle::Bold});
  // Set up while the holder is still inactive, so these values are in place before it is first
  // shown.
  auto& burst = fx.AddComponent<engine::ui::SparkleBurst>();
  burst.sprites = {kSparkle};
  burst.colors = {Color::White(), palette::kBanner, palette::kPink, Color::FromBytes(140, 220, 255)};
  burst.count = 30;
  burst.minSpeed = 350;
  burst.maxSpeed = 950;
  return fx;
}

}  // namespace

// Order matters twice. The art is registered first because that call returns the portraits
// BuildPhotos reads. The pieces under content are then made from back to front, so the photos lie
// over their frame and the chip over the photos. The minigame comes last and gets both holders
// before its slot goes to the manager.
void BuildEditPhoto(const MinigameBuild& build) {
  engine::Scene& scene = build.scene;
  const std::array<PortraitPhoto, 2> portraits =
      RegisterPhotoEditorArt(scene.GetService<engine::render::SpriteRegistry>());
  const MinigameScreen screen =
      BuildMinigameScreen(scene, build.canvas, {.name = "editphoto", .instruction = "Rub the spots away!"});
  SceneObject& content = *screen.content;
  BuildEditorWindow(scene, content);
  SceneObject& photos = BuildPhotos(scene, content, portraits);
  SceneObject& fx = BuildEffect(scene, content);
  BuildToolRow(scene, content);

  auto& minigame = screen.root->AddComponent<game::minigames::Minigame_editphoto>();
  // This is the holder, not one photo: the variants are its children and the patches are theirs,
  // so both levels can be reached from here.
  minigame.photos = &photos.GetTransform();
  minigame.fx = &fx;

  build.manager.minigame_editphoto = MinigameSlotFor("editphoto", minigame);
}

}  // namespace scene
