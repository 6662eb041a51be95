// The real chat screen at 1080 × 1920 on the software renderer, side by side with a plain SDL2 +
// SDL2_ttf program drawing the same content without any caching.
//
//   BM_ChatFrame_Game      one frame of the game as a player's phone runs it (update, layout,
//                          drawing): the wallpaper, the header, 30 bubbles (those scrolled into
//                          view are drawn), the two options and the banner ad
//   BM_ChatFrame_HeadlessAtRest/bubbles:N  one undrawn frame of that chat holding N bubbles, with
//                          nothing moving: what the game pays per frame for a long chat at rest
//   BM_ChatFrame_PlainSdl  the same rectangles, pictures and texts, taken from the game's laid-out
//                          screen, drawn by SDL calls a plain program would make: every sprite a
//                          texture stretched over its rectangle (nine pieces where it is sliced),
//                          every text rendered by TTF_RenderUTF8_Blended(_Wrapped) and uploaded
//                          anew each frame, fills by SDL_RenderFillRect, clipped by the scroll view
//                          (what lies wholly outside it is skipped, as any program would);
//                          /linear:1 stretches pictures with linear filtering, as the game does,
//                          /linear:0 with SDL's default nearest-pixel sampling (faster, blockier)
//
// The plain program keeps its fonts open and its sprite textures made: only the text is uncached.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "bench/bench_support.h"
#include "engine/assets/resources.h"
#include "engine/backend/headless_backend.h"
#include "engine/device/allocator.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/text_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/conversation/game_play_panel.h"
#include "game/conversation/level.h"
#include "game/conversation/message_item.h"
#include "game/flow/game_manager.h"
#include "game/flow/prefs.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

// As the game's main does, before anything is allocated.
[[maybe_unused]] const bool kAllocatorSet = (engine::device::KeepLargeBlocksOutOfTheHeap(), true);

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr std::size_t kBubbles = 30;
constexpr int kLevel = 20;  // a conversation with no minigame before it

/// The game at level 20 with the local ad network (as the app runs it), its chat holding 30
/// bubbles with the options up and the banner on screen, settled.
class ChatGame : public bench::HeadlessGame {
 public:
  ChatGame() : HeadlessGame(kLevel, kWidth, kHeight, bench::Ads::Local) {}

  /// Whether Fill draws its last frame (a window does; a headless run draws what it captures).
  bool drawn = true;

  /// The bubbles in the chat.
  [[nodiscard]] std::size_t Bubbles() const {
    return game::flow::GameManager::instance->gamePlayPanel->contentChatRt->Owner().ChildCount();
  }

  /// Adds bubbles until the chat holds `bubbles`, then runs `settleFrames` frames (the last one
  /// drawn). False when the chat never reached its options.
  [[nodiscard]] bool Fill(std::size_t bubbles = kBubbles, int settleFrames = 180) {
    auto& chat = *game::flow::GameManager::instance->gamePlayPanel;
    SceneObject& content = chat.contentChatRt->Owner();
    // The first reply, as a player gives it: the objective banner goes, the contact answers.
    // Then the conversation's own lines, both sides, with each side's picture.
    if (lines_.empty()) {
      if (!WaitForOptions(chat)) return false;
      chat.Option(0);
      if (!WaitForOptions(chat) || chat.CurrentLevel() == nullptr) return false;
      for (const auto& node : chat.CurrentLevel()->dialogues) {
        lines_.push_back(node.message);
        for (const auto& option : node.options) lines_.push_back(option.message);
      }
      theirs_ = AvatarOf(content.Child(0));
      mine_ = AvatarOf(content.Child(1));
    }
    for (std::size_t& i = made_; content.ChildCount() < bubbles; ++i) {
      const bool fromPlayer = i % 3 == 1;
      // Each bubble its own text, as in a real chat (a repeated line would share its picture).
      const std::string& line = lines_[i % lines_.size()];
      chat.CreateMsg(fromPlayer ? *chat.msgTemplateMe : *chat.msgTemplate,
                     i < lines_.size() ? line : std::to_string(i / lines_.size()) + ". " + line,
                     fromPlayer ? mine_ : theirs_);
    }
    // Scrolled to the newest, the banner loaded and shown, every tween at rest.
    for (int i = 1; i < settleFrames; ++i) Runtime().Frame(false);
    Runtime().Frame(drawn);
    return true;
  }

