#pragma once
// AdPainter: the few shapes the ad overlay is made of, placed in main-canvas units (1080 across
// the screen, origin bottom-left, y up) and drawn at the screen's resolution. Rounded shapes are
// rendered once per pixel size into textures kept for as long as the renderer lives.
#include <map>
#include <string_view>
#include <tuple>

#include "engine/math/math.h"
#include "engine/render/renderer.h"
#include "engine/render/text_renderer.h"

namespace engine::ads::detail {

class AdPainter {
 public:
  explicit AdPainter(render::TextRenderer& text) noexcept : text_(text) {}

  /// Starts drawing a frame on `renderer` at `scale` screen pixels per canvas unit.
  void Begin(render::Renderer& renderer, float scale) noexcept;

  void Fill(const Rect& rect, Color color);
  void RoundedRect(const Rect& rect, float radius, Color color);
  void Circle(Vec2 center, float radius, Color color);
  /// An "×" of two bars `length` long and `thickness` thick.
  void Cross(Vec2 center, float length, float thickness, Color color);
  /// Sets `text` inside `box` by the alignments (wrapped to the box's width when `wrap`).
  void Text(std::string_view text, const render::TextFormat& format, const Rect& box, render::HorizontalAlign h,
            render::VerticalAlign v, Color color, bool wrap = false);
  /// The canvas width `text` takes on one line.
  [[nodiscard]] float TextWidth(std::string_view text, const render::TextFormat& format);

 private:
  [[nodiscard]] Rect ToScreen(const Rect& rect) const noexcept;
  [[nodiscard]] const render::Texture* Shape(int width, int height, int radius);

  render::TextRenderer& text_;
  render::Renderer* renderer_ = nullptr;
  float scale_ = 1;
  std::map<std::tuple<int, int, int>, render::Texture> shapes_;  // (width, height, radius) in pixels
};

}  // namespace engine::ads::detail
