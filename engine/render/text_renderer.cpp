#include "engine/render/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/render/detail/font_library.h"

namespace engine::render {
namespace {

[[nodiscard]] int PixelSize(float size) noexcept { return std::max(1, static_cast<int>(std::lround(size))); }

/// The pixel size a label is drawn at on screen. Rounded down, never up: lines were broken to
/// fit at the canvas size, and a font even a fraction of a pixel larger would make a full line
/// stick out of its rectangle.
[[nodiscard]] int RenderPixelSize(float screenSize) noexcept {
  return std::max(1, static_cast<int>(std::floor(screenSize + 1e-3f)));
}

/// Everything but the text that decides how a layout or a block comes out.
struct Params {
  int layoutPx = 0;
  int renderPx = 0;  // 0 for layouts
  int style = 0;
  int align = 0;     // 0 for layouts
  float wrapWidth = 0;
  float lineSpacing = 1;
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
    mix(static_cast<std::size_t>(k.params.renderPx));
    mix(static_cast<std::size_t>(k.params.style * 8 + k.params.align));
    mix(std::hash<float>{}(k.params.wrapWidth));
    mix(std::hash<float>{}(k.params.lineSpacing));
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
  std::erase_if(cache, [oldest](const auto& entry) { return entry.second.lastUsed < oldest; });
  if (cache.size() > cap) {
    std::vector<std::uint64_t> stamps;
    stamps.reserve(cache.size());
    for (const auto& [key, value] : cache) stamps.push_back(value.lastUsed);
    // Keep the `cap` most recent; ties at the threshold go too, which only errs on the small side.
    std::nth_element(stamps.begin(), stamps.begin() + static_cast<std::ptrdiff_t>(cache.size() - cap), stamps.end());
    const std::uint64_t threshold = stamps[cache.size() - cap];
    std::erase_if(cache, [threshold](const auto& entry) { return entry.second.lastUsed <= threshold; });
  }
  return before - cache.size();
}

}  // namespace

struct TextRenderer::Impl {
  explicit Impl(TextRendererDef d) : def(std::move(d)), fonts(def.fonts) {}

  TextRendererDef def;
  detail::FontLibrary fonts;
  Cache<LayoutEntry> layouts;
  Cache<BlockEntry> blocks;
  std::uint64_t frame = 0;
  std::uint64_t rendered = 0;
  std::uint64_t evicted = 0;
  TextLayout emptyLayout;

  const TextLayout& Layout(std::string_view text, const TextFormat& format, float wrapWidth);
  void RenderBlock(Renderer& renderer, const TextLayout& layout, const TextFormat& format, int renderPx,
                   HorizontalAlign align, float pixelScale, BlockEntry& entry);
};

const TextLayout& TextRenderer::Impl::Layout(std::string_view text, const TextFormat& format, float wrapWidth) {
  if (text.empty() || format.fontSize <= 0) return emptyLayout;
  const Params params{PixelSize(format.fontSize), 0, static_cast<int>(format.style), 0, std::max(wrapWidth, 0.0f),
                      format.lineSpacing};
  if (auto it = layouts.find(KeyView{text, params}); it != layouts.end()) {
    it->second.lastUsed = frame;
    return it->second.layout;
  }
  if (layouts.size() >= def.maxEntries) evicted += Evict(layouts, 0, def.maxEntries * 3 / 4);

  LayoutEntry entry;
  entry.lastUsed = frame;
  if (fonts.Available()) {
    const int px = params.layoutPx;
    const ui::FontStyle style = format.style;
    entry.layout.lines = BreakLines(text, params.wrapWidth, [&](std::string_view s) {
      return static_cast<float>(fonts.MeasureLine(s, style, px));
    });
    entry.layout.lineHeight = static_cast<float>(fonts.LineSkip(style, px, detail::FontUse::Layout)) * format.lineSpacing;
    float width = 0;
    for (const TextLine& line : entry.layout.lines) width = std::max(width, line.width);
    const auto n = static_cast<float>(entry.layout.lines.size());
    entry.layout.size = {width, entry.layout.lineHeight * (n - 1) + static_cast<float>(fonts.LineHeight(style, px, detail::FontUse::Layout))};
  }
  return layouts.emplace(Key{std::string(text), params}, std::move(entry)).first->second.layout;
}

void TextRenderer::Impl::RenderBlock(Renderer& renderer, const TextLayout& layout, const TextFormat& format,
                                     int renderPx, HorizontalAlign align, float pixelScale, BlockEntry& entry) {
  entry.block = {};
  entry.empty = true;
  std::vector<detail::SurfacePtr> lines;
  int width = 0;
  for (const TextLine& line : layout.lines) {
    lines.push_back(fonts.RenderLine(line.text, format.style, renderPx));
    if (lines.back() != nullptr) width = std::max(width, lines.back()->w);
  }
  if (width == 0) return;
  const float lineHeight = static_cast<float>(fonts.LineSkip(format.style, renderPx, detail::FontUse::Render)) * format.lineSpacing;
  const int glyphHeight = fonts.LineHeight(format.style, renderPx, detail::FontUse::Render);
  const int height = static_cast<int>(std::lround(lineHeight * static_cast<float>(lines.size() - 1))) + glyphHeight;
  if (height <= 0) return;

  detail::SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, detail::kPixelFormat));
  if (block == nullptr) return;
  // Transparent white, so that glyph edges blended in (where lines overlap under a tight line
  // spacing) keep white colour and only gain alpha.
  SDL_FillRect(block.get(), nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SDL_Surface* line = lines[i].get();
    if (line == nullptr) continue;
    int x = 0;
    if (align == HorizontalAlign::Center) x = (width - line->w) / 2;
    if (align == HorizontalAlign::Right) x = width - line->w;
    SDL_Rect dst{x, static_cast<int>(std::lround(lineHeight * static_cast<float>(i))), line->w, line->h};
    SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(line, nullptr, block.get(), &dst);
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer.Native(), block.get());
  if (texture == nullptr) return;
  entry.block.texture = renderer.Adopt(texture, width, height);
  entry.block.pixelSize = {static_cast<float>(width), static_cast<float>(height)};
  entry.block.pixelScale = pixelScale;
  entry.empty = false;
  ++rendered;
}

