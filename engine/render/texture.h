#pragma once
// Texture: an image uploaded to one renderer. Textures belong to the SDL renderer that made them;
// one that outlives its renderer becomes invalid instead of dangling (SDL frees a renderer's
// textures with it).
#include <cstdint>
#include <memory>

struct SDL_Texture;

namespace engine::render {

class Renderer;

class Texture {
 public:
  Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  Texture(Texture&& other) noexcept { *this = std::move(other); }
  Texture& operator=(Texture&& other) noexcept;
  ~Texture() { Reset(); }

  /// True while the texture exists and its renderer has not been destroyed or reset.
  [[nodiscard]] bool Valid() const noexcept;
  [[nodiscard]] int Width() const noexcept { return width_; }
  [[nodiscard]] int Height() const noexcept { return height_; }
  /// Unique among the textures of a process: a texture's pixels never change, so two draws of
  /// the same serial draw the same picture (a freed texture's address may come back, its serial
  /// does not).
  [[nodiscard]] std::uint64_t Serial() const noexcept { return serial_; }
  /// Made without an alpha channel: every pixel opaque.
  [[nodiscard]] bool Opaque() const noexcept { return opaque_; }
  /// Whether it was made by `renderer` and is still usable there.
  [[nodiscard]] bool BelongsTo(const Renderer& renderer) const noexcept;
  void Reset() noexcept;

  /// Engine-internal: the SDL texture (nullptr when invalid).
  [[nodiscard]] SDL_Texture* Native() const noexcept { return Valid() ? texture_ : nullptr; }

 private:
  friend class Renderer;
  SDL_Texture* texture_ = nullptr;
  // The renderer's life token: expired once the renderer is gone, so the destructor must not
  // touch the SDL texture any more.
  std::weak_ptr<const std::uint64_t> owner_;
  std::uint64_t generation_ = 0;
  std::uint64_t serial_ = 0;
  bool opaque_ = false;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine::render
