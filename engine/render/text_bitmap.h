#pragma once
// Text baked into a bitmap once, for art drawn at start-up (the status bar's clock): unlike UI
// labels, which the text renderer lays out and caches per frame, this is one line rendered
// white on transparent and then owned by a sprite.
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/render/bitmap.h"

namespace engine::render {

inline const std::filesystem::path kBoldFontPath = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";

/// One line of `utf8` rendered white on transparent, the font opened at `pixelSize` pixels
/// (ascent plus descent is about 1.36 × that for Noto Sans), cropped to the rows that have ink;
/// nullopt with one log line when the font cannot be opened or the line is empty.
[[nodiscard]] std::optional<Bitmap> RenderTextBitmap(std::string_view utf8, int pixelSize,
                                                     const std::filesystem::path& fontPath = kBoldFontPath);

}  // namespace engine::render
