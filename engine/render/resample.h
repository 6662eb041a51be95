#pragma once
// Resampling a bitmap on the CPU: a region scaled to any size, the way the renderer's linear
// filtering would draw it (bilinear between pixel centres where enlarged), and as an area
// average where shrunk so that no detail aliases. Filtering is done in premultiplied alpha, so
// transparent pixels lend no colour to the edges.
#include "engine/math/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/renderer.h"

namespace engine::render {

/// The pixels of `source` inside `region` (pixels, origin at the top-left; an empty region is
/// the whole bitmap) at `width` × `height`, each colour channel multiplied by `tint`'s (its
/// alpha is not applied).
[[nodiscard]] Bitmap ResampleRegion(const Bitmap& source, TextureRegion region, int width, int height,
                                    Color tint = Color::White());

}  // namespace engine::render
