/*
 * Turns a scene's canvases into draw calls on a renderer, one canvas after another. Draw picks and
 * sorts the outermost canvases, then Walk and DrawSubtree call each other down the hierarchy,
 * handing on by value the matrix and group alpha gathered so far. The Context travels by reference
 * instead, so Walk must put its clip, and the renderer's matching one, back after a masked
 * subtree. Leaf drawing ends in Blit, Fill, DrawTextBlock or DrawTriangles; on a software renderer
 * the first two try the draw cache before drawing directly. The caches are trimmed only after the
 * last canvas.
 */
#include "engine/render/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/device/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/polyline.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::render {
namespace {

// Takes x and y without dividing by w, so it holds for affine matrices only.
[[nodiscard]] Vec2 ToScreen(const Mat4& m, float x, float y) noexcept {
  const Vec4 p = m * Vec4(x, y, 0, 1);
  return {p.x, p.y};
}

// The corner order is a contract: 0 and 2 are opposite, 1 shares its local x with 0, and 3 shares
// its local y with 0. DrawText tests for rotation by these indices, and the sliced quads in
// DrawImage are built in the same order.
[[nodiscard]] Quad QuadOf(const Mat4& m, const Rect& r) noexcept {
  return {ToScreen(m, r.x, r.y), ToScreen(m, r.x, r.y + r.height), ToScreen(m, r.x + r.width, r.y + r.height),
          ToScreen(m, r.x + r.width, r.y)};
}

// An alpha counts once it rounds to at least 1 of 255: 0.002 gives 0.51 and is drawn, 0.0019 gives
// 0.48 and is not.
[[nodiscard]] bool Visible(float alpha) noexcept { return alpha * 255.0f >= 0.5f; }

/// The alpha of the enabled CanvasGroups strictly above `object`.
[[nodiscard]] float AncestorGroupAlpha(const SceneObject& object) {
  float alpha = 1;
  // Starts at the parent because Walk multiplies in the object's own group; starting at the object
  // would apply that alpha twice.
  for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
    if (const auto* group = o->GetComponent<ui::CanvasGroup>(); group != nullptr && group->Enabled())
      alpha *= group->alpha;
  }
  return alpha;
}

// The search begins at the parent so that a canvas does not find itself.
[[nodiscard]] bool NestedInCanvas(const SceneObject& object) {
  const SceneObject* parent = object.Parent();
  return parent != nullptr && parent->GetComponentInParent<ui::Canvas>() != nullptr;
}

// Null when the object has a plain transform. Images and texts are then skipped, while Draw falls
// back to the reference size.
[[nodiscard]] const ui::RectTransform* RectOf(const Component& c) noexcept {
  return dynamic_cast<const ui::RectTransform*>(&c.GetTransform());
}

[[nodiscard]] bool HasMask(const SceneObject& object) {
  for (const auto& c : object.Components()) {
    if (c->IsAlive() && c->Enabled() && dynamic_cast<const ui::RectMask*>(c.get()) != nullptr) return true;
  }
  return false;
}

/// The screen bounds of a quad.
[[nodiscard]] Rect BoundsOf(const Quad& q) noexcept {
  // Taking the minimum and maximum over the corners also works for rotated or mirrored quads, so
  // width and height never come out negative.
  Vec2 lo = q[0];
  Vec2 hi = q[0];
  for (const Vec2& p : q) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

/// A block of `size` placed in the rectangle `r` by the alignment.
[[nodiscard]] Rect Placed(const Rect& r, Vec2 size, HorizontalAlign horizontal, VerticalAlign vertical) noexcept {
  // Left and bottom are the defaults when no case matches. A block larger than the rectangle
  // overhangs it: 140 wide in a width of 100, it starts at -20 when centred and at -40 when
  // aligned right.
  float x = r.x;
  if (horizontal == HorizontalAlign::Center) x = r.x + (r.width - size.x) * 0.5f;
  if (horizontal == HorizontalAlign::Right) x = r.x + r.width - size.x;
  float y = r.y;
  if (vertical == VerticalAlign::Top) y = r.y + r.height - size.y;
  if (vertical == VerticalAlign::Middle) y = r.y + (r.height - size.y) * 0.5f;
  return {x, y, size.x, size.y};
}

[[nodiscard]] Rect Intersect(const Rect& a, const Rect& b) noexcept {
  const Vec2 lo = glm::max(a.Min(), b.Min());
  const Vec2 hi = glm::min(a.Max(), b.Max());
  return {lo.x, lo.y, std::max(hi.x - lo.x, 0.0f), std::max(hi.y - lo.y, 0.0f)};
}

}  // namespace

