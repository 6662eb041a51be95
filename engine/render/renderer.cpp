#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/device/log.h"
#include "engine/render/detail/sdl_surface.h"

namespace engine::render {
namespace {

constexpr float kAxisEpsilon = 1e-3f;

[[nodiscard]] Uint8 ToByte(float channel) noexcept {
  return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

[[nodiscard]] SDL_Color ToSdl(Color c) noexcept { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

[[nodiscard]] bool Near(float a, float b) noexcept { return std::fabs(a - b) <= kAxisEpsilon; }

/// The quad's screen rectangle when its edges are parallel to the screen's, with the flips that
/// map the texture onto it (a negative scale mirrors a UI element).
struct AxisAligned {
  Rect rect;
  bool flipX = false;
  bool flipY = false;
};

[[nodiscard]] std::optional<AxisAligned> AsAxisAligned(const Quad& q) noexcept {
  const Vec2& bl = q[0];
  const Vec2& tl = q[1];
  const Vec2& tr = q[2];
  const Vec2& br = q[3];
  if (!Near(bl.x, tl.x) || !Near(tr.x, br.x) || !Near(bl.y, br.y) || !Near(tl.y, tr.y)) return std::nullopt;
  const float x0 = std::min(bl.x, br.x);
  const float x1 = std::max(bl.x, br.x);
  const float y0 = std::min(bl.y, tl.y);
  const float y1 = std::max(bl.y, tl.y);
  return AxisAligned{{x0, y0, x1 - x0, y1 - y0}, br.x < bl.x, tl.y < bl.y};
}

/// Whether two triangles (three indices each) share an edge: two of their vertices.
[[nodiscard]] bool ShareAnEdge(const int* a, const int* b) noexcept {
  int shared = 0;
  for (int i = 0; i < 3; ++i) shared += (a[i] == b[0] || a[i] == b[1] || a[i] == b[2]) ? 1 : 0;
  return shared == 2;
}

/// Draws triangles through SDL_RenderGeometry. SDL's software renderer takes two consecutive
/// triangles that share an edge for a quad it may draw as a rectangle, and gets some of them
/// wrong: a quarter-turned texture comes out unturned and squeezed, a stroke's segments along
/// the screen's y axis with gaps. In software, a triangle that shares an edge with the one before
/// it waits for a later call, so that no call holds such a pair and every triangle is drawn as a
/// triangle (a stroke or a disc takes two or three calls).
void SubmitGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                    std::span<const int> indices, bool software) {
  if (!software) {
    SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices.data(), static_cast<int>(indices.size()));
    return;
  }
  std::vector<int> now(indices.begin(), indices.end());
  std::vector<int> call;
  std::vector<int> later;
  while (!now.empty()) {
    call.clear();
    later.clear();
    for (std::size_t t = 0; t + 3 <= now.size(); t += 3) {
      const bool pairs = !call.empty() && ShareAnEdge(&call[call.size() - 3], &now[t]);
      std::vector<int>& into = pairs ? later : call;
      into.insert(into.end(), now.begin() + static_cast<std::ptrdiff_t>(t),
                  now.begin() + static_cast<std::ptrdiff_t>(t) + 3);
    }
    SDL_RenderGeometry(renderer, texture, vertices, vertexCount, call.data(), static_cast<int>(call.size()));
    now.swap(later);
  }
}

/// Snaps a rectangle to whole pixels edge by edge, so that neighbouring quads (the slices of a
/// sliced sprite) meet without gaps or overlaps, and converts it to SDL's y-down.
[[nodiscard]] std::optional<SDL_FRect> SnapToSdl(const Rect& r, float targetHeight) noexcept {
  const float x0 = std::round(r.x);
  const float x1 = std::round(r.x + r.width);
  const float y0 = std::round(r.y);
  const float y1 = std::round(r.y + r.height);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return SDL_FRect{x0, targetHeight - y1, x1 - x0, y1 - y0};
}

[[nodiscard]] SDL_Rect ToSdlRect(const TextureRegion& r) noexcept {
  return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
          static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
}

void ApplyTint(SDL_Texture* texture, Color tint) {
  const SDL_Color c = ToSdl(tint);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
}

}  // namespace

std::optional<Rect> PixelRectOf(const Quad& quad) noexcept {
  const auto aligned = AsAxisAligned(quad);
  if (!aligned || aligned->flipX || aligned->flipY) return std::nullopt;
  const Rect& r = aligned->rect;
  const float x0 = std::round(r.x);
  const float x1 = std::round(r.x + r.width);
  const float y0 = std::round(r.y);
  const float y1 = std::round(r.y + r.height);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// --- Texture ----------------------------------------------------------------------------------

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this == &other) return *this;
  Reset();
  texture_ = other.texture_;
  opaque_ = other.opaque_;
  owner_ = std::move(other.owner_);
  generation_ = other.generation_;
  serial_ = other.serial_;
  width_ = other.width_;
  height_ = other.height_;
  other.texture_ = nullptr;
  other.owner_.reset();
  other.width_ = other.height_ = 0;
  return *this;
}

