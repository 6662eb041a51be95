#pragma once
// Renderer: the one drawing API over SDL_Renderer, used the same way by the headless backend
// (a software renderer into an offscreen surface) and the window backend (the accelerated
// renderer drawing into a portrait target texture).
//
// Screen coordinates are pixels of the render target with the origin at the bottom-left and y
// up; the conversion to SDL's y-down happens here. A quad is given by four corners in the order
// RectTransform::WorldCorners uses: bottom-left, top-left, top-right, bottom-right. Axis-aligned
// quads take SDL's rectangle paths (much faster on the software renderer), others are drawn as
// two triangles. Blending is straight-alpha "over" everywhere.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

#include "engine/math/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {

/// Four screen corners: bottom-left, top-left, top-right, bottom-right.
using Quad = std::array<Vec2, 4>;

/// A rectangle inside a texture in texture pixels, origin at the top-left as images are stored.
struct TextureRegion {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

/// A vertex for free-form triangles: screen position (y up), colour, texture coordinate in
/// [0, 1] with v = 0 at the top row.
struct Vertex {
  Vec2 position;
  Color color = Color::White();
  Vec2 uv{0, 0};
};

/// Rows of a rectangle that share one colour: `rows` rows from `top` (counted down from the
/// rectangle's top edge).
struct RowBand {
  int top = 0;
  int rows = 0;
  Color color;
};

/// Counts of the last frame's SDL draw calls, for tests and benchmarks.
struct FrameStats {
  int fills = 0;
  int copies = 0;
  int geometry = 0;
};

/// The whole-pixel screen rectangle a quad covers when its edges run along the screen's and it is
/// not mirrored, snapped as the renderer snaps such quads; nullopt otherwise (or when empty).
[[nodiscard]] std::optional<Rect> PixelRectOf(const Quad& quad) noexcept;

class Renderer {
 public:
  /// Takes ownership of `renderer`. `target` (not owned) is the texture frames are drawn into,
  /// or nullptr to draw into the renderer's own output; `width` × `height` is the size of
  /// whichever it is, in pixels.
  Renderer(SDL_Renderer* renderer, SDL_Texture* target, int width, int height);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  /// Whether SDL draws in software (headless, or a window without a GPU). The draw cache works
  /// only for software drawing: a GPU scales and tints for nothing.
  [[nodiscard]] bool Software() const noexcept { return software_; }
  [[nodiscard]] int Width() const noexcept { return width_; }
  [[nodiscard]] int Height() const noexcept { return height_; }
  [[nodiscard]] Vec2 Size() const noexcept { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  /// Frames begun so far; caches use it to find entries that were not used for a while.
  [[nodiscard]] std::uint64_t FrameIndex() const noexcept { return frameIndex_; }

  /// Starts a frame: binds the target and clears it to `clear`. A probe frame draws nothing:
  /// its draw calls only add up to the frame's fingerprint, so that a caller can learn whether
  /// the frame would show anything new before paying for it (textures are still made as the
  /// draws need them).
  void BeginFrame(Color clear, bool probe = false);
  /// Ends the frame: every queued draw reaches the target, so it can be read or presented.
  void EndFrame();
  [[nodiscard]] bool InFrame() const noexcept { return inFrame_; }
  /// A hash of everything the frame under way (or the last one ended) drew: the target's size,
  /// the clear colour, and every draw call with its texture's serial, corners, colours and clip,
  /// in order. Equal fingerprints, equal pictures.
  [[nodiscard]] std::uint64_t Fingerprint() const noexcept { return fingerprint_; }
  /// The fingerprint of the picture the target holds; 0 when it holds none (nothing drawn on it
  /// yet, or it was replaced since).
  [[nodiscard]] std::uint64_t ShownFingerprint() const noexcept { return hasFrame_ ? shownFingerprint_ : 0; }
  [[nodiscard]] const FrameStats& Stats() const noexcept { return stats_; }

  /// A texture from a bitmap, with linear filtering; an invalid texture on failure (logged).
  /// `opaque` drops the alpha channel (every pixel is taken as opaque): such a texture copies at
  /// memory speed, and drawn with a tint's alpha it blends at one constant alpha, both far faster
  /// in software than blending pixel by pixel.
  [[nodiscard]] Texture CreateTexture(const Bitmap& bitmap, bool opaque = false);
  /// An opaque texture for triangles, in the render target's own pixel format and without the
  /// run-length encoding the software renderer gives other opaque textures: drawn with white
  /// vertex colours and no blending, the software renderer copies its texels straight, several
  /// times faster than any other textured triangle (a run-length encoded texture is even
  /// decoded and encoded again for every triangle).
  [[nodiscard]] Texture CreateTriangleTexture(const Bitmap& bitmap);

  /// Draws `texture` (or its `region`) over `quad`, its colour multiplied by `tint`.
  void DrawTexture(const Texture& texture, const Quad& quad, Color tint = Color::White(),
                   const std::optional<TextureRegion>& region = std::nullopt);
  /// Draws `texture` over the axis-aligned screen rectangle `rect`.
  void DrawTexture(const Texture& texture, const Rect& rect, Color tint = Color::White(),
                   const std::optional<TextureRegion>& region = std::nullopt);
  /// Fills `quad` with `color`.
  void FillQuad(const Quad& quad, Color color);
  void FillRect(const Rect& rect, Color color);
  /// Fills the whole-pixel rectangle `rect` band by band with opaque colours: a vertical
  /// gradient drawn at the speed of plain fills (a memory fill each, where a copy of the same
  /// pixels reads them too). The bands must cover its height.
  void FillRows(const Rect& rect, std::span<const RowBand> bands);
  /// Free-form triangles (three indices each), with `texture` or without (nullptr). Triangles
  /// whose colours are all opaque, untextured or on an opaque texture, are drawn without blending
  /// (the same pixels, faster).
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);

