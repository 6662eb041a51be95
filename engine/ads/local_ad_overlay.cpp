/*
 * Draws the local ads over the game, takes their input and runs their clock. At most one
 * full-screen ad is held in `current_`: Present starts it, Update advances its time and raises the
 * reward, and a completed tap on the close control ends it. Banners are held weakly and asked on
 * each use whether and where they are on screen. Layout is in canvas units with y growing upwards,
 * while input and BannerRect use screen pixels, so each crossing between the two needs the scale.
 */
#include "engine/ads/local_ad_overlay.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <utility>

#include "engine/ads/detail/ad_painter.h"
#include "engine/ads/detail/ad_products.h"
#include "engine/backend/backend.h"
#include "engine/render/text_renderer.h"

namespace engine::ads {
namespace {

using render::HorizontalAlign;
using render::TextFormat;
using render::VerticalAlign;
using ui::FontStyle;

// The overlay is laid out in main-canvas units: 1080 across, as tall as the screen's aspect makes.
constexpr float kCanvasWidth = 1080;
constexpr float kMargin = 48;
constexpr float kTopInset = 64;
constexpr float kCloseRadius = 48;
constexpr float kCloseHitRadius = 84;  // a finger's reach around the control
constexpr float kPillHeight = 80;
constexpr float kCardWidth = 920;
constexpr float kCardHeight = 1220;
constexpr float kCardRadius = 56;
constexpr float kHeroHeight = 560;
constexpr double kTimeEpsilon = 1e-9;  // 300 frames of 1/60 s must reach 5 s

const Color kBackdrop = Color::FromBytes(11, 12, 16, 222);
const Color kInk = Color::FromBytes(29, 31, 36);
const Color kMuted = Color::FromBytes(110, 115, 128);
const Color kHairline = Color::FromBytes(218, 221, 227);
const Color kEarned = Color::FromBytes(52, 199, 123);
const Color kBadge = Color::FromBytes(244, 180, 0);

// Wraps any product number into the table. The second modulo handles negatives, whose C++
// remainder is negative: with 5 products, -7 gives -2, then 3.
[[nodiscard]] const detail::AdProduct& ProductOf(const FullScreenAd& ad) noexcept {
  if (ad.kind == FullScreenKind::BannerLanding) return detail::kBannerProduct;
  const auto count = static_cast<int>(detail::kProducts.size());
  return detail::kProducts[static_cast<std::size_t>(((ad.product % count) + count) % count)];
}

// Rounds up, so 5 s with 3.2 s gone reads 2. The epsilon stops a rounding error just above a whole
// second from showing one too many, and the floor of 1 means a running countdown doesn't read 0.
[[nodiscard]] int SecondsLeft(double until, double elapsed) noexcept {
  return std::max(1, static_cast<int>(std::ceil(until - elapsed - kTimeEpsilon)));
}

[[nodiscard]] Rect Inset(const Rect& r, float dx, float dy) noexcept {
  return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}

}  // namespace

LocalAdOverlay::LocalAdOverlay(backend::Backend& backend, render::TextRenderer& text, std::function<void()> onShutdown)
    : backend_(backend),
      text_(text),
      onShutdown_(std::move(onShutdown)),
      painter_(std::make_unique<detail::AdPainter>(text)) {}

// Defined here, where ad_painter.h is included, because deleting the painter through its
// unique_ptr needs the complete type.
LocalAdOverlay::~LocalAdOverlay() = default;

// --- full-screen -----------------------------------------------------------------------------

void LocalAdOverlay::Present(FullScreenAd ad) {
  // The caller has to check first: where assertions are compiled out, a second ad would replace
  // the first without its onClosed being called.
  assert(!Presenting() && "LocalAdOverlay::Present while an ad is up: check Presenting() first");
  current_ = std::move(ad);
  elapsed_ = 0;
  rewardEarned_ = false;
  // Forgets a finger that went down on an earlier ad's close control, so that its release cannot
  // close this one.
  closePointer_.reset();
}

// Takes the ad down silently; Close is the path that also calls onClosed. The elapsed time and
// reward flag keep their old values until the next Present resets them.
void LocalAdOverlay::Dismiss() noexcept {
  current_.reset();
  closePointer_.reset();
}

std::optional<FullScreenKind> LocalAdOverlay::CurrentKind() const noexcept {
  if (!current_) return std::nullopt;
  return current_->kind;
}

// A closableAfter of 0 makes the ad closable from its first moment. With no ad up the answer is
// false, so callers need no separate check.
bool LocalAdOverlay::Closable() const noexcept {
  return current_.has_value() && elapsed_ + kTimeEpsilon >= current_->closableAfter;
}

float LocalAdOverlay::Scale() const noexcept { return static_cast<float>(backend_.Width()) / kCanvasWidth; }

// In pixels from the bottom left: on a 1080 by 1920 screen this is (984, 1808). DrawFullScreen
// works out the same point again in canvas units, so a change to either must be made in both or
// the control will not be where taps are tested.
Vec2 LocalAdOverlay::CloseButtonCenter() const noexcept {
  const float height = static_cast<float>(backend_.Height()) / Scale();
  return Vec2{kCanvasWidth - kMargin - kCloseRadius, height - kTopInset - kCloseRadius} * Scale();
}

bool LocalAdOverlay::InsideClose(Vec2 screen) const noexcept {
  return glm::length(screen - CloseButtonCenter()) <= kCloseHitRadius * Scale();
}

// Requires an ad to be up. The ad is moved out and the state cleared before the callback runs, so
// onClosed already finds the overlay free and can present another ad, and the function being
// called is not destroyed under it.
void LocalAdOverlay::Close() {
  FullScreenAd ad = std::move(*current_);
  Dismiss();
  if (ad.onClosed) ad.onClosed();
}

// --- banners ---------------------------------------------------------------------------------

void LocalAdOverlay::AddBanner(const std::shared_ptr<BannerSource>& banner) { banners_.push_back(banner); }

// Result in pixels, centred across the screen. Any position other than Bottom goes to the top: a
// strip 150 pixels high on a 1920 pixel screen then starts at y = 1770.
Rect LocalAdOverlay::BannerRect(AdSize size, AdPosition position) const noexcept {
  const Vec2 pixels = size.ScreenSize(backend_.Width());
  const float x = (static_cast<float>(backend_.Width()) - pixels.x) * 0.5f;
  const float y = position == AdPosition::Bottom ? 0 : static_cast<float>(backend_.Height()) - pixels.y;
  return {x, y, pixels.x, pixels.y};
}

// --- input -----------------------------------------------------------------------------------

bool LocalAdOverlay::HandleEvent(const input::InputEvent& event) {
  // A full-screen ad gets every event, not just pointer ones; banners see pointer events only
  // while no such ad is up.
  if (Presenting()) return HandleFullScreenEvent(event);
  return event.IsPointer() && HandleBannerEvent(event);
}

bool LocalAdOverlay::HandleFullScreenEvent(const input::InputEvent& event) {
  using Type = input::InputEvent::Type;
  // The press must land when the ad is already closable. A finger put down early and held through
  // the countdown does not arm the control and has to be lifted and pressed again.
  if (event.type == Type::PointerDown && Closable() && InsideClose(event.screenPosition)) {
    closePointer_ = event.pointerId;
  } else if (event.type == Type::PointerUp && closePointer_ == event.pointerId) {
    closePointer_.reset();
    // Release is tested again, so sliding off the control before lifting cancels the close.
    if (Closable() && InsideClose(event.screenPosition)) Close();
  }
  return true;  // nothing under a full-screen ad is reachable
}

bool LocalAdOverlay::HandleBannerEvent(const input::InputEvent& event) {
  using Type = input::InputEvent::Type;
  // A finger that went down on a banner belongs to it until lifted: its moves are swallowed even
  // outside the strip, so the game never sees half a gesture.
  if (bannerGesture_ && bannerGesture_->pointer == event.pointerId) {
    if (event.type == Type::PointerUp) {
      const std::shared_ptr<BannerSource> banner = bannerGesture_->banner.lock();
      bannerGesture_.reset();
      AdSize size;
      if (banner != nullptr) {
        // The banner is asked again at release, since it may have been hidden or destroyed while
        // the finger was down; it counts as tapped only if the finger lifts inside the strip.
        if (const auto position = banner->OnScreen(size);
            position && BannerRect(size, *position).Contains(event.screenPosition)) {
          banner->Tapped();
        }
      }
    }
    return true;
  }
  if (event.type != Type::PointerDown) return false;
  // Searched from the newest back, because DrawBanners paints in list order and the last one added
  // lies on top where strips overlap.
  for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
    const std::shared_ptr<BannerSource> banner = it->lock();
    AdSize size;
    const auto position = banner != nullptr ? banner->OnScreen(size) : std::nullopt;
    if (position && BannerRect(size, *position).Contains(event.screenPosition)) {
      bannerGesture_ = BannerGesture{event.pointerId, banner};
      return true;
    }
  }
  return false;
}

