/*
 * Draws the ad overlay's shapes and text by scaling canvas units to screen pixels. Begin must come
 * first, since the drawing calls use the renderer and scale it stores. Circle goes through
 * RoundedRect, which draws a cached texture from Shape in the asked colour, while Cross sends its
 * quads straight to the renderer and Text places a block made by the shared text renderer.
 */
#include "engine/ads/detail/ad_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_shapes.h"

namespace engine::ads::detail {
namespace {

// Shapes of a few sizes are in use at once; past this many the cache starts afresh.
constexpr std::size_t kMaxShapes = 48;

// At least 1, so a very thin shape still gets a usable bitmap size: 0.3 becomes 1, 2.5 becomes 3.
[[nodiscard]] int Pixels(float v) noexcept { return std::max(1, static_cast<int>(std::lround(v))); }

}  // namespace

void AdPainter::Begin(render::Renderer& renderer, float scale) noexcept {
  renderer_ = &renderer;
  scale_ = scale;
}

// Size is rounded apart from position, so a shape that moves keeps one pixel size and one cache
// entry.
Rect AdPainter::ToScreen(const Rect& rect) const noexcept {
  return {std::round(rect.x * scale_), std::round(rect.y * scale_), std::round(rect.width * scale_),
          std::round(rect.height * scale_)};
}

void AdPainter::Fill(const Rect& rect, Color color) { renderer_->FillRect(ToScreen(rect), color); }

const render::Texture* AdPainter::Shape(int width, int height, int radius) {
  const auto key = std::make_tuple(width, height, radius);
  if (auto it = shapes_.find(key); it != shapes_.end() && it->second.BelongsTo(*renderer_)) return &it->second;
  // Clearing destroys the textures behind pointers returned earlier, so draw with a result before
  // asking for the next shape.
  if (shapes_.size() >= kMaxShapes) shapes_.clear();
  const render::Bitmap bitmap =
      render::MakeRoundedRect({.width = width, .height = height, .radius = static_cast<float>(radius), .outline = 0});
  render::Texture& texture = shapes_[key] = renderer_->CreateTexture(bitmap);
  return texture.Valid() ? &texture : nullptr;
}

void AdPainter::RoundedRect(const Rect& rect, float radius, Color color) {
  const Rect screen = ToScreen(rect);
  // The radius is capped at half the shorter side: 40 on a 100 × 30 pixel box at scale 1 becomes
  // 15.
  const int r = std::min(Pixels(radius * scale_), Pixels(std::min(screen.width, screen.height) * 0.5f));
  if (const render::Texture* texture = Shape(Pixels(screen.width), Pixels(screen.height), r)) {
    renderer_->DrawTexture(*texture, screen, color);
  }
}

void AdPainter::Circle(Vec2 center, float radius, Color color) {
  RoundedRect({center.x - radius, center.y - radius, radius * 2, radius * 2}, radius, color);
}

void AdPainter::Cross(Vec2 center, float length, float thickness, Color color) {
  const Vec2 c = center * scale_;
  const float half = length * 0.5f * scale_;
  const float t = thickness * 0.5f * scale_;
  const float k = 1.0f / std::sqrt(2.0f);
  // The two diagonals; k makes them unit vectors, so half and t stay true pixel lengths.
  for (const Vec2 along : {Vec2{k, k}, Vec2{k, -k}}) {
    const Vec2 across{-along.y, along.x};
    const Vec2 a = c - along * half;
    const Vec2 b = c + along * half;
    renderer_->FillQuad({a - across * t, a + across * t, b + across * t, b - across * t}, color);
  }
}

void AdPainter::Text(std::string_view text, const render::TextFormat& format, const Rect& box,
                     render::HorizontalAlign h, render::VerticalAlign v, Color color, bool wrap) {
  const render::TextBlock* block = text_.Render(*renderer_, text, format, wrap ? box.width : 0, h, scale_, color);
  if (block == nullptr) return;
  const Vec2 size = block->pixelSize / scale_;
  // Left and Bottom need no shift, as the origin is bottom-left. Centring 120 units of text in a
  // 300-unit box adds 90; text wider than the box gets a negative shift and sticks out evenly.
  float x = box.x;
  if (h == render::HorizontalAlign::Center) x += (box.width - size.x) * 0.5f;
  if (h == render::HorizontalAlign::Right) x += box.width - size.x;
  float y = box.y;
  if (v == render::VerticalAlign::Middle) y += (box.height - size.y) * 0.5f;
  if (v == render::VerticalAlign::Top) y += box.height - size.y;
  // Whole pixels at the block's own size: a sharp, plain copy.
  const Rect screen{std::round(x * scale_), std::round(y * scale_), block->pixelSize.x, block->pixelSize.y};
  render::DrawTextBlock(*renderer_, *block, screen, color);
}

float AdPainter::TextWidth(std::string_view text, const render::TextFormat& format) {
  return text_.MeasureText(text, format, 0).x;
}

}  // namespace engine::ads::detail