struct UiRenderer::Context {
  Renderer& renderer;
  Vec2 canvasScale;          // screen pixels per canvas unit
  std::optional<Rect> clip;  // the masks' intersection, screen pixels; nullopt: unclipped

  /// Whether a quad lies wholly outside the clip (a bubble scrolled out of a chat view), so
  /// drawing it can be skipped.
  [[nodiscard]] bool Culled(const Quad& quad) const noexcept {
    // The test is conservative: a quad that only touches the clip's edge is kept, and so is a
    // rotated one whose bounds overlap the clip though its shape does not.
    if (!clip) return false;
    const Rect b = BoundsOf(quad);
    return b.x > clip->x + clip->width || b.y > clip->y + clip->height || b.x + b.width < clip->x ||
           b.y + b.height < clip->y;
  }
};

void UiRenderer::Draw(const Scene& scene, Renderer& renderer, const Layer* between) {
  stats_ = {};
  std::vector<const ui::Canvas*> canvases;
  const auto keep = [&canvases](const ui::Canvas* canvas) {
    // A nested canvas is left out here because the walk of the outer one reaches it; listing it as
    // well would draw it twice.
    if (canvas->IsActiveAndEnabled() && !NestedInCanvas(canvas->Owner())) canvases.push_back(canvas);
  };
  if (const auto* registry = scene.FindService<ui::CanvasRegistry>()) {
    for (const Ref<ui::Canvas>& canvas : registry->Canvases()) {
      if (canvas) keep(canvas.Get());
    }
  } else {
    for (const ui::Canvas* canvas : scene.FindObjectsOfType<ui::Canvas>()) keep(canvas);
  }
  // The sort must be stable, so that canvases of equal order stay in the order they were
  // collected.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const ui::Canvas* a, const ui::Canvas* b) { return a->sortingOrder < b->sortingOrder; });

  // Starts out true without a layer, which keeps drawBetween from ever being called with a null
  // `between`.
  bool betweenDrawn = between == nullptr;
  const auto drawBetween = [&] {
    renderer.SetClip(std::nullopt);
    if (between->draw) between->draw();
    betweenDrawn = true;
  };
  for (const ui::Canvas* canvas : canvases) {
    // Tested before the size check below, so a canvas with an empty rectangle still brings the
    // layer on. With a layer at 5 and canvases at 0, 5 and 6, the layer comes just before 6.
    if (!betweenDrawn && canvas->sortingOrder > between->sortingOrder) drawBetween();
    const SceneObject& object = canvas->Owner();
    const auto* rect = RectOf(*canvas);
    const Rect r = rect != nullptr ? rect->GetRect()
                                   : Rect{-ui::Canvas::kReferenceSize.x / 2, -ui::Canvas::kReferenceSize.y / 2,
                                          ui::Canvas::kReferenceSize.x, ui::Canvas::kReferenceSize.y};
    if (r.width <= 0 || r.height <= 0) continue;
    // A rectangle of 1000 × 500 at (-500, -250) on a 2000 × 1000 target gives a scale of (2, 2);
    // the matrix below then takes x = -500 to 0 and x = 0 to 1000.
    const Vec2 scale = renderer.Size() / r.Size();
    // The canvas fills the target whatever its own position and scale: its local space maps
    // straight to the screen.
    const Mat4 toScreen = glm::translate(glm::scale(Mat4(1), Vec3(scale, 1)), Vec3(-r.x, -r.y, 0));
    Context context{renderer, scale, std::nullopt};
    ++stats_.canvases;
    Walk(object, toScreen, AncestorGroupAlpha(object), context);
  }
  // Reached with the layer still waiting when no canvas sorts above it, or when there are no
  // canvases.
  if (!betweenDrawn) drawBetween();
  renderer.SetClip(std::nullopt);
  text_.Trim(renderer.FrameIndex());
  cache_.Trim(renderer.FrameIndex());
}

