#pragma once
// The chat art's drawing functions, one per picture; chat_art.cpp registers what they return.
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/sprite_shapes.h"
#include "scene/art/paint.h"

namespace scene::art {

/// A drawn piece and how it stretches.
struct Piece {
  Bitmap bitmap;
  engine::render::SliceBorder border{};
};

// Pictures in colour (avatar_art.cpp, background_art.cpp).
/// Contact pictures: a disc of a contact's colour with a face centred on it. The disc's shape
/// and shading are the same for every contact, so they are worked out once here.
class AvatarDisc {
 public:
  AvatarDisc();
  /// A picture on `background` with `face` (an emoji bitmap, scaled to fit); an empty face (no
  /// emoji font) draws a simple smiling face instead.
  [[nodiscard]] Bitmap Paint(Color background, const Bitmap& face) const;

 private:
  struct Cell {
    float coverage;  // of the disc's edge
    float light;     // 0 at the bottom, 1 at the top
    float shade;     // 1, or a little less under the face
  };
  std::vector<Cell> cells_;  // rows top down, as bitmaps store them
};
[[nodiscard]] Bitmap MakeCurrentLevelBadge();
[[nodiscard]] Bitmap MakeChatWallpaper();
[[nodiscard]] Bitmap MakeLevelsBackground();

// Tintable pieces, white with grey shading (piece_art.cpp, icon_art.cpp, status_bar_art.cpp).
[[nodiscard]] Piece MakeButtonRound();
[[nodiscard]] Piece MakeShadowSoft();
[[nodiscard]] Piece MakeBannerBar();
[[nodiscard]] Bitmap MakeLevelDisc();
[[nodiscard]] Piece MakeStatusBar();
[[nodiscard]] Bitmap MakeBackIcon();
[[nodiscard]] Bitmap MakeDoneIcon();
[[nodiscard]] Bitmap MakeSettingsIcon();
[[nodiscard]] Bitmap MakeSparkle();

}  // namespace scene::art