// --- time ------------------------------------------------------------------------------------

void LocalAdOverlay::Update(double realDelta) {
  // Runs before the early return so that banners the game has dropped leave the list even when no
  // full-screen ad is up.
  std::erase_if(banners_, [](const std::weak_ptr<BannerSource>& b) { return b.expired(); });
  if (!current_) return;
  elapsed_ += realDelta;
  // A rewardAfter of 0 or less means the ad has no reward. The flag makes the reward fire once per
  // Present, and since closing clears `current_`, an ad closed at 4 s of 5 never gets here.
  if (current_->rewardAfter > 0 && !rewardEarned_ && elapsed_ + kTimeEpsilon >= current_->rewardAfter) {
    rewardEarned_ = true;
    if (current_->onRewardEarned) current_->onRewardEarned();
  }
}

// The network passes a callback that stops its worker, so no worker task posts to the scene's
// queue after this.
void LocalAdOverlay::Shutdown() {
  if (onShutdown_) onShutdown_();
}

// --- drawing ---------------------------------------------------------------------------------

void LocalAdOverlay::Draw(render::Renderer& renderer) {
  // Sets pixels per canvas unit for the painter, so the drawing below passes canvas coordinates: a
  // 2160 pixel width gives 2.
  painter_->Begin(renderer, static_cast<float>(renderer.Width()) / kCanvasWidth);
  DrawBanners(renderer);
  if (current_) DrawFullScreen(renderer);
}