TextRenderer::TextRenderer(TextRendererDef def) : impl_(std::make_unique<Impl>(std::move(def))) {}
TextRenderer::~TextRenderer() = default;

bool TextRenderer::HasFont() { return impl_->fonts.Available(); }

Vec2 TextRenderer::MeasureText(std::string_view text, const TextFormat& format, float wrapWidth) {
  return impl_->Layout(text, format, wrapWidth).size;
}

const TextLayout& TextRenderer::Layout(std::string_view text, const TextFormat& format, float wrapWidth) {
  return impl_->Layout(text, format, wrapWidth);
}

const TextBlock* TextRenderer::Render(Renderer& renderer, std::string_view text, const TextFormat& format,
                                      float wrapWidth, HorizontalAlign align, float pixelScale) {
  if (text.empty() || format.fontSize <= 0 || pixelScale <= 0) return nullptr;
  impl_->frame = std::max(impl_->frame, renderer.FrameIndex());
  const int renderPx = RenderPixelSize(static_cast<float>(PixelSize(format.fontSize)) * pixelScale);
  const Params params{PixelSize(format.fontSize), renderPx, static_cast<int>(format.style), static_cast<int>(align),
                      std::max(wrapWidth, 0.0f), format.lineSpacing};
  auto it = impl_->blocks.find(KeyView{text, params});
  if (it == impl_->blocks.end()) {
    if (impl_->blocks.size() >= impl_->def.maxEntries) {
      impl_->evicted += Evict(impl_->blocks, 0, impl_->def.maxEntries * 3 / 4);
    }
    it = impl_->blocks.emplace(Key{std::string(text), params}, BlockEntry{}).first;
    impl_->RenderBlock(renderer, impl_->Layout(text, format, wrapWidth), format, renderPx, align, pixelScale, it->second);
  } else if (!it->second.empty && !it->second.block.texture.BelongsTo(renderer)) {
    // Made for another renderer, or lost in a device reset.
    impl_->RenderBlock(renderer, impl_->Layout(text, format, wrapWidth), format, renderPx, align, pixelScale, it->second);
  }
  it->second.lastUsed = impl_->frame;
  return it->second.empty ? nullptr : &it->second.block;
}

void TextRenderer::Trim(std::uint64_t frame) {
  impl_->frame = std::max(impl_->frame, frame);
  if (impl_->frame <= impl_->def.evictAfterFrames) return;
  const std::uint64_t oldest = impl_->frame - impl_->def.evictAfterFrames;
  impl_->evicted += Evict(impl_->blocks, oldest, impl_->def.maxEntries);
  impl_->evicted += Evict(impl_->layouts, oldest, impl_->def.maxEntries);
}

TextCacheStats TextRenderer::CacheStats() const noexcept {
  return {impl_->blocks.size(), impl_->layouts.size(), impl_->rendered, impl_->evicted};
}

}  // namespace engine::render
