/*
 * Turns label text into textures and keeps the results in two caches, one of layouts and one of
 * rendered blocks. Render looks for the block first; on a miss it fetches the layout through the
 * layout cache, paints it to surfaces and uploads them through the given renderer. Measuring uses
 * the same layout cache, so it sees the lines that get drawn. Both caches share one frame counter,
 * and entries leave either in Trim or in bulk when an insertion finds the cache full.
 */
#include "engine/render/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/render/detail/font_library.h"
#include "engine/render/detail/text_composer.h"

namespace engine::render {
namespace {

/// Everything but the text that decides how a layout or a block comes out.
struct Params {
  int layoutPx = 0;
  int style = 0;
  int align = 0;  // 0 for layouts
  bool rich = false;
  int cjkFace = 0;
  float wrapWidth = 0;
  float lineSpacing = 1;
  float pixelScale = 0;          // 0 for layouts
  std::uint32_t rgb = 0xFFFFFF;  // the colour a block is rendered in; white for layouts
  friend bool operator==(const Params&, const Params&) = default;
};

struct KeyView {
  std::string_view text;
  Params params;
};
struct Key {
  std::string text;
  Params params;
};

[[nodiscard]] KeyView View(const Key& k) noexcept { return {k.text, k.params}; }
[[nodiscard]] KeyView View(const KeyView& k) noexcept { return k; }

// Lookups take a KeyView, so finding an unchanged label allocates nothing.
struct KeyHash {
  using is_transparent = void;
  [[nodiscard]] std::size_t operator()(const auto& key) const noexcept {
    const KeyView k = View(key);
    std::size_t h = std::hash<std::string_view>{}(k.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.params.layoutPx));
    // Packs four small fields into one number without overlap while align and cjkFace stay below
    // 8: style 1, align 2, face 3 and rich text give ((1 * 8 + 2) * 8 + 3) * 2 + 1 = 167.
    mix(static_cast<std::size_t>(((k.params.style * 8 + k.params.align) * 8 + k.params.cjkFace) * 2 + k.params.rich));
    mix(std::hash<float>{}(k.params.wrapWidth));
    mix(std::hash<float>{}(k.params.lineSpacing));
    mix(std::hash<float>{}(k.params.pixelScale));
    mix(k.params.rgb);
    return h;
  }
};
struct KeyEqual {
  using is_transparent = void;
  [[nodiscard]] bool operator()(const auto& a, const auto& b) const noexcept {
    const KeyView x = View(a);
    const KeyView y = View(b);
    return x.params == y.params && x.text == y.text;
  }
};

template <class V>
using Cache = std::unordered_map<Key, V, KeyHash, KeyEqual>;

// A block found in its cache does not touch its layout, so the layout of an unchanging label can
// age out while the block lives on; it is built again when next asked for.
struct LayoutEntry {
  TextLayout layout;
  std::uint64_t lastUsed = 0;
};

struct BlockEntry {
  TextBlock block;
  bool empty = false;  // nothing to draw (blank text or no font); remembered all the same
  std::uint64_t lastUsed = 0;
};

/// Drops entries unused since `oldest`, then the least recently used while over `cap`.
template <class V>
std::size_t Evict(Cache<V>& cache, std::uint64_t oldest, std::size_t cap) {
  const std::size_t before = cache.size();
  // With `oldest` 0 this removes nothing, as stamps are unsigned: callers making room for an
  // insertion rely on the cap alone.
  std::erase_if(cache, [oldest](const auto& entry) { return entry.second.lastUsed < oldest; });
  if (cache.size() > cap) {
    std::vector<std::uint64_t> stamps;
    stamps.reserve(cache.size());
    for (const auto& [key, value] : cache) stamps.push_back(value.lastUsed);
    // Keep the `cap` most recent; ties at the threshold go too, which only errs on the small side.
    std::nth_element(stamps.begin(), stamps.begin() + static_cast<std::ptrdiff_t>(cache.size() - cap), stamps.end());
    // With 1024 entries and a cap of 768 this is index 256, the 257th oldest stamp; dropping it
    // and everything older leaves at most 767. If all stamps are equal, the whole cache goes.
    const std::uint64_t threshold = stamps[cache.size() - cap];
    std::erase_if(cache, [threshold](const auto& entry) { return entry.second.lastUsed <= threshold; });
  }
  return before - cache.size();
}

}  // namespace

struct TextRenderer::Impl {
  // `fonts` is built from `def.fonts` because `d` has been moved from by then; this needs `def`
  // declared before `fonts`.
  explicit Impl(TextRendererDef d) : def(std::move(d)), fonts(def.fonts) {}

  TextRendererDef def;
  detail::FontLibrary fonts;
  Cache<LayoutEntry> layouts;
  Cache<BlockEntry> blocks;
  std::uint64_t frame = 0;
  std::uint64_t rendered = 0;
  std::uint64_t evicted = 0;
  TextLayout emptyLayout;