bool Texture::Valid() const noexcept {
  if (texture_ == nullptr) return false;
  const std::shared_ptr<const std::uint64_t> life = owner_.lock();
  return life != nullptr && *life == generation_;
}

bool Texture::BelongsTo(const Renderer& renderer) const noexcept { return Valid() && owner_.lock() == renderer.life_; }

void Texture::Reset() noexcept {
  // Even a texture lost to a device reset is still an SDL object to free, as long as its
  // renderer lives; once the renderer is gone SDL has already freed it.
  if (texture_ != nullptr && !owner_.expired()) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  owner_.reset();
  width_ = height_ = 0;
  opaque_ = false;
}

// --- Renderer ---------------------------------------------------------------------------------

Renderer::Renderer(SDL_Renderer* renderer, SDL_Texture* target, int width, int height)
    : renderer_(renderer), target_(target), width_(width), height_(height), life_(std::make_shared<std::uint64_t>(1)) {
  assert(renderer_ != nullptr && "Renderer needs an SDL renderer: the backend creates it");
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer() {
  life_.reset();  // textures still around stop touching SDL from here on
  // Destroyed with a target bound, SDL's software renderer leaks the target's surface.
  if (target_ != nullptr) SDL_SetRenderTarget(renderer_, nullptr);
  SDL_DestroyRenderer(renderer_);
}

void Renderer::Retarget(SDL_Texture* target, int width, int height) {
  assert(!inFrame_ && "Retarget during a frame: resize the target between frames");
  target_ = target;
  width_ = width;
  height_ = height;
  hasFrame_ = false;
}

void Renderer::Note(const void* data, std::size_t bytes) noexcept {
  // Eight bytes a step, then the rest one by one: a mesh's vertices hash at memory speed.
  const auto* p = static_cast<const unsigned char*>(data);
  std::uint64_t h = fingerprint_;
  for (; bytes >= 8; bytes -= 8, p += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, 8);
    h = (h ^ word) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  for (; bytes > 0; --bytes, ++p) h = (h ^ *p) * 0x100000001B3ull;
  fingerprint_ = h;
}

void Renderer::Note(const Texture& texture, const std::optional<TextureRegion>& region, Color tint) noexcept {
  const std::uint64_t serial = texture.Serial();
  Note(&serial, sizeof serial);
  Note(&tint, sizeof tint);
  const TextureRegion r = region.value_or(TextureRegion{-1, -1, -1, -1});
  Note(&r, sizeof r);
}

void Renderer::BeginFrame(Color clear, bool probe) {
  assert(!inFrame_ && "BeginFrame twice: call EndFrame at the end of each frame");
  fingerprint_ = 0xcbf29ce484222325ull;
  const std::array<int, 2> size{width_, height_};
  Note(size.data(), sizeof size);
  Note(&clear, sizeof clear);
  probing_ = probe;
  inFrame_ = true;
  if (probe) return;
  if (target_ != nullptr) SDL_SetRenderTarget(renderer_, target_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipped_ = false;
  clear_ = clear;
  clearPending_ = true;
  stats_ = {};
  ++frameIndex_;
}

void Renderer::EndFrame() {
  assert(inFrame_ && "EndFrame without BeginFrame");
  inFrame_ = false;
  if (probing_) {
    probing_ = false;
    return;
  }
  BeforeDraw(nullptr, false);
  SDL_RenderFlush(renderer_);
  hasFrame_ = true;
  shownFingerprint_ = fingerprint_;
}

void Renderer::BeforeDraw(const void* dst, bool opaque) {
  if (!clearPending_) return;
  clearPending_ = false;
  if (const auto* r = static_cast<const SDL_FRect*>(dst); r != nullptr && opaque && !clipped_) {
    if (r->x <= 0 && r->y <= 0 && r->x + r->w >= static_cast<float>(width_) &&
        r->y + r->h >= static_cast<float>(height_)) {
      return;
    }
  }
  const SDL_Color c = ToSdl(clear_);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void Renderer::ChooseBlend(const Texture& texture, Color tint) {
  // Software blitting an opaque texture with blending on, at full alpha, takes a generic path
  // some thirty times slower than a copy; at a lower alpha it has a fast constant-alpha path.
  if (texture.opaque_) {
    SDL_SetTextureBlendMode(texture.texture_, ToByte(tint.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
}

Texture Renderer::CreateTexture(const Bitmap& bitmap, bool opaque) {
  return FromBitmap(bitmap, opaque ? SDL_PIXELFORMAT_RGB888 : 0, opaque, "texture");
}

Texture Renderer::CreateTriangleTexture(const Bitmap& bitmap) {
  return FromBitmap(bitmap, detail::kPixelFormat, true, "triangle texture");
}

Texture Renderer::FromBitmap(const Bitmap& bitmap, std::uint32_t format, bool opaque, const char* what) {
  detail::SurfacePtr surface = detail::SurfaceFromBitmap(bitmap);
  if (format != 0 && surface != nullptr) surface.reset(SDL_ConvertSurfaceFormat(surface.get(), format, 0));
  SDL_Texture* texture = surface != nullptr ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr;
  if (texture == nullptr) {
    device::LogError("renderer: cannot create a " + std::to_string(bitmap.Width()) + "x" +
                     std::to_string(bitmap.Height()) + " " + what + ": " + std::string(SDL_GetError()));
    return {};
  }
  Texture adopted = Adopt(texture, bitmap.Width(), bitmap.Height());
  adopted.opaque_ = opaque;
  return adopted;
}

Texture Renderer::Adopt(SDL_Texture* texture, int width, int height) {
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  Texture t;
  t.serial_ = nextSerial_++;
  t.texture_ = texture;
  t.owner_ = life_;
  t.generation_ = *life_;
  t.width_ = width;
  t.height_ = height;
  return t;
}

void Renderer::InvalidateTextures() noexcept { ++*life_; }

void Renderer::DrawTexture(const Texture& texture, const Quad& quad, Color tint,
                           const std::optional<TextureRegion>& region) {
  SDL_Texture* native = texture.Native();
  if (native == nullptr || ToByte(tint.a) == 0) return;
  Note(texture, region, tint);
  Note(quad.data(), sizeof quad);
  if (probing_) return;
  ChooseBlend(texture, tint);
  if (const auto aligned = AsAxisAligned(quad)) {
    CopyAxisAligned(native, aligned->rect, aligned->flipX, aligned->flipY, tint, region,
                    texture.opaque_ && ToByte(tint.a) == 255);
  } else {
    Geometry(native, quad, tint, region, texture.Width(), texture.Height());
  }
}

void Renderer::DrawTexture(const Texture& texture, const Rect& rect, Color tint,
                           const std::optional<TextureRegion>& region) {
  SDL_Texture* native = texture.Native();
  if (native == nullptr || ToByte(tint.a) == 0) return;
  Note(texture, region, tint);
  Note(&rect, sizeof rect);
  if (probing_) return;
  ChooseBlend(texture, tint);
  CopyAxisAligned(native, rect, false, false, tint, region, texture.opaque_ && ToByte(tint.a) == 255);
}

void Renderer::CopyAxisAligned(SDL_Texture* texture, const Rect& rect, bool flipX, bool flipY, Color tint,
                               const std::optional<TextureRegion>& region, bool opaque) {
  const std::optional<SDL_FRect> dst = SnapToSdl(rect, static_cast<float>(height_));
  if (!dst) return;
  BeforeDraw(&*dst, opaque);
  ApplyTint(texture, tint);
  SDL_Rect src{};
  const SDL_Rect* srcPtr = nullptr;
  if (region) {
    src = ToSdlRect(*region);
    if (src.w <= 0 || src.h <= 0) return;
    srcPtr = &src;
  }
  if (flipX || flipY) {
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture, srcPtr, &*dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
  } else {
    SDL_RenderCopyF(renderer_, texture, srcPtr, &*dst);
  }
  ++stats_.copies;
}

void Renderer::Geometry(SDL_Texture* texture, const Quad& quad, Color tint, const std::optional<TextureRegion>& region,
                        int textureWidth, int textureHeight) {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (region && textureWidth > 0 && textureHeight > 0) {
    u0 = region->x / static_cast<float>(textureWidth);
    v0 = region->y / static_cast<float>(textureHeight);
    u1 = (region->x + region->width) / static_cast<float>(textureWidth);
    v1 = (region->y + region->height) / static_cast<float>(textureHeight);
  }
  const SDL_Color c = ToSdl(tint);
  // Corners bl, tl, tr, br; a texture's v runs down from its top row.
  const std::array<SDL_FPoint, 4> uv{{{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}}};
  std::array<SDL_Vertex, 4> vertices{};
  for (std::size_t i = 0; i < 4; ++i) vertices[i] = {{quad[i].x, SdlY(quad[i].y)}, c, uv[i]};
  static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
  BeforeDraw(nullptr, false);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (texture != nullptr) ApplyTint(texture, Color::White());  // the vertex colour carries the tint
  SubmitGeometry(renderer_, texture, vertices.data(), 4, kIndices, software_);
  ++stats_.geometry;
}

void Renderer::FillQuad(const Quad& quad, Color color) {
  if (ToByte(color.a) == 0) return;
  if (const auto aligned = AsAxisAligned(quad)) {
    FillRect(aligned->rect, color);
  } else {
    Note(quad.data(), sizeof quad);
    Note(&color, sizeof color);
    if (probing_) return;
    Geometry(nullptr, quad, color, std::nullopt, 0, 0);
  }
}

void Renderer::FillRect(const Rect& rect, Color color) {
  const SDL_Color c = ToSdl(color);
  if (c.a == 0) return;
  const std::optional<SDL_FRect> dst = SnapToSdl(rect, static_cast<float>(height_));
  if (!dst) return;
  Note(&*dst, sizeof *dst);
  Note(&c, sizeof c);
  if (probing_) return;
  BeforeDraw(&*dst, c.a == 255);
  // An opaque fill needs no blending, and SDL then fills at memset speed in software.
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer_, &*dst);
  ++stats_.fills;
}

void Renderer::FillRows(const Rect& rect, std::span<const RowBand> bands) {
  const std::optional<SDL_FRect> dst = SnapToSdl(rect, static_cast<float>(height_));
  if (!dst) return;
  Note(&*dst, sizeof *dst);
  for (const RowBand& band : bands) {
    Note(&band.top, sizeof band.top);
    Note(&band.rows, sizeof band.rows);
    Note(&band.color, sizeof band.color);
  }
  if (probing_) return;
  BeforeDraw(&*dst, true);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  for (const RowBand& band : bands) {
    const SDL_Color c = ToSdl(band.color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    const SDL_FRect r{dst->x, dst->y + static_cast<float>(band.top), dst->w, static_cast<float>(band.rows)};
    SDL_RenderFillRectF(renderer_, &r);
    ++stats_.fills;
  }
}

void Renderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  SDL_Texture* native = texture != nullptr ? texture->Native() : nullptr;
  if (texture != nullptr && native == nullptr) return;
  const std::uint64_t serial = texture != nullptr ? texture->Serial() : 0;
  Note(&serial, sizeof serial);
  Note(vertices.data(), vertices.size_bytes());
  Note(indices.data(), indices.size_bytes());
  if (probing_) return;
  BeforeDraw(nullptr, false);
  std::vector<SDL_Vertex> converted;
  converted.reserve(vertices.size());
  bool opaque = true;
  for (const Vertex& v : vertices) {
    converted.push_back({{v.position.x, SdlY(v.position.y)}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    opaque = opaque && converted.back().color.a == 255;
  }
  // Opaque colours (on an opaque texture, or none) blend to themselves; without blending the
  // software renderer fills several times faster (a lit mesh of thousands of triangles).
  SDL_SetRenderDrawBlendMode(renderer_, opaque && native == nullptr ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (native != nullptr) {
    ApplyTint(native, Color::White());
    if (texture->Opaque()) SDL_SetTextureBlendMode(native, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  SubmitGeometry(renderer_, native, converted.data(), static_cast<int>(converted.size()),
                 indices.first(indices.size() / 3 * 3), software_);
  ++stats_.geometry;
}

void Renderer::SetClip(const std::optional<Rect>& clip) {
  const Rect noted = clip.value_or(Rect{-1, -1, -1, -1});
  Note(&noted, sizeof noted);
  if (probing_) return;
  clipped_ = clip.has_value();
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const int x0 = static_cast<int>(std::lround(clip->x));
  const int x1 = static_cast<int>(std::lround(clip->x + clip->width));
  const int y0 = static_cast<int>(std::lround(clip->y));
  const int y1 = static_cast<int>(std::lround(clip->y + clip->height));
  // SDL treats an empty clip rectangle as "no clipping"; a clip that shows nothing must stay so.
  const SDL_Rect r{x0, height_ - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
  const SDL_Rect nothing{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, r.w > 0 && r.h > 0 ? &r : &nothing);
}

Bitmap Renderer::ReadFrame() {
  assert(!inFrame_ && "ReadFrame during a frame: call EndFrame first");
  Bitmap bitmap(width_, height_);
  if (target_ != nullptr) SDL_SetRenderTarget(renderer_, target_);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.Data(), width_ * 4) != 0) {
    device::LogError("renderer: cannot read the frame back: " + std::string(SDL_GetError()));
    return {};
  }
  return bitmap;
}

bool Renderer::Capture(const std::filesystem::path& path) {
  if (!hasFrame_) {
    device::LogError("capture " + path.string() + ": no frame has been drawn yet: render a frame before capturing");
    return false;
  }
  const Bitmap frame = ReadFrame();
  return !frame.Empty() && WritePng(frame, path);
}

}  // namespace engine::render
