#pragma once
// The chat art's drawing functions, one per picture; chat_art.cpp registers what they return.
#include <cstdint>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/sprite_shapes.h"
#include "scene/art/paint.h"
#include "scene/art/photo_art.h"

namespace scene::art {

/// A drawn piece and how it stretches.
struct Piece {
  Bitmap bitmap;
  engine::render::SliceBorder border{};
};

// Pictures in colour (avatar_art.cpp, background_art.cpp).
/// Contact pictures: a disc of a contact's colour with a face centred on it. The disc's shape
/// and shading are the same for every contact, so they are worked out once here; painting a
/// disc is then one multiply-add per channel and pixel. Discs touch no font, so they can be
/// painted on another thread while the faces are rendered.
class AvatarDisc {
 public:
  AvatarDisc();
  /// The disc alone, shaded from `background`, transparent outside its edge.
  [[nodiscard]] Bitmap Paint(Color background) const;

 private:
  // A channel of the picture is background × gain + lift, both already in byte units: the
  // light from above, the shade under the face and the rounding folded into two numbers.
  struct Cell {
    float gain;
    float lift;
    std::uint8_t alpha;  // coverage of the disc's edge
  };
  std::vector<Cell> cells_;  // rows top down, as bitmaps store them
};
/// Centres `face` (an emoji bitmap, drawn unscaled) on a disc from AvatarDisc::Paint; an empty
/// face (no emoji font) draws a simple smiling face instead.
void DrawAvatarFace(Bitmap& picture, const Bitmap& face);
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

// The photo editor (portrait_art.cpp, editor_art.cpp).
/// A portrait and the patches over its blemishes, in blemish order.
struct PortraitPictures {
  Bitmap photo;
  std::vector<Bitmap> patches;
};
/// Where portrait `variant` (0 or 1) has its blemishes, the sprite names left empty: known
/// without painting, so the screen can be laid out before the picture is ever drawn.
[[nodiscard]] PortraitPhoto DescribePortrait(int variant);
/// Paints portrait `variant` and its patches, in the order DescribePortrait lists them.
[[nodiscard]] PortraitPictures PaintPortrait(int variant);
[[nodiscard]] Bitmap MakeCropIcon();
[[nodiscard]] Bitmap MakeAdjustIcon();
[[nodiscard]] Bitmap MakeRetouchIcon();
[[nodiscard]] Bitmap MakeFiltersIcon();
[[nodiscard]] Bitmap MakeTextIcon();

}  // namespace scene::art