 private:
  bool WaitForOptions(const game::conversation::GamePlayPanel& chat) {
    for (int i = 0; i < 1200 && !chat.option1->ActiveSelf(); ++i) Runtime().Frame(false);
    return chat.option1->ActiveSelf();
  }
  static std::string AvatarOf(const SceneObject& bubble) {
    const auto* item = bubble.GetComponent<game::conversation::MessageItem>();
    return item != nullptr && item->avatar ? item->avatar->sprite : std::string();
  }

  std::vector<std::string> lines_;  // what the bubbles say, the conversation's own lines
  std::string theirs_;              // the contact's picture
  std::string mine_;                // the player's
  std::size_t made_ = 0;            // bubbles Fill has made
};

// --- the plain program -------------------------------------------------------------------------

struct PlainItem {
  enum class Kind { Fill, Picture, Label } kind = Kind::Fill;
  SDL_FRect rect{};  // SDL's y-down pixels
  SDL_Color color{};
  std::optional<SDL_Rect> clip;
  const engine::render::Sprite* sprite = nullptr;
  std::string text;
  int fontPixels = 0;
  bool bold = false;
  int wrapPixels = 0;  // 0: one line
  engine::ui::TextAlign alignment = engine::ui::TextAlign::UpperLeft;
};

[[nodiscard]] SDL_Color SdlColor(engine::Color c, float alpha) {
  const auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}

/// Rich-text tags are markup, not letters.
[[nodiscard]] std::string PlainText(const std::string& text) {
  std::string out;
  bool inTag = false;
  for (const char c : text) {
    if (c == '<') inTag = true;
    if (!inTag) out += c;
    if (c == '>') inTag = false;
  }
  return out;
}

/// What the game's screen shows, as a flat list in drawing order.
class ScreenContent {
 public:
  explicit ScreenContent(engine::Scene& scene) : sprites_(&scene.GetService<engine::render::SpriteRegistry>()) {
    std::vector<const engine::ui::Canvas*> canvases;
    for (const engine::ui::Canvas* canvas : scene.FindObjectsOfType<engine::ui::Canvas>()) {
      if (canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto* a, const auto* b) { return a->sortingOrder < b->sortingOrder; });
    for (const engine::ui::Canvas* canvas : canvases) {
      const auto& rt = static_cast<const engine::ui::RectTransform&>(canvas->GetTransform());
      const engine::Rect r = rt.GetRect();
      const Vec2 scale = Vec2(kWidth, kHeight) / r.Size();
      scale_ = scale.y;
      Walk(canvas->Owner(), glm::translate(glm::scale(engine::Mat4(1), engine::Vec3(scale, 1)), {-r.x, -r.y, 0}), 1,
           std::nullopt);
    }
    AddBanner();
  }
  [[nodiscard]] const std::vector<PlainItem>& Items() const noexcept { return items_; }

