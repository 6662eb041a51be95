/*
 * Shows a pattern as timed pulses of dots, then collects the dots a drag passes and compares the
 * two sequences. Play clears the previous state and starts PlayCR, which sets isPlaying at its end
 * and so lets the drag handlers in. They feed CheckNewPoint, which appends to results, and the
 * release hands over to Judge. The pulse handles are shared state: a reset kills them all, and
 * drawing over a dot stops its colour pulse.
 */
#include "game/minigames/repeat_pattern/minigame_repeat_pattern.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/required_refs.h"
#include "engine/core/scene.h"
#include "engine/tween/tweening.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/color_utils.h"
#include "game/flow/game_manager.h"
#include "game/flow/timer.h"
#include "game/flow/translated_text.h"
#include "game/minigames/minigame_report.h"
#include "game/minigames/minigame_run.h"

namespace game::minigames {
namespace {

namespace tween = engine::tween;

// The cast is unchecked, so the component must sit on an object whose transform is a
// RectTransform.
engine::ui::RectTransform& RectOf(const engine::Component& component) {
  return static_cast<engine::ui::RectTransform&>(component.GetTransform());
}

/// A dot's centre in main-canvas units.
engine::Vec2 DotPosition(const engine::ui::Image& dot) {
  const engine::Vec3 p = flow::GameManager::instance->GetAnchoredPositionInMainCanvas(RectOf(dot));
  return {p.x, p.y};
}

}  // namespace

engine::ui::Image* Minigame_RepeatPattern::DotOf(const engine::SceneObject& point) {
  return point.ChildCount() > 0 ? point.Child(0).GetComponent<engine::ui::Image>() : nullptr;
}

void Minigame_RepeatPattern::OnLoad() {
  // An empty pattern, or one with a null entry, counts as a missing reference.
  const bool patternSet =
      !pattern.empty() && std::ranges::all_of(pattern, [](const auto& point) { return static_cast<bool>(point); });
  if (!engine::CheckRequiredRefs(
          *this, "Minigame_RepeatPattern",
          {engine::Required("contentTr", contentTr), engine::Required("pattern", patternSet),
           engine::Required("patternLine", patternLine), engine::Required("lockObj", lockObj),
           engine::Required("unlockObj", unlockObj), engine::Required("statusText", statusText)})) {
    SetEnabled(false);
  }
}

// The order of the reset matters. The tweens are killed before the dots turn blue, because a
// running colour pulse would paint over it, and results is cleared before UpdateDrawingPattern,
// which then produces an empty line.
void Minigame_RepeatPattern::Play() {
  if (auto* run = MinigameRun::instance.Get()) run->Begin(*this);
  Owner().SetActive(true);
  // A restart, or a run hidden mid-demonstration (a skip, a level entry), leaves pulses running.
  StopOwnTweens();
  const engine::SceneObject& points = contentTr->Owner();
  for (std::size_t i = 0; i < points.ChildCount(); ++i) {
    if (engine::ui::Image* dot = DotOf(points.Child(i))) dot->color = kBlue;
  }
  results.clear();
  UpdateDrawingPattern();
  lockObj->SetActive(true);
  unlockObj->SetActive(false);
  // Each run starts with a clean drawing, closed until the demonstration has ended: a drag
  // begun before it or left open by an earlier one collects nothing while the pattern shows.
  isDrag = false;
  isPlaying = false;
  StartRoutine(PlayCR());
  flow::ShowTranslated(*statusText, "REPEAT PATTERN");
}

void Minigame_RepeatPattern::RefreshPlay() {
  // Must come before Play, which starts a new PlayCR: stopping the routines afterwards would end
  // the new demonstration too.
  StopAllRoutines();  // the demonstration, or the pending win step
  isPlaying = false;
  Play();  // which also stops this minigame's own pulses, and no other tween
}

engine::Routine Minigame_RepeatPattern::PlayCR() {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (engine::ui::Image* dot = pattern[i] ? DotOf(*pattern[i]) : nullptr) {
      engine::Transform& scale = dot->GetTransform();
      // Both handles are kept so that they can be killed apart: StopOwnTweens ends the two
      // together, while UpdateDrawingPattern ends the colour and lets the scale run out. The two
      // sequences take equally long, 0.5 + 0.5 s for the scale and 0.5 + 0.25 + 0.25 s for the
      // colour.
      pulses_.push_back({.dot = dot,
                         .scale = tween::Sequence(GetScene())
                                      .Append(tween::Scale(scale, kPulseScale, kPulseHalf))
                                      .Append(tween::Scale(scale, 1.0f, kPulseHalf)),
                         .color = tween::Sequence(GetScene())
                                      .Append(tween::ColorTo(*dot, kRed, kRedSeconds))
                                      .Append(tween::ColorTo(*dot, Pink(), kPinkSeconds))
                                      .Append(tween::ColorTo(*dot, kBlue, kBlueSeconds))});
    }
    // There is no wait after the last point. With four points the pulses start at 0, 0.5, 1 and
    // 1.5 s, so drawing opens at 1.5 s while the last pulse goes on until 2.5 s.
    if (i + 1 < pattern.size()) co_await engine::WaitSeconds(kPulseInterval);
  }
  // The last pulse has just started: drawing opens without waiting for it to end.
  isPlaying = true;
}