  // Builds the layout key: alignment and scale stay 0 and the colour white, so labels differing
  // only in these share a layout; Render fills them in for its block key. Negative wrap widths
  // become 0. Since the CJK face is in the key, entries made before SetCjkFace changes it stop
  // matching and need no flush.
  [[nodiscard]] Params ParamsOf(const TextFormat& format, float wrapWidth) const noexcept {
    return {detail::PixelSize(format.fontSize),
            static_cast<int>(format.style),
            0,
            format.richText,
            static_cast<int>(fonts.GetCjkFace()),
            std::max(wrapWidth, 0.0f),
            format.lineSpacing,
            0};
  }
  const TextLayout& Layout(std::string_view text, const TextFormat& format, float wrapWidth);
  void RenderBlock(Renderer& renderer, const TextLayout& layout, const TextFormat& format, HorizontalAlign align,
                   float wrapWidth, float pixelScale, std::uint32_t rgb, BlockEntry& entry);
};

[[nodiscard]] std::uint32_t PackRgb(Color c) noexcept {
  // Clamping first keeps a channel from spilling into its neighbour; rounding then turns (1, 0.5,
  // 0) into 255, 128, 0, packed as 0xFF8000. Alpha is left out.
  const auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

/// Multiplies the colour of every pixel of an ARGB8888 surface by `rgb`.
void Colorize(SDL_Surface* surface, std::uint32_t rgb) {
  if (surface == nullptr || rgb == 0xFFFFFF || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  const std::uint32_t r = rgb >> 16 & 0xFF;
  const std::uint32_t g = rgb >> 8 & 0xFF;
  const std::uint32_t b = rgb & 0xFF;
  if (SDL_LockSurface(surface) != 0) return;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const std::uint32_t p = row[x];
      if ((p >> 24) == 0) continue;
      // Alpha is kept and each channel becomes channel * tint / 255, the 127 rounding to nearest:
      // 255 under tint 128 gives 128, and 128 under tint 128 gives 16511 / 255 = 64.
      row[x] = (p & 0xFF000000u) | ((p >> 16 & 0xFF) * r + 127) / 255 << 16 | ((p >> 8 & 0xFF) * g + 127) / 255 << 8 |
               ((p & 0xFF) * b + 127) / 255;
    }
  }
  SDL_UnlockSurface(surface);
}

const TextLayout& TextRenderer::Impl::Layout(std::string_view text, const TextFormat& format, float wrapWidth) {
  if (text.empty() || format.fontSize <= 0) return emptyLayout;
  const Params params = ParamsOf(format, wrapWidth);
  if (auto it = layouts.find(KeyView{text, params}); it != layouts.end()) {
    it->second.lastUsed = frame;
    return it->second.layout;
  }
  // Room is made before the insertion, so the new entry cannot be evicted by its own arrival.
  // Cutting to three quarters instead of by one keeps this scan from running on each later miss.
  if (layouts.size() >= def.maxEntries) evicted += Evict(layouts, 0, def.maxEntries * 3 / 4);

  LayoutEntry entry;
  entry.lastUsed = frame;
  if (fonts.Available()) entry.layout = detail::BuildLayout(fonts, text, format, params.wrapWidth);
  // A rehash does not move the elements of an unordered_map, so the returned reference lasts until
  // this entry is evicted.
  return layouts.emplace(Key{std::string(text), params}, std::move(entry)).first->second.layout;
}

void TextRenderer::Impl::RenderBlock(Renderer& renderer, const TextLayout& layout, const TextFormat& format,
                                     HorizontalAlign align, float wrapWidth, float pixelScale, std::uint32_t rgb,
                                     BlockEntry& entry) {
  // Starts from "nothing to draw", so each early return below leaves a valid entry, which Render
  // answers with nullptr and does not try again while it is cached.
  entry.block = {};
  entry.empty = true;
  const detail::BlockSurfaces surfaces =
      detail::PaintBlock(fonts, layout, format, align, std::max(wrapWidth, 0.0f), pixelScale);
  if (surfaces.tinted == nullptr) return;
  Colorize(surfaces.tinted.get(), rgb);
  const int width = surfaces.tinted->w;
  const int height = surfaces.tinted->h;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer.Native(), surfaces.tinted.get());
  if (texture == nullptr) return;
  entry.block.texture = renderer.Adopt(texture, width, height);
  if (surfaces.fixedColor != nullptr) {
    if (SDL_Texture* fixed = SDL_CreateTextureFromSurface(renderer.Native(), surfaces.fixedColor.get())) {
      entry.block.fixedColor = renderer.Adopt(fixed, width, height);
    }
  }
  entry.block.pixelSize = {static_cast<float>(width), static_cast<float>(height)};
  entry.block.pixelScale = pixelScale;
  entry.block.colored = rgb != 0xFFFFFF;
  entry.empty = false;
  ++rendered;
}
TextRenderer::TextRenderer(TextRendererDef def) : impl_(std::make_unique<Impl>(std::move(def))) {}
TextRenderer::~TextRenderer() = default;

