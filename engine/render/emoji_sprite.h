#pragma once
// Emoji sprites: one emoji (a single code point, a flag, a skin-tone or joined sequence, which
// HarfBuzz shapes into one glyph) rendered in colour from Noto Color Emoji.
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/render/bitmap.h"

namespace engine::render {

inline const std::filesystem::path kEmojiFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

/// The emoji scaled to `pixelHeight` pixels high (0: the font's own 128-pixel strike), or nullopt
/// with one log line when the emoji font is missing or has no glyph for it.
[[nodiscard]] std::optional<Bitmap> RenderEmoji(std::string_view utf8, int pixelHeight = 0,
                                                const std::filesystem::path& fontPath = kEmojiFontPath);

}  // namespace engine::render
