#pragma once
// Engine-internal: turns text into a TextLayout (canvas units) and a layout into block surfaces
// (screen pixels), with the fonts of a FontLibrary. The TextRenderer caches both results.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/render/detail/font_library.h"
#include "engine/render/detail/sdl_surface.h"
#include "engine/render/text_renderer.h"

namespace engine::render::detail {

/// The pixel size fonts are opened at to lay out a size in canvas units.
[[nodiscard]] inline int PixelSize(float size) noexcept { return std::max(1, static_cast<int>(std::lround(size))); }

/// The pixel size a label is drawn at on screen. Rounded down, never up: lines were broken to
/// fit at the canvas size, and a font even a fraction of a pixel larger would make a full line
/// stick out of its rectangle.
[[nodiscard]] inline int RenderPixelSize(float screenSize) noexcept {
  return std::max(1, static_cast<int>(std::floor(screenSize + 1e-3f)));
}

/// `text` parsed (when format.richText), split into paragraphs, resolved for direction, broken
/// at `wrapWidth` canvas units (0: only at '\n') and each line put into visual runs.
[[nodiscard]] TextLayout BuildLayout(FontLibrary& fonts, std::string_view text, const TextFormat& format,
                                     float wrapWidth);

/// The two layers of a block (see TextBlock); `fixedColor` is null when nothing keeps its own
/// colour, both are null when nothing is drawn.
struct BlockSurfaces {
  SurfacePtr tinted;
  SurfacePtr fixedColor;
};

/// `layout` rendered at `pixelScale` screen pixels per canvas unit, lines aligned by `align`.
[[nodiscard]] BlockSurfaces PaintBlock(FontLibrary& fonts, const TextLayout& layout, const TextFormat& format,
                                       HorizontalAlign align, float wrapWidth, float pixelScale);

/// Draws `src` over `dst` at (x, y), both ARGB8888 with straight alpha ("over", clipped).
void BlendOver(const SDL_Surface& src, SDL_Surface& dst, int x, int y) noexcept;

}  // namespace engine::render::detail