 private:
  [[nodiscard]] static SDL_FRect ToSdl(const engine::Mat4& m, const engine::Rect& r) {
    const engine::Vec4 lo = m * engine::Vec4(r.x, r.y, 0, 1);
    const engine::Vec4 hi = m * engine::Vec4(r.x + r.width, r.y + r.height, 0, 1);
    return {std::min(lo.x, hi.x), kHeight - std::max(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
  }
  [[nodiscard]] static bool Outside(const SDL_FRect& r, const std::optional<SDL_Rect>& clip) {
    if (!clip) return false;
    return r.x > clip->x + clip->w || r.y > clip->y + clip->h || r.x + r.w < clip->x || r.y + r.h < clip->y;
  }

  void Walk(const SceneObject& object, const engine::Mat4& m, float alpha, std::optional<SDL_Rect> clip) {
    if (const auto* group = object.GetComponent<engine::ui::CanvasGroup>(); group != nullptr && group->Enabled()) {
      alpha *= group->alpha;
    }
    if (alpha <= 0) return;
    const auto* rt = dynamic_cast<const engine::ui::RectTransform*>(&object.GetTransform());
    if (rt != nullptr) {
      const engine::Rect r = rt->GetRect();
      if (const auto* mask = object.GetComponent<engine::ui::RectMask>(); mask != nullptr && mask->Enabled()) {
        const SDL_FRect f = ToSdl(m, r);
        clip = SDL_Rect{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w), static_cast<int>(f.h)};
      }
      if (const auto* image = object.GetComponent<engine::ui::Image>(); image != nullptr && image->Enabled()) {
        AddImage(*image, ToSdl(m, r), alpha, clip);
      }
      if (const auto* text = object.GetComponent<engine::ui::Text>(); text != nullptr && text->Enabled()) {
        AddText(*text, ToSdl(m, r), alpha, clip);
      }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      const SceneObject& child = object.Child(i);
      if (child.ActiveSelf()) Walk(child, m * child.GetTransform().LocalMatrix(), alpha, clip);
    }
  }

  void AddImage(const engine::ui::Image& image, const SDL_FRect& rect, float alpha, std::optional<SDL_Rect> clip) {
    const SDL_Color color = SdlColor(image.color, alpha);
    if (color.a == 0 || rect.w <= 0 || rect.h <= 0 || Outside(rect, clip)) return;
    PlainItem item;
    item.rect = rect;
    item.color = color;
    item.clip = clip;
    if (!image.sprite.empty()) {
      item.sprite = sprites_->Find(image.sprite);
      if (item.sprite == nullptr) return;
      item.kind = PlainItem::Kind::Picture;
    }
    items_.push_back(item);
  }

  void AddText(const engine::ui::Text& text, const SDL_FRect& rect, float alpha, std::optional<SDL_Rect> clip) {
    const SDL_Color color = SdlColor(text.color, alpha);
    if (text.text.empty() || color.a == 0 || Outside(rect, clip)) return;
    items_.push_back({.kind = PlainItem::Kind::Label,
                      .rect = rect,
                      .color = color,
                      .clip = clip,
                      .sprite = nullptr,
                      .text = text.richText ? PlainText(text.text) : text.text.str(),
                      .fontPixels = std::max(1, static_cast<int>(text.fontSize * scale_ + 0.5f)),
                      .bold = text.fontStyle == engine::ui::FontStyle::Bold,
                      .wrapPixels = text.wrap ? static_cast<int>(rect.w) : 0,
                      .alignment = text.alignment});
  }

  // The ad network's banner: a white strip along the bottom with its badge, icon, two lines and
  // its call to action.
  void AddBanner() {
    const float h = 160 * scale_;
    const float top = kHeight - h;
    const auto fill = [this](SDL_FRect r, SDL_Color c) {
      PlainItem item;
      item.rect = r;
      item.color = c;
      items_.push_back(item);
    };
    const auto label = [this](SDL_FRect r, std::string text, float size, bool bold) {
      items_.push_back({.kind = PlainItem::Kind::Label,
                        .rect = r,
                        .color = {30, 30, 30, 255},
                        .clip = std::nullopt,
                        .sprite = nullptr,
                        .text = std::move(text),
                        .fontPixels = static_cast<int>(size * scale_),
                        .bold = bold,
                        .wrapPixels = 0,
                        .alignment = engine::ui::TextAlign::MiddleLeft});
    };
    fill({0, top, kWidth, h}, {255, 255, 255, 255});
    fill({14, top + 14, 50, 30}, {250, 200, 60, 255});
    label({14, top + 14, 50, 30}, "Ad", 21, true);
    fill({84, top + 30, 100, 100}, {60, 140, 250, 255});
    label({210, top + 30, 600, 56}, "Bubble Pop Saga", 40, true);
    label({210, top + 86, 600, 46}, "Pop, match and relax", 30, false);
    fill({kWidth - 220, top + 41, 180, 78}, {60, 140, 250, 255});
    label({kWidth - 220, top + 41, 180, 78}, "Install", 34, true);
  }

  const engine::render::SpriteRegistry* sprites_;
  float scale_ = 1;
  std::vector<PlainItem> items_;
};

/// A plain SDL2 program: a software renderer into a 1080 × 1920 surface, a texture per sprite
/// made once, fonts opened once per pixel size.
class PlainProgram {
 public:
  PlainProgram(const std::vector<PlainItem>& items, bool linear) : items_(items) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, linear ? "linear" : "nearest");
    target_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    TTF_Init();
    for (const PlainItem& item : items_) {
      if (item.kind == PlainItem::Kind::Picture && !textures_.contains(item.sprite)) {
        textures_[item.sprite] = MakeTexture(*item.sprite);
      }
      if (item.kind == PlainItem::Kind::Label) Font(item.fontPixels, item.bold);
    }
  }
  PlainProgram(const PlainProgram&) = delete;
  PlainProgram& operator=(const PlainProgram&) = delete;
  ~PlainProgram() {
    for (auto& [sprite, texture] : textures_) SDL_DestroyTexture(texture);
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
    TTF_Quit();
  }

  void Save(const std::string& file) { IMG_SavePNG(target_, file.c_str()); }
  [[nodiscard]] bool Ready() const { return renderer_ != nullptr && !fonts_.empty(); }

  void Frame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const PlainItem& item : items_) {
      if (item.clip) {
        SDL_RenderSetClipRect(renderer_, &*item.clip);
      } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
      }
      switch (item.kind) {
        case PlainItem::Kind::Fill:
          SDL_SetRenderDrawBlendMode(renderer_, item.color.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
          SDL_SetRenderDrawColor(renderer_, item.color.r, item.color.g, item.color.b, item.color.a);
          SDL_RenderFillRectF(renderer_, &item.rect);
          break;
        case PlainItem::Kind::Picture:
          DrawPicture(item);
          break;
        case PlainItem::Kind::Label:
          DrawLabel(item);
          break;
      }
    }
    SDL_RenderPresent(renderer_);
  }

 private:
  [[nodiscard]] SDL_Texture* MakeTexture(const engine::render::Sprite& sprite) {
    const engine::render::Bitmap& bitmap = sprite.Pixels();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<engine::render::Rgba8*>(bitmap.Data()), bitmap.Width(),
                                           bitmap.Height(), 32, bitmap.Width() * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
  }

  TTF_Font* Font(int pixels, bool bold) {
    const auto key = std::pair(pixels, bold);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(bold ? "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"
                                       : "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
                                  pixels);
    if (font != nullptr) fonts_[key] = font;
    return font;
  }

  void DrawPicture(const PlainItem& item) {
    SDL_Texture* texture = textures_[item.sprite];
    SDL_SetTextureColorMod(texture, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(texture, item.color.a);
    const engine::render::SliceBorder& b = item.sprite->Border();
    if (!b.Any()) {
      SDL_RenderCopyF(renderer_, texture, nullptr, &item.rect);
      return;
    }
    const int sw = item.sprite->Width();
    const int sh = item.sprite->Height();
    const std::array<int, 4> sx{0, b.left, sw - b.right, sw};
    const std::array<int, 4> sy{0, b.top, sh - b.bottom, sh};
    const float scale = static_cast<float>(kHeight) / 1920.0f;
    const std::array<float, 4> dx{item.rect.x, item.rect.x + b.left * scale,
                                  item.rect.x + item.rect.w - b.right * scale, item.rect.x + item.rect.w};
    const std::array<float, 4> dy{item.rect.y, item.rect.y + b.top * scale,
                                  item.rect.y + item.rect.h - b.bottom * scale, item.rect.y + item.rect.h};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        const SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
        const SDL_FRect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
        if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) SDL_RenderCopyF(renderer_, texture, &src, &dst);
      }
    }
  }

  void DrawLabel(const PlainItem& item) {
    TTF_Font* font = Font(item.fontPixels, item.bold);
    if (font == nullptr) return;
    SDL_Surface* surface = item.wrapPixels > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, item.text.c_str(), item.color,
                                                                                static_cast<Uint32>(item.wrapPixels))
                                               : TTF_RenderUTF8_Blended(font, item.text.c_str(), item.color);
    if (surface == nullptr) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FRect dst{item.rect.x, item.rect.y, static_cast<float>(surface->w), static_cast<float>(surface->h)};
    const int a = static_cast<int>(item.alignment);
    if (a % 3 == 1) dst.x += (item.rect.w - dst.w) / 2;
    if (a % 3 == 2) dst.x += item.rect.w - dst.w;
    if (a / 3 == 1) dst.y += (item.rect.h - dst.h) / 2;
    if (a / 3 == 2) dst.y += item.rect.h - dst.h;
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(surface);
  }

  std::vector<PlainItem> items_;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::map<const engine::render::Sprite*, SDL_Texture*> textures_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