void UiRenderer::Walk(const SceneObject& object, const Mat4& toScreen, float groupAlpha, Context& context) {
  if (const auto* group = object.GetComponent<ui::CanvasGroup>(); group != nullptr && group->Enabled()) {
    // groupAlpha is this call's own copy, so the product reaches the subtree but not the siblings.
    groupAlpha *= group->alpha;
  }
  if (!Visible(groupAlpha)) {
    ++stats_.skippedSubtrees;
    return;
  }
  const auto* rect = dynamic_cast<const ui::RectTransform*>(&object.GetTransform());
  if (rect == nullptr || !HasMask(object)) {
    DrawSubtree(object, toScreen, groupAlpha, context);
    return;
  }
  // Masked: the subtree draws inside the mask's screen bounds and those of every mask above.
  const std::optional<Rect> outer = context.clip;
  // A rotated mask clips to the upright box around it, not to its slanted edges.
  Rect clip = BoundsOf(QuadOf(toScreen, rect->GetRect()));
  if (outer) clip = Intersect(clip, *outer);
  if (clip.width <= 0 || clip.height <= 0) {
    ++stats_.maskedSubtrees;
    return;
  }
  context.clip = clip;
  context.renderer.SetClip(clip);
  DrawSubtree(object, toScreen, groupAlpha, context);
  // Siblings drawn next must see the outer clip again, both in the culling tests and in the
  // renderer. The early returns above need no such step, as they leave before the clip changes.
  context.clip = outer;
  context.renderer.SetClip(outer);
}

