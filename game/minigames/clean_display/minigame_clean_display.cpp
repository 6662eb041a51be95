#include "game/minigames/clean_display/minigame_clean_display.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/required_refs.h"
#include "engine/core/scene.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/conversation/popup.h"
#include "game/flow/game_manager.h"
#include "game/flow/prefs.h"
#include "game/flow/timer.h"
#include "game/minigames/clean_display/dirt.h"
#include "game/minigames/minigame_report.h"
#include "game/minigames/minigame_run.h"

namespace game::minigames {
namespace {

[[nodiscard]] engine::Vec2 LocalXY(const engine::Transform& t) {
  const engine::Vec3 p = t.LocalPosition();
  return {p.x, p.y};
}

// How long what is left of the dirt takes to fade once the display is clean.
constexpr float kDirtFadeSeconds = 0.4f;

}  // namespace

void Minigame_CleanDisplay::OnLoad() {
  if (!engine::CheckRequiredRefs(
          *this, "Minigame_CleanDisplay",
          {engine::Required("circleTemplate", circleTemplate), engine::Required("display", display),
           engine::Required("contentPointsToCover", contentPointsToCover), engine::Required("fx", fx)})) {
    SetEnabled(false);
  }
}

void Minigame_CleanDisplay::Play() {
  if (auto* run = MinigameRun::instance.Get()) run->Begin(*this);
  ++play_;
  won = false;
  // Hidden first, so that activating the minigame does not replay an effect left on by a run
  // that ended in its last second (a skip, a level entry).
  fx->SetActive(false);
  Owner().SetActive(true);
  // A run that ended without Win (a skip, a level entry, the practice menu) left its circles.
  DestroyCircles();
  if (dirt) dirt->Reset();
  ScanPoints();
}

bool Minigame_CleanDisplay::Reaches(engine::Vec2 circle, engine::Vec2 point) noexcept {
  return glm::length(point - circle) <= kCoverRadius + kCoverEpsilon;
}

void Minigame_CleanDisplay::ScanPoints() {
  uncovered_.clear();
  const engine::SceneObject& points = contentPointsToCover->Owner();
  pointsSeen_ = points.ChildCount();
  for (std::size_t i = 0; i < points.ChildCount(); ++i) {
    engine::Transform& point = points.Child(i).GetTransform();
    const engine::Vec2 at = LocalXY(point);
    const bool covered = std::any_of(circles.begin(), circles.end(), [&](const engine::Ref<engine::SceneObject>& c) {
      return c && Reaches(LocalXY(c->GetTransform()), at);
    });
    if (!covered) uncovered_.push_back({&point, at});
  }
}

bool Minigame_CleanDisplay::CoverWith(engine::Vec2 circle) {
  if (contentPointsToCover->Owner().ChildCount() != pointsSeen_) ScanPoints();
  // Every uncovered point is tested, not only up to the first one this circle misses: a later
  // point it reaches must be remembered now, since the circle is not tested again.
  std::erase_if(uncovered_, [&](const Point& p) { return !p.point || Reaches(circle, p.at); });
  return uncovered_.empty();
}

void Minigame_CleanDisplay::CreateCircle(engine::Vec2 pos) {
  const engine::Vec3 p = flow::GameManager::instance->ScreenPointToRectransform(pos);
  engine::SceneObject& circle = GetScene().Instantiate(*circleTemplate, &display->Owner());
  static_cast<engine::ui::RectTransform&>(circle.GetTransform()).SetAnchoredPosition({p.x, p.y});
  circles.emplace_back(&circle);
  const engine::Vec2 at = LocalXY(circle.GetTransform());
  if (dirt) dirt->Wipe(at);
  if (!CoverWith(at) || won) return;
  Clean();
}

void Minigame_CleanDisplay::Clean() {
  won = true;
  fx->SetActive(false);
  fx->SetActive(true);
  if (dirt) dirt->Vanish(kDirtFadeSeconds);
  const auto* run = MinigameRun::instance.Get();
  // A practice run has no store page to send the player to: it ends like an accepted prompt.
  const bool ask =
      engine::storage::CurrentStore().GetInt(flow::Prefs::kRateKey, 0) != 1 && (run == nullptr || !run->Practice());
  flow::Timer::Schedule(*this, kCleanDelay, [self = engine::Ref<Minigame_CleanDisplay>(this), play = play_, ask] {
    if (!self || self->play_ != play) return;
    self->fx->SetActive(false);
    if (!ask) {
      self->Win();
      return;
    }
    if (auto* manager = flow::GameManager::instance.Get(); manager != nullptr && manager->rateApp) {
      manager->rateApp->Show();
    }
  });
}

void Minigame_CleanDisplay::DestroyCircles() {
  for (const engine::Ref<engine::SceneObject>& circle : circles) {
    if (circle) GetScene().Destroy(*circle);
  }
  circles.clear();
}

void Minigame_CleanDisplay::Win() {
  auto* run = MinigameRun::instance.Get();
  if (run == nullptr || !run->IsCurrent(*this) || run->OutcomeTaken()) return;
  DestroyCircles();
  run->ReportWin(*this);
  run->MarkWon();
  fx->SetActive(false);
}

bool Minigame_CleanDisplay::Prompting() const {
  const auto* manager = flow::GameManager::instance.Get();
  return won && manager != nullptr && manager->rateApp && manager->rateApp->Owner().ActiveInHierarchy();
}

void Minigame_CleanDisplay::Describe(nlohmann::json& report) const {
  report["class"] = "Minigame_CleanDisplay";
  report["phase"] = !won ? "wiping" : Prompting() ? "prompting" : "clean";
  report["radius"] = kCoverRadius;
  report["circles"] = circles.size();
  nlohmann::json touch = nlohmann::json::array();
  if (const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(display.Get())) {
    touch.push_back(Touchable("display", display->Owner().name, *rect));
  }
  if (Prompting()) {
    for (auto* button : flow::GameManager::instance->rateApp->Owner().GetComponentsInChildren<engine::ui::Button>()) {
      if (const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&button->GetTransform())) {
        touch.push_back(Touchable("button", button->Owner().name, *rect));
      }
    }
  }
  report["touch"] = std::move(touch);
  // The points in main-canvas units (the canvas is a root at the world origin).
  nlohmann::json points = nlohmann::json::array();
  const engine::SceneObject& parent = contentPointsToCover->Owner();
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    const engine::Transform& point = parent.Child(i).GetTransform();
    const engine::Vec3 world = point.Position();
    const bool covered =
        std::none_of(uncovered_.begin(), uncovered_.end(), [&](const Point& u) { return u.point.Get() == &point; });
    points.push_back({{"x", world.x}, {"y", world.y}, {"covered", covered}});
  }
  report["points"] = std::move(points);
}

}  // namespace game::minigames