void BM_ChatFrame_Game(benchmark::State& state) {
  ChatGame game;
  if (!game.Fill()) {
    state.SkipWithError("the chat never showed its options");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(game.Runtime().Frame(true));
  if (const char* png = std::getenv("FIBCHAT_BENCH_PNG"))
    (void)game.Runtime().GetBackend().Capture(std::string(png) + "-game.png");
  const auto& stats = game.Runtime().GetBackend().GetRenderer().Stats();
  state.counters["copies"] = stats.copies;
  state.counters["fills"] = stats.fills;
  state.counters["texts"] = game.Runtime().LastDrawStats().texts;
}
BENCHMARK(BM_ChatFrame_Game)->Unit(benchmark::kMillisecond);

void BM_ChatFrame_PlainSdl(benchmark::State& state) {
  ChatGame game;
  if (!game.Fill()) {
    state.SkipWithError("the chat never showed its options");
    return;
  }
  ScreenContent content(game.Runtime().GetScene());
  PlainProgram plain(content.Items(), state.range(0) == 1);
  if (!plain.Ready()) {
    state.SkipWithError("SDL's software renderer or the fonts did not open");
    return;
  }
  for (auto _ : state) plain.Frame();
  if (const char* png = std::getenv("FIBCHAT_BENCH_PNG")) plain.Save(std::string(png) + "-plain.png");
  state.counters["items"] = static_cast<double>(content.Items().size());
}
void BM_ChatFrame_HeadlessAtRest(benchmark::State& state) {
  ChatGame game;
  if (!game.Fill(static_cast<std::size_t>(state.range(0)))) {
    state.SkipWithError("the chat never showed its options");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(game.Runtime().Frame(false));
}
BENCHMARK(BM_ChatFrame_HeadlessAtRest)->ArgName("bubbles")->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

/// The process's resident memory now, from /proc/self/statm.
[[nodiscard]] double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  double pages = 0;
  double resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A chat growing bubble by bubble, each drawn as it arrives (two frames apart, far faster than a
// conversation: the caches hold the most then) and the chat scrolled to it, as a long
// conversation is played, with the game's allocator settings. The process starts fresh; what it grows by from 30 to 150
// bubbles is mostly the caches and the allocator filling up once. From 150 to 450 it should grow by the bubbles' own
// objects only:
//   MB_per_bubble     resident memory grown per bubble from 150 to 450
//   MB_per_bubble_30  the same from 30 to 450, warm-up included
//   peak_MB           the process's peak resident memory
void BM_ChatMemoryPerBubble(benchmark::State& state) {
  for (auto _ : state) {
    ChatGame game;
    game.drawn = state.range(0) == 1;
    const auto grow = [&](std::size_t to) {
      for (std::size_t n = game.Bubbles(); n < to; ++n) {
        if (!game.Fill(n + 1, 2)) return false;
      }
      return true;
    };
    if (!game.Fill()) {
      state.SkipWithError("the chat never showed its options");
      return;
    }
    const double start = ResidentMegabytes();
    constexpr std::size_t kWarm = 150;
    constexpr std::size_t kEnd = 450;
    if (!grow(kWarm)) {
      state.SkipWithError("the chat lost its options");
      return;
    }
    const double warm = ResidentMegabytes();
    if (!grow(kEnd)) {
      state.SkipWithError("the chat lost its options");
      return;
    }
    const double end = ResidentMegabytes();
    state.counters["MB_per_bubble"] = (end - warm) / static_cast<double>(kEnd - kWarm);
    state.counters["MB_per_bubble_30"] = (end - start) / static_cast<double>(kEnd - kBubbles);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const auto text = game.Runtime().GetScene().GetService<engine::render::TextRenderer>().CacheStats();
    state.counters["text_textures"] = static_cast<double>(text.textures);
  }
}
BENCHMARK(BM_ChatMemoryPerBubble)->ArgName("drawn")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ChatFrame_PlainSdl)->ArgName("linear")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