bool TextRenderer::HasFont() { return impl_->fonts.Available(); }

void TextRenderer::SetCjkFace(CjkFace face) { impl_->fonts.SetCjkFace(face); }
CjkFace TextRenderer::GetCjkFace() const noexcept { return impl_->fonts.GetCjkFace(); }
bool TextRenderer::GlyphProvided(FontFace face, char32_t codePoint) { return impl_->fonts.Provides(face, codePoint); }

void DrawTextBlock(Renderer& renderer, const TextBlock& block, const Quad& quad, Color tint) {
  // A block already rendered in its colour must not be multiplied by it again, so it gets only the
  // label's alpha; otherwise the full tint colours the white glyphs.
  renderer.DrawTexture(block.texture, quad, block.colored ? Color::White().WithAlpha(tint.a) : tint);
  if (block.fixedColor.Valid()) renderer.DrawTexture(block.fixedColor, quad, Color::White().WithAlpha(tint.a));
}

void DrawTextBlock(Renderer& renderer, const TextBlock& block, const Rect& rect, Color tint) {
  renderer.DrawTexture(block.texture, rect, block.colored ? Color::White().WithAlpha(tint.a) : tint);
  if (block.fixedColor.Valid()) renderer.DrawTexture(block.fixedColor, rect, Color::White().WithAlpha(tint.a));
}

Vec2 TextRenderer::MeasureText(std::string_view text, const TextFormat& format, float wrapWidth) {
  return impl_->Layout(text, format, wrapWidth).size;
}

const TextLayout& TextRenderer::Layout(std::string_view text, const TextFormat& format, float wrapWidth) {
  return impl_->Layout(text, format, wrapWidth);
}

const TextBlock* TextRenderer::Render(Renderer& renderer, std::string_view text, const TextFormat& format,
                                      float wrapWidth, HorizontalAlign align, float pixelScale, Color color) {
  if (text.empty() || format.fontSize <= 0 || pixelScale <= 0) return nullptr;
  // Taking the maximum keeps the counter from running backwards when a renderer reports a lower
  // frame index, so stamps stay comparable.
  impl_->frame = std::max(impl_->frame, renderer.FrameIndex());
  Params params = impl_->ParamsOf(format, wrapWidth);
  params.align = static_cast<int>(align);
  params.pixelScale = pixelScale;
  // Otherwise the key keeps white and one block serves the label in any colour; on a software
  // renderer each colour gets its own block. Alpha is not in the key, so a fade reuses the block.
  if (renderer.Software()) params.rgb = PackRgb(color);
  auto it = impl_->blocks.find(KeyView{text, params});
  if (it == impl_->blocks.end()) {
    if (impl_->blocks.size() >= impl_->def.maxEntries) {
      impl_->evicted += Evict(impl_->blocks, 0, impl_->def.maxEntries * 3 / 4);
    }
    // The entry goes in before it is painted. Layout below may evict layouts but not blocks, so
    // `it` stays valid.
    it = impl_->blocks.emplace(Key{std::string(text), params}, BlockEntry{}).first;
    impl_->RenderBlock(renderer, impl_->Layout(text, format, wrapWidth), format, align, wrapWidth, pixelScale,
                       params.rgb, it->second);
  } else if (!it->second.empty && !it->second.block.texture.BelongsTo(renderer)) {
    // Made for another renderer, or lost in a device reset.
    impl_->RenderBlock(renderer, impl_->Layout(text, format, wrapWidth), format, align, wrapWidth, pixelScale,
                       params.rgb, it->second);
  }
  it->second.lastUsed = impl_->frame;
  return it->second.empty ? nullptr : &it->second.block;
}

void TextRenderer::Trim(std::uint64_t frame) {
  impl_->frame = std::max(impl_->frame, frame);
  const auto trim = [this](auto& cache, std::uint64_t idleFrames) {
    // The comparison guards the unsigned subtraction, which would wrap in the first frames and
    // evict everything. At frame 200 with 10 idle frames, entries stamped below 190 go and those
    // stamped 190 stay.
    if (impl_->frame > idleFrames) impl_->evicted += Evict(cache, impl_->frame - idleFrames, impl_->def.maxEntries);
  };
  trim(impl_->blocks, impl_->def.evictBlocksAfterFrames);
  trim(impl_->layouts, impl_->def.evictAfterFrames);
}

TextCacheStats TextRenderer::CacheStats() const noexcept {
  return {impl_->blocks.size(), impl_->layouts.size(), impl_->rendered, impl_->evicted};
}

}  // namespace engine::render