  /// Restricts drawing to an axis-aligned screen rectangle; nullopt lifts the restriction.
  void SetClip(const std::optional<Rect>& clip);

  /// Reads the current frame back (after EndFrame) as an RGBA bitmap, top row first.
  [[nodiscard]] Bitmap ReadFrame();
  /// Writes the current frame to a PNG file; false (logged) on failure.
  [[nodiscard]] bool Capture(const std::filesystem::path& path);

  /// Marks every texture made so far as lost (the GPU device was reset); caches recreate theirs.
  void InvalidateTextures() noexcept;

  /// Engine-internal: draws from now on into `target` (not owned; nullptr: the renderer's own
  /// output) of `width` × `height` pixels, e.g. after the window backend resized its target.
  /// Textures stay valid; the new target holds no frame until the next one is drawn.
  void Retarget(SDL_Texture* target, int width, int height);

  /// Engine-internal: the SDL renderer, for code that creates textures from SDL surfaces.
  [[nodiscard]] SDL_Renderer* Native() const noexcept { return renderer_; }
  /// Engine-internal: wraps an SDL texture made on this renderer; the Texture owns it.
  [[nodiscard]] Texture Adopt(SDL_Texture* texture, int width, int height);

 private:
  friend class Texture;
  [[nodiscard]] float SdlY(float y) const noexcept { return static_cast<float>(height_) - y; }
  void CopyAxisAligned(SDL_Texture* texture, const Rect& rect, bool flipX, bool flipY, Color tint,
                       const std::optional<TextureRegion>& region, bool opaque);
  /// Clears the target now if the frame's clear is still to be done, unless this first draw
  /// (`dst`, SDL pixels; nullptr: not a rectangle) is opaque and covers the whole target anyway
  /// (a full-screen wallpaper): then the clear would only be painted over.
  void BeforeDraw(const void* dst, bool opaque);
  void Geometry(SDL_Texture* texture, const Quad& quad, Color tint, const std::optional<TextureRegion>& region,
                int textureWidth, int textureHeight);
  static void ChooseBlend(const Texture& texture, Color tint);
  /// Adds `bytes` of `data` to the frame's fingerprint.
  void Note(const void* data, std::size_t bytes) noexcept;
  void Note(const Texture& texture, const std::optional<TextureRegion>& region, Color tint) noexcept;
  /// A texture of `bitmap`, converted first to the SDL pixel `format` unless it is 0.
  [[nodiscard]] Texture FromBitmap(const Bitmap& bitmap, std::uint32_t format, bool opaque, const char* what);

  SDL_Renderer* renderer_;
  SDL_Texture* target_;
  int width_;
  int height_;
  // Value = the current texture generation; Textures hold it weakly and compare generations.
  std::shared_ptr<std::uint64_t> life_;
  std::uint64_t frameIndex_ = 0;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t fingerprint_ = 0;
  std::uint64_t shownFingerprint_ = 0;
  bool software_ = true;
  bool inFrame_ = false;
  bool probing_ = false;
  bool clearPending_ = false;  // BeginFrame's clear, left to the first draw
  bool clipped_ = false;
  Color clear_ = Color::Black();
  bool hasFrame_ = false;  // a frame was ended on the current target, so there is one to read
  FrameStats stats_;
};

}  // namespace engine::render