void UiRenderer::DrawSubtree(const SceneObject& object, const Mat4& toScreen, float groupAlpha, Context& context) {
  // The object's own components come before its children, so children draw over their parent.
  for (const auto& component : object.Components()) {
    if (!component->IsAlive() || !component->Enabled()) continue;
    if (const auto* image = dynamic_cast<const ui::Image*>(component.get())) {
      DrawImage(*image, toScreen, groupAlpha, context);
    } else if (const auto* text = dynamic_cast<const ui::Text*>(component.get())) {
      DrawText(*text, toScreen, groupAlpha, context);
    } else if (const auto* line = dynamic_cast<const ui::Polyline*>(component.get())) {
      DrawPolyline(*line, toScreen, groupAlpha, context);
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const SceneObject& child = object.Child(i);
    if (!child.ActiveSelf()) continue;
    Walk(child, toScreen * child.GetTransform().LocalMatrix(), groupAlpha, context);
  }
}

void UiRenderer::DrawImage(const ui::Image& image, const Mat4& toScreen, float groupAlpha, Context& context) {
  const ui::RectTransform* rect = RectOf(image);
  if (rect == nullptr) return;
  const Rect r = rect->GetRect();
  const Color tint = image.color.WithAlpha(image.color.a * groupAlpha);
  // Only a size of exactly 0 is refused; negative sizes go on, which is why the border fitting
  // below uses absolute values.
  if (!Visible(tint.a) || r.width == 0 || r.height == 0 || context.Culled(QuadOf(toScreen, r))) return;

  if (image.sprite.empty()) {
    Fill(context.renderer, QuadOf(toScreen, r), tint);
    ++stats_.images;
    return;
  }
  const Sprite* sprite = sprites_.Find(image.sprite);
  if (sprite == nullptr) {
    // insert reports true only for a name not seen before, so a missing sprite is logged once per
    // UiRenderer and not every frame.
    if (reportedMissing_.insert(image.sprite).second) {
      device::LogWarning("ui: sprite \"" + image.sprite + "\" is not registered (on " + image.Owner().Path() +
                         "); it is not drawn");
    }
    return;
  }
  const Texture& texture = sprite->TextureFor(context.renderer);
  if (!texture.Valid()) return;
  ++stats_.images;

  if (image.preserveAspect) {
    const float aspect = sprite->Size().x / sprite->Size().y;
    Rect fitted = r;
    // Compares the shapes to find the side that limits the size: a square sprite in 200 × 100 has
    // 2 > 1, so it becomes 100 wide and moves right by 50.
    if (r.width / r.height > aspect) {
      fitted.width = r.height * aspect;
      fitted.x = r.x + (r.width - fitted.width) * 0.5f;
    } else {
      fitted.height = r.width / aspect;
      fitted.y = r.y + (r.height - fitted.height) * 0.5f;
    }
    Blit(context.renderer, *sprite, texture, QuadOf(toScreen, fitted), tint);
    return;
  }
  const SliceBorder& border = sprite->Border();
  if (!border.Any()) {
    Blit(context.renderer, *sprite, texture, QuadOf(toScreen, r), tint);
    return;
  }

  // Sliced: corners unscaled (one sprite pixel per canvas unit), edges stretched along their
  // length, the centre stretched both ways. Borders wider than the rectangle shrink to fit.
  float left = static_cast<float>(border.left);
  float right = static_cast<float>(border.right);
  float bottom = static_cast<float>(border.bottom);
  float top = static_cast<float>(border.top);
  // Borders of 30 and 10 in a width of 20 give k = 0.5, so 15 and 5, keeping their proportion. Two
  // zero borders never get here, so the division is by more than 0.
  if (const float w = std::fabs(r.width); left + right > w) {
    const float k = w / (left + right);
    left *= k;
    right *= k;
  }
  if (const float h = std::fabs(r.height); bottom + top > h) {
    const float k = h / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const std::array<float, 4> xs{r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  const std::array<float, 4> ys{r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
  const auto sw = static_cast<float>(sprite->Width());
  const auto sh = static_cast<float>(sprite->Height());
  const auto bl = static_cast<float>(border.left);
  const auto br = static_cast<float>(border.right);
  const auto bb = static_cast<float>(border.bottom);
  const auto bt = static_cast<float>(border.top);
  // The cuts in the texture use the full borders even when the drawn ones were shrunk, so a corner
  // is squeezed rather than cropped.
  const std::array<float, 4> srcX{0, bl, sw - br, sw};
  // Texture rows run top down: the bottom slice of the rectangle is the bottom rows.
  const std::array<float, 4> srcY{sh, sh - bb, bt, 0};

  std::array<std::array<Vec2, 4>, 4> grid{};
  for (std::size_t i = 0; i < 4; ++i) {
    // Neighbouring slices take their corners from the same grid points, so they meet without gaps
    // or overlap.
    for (std::size_t j = 0; j < 4; ++j) grid[i][j] = ToScreen(toScreen, xs[i], ys[j]);
  }
  for (std::size_t j = 0; j < 3; ++j) {
    for (std::size_t i = 0; i < 3; ++i) {
      // srcY falls as j rises, hence the swapped terms: with 30 rows and a bottom border of 10, j
      // = 0 takes rows 20 to 30.
      const TextureRegion region{srcX[i], srcY[j + 1], srcX[i + 1] - srcX[i], srcY[j] - srcY[j + 1]};
      // A border of 0 leaves an empty slice: with only left and right borders, the top and bottom
      // rows of slices are dropped here.
      if (region.width <= 0 || region.height <= 0 || xs[i + 1] == xs[i] || ys[j + 1] == ys[j]) continue;
      if (i == 1 && j == 1 && !image.fillCenter) continue;
      const Quad quad{grid[i][j], grid[i][j + 1], grid[i + 1][j + 1], grid[i + 1][j]};
      // The centre is filled with the tint alone, without reading the texture, and gains the cache
      // for translucent fills.
      if (i == 1 && j == 1 && sprite->SolidCenter()) {
        Fill(context.renderer, quad, tint);
      } else {
        Blit(context.renderer, *sprite, texture, quad, tint, region);
      }
    }
  }
}

void UiRenderer::Blit(Renderer& renderer, const Sprite& sprite, const Texture& texture, const Quad& quad, Color tint,
                      const std::optional<TextureRegion>& region) {
  // The cache works in whole pixel sizes, so a quad without a pixel rectangle takes the direct
  // path at the end, as does every quad on a non-software renderer.
  if (const std::optional<Rect> rect = renderer.Software() ? PixelRectOf(quad) : std::nullopt) {
    const int width = static_cast<int>(rect->width);
    const int height = static_cast<int>(rect->height);
    const float sourceWidth = region ? region->width : static_cast<float>(texture.Width());
    const float sourceHeight = region ? region->height : static_cast<float>(texture.Height());
    const bool scaled = std::fabs(sourceWidth - static_cast<float>(width)) >= 0.5f ||
                        std::fabs(sourceHeight - static_cast<float>(height)) >= 0.5f;
    // Alpha is left out on purpose: it is applied when the picture is drawn, so fading alone does
    // not send an unscaled sprite through the cache.
    const bool recoloured = tint.r < 1.0f || tint.g < 1.0f || tint.b < 1.0f;
    if (scaled || recoloured) {
      if (const DrawCache::Picture* cached = cache_.Scaled(renderer, sprite, region, width, height, tint)) {
        if (!cached->bands.empty() && tint.a * 255.0f >= 254.5f) {
          renderer.FillRows(*rect, cached->bands);
        } else {
          // The tint's colour went into the cached picture, so only its alpha is passed; passing
          // the tint again would colour it twice.
          renderer.DrawTexture(cached->texture, *rect, Color::White().WithAlpha(tint.a));
        }
        return;
      }
    }
  }
  renderer.DrawTexture(texture, quad, tint, region);
}

void UiRenderer::Fill(Renderer& renderer, const Quad& quad, Color tint) {
  // An opaque fill is a plain memory fill already; a translucent one blends pixel by pixel.
  if (renderer.Software() && tint.a * 255.0f < 254.5f) {
    // Falls through to FillQuad when the quad has no pixel rectangle or the cache gives nothing.
    if (const std::optional<Rect> rect = PixelRectOf(quad)) {
      if (const Texture* solid =
              cache_.Solid(renderer, static_cast<int>(rect->width), static_cast<int>(rect->height), tint)) {
        renderer.DrawTexture(*solid, *rect, Color::White().WithAlpha(tint.a));
        return;
      }
    }
  }
  renderer.FillQuad(quad, tint);
}

void UiRenderer::DrawText(const ui::Text& text, const Mat4& toScreen, float groupAlpha, Context& context) {
  if (text.text.empty()) return;
  const ui::RectTransform* rect = RectOf(text);
  if (rect == nullptr) return;
  const Rect r = rect->GetRect();
  const Color tint = text.color.WithAlpha(text.color.a * groupAlpha);
  if (!Visible(tint.a)) return;

  const HorizontalAlign horizontal = HorizontalOf(text.alignment);
  // A width of 0 stands for no wrapping, so a label without a positive width stays unwrapped.
  const float wrapWidth = text.wrap && r.width > 0 ? r.width : 0;
  TextFormat format = TextFormat::Of(text);
  // A label a mask hides (a bubble scrolled out of the chat) is not rendered at all: its laid-out
  // size, placed as drawn below, decides. The size at its own font is at least the drawn one.
  if (context.clip && context.Culled(QuadOf(toScreen, Placed(r, text_.MeasureText(text.text, format, wrapWidth),
                                                             horizontal, VerticalOf(text.alignment))))) {
    return;
  }
  const TextBlock* block =
      text_.Render(context.renderer, text.text, format, wrapWidth, horizontal, context.canvasScale.y, tint);
  if (block == nullptr) return;
  // A label that may shrink and does not fit (an unwrapped line wider than its rectangle, or
  // wrapped lines taller than it) is drawn smaller, in whole canvas units (so a label's sizes
  // stay few in the cache), never below its minimum.
  if (text.minFontSize > 0 && r.width > 0 && r.height > 0) {
    // At most eight tries, since each one renders the label again; after that the last block is
    // drawn even if it still does not fit.
    for (int attempt = 0; attempt < 8 && format.fontSize > text.minFontSize; ++attempt) {
      const Vec2 size = block->pixelSize / context.canvasScale;
      // A smaller font makes wrapped lines both lower and fewer, so height falls roughly with the
      // square of the size: 200 high in 50 gives sqrt(0.25) = 0.5. An unwrapped line's width falls
      // in plain proportion.
      const float over = text.wrap ? std::sqrt(r.height / size.y) : r.width / size.x;
      if (over >= 1) break;
      // Taking off at least one unit guarantees progress when the ratio is close to 1. Size 30 at
      // a ratio of 0.75 gives floor(22.5) = 22, unless the minimum is higher.
      format.fontSize = std::max(text.minFontSize, std::min(format.fontSize - 1, std::floor(format.fontSize * over)));
      block = text_.Render(context.renderer, text.text, format, wrapWidth, horizontal, context.canvasScale.y, tint);
      if (block == nullptr) return;
    }
  }

  // The block's size in the label's own units, placed in its rectangle by the alignment.
  const Quad quad =
      QuadOf(toScreen, Placed(r, block->pixelSize / context.canvasScale, horizontal, VerticalOf(text.alignment)));
  // Checked again because shrinking may have changed the block's size and place since the first
  // test.
  if (context.Culled(quad)) return;
  ++stats_.texts;

  // Unrotated and unscaled, the block goes onto whole pixels at exactly its own size: a plain
  // copy, sharp, and the fastest path in software.
  const Vec2 extent = quad[2] - quad[0];
  const bool axisAligned = std::fabs(quad[0].x - quad[1].x) < 1e-3f && std::fabs(quad[0].y - quad[3].y) < 1e-3f;
  if (axisAligned && std::fabs(extent.x - block->pixelSize.x) < 0.5f &&
      std::fabs(extent.y - block->pixelSize.y) < 0.5f) {
    const Vec2 origin = glm::round(quad[0]);
    DrawTextBlock(context.renderer, *block, Rect{origin.x, origin.y, block->pixelSize.x, block->pixelSize.y}, tint);
  } else {
    DrawTextBlock(context.renderer, *block, quad, tint);
  }
}

void UiRenderer::DrawPolyline(const ui::Polyline& line, const Mat4& toScreen, float groupAlpha, Context& context) {
  const Color tint = line.color.WithAlpha(line.color.a * groupAlpha);
  if (!Visible(tint.a)) return;
  const ui::PolylineMesh& mesh = line.Mesh();
  if (mesh.Empty()) return;
  vertices_.clear();
  vertices_.reserve(mesh.positions.size());
  // Texture coordinates stay at zero because the triangles are drawn without a texture.
  for (const Vec2& p : mesh.positions) vertices_.push_back({ToScreen(toScreen, p.x, p.y), tint, {0, 0}});
  if (!context.clip) {
    context.renderer.DrawTriangles(nullptr, vertices_, mesh.indices);
    ++stats_.polylines;
    return;
  }
  // A long line in a scrolled view (the level map's path) lies mostly outside its mask: only
  // the triangles that reach into it are handed on.
  indices_.clear();
  // The bound ignores an incomplete group of indices at the end.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec2 a = vertices_[static_cast<std::size_t>(mesh.indices[i])].position;
    const Vec2 b = vertices_[static_cast<std::size_t>(mesh.indices[i + 1])].position;
    const Vec2 c = vertices_[static_cast<std::size_t>(mesh.indices[i + 2])].position;
    // Repeating the third corner makes a quad of the triangle without changing its bounds.
    if (context.Culled({a, b, c, c})) continue;
    // The kept indices still refer to the full vertex list, so vertices_ must not be compacted to
    // match.
    indices_.insert(indices_.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(i),
                    mesh.indices.begin() + static_cast<std::ptrdiff_t>(i) + 3);
  }
  if (indices_.empty()) return;
  context.renderer.DrawTriangles(nullptr, vertices_, indices_);
  ++stats_.polylines;
}

}  // namespace engine::render