void Minigame_RepeatPattern::StopOwnTweens() {
  for (Pulse& pulse : pulses_) {
    pulse.scale.Kill();
    pulse.color.Kill();
  }
  pulses_.clear();
  // A killed scale tween leaves its dot at whatever size it had reached, between 1 and 1.2, so the
  // size is set back here. Colours are not restored here; Play does that right after this call.
  const engine::SceneObject& points = contentTr->Owner();
  for (std::size_t i = 0; i < points.ChildCount(); ++i) {
    if (engine::ui::Image* dot = DotOf(points.Child(i))) dot->GetTransform().SetLocalScale(engine::Vec3(1.0f));
  }
}

engine::Color Minigame_RepeatPattern::Pink() const {
  const flow::ColorUtils* colors = flow::ColorUtils::instance.Get();
  // Without the colour settings the pink step stays red, and the pulse keeps its length.
  return colors != nullptr ? colors->pinkColor : kRed;
}

// The line is built anew from results on each call, so it cannot drift from them. A point without
// a dot adds no vertex to the line but remains in results and is still judged.
void Minigame_RepeatPattern::UpdateDrawingPattern() {
  std::vector<engine::Vec2> line;
  line.reserve(results.size());
  for (const auto& point : results) {
    engine::ui::Image* dot = point ? DotOf(*point) : nullptr;
    if (dot == nullptr) continue;
    line.push_back(DotPosition(*dot));
    dot->color = kRed;
    // Drawing opens while the last pulse still runs: its colour would take the dot back to blue.
    for (Pulse& pulse : pulses_) {
      // The search goes on after a match, since a dot that occurs twice in the pattern has two
      // pulses.
      if (pulse.dot == dot) pulse.color.Kill();
    }
  }
  patternLine->points = std::move(line);
}

void Minigame_RepeatPattern::CheckNewPoint(engine::Vec2 pos) {
  // The pointer is converted to main-canvas units, the same space DotPosition returns, so that the
  // distance below can be measured against kHitRadius.
  const engine::Vec3 p3 = flow::GameManager::instance->ScreenPointToRectransform(pos);
  const engine::Vec2 p{p3.x, p3.y};
  const engine::SceneObject& points = contentTr->Owner();
  for (std::size_t i = 0; i < points.ChildCount(); ++i) {
    engine::SceneObject& point = points.Child(i);
    const engine::ui::Image* dot = DotOf(point);
    // The effective bound is 50 − 0.001 = 49.999 units: a dot 49.99 away is collected, one 49.9995
    // away is not.
    if (dot == nullptr || glm::distance(p, DotPosition(*dot)) >= kHitRadius - kHitEpsilon) continue;
    // Only the latest point is compared, so a drawing may return to an earlier one, as in 0, 1, 0.
    // Dots should be at least 100 units apart: with two of them in reach at once, each call would
    // append both again.
    if (!results.empty() && results.back() == &point) continue;
    results.emplace_back(&point);
    UpdateDrawingPattern();
  }
}

bool Minigame_RepeatPattern::OnPad(const engine::ui::PointerEventData& eventData) const {
  // The press position is tested, not the current one, so a drag begun on the pad keeps counting
  // after the pointer has left it, and one begun elsewhere never starts to count.
  const engine::Vec3 p = flow::GameManager::instance->ScreenPointToRectransform(eventData.pressPosition);
  // The main canvas is a root at the world origin: its units are world units.
  const auto corners = static_cast<const engine::ui::RectTransform&>(*contentTr).WorldCorners();
  // Corners 0 and 2 serve as the lower and upper bounds, which holds for a pad that is neither
  // rotated nor mirrored. The edges belong to the pad.
  return p.x >= corners[0].x && p.x <= corners[2].x && p.y >= corners[0].y && p.y <= corners[2].y;
}

