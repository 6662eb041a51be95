#pragma once
// UiRenderer: draws the scene's UI. Every active canvas, in ascending sortingOrder (creation
// order among equals), fills the render target; its hierarchy is walked depth first in sibling
// order, so later siblings draw over earlier ones. Each active, enabled Image and Text is drawn
// with its colour's alpha times the alpha of every enclosing CanvasGroup; a subtree whose group
// alpha is 0 is skipped entirely. A canvas nested in another canvas's hierarchy is drawn as part
// of it.
//
// Canvas units map to screen pixels by the canvas rectangle filling the target:
//   screen = ((x - rect.x) / rect.width × targetWidth, (y - rect.y) / rect.height × targetHeight)
// with x, y in the canvas object's own space (for the usual centred canvas: (x / W + 0.5) × SW).
//
// A RectMask clips its object's subtree to the screen bounds of its rectangle, intersected with
// any mask above it; the clip is lifted again after the subtree. A subtree whose clip is empty
// is not walked. A Polyline draws its cached triangles (ui/polyline.h).
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/draw_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/layout.h"

namespace engine::ui {
class Image;
class Polyline;
class Text;
}  // namespace engine::ui

namespace engine::render {

struct UiDrawStats {
  int canvases = 0;
  int images = 0;
  int texts = 0;
  int polylines = 0;
  int skippedSubtrees = 0;  // hidden by a CanvasGroup alpha of 0
  int maskedSubtrees = 0;   // clipped away entirely by RectMasks
};

/// The layout pass's view of the text service: labels are measured as they will be drawn.
class TextRendererMeasurer final : public ui::TextMeasurer {
 public:
  explicit TextRendererMeasurer(TextRenderer& text) noexcept : text_(text) {}
  [[nodiscard]] Vec2 Measure(const ui::Text& label, float wrapWidth) override {
    return text_.MeasureText(label, wrapWidth);
  }

 private:
  TextRenderer& text_;
};

/// Runs the layout pass (ui/layout.h) over `scene`, measuring with `text`.
inline void LayoutUi(const Scene& scene, TextRenderer& text) {
  TextRendererMeasurer measurer(text);
  ui::RunLayout(scene, measurer);
}

class UiRenderer {
 public:
  UiRenderer(SpriteRegistry& sprites, TextRenderer& text) : sprites_(sprites), text_(text) {}

  /// Something drawn between the canvases: after every canvas whose sortingOrder is at or below
  /// `sortingOrder`, before the rest (the world, through the main camera).
  struct Layer {
    int sortingOrder = 0;
    std::function<void()> draw;
  };

  /// Draws every active canvas of `scene` into the frame `renderer` has begun, with `between`
  /// in its place among them, then lets the text cache drop what was not used lately.
  void Draw(const Scene& scene, Renderer& renderer, const Layer* between = nullptr);
  [[nodiscard]] const UiDrawStats& LastStats() const noexcept { return stats_; }
  [[nodiscard]] const DrawCache& Cache() const noexcept { return cache_; }

 private:
  struct Context;
  void Walk(const SceneObject& object, const Mat4& toScreen, float groupAlpha, Context& context);
  void DrawImage(const ui::Image& image, const Mat4& toScreen, float groupAlpha, Context& context);
  void DrawText(const ui::Text& text, const Mat4& toScreen, float groupAlpha, Context& context);
  void DrawPolyline(const ui::Polyline& line, const Mat4& toScreen, float groupAlpha, Context& context);
  void DrawSubtree(const SceneObject& object, const Mat4& toScreen, float groupAlpha, Context& context);
  /// `sprite`'s texture over `quad`, through the cache where it is scaled or recoloured.
  void Blit(Renderer& renderer, const Sprite& sprite, const Texture& texture, const Quad& quad, Color tint,
            const std::optional<TextureRegion>& region = std::nullopt);
  /// A fill of `quad`, through the cache where it is translucent.
  void Fill(Renderer& renderer, const Quad& quad, Color tint);

  SpriteRegistry& sprites_;
  TextRenderer& text_;
  UiDrawStats stats_;
  std::unordered_set<std::string> reportedMissing_;
  std::vector<Vertex> vertices_;  // a polyline's screen vertices, reused from draw to draw
  std::vector<int> indices_;      // the triangles of those that a mask does not cull
  DrawCache cache_;
};

}  // namespace engine::render
