// The photo editor's tool icons, white on transparent, tinted where they are shown, and the
// registration of the whole editor's art.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "scene/art/art_parts.h"
#include "scene/art/photo_art.h"

namespace scene::art {
namespace {

constexpr int kIconSize = 96;
constexpr float kLine = 4.5f;  // half-width of an icon's strokes, px

}  // namespace

Bitmap MakeCropIcon() {
  Bitmap bitmap(kIconSize, kIconSize);
  FillShape(bitmap, WholeOf(bitmap), Color::White(), [](Vec2 p) {
    const float a = std::min(SdSegment(p, {30, 86}, {30, 30}, kLine), SdSegment(p, {30, 30}, {86, 30}, kLine));
    const float b = std::min(SdSegment(p, {10, 66}, {66, 66}, kLine), SdSegment(p, {66, 66}, {66, 10}, kLine));
    return std::min(a, b);
  });
  return bitmap;
}

Bitmap MakeAdjustIcon() {
  Bitmap bitmap(kIconSize, kIconSize);
  constexpr std::array<Vec2, 3> kKnobs{{{34, 72}, {62, 48}, {42, 24}}};
  for (const Vec2 knob : kKnobs) {
    FillShape(bitmap, WholeOf(bitmap), Color::White(), [&](Vec2 p) {
      return SdSegment(p, {12, knob.y}, {84, knob.y}, 3);
    });
    FillShape(bitmap, BoxAround(knob, Vec2(12)), Color::White(), [&](Vec2 p) { return SdCircle(p, knob, 9); });
  }
  return bitmap;
}

Bitmap MakeRetouchIcon() {
  Bitmap bitmap(kIconSize, kIconSize);
  // A brush held top right, its soft tip at the bottom left, and a twinkle where it has passed.
  FillShape(bitmap, WholeOf(bitmap), Color::White(), [](Vec2 p) {
    const float handle = SdSegment(p, {84, 84}, {56, 56}, 5);
    const float ferrule = SdSegment(p, {54, 54}, {46, 46}, 8.5f);
    const float tip = std::min(SdSegment(p, {44, 44}, {26, 26}, 7), SdCircle(p, {24, 24}, 9));
    return std::min({handle, ferrule, tip});
  });
  std::array<Vec2, 8> twinkle{};
  StarCorners({74, 26}, 15, 4, 4, twinkle);
  FillShape(bitmap, BoxOf(twinkle), Color::White(), [&](Vec2 p) { return SdPolygon(p, twinkle); });
  return bitmap;
}

Bitmap MakeFiltersIcon() {
  Bitmap bitmap(kIconSize, kIconSize);
  constexpr std::array<Vec2, 3> kRings{{{36, 58}, {60, 58}, {48, 36}}};
  FillShape(bitmap, WholeOf(bitmap), Color::White(), [&](Vec2 p) {
    float d = 1e9f;
    for (const Vec2 c : kRings) d = std::min(d, std::fabs(SdCircle(p, c, 20)) - 3.5f);
    return d;
  });
  return bitmap;
}

Bitmap MakeTextIcon() {
  Bitmap bitmap(kIconSize, kIconSize);
  FillShape(bitmap, WholeOf(bitmap), Color::White(), [](Vec2 p) {
    return std::min(SdSegment(p, {22, 76}, {74, 76}, kLine), SdSegment(p, {48, 76}, {48, 18}, kLine));
  });
  return bitmap;
}

}  // namespace scene::art

namespace scene {

std::array<PortraitPhoto, 2> RegisterPhotoEditorArt(engine::render::SpriteRegistry& sprites) {
  // Painted when first shown (levels 7 and 16 only), not at start-up; a portrait and its patches
  // come from one painting, shared by their sprites.
  sprites.RegisterLazy(kToolCrop, art::MakeCropIcon);
  sprites.RegisterLazy(kToolAdjust, art::MakeAdjustIcon);
  sprites.RegisterLazy(kToolRetouch, art::MakeRetouchIcon);
  sprites.RegisterLazy(kToolFilters, art::MakeFiltersIcon);
  sprites.RegisterLazy(kToolText, art::MakeTextIcon);
  std::array<PortraitPhoto, 2> photos;
  for (std::size_t v = 0; v < photos.size(); ++v) {
    const int variant = static_cast<int>(v);
    auto painted = std::make_shared<std::optional<art::PortraitPictures>>();
    const auto pictures = [painted, variant]() -> const art::PortraitPictures& {
      if (!*painted) *painted = art::PaintPortrait(variant);
      return **painted;
    };
    PortraitPhoto& photo = photos[v] = art::DescribePortrait(variant);
    photo.sprite = "photo_portrait_" + std::to_string(v + 1);
    sprites.RegisterLazy(photo.sprite, [pictures] { return pictures().photo; });
    for (std::size_t b = 0; b < photo.blemishes.size(); ++b) {
      photo.blemishes[b].sprite = photo.sprite + "_patch_" + std::to_string(b + 1);
      sprites.RegisterLazy(photo.blemishes[b].sprite, [pictures, b] { return pictures().patches[b]; });
    }
  }
  return photos;
}

}  // namespace scene
