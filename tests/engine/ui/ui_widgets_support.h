#pragma once
// Helpers for the layout and scroll tests: a text measurer with exact, predictable sizes, and a
// plain UI scene (one 1080 × 1920 canvas) to lay out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace uiwidgets {

using engine::SceneObject;
using engine::Vec2;

/// Monospaced text: each character is fontSize / 2 wide, each line fontSize × 1.25 × lineSpacing
/// high; lines break greedily between words (a word wider than the wrap width stays whole).
class FixedMeasurer final : public engine::ui::TextMeasurer {
 public:
  [[nodiscard]] Vec2 Measure(const engine::ui::Text& text, float wrapWidth) override {
    ++calls;
    const float charWidth = text.fontSize / 2;
    const float lineHeight = text.fontSize * 1.25f * text.lineSpacing;
    const float wrap = text.wrap ? wrapWidth : 0;
    float widest = 0;
    float line = 0;  // width of the current line
    int lines = 1;
    std::string_view rest = text.text;
    while (!rest.empty()) {
      const std::size_t space = rest.find(' ');
      const std::string_view word = rest.substr(0, space);
      rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
      const float w = static_cast<float>(word.size()) * charWidth;
      const float joined = line > 0 ? line + charWidth + w : w;
      if (wrap > 0 && line > 0 && joined > wrap) {
        ++lines;
        line = w;
      } else {
        line = joined;
      }
      widest = std::max(widest, line);
    }
    return {widest, lineHeight * static_cast<float>(lines)};
  }
  int calls = 0;
};

inline engine::ui::RectTransform& Rt(SceneObject& o) {
  return static_cast<engine::ui::RectTransform&>(o.GetTransform());
}

/// A canvas to lay things out in; the scene is never loaded, as the layout pass does not need it.
class LayoutWorld {
 public:
  LayoutWorld() : canvas(scene.CreateObject<engine::ui::RectTransform>({.name = "Canvas"})) {
    Rt(canvas).SetSizeDelta(engine::ui::Canvas::kReferenceSize);
    canvas.AddComponent<engine::ui::Canvas>();
  }

  /// A rect of `size`, centred in its parent (the canvas by default).
  SceneObject& Node(std::string name, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o =
        scene.CreateObject<engine::ui::RectTransform>({.name = std::move(name), .parent = parent ? parent : &canvas});
    Rt(o).SetSizeDelta(size);
    return o;
  }
  engine::ui::Text& Label(SceneObject& o, std::string content, float fontSize = 40) {
    auto& text = o.AddComponent<engine::ui::Text>();
    text.text = std::move(content);
    text.fontSize = fontSize;
    return text;
  }
  void Layout() { engine::ui::RunLayout(scene, measurer); }

  /// The rectangle of `o` in canvas units (its world corners, the canvas being at the origin).
  static engine::Rect CanvasRect(SceneObject& o) {
    const auto corners = Rt(o).WorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  }

  engine::Scene scene;
  FixedMeasurer measurer;
  SceneObject& canvas;
};

}  // namespace uiwidgets
