/*
 * Wears away the alpha of a working copy while an untouched copy keeps the starting state. Reset
 * or Wipe takes both copies on first use, Wipe edits the working one and raises changed_, and
 * OnUpdate then registers it under the Image's sprite name. DirtAt compares the two copies pixel
 * by pixel, through the same Map that Wipe uses.
 */
#include "game/minigames/clean_display/dirt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/device/log.h"
#include "engine/render/sprite_registry.h"
#include "engine/tween/tweening.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game::minigames {

void Dirt::OnLoad() {
  image_ = Owner().GetComponent<engine::ui::Image>();
  const auto* sprite = image_ ? GetScene().GetService<engine::render::SpriteRegistry>().Find(image_->sprite) : nullptr;
  if (sprite == nullptr) {
    engine::device::LogError("Dirt on '" + Owner().name + "': give its object an Image showing a registered picture");
    SetEnabled(false);
  }
}

// Once taken, the picture must not be read again: OnUpdate registers the wiped copy under the same
// name, so a later read would make wiped dirt the starting state.
void Dirt::TakePicture() {
  // The first run takes the picture, so a lazily painted one is painted only when it is played.
  if (!dirty_.Empty() || !image_) return;
  if (const auto* sprite = GetScene().GetService<engine::render::SpriteRegistry>().Find(image_->sprite)) {
    dirty_ = sprite->Pixels();
    working_ = dirty_;
  }
}

void Dirt::OnUpdate() {
  if (!changed_ || !image_) return;
  changed_ = false;
  GetScene().GetService<engine::render::SpriteRegistry>().Register(image_->sprite, working_);
}

void Dirt::Reset() {
  TakePicture();
  // A fade still running from Vanish would pull the alpha down again after the next line restores
  // it.
  fade_.Kill();
  if (image_) image_->color.a = 1;
  // A run that wiped nothing skips the copy and the new registration.
  if (working_ != dirty_) {
    working_ = dirty_;
    changed_ = true;
  }
}

void Dirt::Vanish(float seconds) {
  if (!image_) return;
  fade_.Kill();
  fade_ = engine::tween::Fade(*image_, 0, seconds);
}

// Callers check that working_ is not empty first, since its size is the divisor. A rectangle 400
// units wide over 200 pixels gives 2 units per pixel.
Dirt::Mapping Dirt::Map() const {
  const auto& rect = static_cast<const engine::ui::RectTransform&>(GetTransform());
  const engine::Rect r = rect.GetRect();
  const engine::Vec3 at = rect.LocalPosition();
  return {{at.x + r.x, at.y + r.y},
          {r.width / static_cast<float>(working_.Width()), r.height / static_cast<float>(working_.Height())}};
}

void Dirt::Wipe(engine::Vec2 point) {
  TakePicture();
  if (working_.Empty()) return;
  const Mapping m = Map();
  const float inner = std::max(radius - softEdge, 0.0f);
  const float outerSq = radius * radius;
  const float innerSq = inner * inner;
  // The pixels whose centres can lie within `radius`, clipped to the picture (y from the bottom).
  const int w = working_.Width();
  const int h = working_.Height();
  const auto column = [&](float x) { return (x - m.origin.x) / m.pixel.x; };
  const auto row = [&](float y) { return (y - m.origin.y) / m.pixel.y; };
  // With the origin at 0, 2 units per pixel, a point at 100 and radius 75, the columns run from 12
  // up to but not including 88. A disc wholly off the picture leaves an empty range.
  const int x0 = std::max(static_cast<int>(std::floor(column(point.x - radius))), 0);
  const int x1 = std::min(static_cast<int>(std::ceil(column(point.x + radius))), w);
  const int y0 = std::max(static_cast<int>(std::floor(row(point.y - radius))), 0);
  const int y1 = std::min(static_cast<int>(std::ceil(row(point.y + radius))), h);
  for (int y = y0; y < y1; ++y) {
    const float dy = m.origin.y + (static_cast<float>(y) + 0.5f) * m.pixel.y - point.y;
    // Rows are stored from the top while y counts from the bottom: in a picture 100 rows high, y =
    // 0 is stored row 99.
    engine::render::Rgba8* line = working_.Data() + static_cast<std::ptrdiff_t>(h - 1 - y) * w;
    for (int x = x0; x < x1; ++x) {
      engine::render::Rgba8& pixel = line[x];
      if (pixel.a == 0) continue;
      const float dx = m.origin.x + (static_cast<float>(x) + 0.5f) * m.pixel.x - point.x;
      const float dSq = dx * dx + dy * dy;
      if (dSq >= outerSq) continue;
      if (dSq <= innerSq) {
        pixel.a = 0;
      } else {
        // Smoothly from clean at `inner` to untouched at `radius`.
        const float t = (std::sqrt(dSq) - inner) / (radius - inner);
        // With radius 75 and inner 55, a pixel 65 away has t = 0.5 and keeps half its alpha, 200
        // becoming 100. Overlapping stamps multiply, and the cast rounds down, so repeated rubbing
        // clears the rim too.
        const float keep = t * t * (3.0f - 2.0f * t);
        pixel.a = static_cast<std::uint8_t>(static_cast<float>(pixel.a) * keep);
      }
      changed_ = true;
    }
  }
}

float Dirt::DirtAt(engine::Vec2 point) const {
  if (working_.Empty()) return 0;
  const Mapping m = Map();
  const int x = static_cast<int>(std::floor((point.x - m.origin.x) / m.pixel.x));
  const int y = static_cast<int>(std::floor((point.y - m.origin.y) / m.pixel.y));
  if (x < 0 || y < 0 || x >= working_.Width() || y >= working_.Height()) return 0;
  const int before = dirty_.AtYUp(x, y).a;
  // A pixel that began transparent counts as clean, which also avoids dividing by zero. One worn
  // from 200 to 50 gives 0.25.
  return before == 0 ? 0.0f : static_cast<float>(working_.AtYUp(x, y).a) / static_cast<float>(before);
}

}  // namespace game::minigames
