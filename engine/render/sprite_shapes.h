#pragma once
// Procedural sprites: the game's art is drawn by the game itself. Every shape is white with
// anti-aliased edges (coverage computed per pixel) so that an Image's colour tints it; sizes are
// in pixels, which are canvas units when the sprite is drawn unscaled.
#include <variant>

#include "engine/math/math.h"
#include "engine/render/bitmap.h"

namespace engine::render {

/// Pixels kept unscaled at each edge when a sprite is stretched over a larger rectangle (a
/// sliced sprite: the corners stay round, the edges and centre stretch). All zero: plain stretch.
struct SliceBorder {
  int left = 0;
  int bottom = 0;
  int right = 0;
  int top = 0;
  [[nodiscard]] constexpr bool Any() const noexcept { return left > 0 || bottom > 0 || right > 0 || top > 0; }
  friend constexpr bool operator==(const SliceBorder&, const SliceBorder&) = default;
};

struct RoundedRectSpec {
  int width = 64;
  int height = 64;
  float radius = 16;
  /// 0 fills the shape; more draws only an outline that thick.
  float outline = 0;
};

struct CircleSpec {
  int diameter = 64;
};

struct RingSpec {
  int diameter = 64;
  float thickness = 6;
};

enum class GradientDirection { Vertical, Horizontal };

struct GradientSpec {
  int width = 4;
  int height = 256;
  GradientDirection direction = GradientDirection::Vertical;
  /// Colour at the bottom (vertical) or the left (horizontal) edge.
  Color from = Color::White();
  /// Colour at the top (vertical) or the right (horizontal) edge.
  Color to = Color::White().WithAlpha(0);
};

enum class TailSide { Left, Right };

/// A chat bubble: a rounded rectangle with a curved tail at its bottom-left or bottom-right corner,
/// the tail sticking out `tailWidth` pixels sideways.
struct BubbleSpec {
  int width = 160;
  int height = 112;
  float radius = 40;
  TailSide tail = TailSide::Left;
  float tailWidth = 18;
  float tailHeight = 36;
};

using SpriteSpec = std::variant<RoundedRectSpec, CircleSpec, RingSpec, GradientSpec, BubbleSpec>;

[[nodiscard]] Bitmap MakeRoundedRect(const RoundedRectSpec& shape);
[[nodiscard]] Bitmap MakeCircle(const CircleSpec& shape);
[[nodiscard]] Bitmap MakeRing(const RingSpec& shape);
[[nodiscard]] Bitmap MakeGradient(const GradientSpec& shape);
[[nodiscard]] Bitmap MakeBubble(const BubbleSpec& shape);
[[nodiscard]] Bitmap MakeSprite(const SpriteSpec& shape);

/// The border that keeps a shape's rounded parts unscaled when stretched (none for circles,
/// rings and gradients, which are meant to scale as a whole).
[[nodiscard]] SliceBorder SliceBorderFor(const SpriteSpec& shape) noexcept;

/// A copy scaled to `width` × `height` by area averaging (premultiplied, so edges keep no dark
/// fringe); for shrinking bitmaps rendered large, such as emoji glyphs.
[[nodiscard]] Bitmap Resized(const Bitmap& source, int width, int height);

}  // namespace engine::render