void Minigame_RepeatPattern::OnBeginDrag(engine::ui::PointerEventData& eventData) {
  // A judged drawing always holds at least one point, and results stays filled after it, so this
  // last test refuses a second attempt until Play clears the list.
  if (!OnPad(eventData) || !isPlaying || !results.empty()) return;
  isDrag = true;
  CheckNewPoint(eventData.position);
}

void Minigame_RepeatPattern::OnDrag(engine::ui::PointerEventData& eventData) {
  if (OnPad(eventData) && isDrag) CheckNewPoint(eventData.position);
}

void Minigame_RepeatPattern::OnEndDrag(engine::ui::PointerEventData& eventData) {
  // A drag that touched no point is ignored, and the drawing stays open.
  if (!OnPad(eventData) || !isDrag || results.empty()) return;
  isDrag = false;
  // A release near the point collected last adds nothing, but one near another dot appends it and
  // can turn a correct drawing into a wrong one.
  CheckNewPoint(eventData.position);  // the release point counts
  Judge();
}

void Minigame_RepeatPattern::Judge() {
  MinigameRun* run = MinigameRun::instance.Get();
  // Length and order both count: for the pattern 0, 1, 2 the drawings 0, 1 and 0, 2, 1 and 0, 1,
  // 2, 5 all lose.
  const bool same = results.size() == pattern.size() && std::ranges::equal(results, pattern);
  if (!same) {
    if (run != nullptr) run->ReportLoss(*this);
    return;
  }
  flow::ShowTranslated(*statusText, "PHONE UNLOCKED");
  lockObj->SetActive(false);
  unlockObj->SetActive(true);
  // The callback runs a second later, so it holds a Ref to the minigame instead of a bare pointer
  // and looks the run up again; if either is gone by then, no win is reported.
  flow::Timer::Schedule(*this, kUnlockSeconds, [self = engine::Ref<Minigame_RepeatPattern>(this)] {
    if (auto* current = MinigameRun::instance.Get(); current != nullptr && self) current->ReportWin(*self);
  });
}

void Minigame_RepeatPattern::Describe(nlohmann::json& report) const {
  report["class"] = "Minigame_RepeatPattern";
  // The phases are tested in order and the first match holds. What remains is "waiting": drawing
  // is open but no point has been collected yet, or a drawing has already lost.
  const char* phase = "waiting";
  if (!isPlaying) {
    phase = "demonstrating";
  } else if (unlockObj->ActiveSelf()) {
    phase = "unlocking";
  } else if (isDrag && !results.empty()) {
    phase = "drawing";
  }
  report["phase"] = phase;
  report["status"] = statusText->text;
  const engine::SceneObject& points = contentTr->Owner();
  // The sibling index is the same number as "index" in the touch entries below, so a reader of the
  // dump can match the two. A null reference gives -1.
  const auto indexOf = [&](const engine::Ref<engine::SceneObject>& point) {
    return point ? static_cast<int>(point->SiblingIndex()) : -1;
  };
  nlohmann::json order = nlohmann::json::array();
  for (const auto& point : pattern) order.push_back(indexOf(point));
  report["pattern"] = std::move(order);
  nlohmann::json drawn = nlohmann::json::array();
  for (const auto& point : results) drawn.push_back(indexOf(point));
  report["results"] = std::move(drawn);

  nlohmann::json touch = nlohmann::json::array();
  touch.push_back(Touchable("pad", contentTr->Owner().name, RectOf(*contentTr)));
  for (std::size_t i = 0; i < points.ChildCount(); ++i) {
    const engine::ui::Image* dot = DotOf(points.Child(i));
    if (dot == nullptr) continue;
    nlohmann::json entry = Touchable("point", points.Child(i).name, RectOf(*dot));
    // Points without a dot are left out of the list, so an entry's place in it may differ from
    // this index.
    entry["index"] = i;
    entry["color"] = {dot->color.r, dot->color.g, dot->color.b, dot->color.a};
    touch.push_back(std::move(entry));
  }
  report["touch"] = std::move(touch);
}

}  // namespace game::minigames
