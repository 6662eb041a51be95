#pragma once
// SpriteRegistry (a scene service): the game's sprites by name. A sprite is a CPU bitmap plus
// the texture made from it for the renderer in use; the texture is created on first draw and
// again whenever the renderer changes (textures belong to one SDL renderer), so a sprite can be
// registered before any renderer exists. A sprite's name is its asset name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/bitmap.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_shapes.h"

namespace engine::render {

class Sprite {
 public:
  /// Paints a sprite's bitmap when it is first needed (a lazily registered sprite).
  using Painter = std::function<Bitmap()>;
  /// A bitmap with the slice border that goes with it.
  struct Sliced {
    Bitmap bitmap;
    SliceBorder border;
  };
  /// Paints a lazy sprite whose slice border is known only once it is painted.
  using SlicedPainter = std::function<Sliced()>;

  Sprite(std::string name, Bitmap bitmap, SliceBorder border);
  Sprite(std::string name, Painter painter, SliceBorder border);
  Sprite(std::string name, SlicedPainter painter);

  [[nodiscard]] const std::string& Name() const noexcept { return name_; }
  /// The bitmap; a lazy sprite is painted by the first call of this or any accessor below.
  [[nodiscard]] const Bitmap& Pixels() const {
    Paint();
    return bitmap_;
  }
  [[nodiscard]] int Width() const { return Pixels().Width(); }
  [[nodiscard]] int Height() const { return Pixels().Height(); }
  [[nodiscard]] Vec2 Size() const { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
  [[nodiscard]] const SliceBorder& Border() const {
    Paint();
    return border_;
  }
  /// Whether the bitmap has been painted yet (always, for a sprite registered with one).
  [[nodiscard]] bool Painted() const noexcept { return !painter_; }
  /// Different for every bitmap a sprite has held, so caches can tell a replaced picture from
  /// the one they copied (a sprite re-registered under its name keeps its address).
  [[nodiscard]] std::uint64_t Version() const noexcept { return version_; }
  /// True when the part inside the slice border is opaque white, so a tinted fill can stand in
  /// for stretching it (a plain fill is far cheaper than a scaled blend in software).
  [[nodiscard]] bool SolidCenter() const {
    Paint();
    return solidCenter_;
  }

  /// The texture on `renderer`, made now if it does not exist there yet (invalid on failure).
  [[nodiscard]] const Texture& TextureFor(Renderer& renderer) const;

 private:
  void Paint() const {
    if (painter_) PaintNow();
  }
  void PaintNow() const;

  std::string name_;
  mutable SlicedPainter painter_;  // set until the bitmap is painted
  mutable Bitmap bitmap_;
  mutable SliceBorder border_;
  mutable bool solidCenter_ = false;
  std::uint64_t version_;
  mutable Texture texture_;
};

class SpriteRegistry {
 public:
  /// Adds (or replaces) the sprite `name`. Replacing keeps the Sprite's address.
  const Sprite& Register(std::string name, Bitmap bitmap, SliceBorder border = {});
  /// Adds (or replaces) a sprite painted by `painter` the first time anything asks for its
  /// pixels or size, on the thread that asks: art only some screens show costs nothing at
  /// start-up.
  const Sprite& RegisterLazy(std::string name, Sprite::Painter painter, SliceBorder border = {});
  /// As RegisterLazy, for a sprite whose painter gives its slice border too.
  const Sprite& RegisterLazySliced(std::string name, Sprite::SlicedPainter painter);
  /// Adds a procedural shape; rounded rectangles and bubbles are sliced so they stretch with
  /// round corners.
  const Sprite& Register(std::string name, const SpriteSpec& shape);
  /// Adds one emoji rendered `pixelHeight` high; nullptr (logged) when it cannot be rendered.
  const Sprite* RegisterEmoji(std::string name, std::string_view emojiUtf8, int pixelHeight);

  /// The sprite called `name`, or nullptr.
  [[nodiscard]] const Sprite* Find(std::string_view name) const;
  [[nodiscard]] bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  bool Remove(std::string_view name);
  [[nodiscard]] std::size_t Count() const noexcept { return sprites_.size(); }

 private:
  struct NameHash {
    using is_transparent = void;
    [[nodiscard]] std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::unique_ptr<Sprite>, NameHash, std::equal_to<>> sprites_;
};

}  // namespace engine::render