void LocalAdOverlay::DrawBanners(render::Renderer& renderer) {
  const float scale = static_cast<float>(renderer.Width()) / kCanvasWidth;
  detail::AdPainter& p = *painter_;
  const detail::AdProduct& product = detail::kBannerProduct;
  for (const auto& weak : banners_) {
    const std::shared_ptr<BannerSource> banner = weak.lock();
    AdSize size;
    const auto position = banner != nullptr ? banner->OnScreen(size) : std::nullopt;
    if (!position) continue;
    const Rect screen = BannerRect(size, *position);
    // Back from pixels to canvas units; at scale 2 a strip 300 pixels high becomes 150 units.
    const Rect r{screen.x / scale, screen.y / scale, screen.width / scale, screen.height / scale};
    const float top = r.y + r.height;
    const float mid = r.y + r.height * 0.5f;
    p.Fill(r, Color::White());
    // The hairline goes on the edge facing the game: the top of a bottom banner, the bottom of a
    // top one.
    p.Fill({r.x, *position == AdPosition::Bottom ? top - 2 : r.y, r.width, 2}, kHairline);

    p.RoundedRect({r.x + 14, top - 14 - 30, 50, 30}, 7, kBadge);
    p.Text("Ad", {.fontSize = 21, .style = FontStyle::Bold}, {r.x + 14, top - 14 - 30, 50, 30}, HorizontalAlign::Center,
           VerticalAlign::Middle, kInk);

    // Keeps at least 18 units free above and below: a strip 120 units high gets an 84 unit icon,
    // and from 136 up it stays at 100.
    const float icon = std::min(100.0f, r.height - 36);
    const Rect iconRect{r.x + 84, mid - icon * 0.5f, icon, icon};
    p.RoundedRect(iconRect, icon * 0.24f, product.accent);
    p.Text(product.emoji, {.fontSize = icon * 0.56f}, iconRect, HorizontalAlign::Center, VerticalAlign::Middle,
           Color::White());

    // The button is placed from the right and the icon from the left; the text takes what remains.
    // A strip 1080 wide with a 100 unit icon leaves 860 - 24 - 210 = 626.
    const Rect cta{r.x + r.width - 40 - 180, mid - 39, 180, 78};
    const float textX = iconRect.x + icon + 26;
    const Rect textBox{textX, r.y, cta.x - 24 - textX, r.height};
    p.Text(product.name, {.fontSize = 40, .style = FontStyle::Bold}, {textBox.x, mid + 2, textBox.width, 56},
           HorizontalAlign::Left, VerticalAlign::Bottom, kInk);
    p.Text(product.tagline, {.fontSize = 30}, {textBox.x, mid - 50, textBox.width, 46}, HorizontalAlign::Left,
           VerticalAlign::Top, kMuted);
    p.RoundedRect(cta, 39, product.accent);
    p.Text(product.action, {.fontSize = 34, .style = FontStyle::Bold}, cta, HorizontalAlign::Center,
           VerticalAlign::Middle, Color::White());
  }
}

