/*
 * Holds sprites by name and puts off two costs: painting a lazy sprite until something asks for
 * its pixels, and making its texture until a renderer asks for it. Registration ends in either a
 * ready bitmap or a painter that yields a bitmap with its border. A painter runs through PaintNow,
 * which fills the mutable bitmap, border and solid-centre flag together. Registering a known name
 * assigns into the existing Sprite, so pointers handed out earlier show the new picture; Remove
 * destroys the Sprite and ends their use.
 */
#include "engine/render/sprite_registry.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/device/log.h"
#include "engine/render/emoji_sprite.h"

namespace engine::render {
namespace {

[[nodiscard]] bool CenterIsSolidWhite(const Bitmap& bitmap, const SliceBorder& border) {
  const int x0 = border.left;
  const int x1 = bitmap.Width() - border.right;
  const int y0 = border.top;
  const int y1 = bitmap.Height() - border.bottom;
  // Borders that meet leave no centre pixels to test, and the loops below would then report white
  // for nothing.
  if (x1 <= x0 || y1 <= y0) return false;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (bitmap.At(x, y) != Rgba8{255, 255, 255, 255}) return false;
    }
  }
  return true;
}

/// A border that does not fit the bitmap would slice outside it; it is narrowed to fit.
[[nodiscard]] SliceBorder Fit(SliceBorder b, const Bitmap& bitmap) {
  // Left and top are narrowed first and the opposite side gets what remains: on a width of 10,
  // left 8 and right 5 become 8 and 2.
  b.left = std::clamp(b.left, 0, bitmap.Width());
  b.right = std::clamp(b.right, 0, bitmap.Width() - b.left);
  b.top = std::clamp(b.top, 0, bitmap.Height());
  b.bottom = std::clamp(b.bottom, 0, bitmap.Height() - b.top);
  return b;
}

// Relaxed order is enough, because only the uniqueness of each number matters and no other data is
// published through it.
[[nodiscard]] std::uint64_t NextVersion() noexcept {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// The border is fitted against the member bitmap_, not the moved-from parameter, which works
// because bitmap_ is declared before border_ in the class.
Sprite::Sprite(std::string name, Bitmap bitmap, SliceBorder border)
    : name_(std::move(name)), bitmap_(std::move(bitmap)), border_(Fit(border, bitmap_)), version_(NextVersion()) {
  solidCenter_ = border_.Any() && CenterIsSolidWhite(bitmap_, border_);
}

// An empty painter is passed on as an empty SlicedPainter. Wrapped in the lambda it would look
// set, and calling it would throw.
Sprite::Sprite(std::string name, Painter painter, SliceBorder border)
    : Sprite(std::move(name), painter ? SlicedPainter([paint = std::move(painter), border] {
               return Sliced{paint(), border};
             })
                                      : SlicedPainter()) {}

Sprite::Sprite(std::string name, SlicedPainter painter)
    : name_(std::move(name)), painter_(std::move(painter)), version_(NextVersion()) {}

void Sprite::PaintNow() const {
  // Taking the painter out first marks the sprite as painted, so a painter that reads this same
  // sprite gets the empty bitmap instead of recursing without end.
  const SlicedPainter painter = std::exchange(painter_, nullptr);
  Sliced painted = painter();
  bitmap_ = std::move(painted.bitmap);
  border_ = Fit(painted.border, bitmap_);
  solidCenter_ = border_.Any() && CenterIsSolidWhite(bitmap_, border_);
}

const Texture& Sprite::TextureFor(Renderer& renderer) const {
  // Pixels() also runs a pending painter, so it has to come before bitmap_ is read. An empty
  // bitmap makes no texture.
  if (!texture_.BelongsTo(renderer) && !Pixels().Empty()) texture_ = renderer.CreateTexture(bitmap_);
  return texture_;
}

const Sprite& SpriteRegistry::Register(std::string name, Bitmap bitmap, SliceBorder border) {
  if (auto it = sprites_.find(name); it != sprites_.end()) {
    // The old texture goes with the old Sprite value; the new one is made on its first draw.
    *it->second = Sprite(std::move(name), std::move(bitmap), border);
    return *it->second;
  }
  // The name is copied here because it is still needed as the map key below. The reference
  // outlives the moves, since they pass on the pointer and not the Sprite.
  auto sprite = std::make_unique<Sprite>(name, std::move(bitmap), border);
  const Sprite& ref = *sprite;
  sprites_.emplace(std::move(name), std::move(sprite));
  return ref;
}

const Sprite& SpriteRegistry::RegisterLazy(std::string name, Sprite::Painter painter, SliceBorder border) {
  if (!painter) return Register(std::move(name), Bitmap{}, border);
  return RegisterLazySliced(std::move(name), [paint = std::move(painter), border] {
    return Sprite::Sliced{paint(), border};
  });
}

const Sprite& SpriteRegistry::RegisterLazySliced(std::string name, Sprite::SlicedPainter painter) {
  if (auto it = sprites_.find(name); it != sprites_.end()) {
    *it->second = Sprite(std::move(name), std::move(painter));
    return *it->second;
  }
  auto sprite = std::make_unique<Sprite>(name, std::move(painter));
  const Sprite& ref = *sprite;
  sprites_.emplace(std::move(name), std::move(sprite));
  return ref;
}

const Sprite& SpriteRegistry::Register(std::string name, const SpriteSpec& shape) {
  return Register(std::move(name), MakeSprite(shape), SliceBorderFor(shape));
}

const Sprite* SpriteRegistry::RegisterEmoji(std::string name, std::string_view emojiUtf8, int pixelHeight) {
  std::optional<Bitmap> bitmap = RenderEmoji(emojiUtf8, pixelHeight);
  if (!bitmap) {
    device::LogWarning("sprites: emoji sprite \"" + name + "\" is not available");
    return nullptr;
  }
  return &Register(std::move(name), std::move(*bitmap));
}

const Sprite* SpriteRegistry::Find(std::string_view name) const {
  const auto it = sprites_.find(name);
  return it != sprites_.end() ? it->second.get() : nullptr;
}

bool SpriteRegistry::Remove(std::string_view name) {
  const auto it = sprites_.find(name);
  if (it == sprites_.end()) return false;
  sprites_.erase(it);
  return true;
}

}  // namespace engine::render
