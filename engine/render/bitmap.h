#pragma once
// Bitmap: an RGBA image in CPU memory, 8 bits per channel, straight (not premultiplied) alpha,
// rows stored top to bottom as image files store them. Sprites keep one so their texture can be
// recreated for another renderer; captures read the frame back into one.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine::render {

struct Rgba8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  friend constexpr bool operator==(const Rgba8&, const Rgba8&) = default;
};

class Bitmap {
 public:
  Bitmap() = default;
  /// A transparent image of `width` × `height` pixels.
  Bitmap(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

  [[nodiscard]] int Width() const noexcept { return width_; }
  [[nodiscard]] int Height() const noexcept { return height_; }
  [[nodiscard]] bool Empty() const noexcept { return width_ <= 0 || height_ <= 0; }

  /// Pixel at column `x`, row `y` counted from the top.
  [[nodiscard]] Rgba8 At(int x, int y) const noexcept { return pixels_[Index(x, y)]; }
  [[nodiscard]] Rgba8& At(int x, int y) noexcept { return pixels_[Index(x, y)]; }
  /// Pixel at `x`, `y` with y counted from the bottom, as screen coordinates are.
  [[nodiscard]] Rgba8 AtYUp(int x, int y) const noexcept { return pixels_[Index(x, height_ - 1 - y)]; }

  [[nodiscard]] const Rgba8* Data() const noexcept { return pixels_.data(); }
  [[nodiscard]] Rgba8* Data() noexcept { return pixels_.data(); }
  [[nodiscard]] const std::vector<Rgba8>& Pixels() const noexcept { return pixels_; }

  friend bool operator==(const Bitmap&, const Bitmap&) = default;

 private:
  [[nodiscard]] std::size_t Index(int x, int y) const noexcept {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba8> pixels_;
};

static_assert(sizeof(Rgba8) == 4, "Bitmap rows are handed to SDL as packed RGBA bytes");

/// Writes `bitmap` as a PNG file; false (with a log line) when it cannot be written.
[[nodiscard]] bool WritePng(const Bitmap& bitmap, const std::filesystem::path& path);
/// Reads a PNG (or any image SDL_image knows) as RGBA; nullopt with a log line on failure.
[[nodiscard]] std::optional<Bitmap> ReadImage(const std::filesystem::path& path);

}  // namespace engine::render