void LocalAdOverlay::DrawFullScreen(render::Renderer& renderer) {
  const float scale = static_cast<float>(renderer.Width()) / kCanvasWidth;
  const float height = static_cast<float>(renderer.Height()) / scale;
  detail::AdPainter& p = *painter_;
  const FullScreenAd& ad = *current_;
  const detail::AdProduct& product = ProductOf(ad);
  const bool rewarded = ad.rewardAfter > 0;

  p.Fill({0, 0, kCanvasWidth, height}, kBackdrop);

  // The card: a "Sponsored" line, the product's hero panel, its name, tagline and action.
  const float cardHeight = std::min(kCardHeight, height - 420);
  // Centred, then lowered by 10. At a canvas height of 1920 the card is the full 1220 high and
  // spans y 340 to 1560; below a height of 1640 it shrinks to keep 420 units outside it.
  const Rect card{(kCanvasWidth - kCardWidth) * 0.5f, (height - cardHeight) * 0.5f - 10, kCardWidth, cardHeight};
  const float cardTop = card.y + card.height;
  p.RoundedRect(card, kCardRadius, Color::White());
  p.Text("Sponsored", {.fontSize = 30}, {card.x + 52, cardTop - 84, 400, 48}, HorizontalAlign::Left,
         VerticalAlign::Middle, kMuted);
  p.Text("Ad", {.fontSize = 26, .style = FontStyle::Bold}, {card.x + card.width - 52 - 200, cardTop - 84, 200, 48},
         HorizontalAlign::Right, VerticalAlign::Middle, kMuted);

  // A full card gets 560, since 46% of 1220 is just over that; a 1020 card gets 469.2.
  const float heroHeight = std::min(kHeroHeight, card.height * 0.46f);
  const Rect hero{card.x + 36, cardTop - 100 - heroHeight, card.width - 72, heroHeight};
  p.RoundedRect(hero, 40, product.accent);
  const Vec2 heroCenter = hero.Center();
  p.Circle({hero.x + hero.width - 90, hero.y + hero.height - 70}, 120, Color::White().WithAlpha(0.12f));
  p.Circle({hero.x + 110, hero.y + 90}, 70, Color::White().WithAlpha(0.10f));
  p.Circle(heroCenter, heroHeight * 0.27f, Color::White().WithAlpha(0.96f));
  p.Text(product.emoji, {.fontSize = heroHeight * 0.30f}, {heroCenter.x - 200, heroCenter.y - 200, 400, 400},
         HorizontalAlign::Center, VerticalAlign::Middle, Color::White());

  // Name and tagline hang from the hero's lower edge, while the button below is measured from the
  // card's bottom. Changing the hero's height therefore moves the text but not the button.
  p.Text(product.name, {.fontSize = 68, .style = FontStyle::Bold}, {card.x, hero.y - 60 - 92, card.width, 92},
         HorizontalAlign::Center, VerticalAlign::Middle, kInk);
  p.Text(product.tagline, {.fontSize = 42, .lineSpacing = 1.1f},
         {card.x + 90, hero.y - 170 - 130, card.width - 180, 130}, HorizontalAlign::Center, VerticalAlign::Top, kMuted,
         true);
  const Rect cta{card.x + (card.width - 620) * 0.5f, card.y + 70, 620, 128};
  p.RoundedRect(cta, 64, product.accent);
  p.Text(product.action, {.fontSize = 46, .style = FontStyle::Bold}, cta, HorizontalAlign::Center,
         VerticalAlign::Middle, Color::White());

  // The countdown: a pill at the top left and a progress bar under the card.
  const float controlsY = height - kTopInset - kCloseRadius;
  std::string pill = "Ad";
  Color pillColor = Color::Black().WithAlpha(0.5f);
  // A rewarded ad counts towards its reward, any other towards the moment it can be closed; the
  // pill and the progress bar share this target.
  const double until = rewarded ? ad.rewardAfter : ad.closableAfter;
  if (rewarded && rewardEarned_) {
    pill = "Reward earned";
    pillColor = kEarned;
  } else if (rewarded) {
    pill = "Reward in " + std::to_string(SecondsLeft(until, elapsed_)) + " s";
  } else if (!Closable()) {
    pill = "Ad \xC2\xB7 skip in " + std::to_string(SecondsLeft(until, elapsed_)) + " s";
  }
  const TextFormat pillFormat{.fontSize = 34, .style = FontStyle::Bold};
  const Rect pillRect{kMargin, controlsY - kPillHeight * 0.5f, p.TextWidth(pill, pillFormat) + 64, kPillHeight};
  p.RoundedRect(pillRect, kPillHeight * 0.5f, pillColor);
  p.Text(pill, pillFormat, pillRect, HorizontalAlign::Center, VerticalAlign::Middle, Color::White());

  // Skipped for an ad with nothing to wait for, which also keeps the division below away from
  // zero.
  if (until > 0) {
    const float fraction = static_cast<float>(std::clamp(elapsed_ / until, 0.0, 1.0));
    const Rect track{card.x + 40, card.y - 70, card.width - 80, 12};
    p.RoundedRect(track, 6, Color::White().WithAlpha(0.2f));
    // One percent of the 840 unit track is 8.4 units, less than the bar's own height of 12, so the
    // first sliver is left out.
    if (fraction > 0.01f) {
      p.RoundedRect({track.x, track.y, track.width * fraction, track.height}, 6,
                    rewarded && rewardEarned_ ? kEarned : Color::White().WithAlpha(0.9f));
    }
  }

  // The close control: a countdown while it cannot be used, a faint "×" while closing forfeits
  // the reward, a solid one once closing loses nothing.
  const Vec2 close{kCanvasWidth - kMargin - kCloseRadius, controlsY};
  // Counts to closableAfter and not to `until`, as for a rewarded ad the two can differ.
  if (!Closable()) {
    p.Circle(close, kCloseRadius, Color::White().WithAlpha(0.16f));
    p.Text(std::to_string(SecondsLeft(ad.closableAfter, elapsed_)), {.fontSize = 38, .style = FontStyle::Bold},
           Inset({close.x - kCloseRadius, close.y - kCloseRadius, 2 * kCloseRadius, 2 * kCloseRadius}, 0, 0),
           HorizontalAlign::Center, VerticalAlign::Middle, Color::White());
  } else if (rewarded && !rewardEarned_) {
    // Fainter, but it works like the solid one: tapping it calls onClosed with no reward raised.
    p.Circle(close, kCloseRadius, Color::White().WithAlpha(0.18f));
    p.Cross(close, 40, 6, Color::White().WithAlpha(0.8f));
  } else {
    p.Circle(close, kCloseRadius, Color::White());
    p.Cross(close, 40, 7, kInk);
  }
}

}  // namespace engine::ads
