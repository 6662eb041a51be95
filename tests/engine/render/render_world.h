#pragma once
// A headless frame to draw a hand-built UI into and read back: one 1080 × 1920 canvas on a
// 540 × 960 target (two canvas units per pixel), cleared to a dark grey, with its own sprite
// registry and text renderer.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/backend/headless_backend.h"
#include "engine/core/scene.h"
#include "engine/render/bitmap.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/text_renderer.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace rendertest {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::render::Bitmap;
using engine::render::Rgba8;

inline constexpr Color kClear = Color::FromBytes(20, 30, 40);
inline constexpr Rgba8 kClearPixel{20, 30, 40, 255};
inline constexpr Color kRed = Color::FromBytes(220, 40, 40);
inline constexpr Rgba8 kRedPixel{220, 40, 40, 255};
inline constexpr Color kBlue = Color::FromBytes(40, 80, 230);
inline constexpr Rgba8 kBluePixel{40, 80, 230, 255};

/// Whether two pixels differ by at most `tolerance` in every channel.
[[nodiscard]] inline bool NearBy(Rgba8 a, Rgba8 b, int tolerance) {
  auto close = [tolerance](std::uint8_t x, std::uint8_t y) { return std::abs(int{x} - int{y}) <= tolerance; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}
/// Within rounding of each other (blending and filtering may be a step off).
[[nodiscard]] inline bool Near(Rgba8 a, Rgba8 b) { return NearBy(a, b, 2); }

inline std::ostream& operator<<(std::ostream& os, Rgba8 p) {
  return os << "rgba(" << int{p.r} << ", " << int{p.g} << ", " << int{p.b} << ", " << int{p.a} << ")";
}

class RenderWorld {
 public:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  RenderWorld() : canvas(scene.CreateObject<engine::ui::RectTransform>({.name = "Canvas"})) {
    Rt(canvas).SetSizeDelta(engine::ui::Canvas::kReferenceSize);
    canvas.AddComponent<engine::ui::Canvas>();
  }

  static engine::ui::RectTransform& Rt(SceneObject& o) {
    return static_cast<engine::ui::RectTransform&>(o.GetTransform());
  }

  SceneObject& Node(std::string name, Vec2 center, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o =
        scene.CreateObject<engine::ui::RectTransform>({.name = std::move(name), .parent = parent ? parent : &canvas});
    Rt(o).SetAnchoredPosition(center);
    Rt(o).SetSizeDelta(size);
    return o;
  }
  /// An Image centred at `center` (canvas units from its parent's centre).
  engine::ui::Image& Box(std::string name, Vec2 center, Vec2 size, Color color, SceneObject* parent = nullptr) {
    auto& image = Node(std::move(name), center, size, parent).AddComponent<engine::ui::Image>();
    image.color = color;
    return image;
  }
  engine::ui::Text& Label(std::string name, Vec2 center, Vec2 size, std::string content,
                          SceneObject* parent = nullptr) {
    auto& label = Node(std::move(name), center, size, parent).AddComponent<engine::ui::Text>();
    label.text = std::move(content);
    return label;
  }

  /// Draws one frame and reads it back.
  Bitmap Frame() {
    engine::render::Renderer& renderer = backend.GetRenderer();
    renderer.BeginFrame(kClear);
    ui.Draw(scene, renderer);
    renderer.EndFrame();
    return renderer.ReadFrame();
  }

  /// The screen pixel under a canvas point (origin at the canvas centre, y up).
  static Rgba8 At(const Bitmap& frame, Vec2 canvasPoint) {
    const int x = static_cast<int>(canvasPoint.x / 2 + kWidth / 2.0f);
    const int y = static_cast<int>(canvasPoint.y / 2 + kHeight / 2.0f);
    return frame.AtYUp(x, y);
  }

  engine::backend::HeadlessBackend backend{{.width = kWidth, .height = kHeight}};
  engine::Scene scene;
  engine::render::SpriteRegistry sprites;
  engine::render::TextRenderer text;
  engine::render::UiRenderer ui{sprites, text};
  SceneObject& canvas;
};

/// A canvas-space rectangle (centre, size) in screen pixels: x0, y0 inclusive, x1, y1 exclusive, y up.
struct PixelBox {
  int x0, y0, x1, y1;
  [[nodiscard]] static PixelBox Of(Vec2 center, Vec2 size) {
    return {static_cast<int>((center.x - size.x / 2) / 2 + RenderWorld::kWidth / 2.0f),
            static_cast<int>((center.y - size.y / 2) / 2 + RenderWorld::kHeight / 2.0f),
            static_cast<int>((center.x + size.x / 2) / 2 + RenderWorld::kWidth / 2.0f),
            static_cast<int>((center.y + size.y / 2) / 2 + RenderWorld::kHeight / 2.0f)};
  }
  [[nodiscard]] bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

/// The bounding box (y up) of every pixel that is not `background`; empty (x1 <= x0) if none.
[[nodiscard]] inline PixelBox InkBounds(const Bitmap& frame, Rgba8 background) {
  PixelBox box{frame.Width(), frame.Height(), 0, 0};
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      if (frame.AtYUp(x, y) == background) continue;
      box.x0 = std::min(box.x0, x);
      box.y0 = std::min(box.y0, y);
      box.x1 = std::max(box.x1, x + 1);
      box.y1 = std::max(box.y1, y + 1);
    }
  }
  return box;
}

}  // namespace rendertest
