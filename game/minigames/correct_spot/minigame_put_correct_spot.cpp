/*
 * Runs a memory round in three phases: Play draws the pictures and fills the top row, the Remember
 * routine counts down, shuffles and launches the flights, and Reveal opens the placing phase. The
 * sprites list is the answer key for the whole run, and mix tells which bottom slot each top icon
 * flies to. Slots stay where they are; icons seem to move because picture names and active flags
 * change. Each counted drop arrives through CheckSwap, which compares the top row with the key and
 * reports a win to MinigameRun.
 */
#include "game/minigames/correct_spot/minigame_put_correct_spot.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/required_refs.h"
#include "engine/core/scene.h"
#include "engine/tween/tweening.h"
#include "game/flow/common_extension.h"
#include "game/flow/game_manager.h"
#include "game/flow/prefs.h"
#include "game/flow/timer.h"
#include "game/minigames/correct_spot/app_spot.h"
#include "game/minigames/icon_drag.h"
#include "game/minigames/minigame_report.h"
#include "game/minigames/minigame_run.h"

namespace game::minigames {
namespace {

using icon_drag::IconOf;

/// A top slot's arrow: its second child (nullptr for a slot without one).
engine::SceneObject* ArrowOf(const engine::SceneObject& slot) {
  return slot.ChildCount() > 1 ? &slot.Child(1) : nullptr;
}

// The cast is unchecked: the image must sit on an object whose transform is a RectTransform.
engine::ui::RectTransform& RectOf(const engine::ui::Image& image) {
  return static_cast<engine::ui::RectTransform&>(image.GetTransform());
}

void SetShown(const engine::Ref<engine::ui::Text>& text, bool shown) {
  if (text) text->Owner().SetActive(shown);
}

/// The level from which a run plays with all four icons.
constexpr int kFourIconsFromLevel = 5;

}  // namespace

void Minigame_PutCorrectSpot::OnLoad() {
  if (!engine::CheckRequiredRefs(
          *this, "Minigame_PutCorrectSpot",
          {engine::Required("memorizeTxt", memorizeTxt), engine::Required("putCorrectText", putCorrectText),
           engine::Required("secondText", secondText), engine::Required("contentStart", contentStart),
           engine::Required("contentEnd", contentEnd), engine::Required("movingIcon", movingIcon)})) {
    // Leaves before the rows are read, since contentStart may be the missing reference.
    SetEnabled(false);
    return;
  }
  // Where each arrow rests, as the scene placed it: every reveal bounces it from there.
  const engine::SceneObject& top = contentStart->Owner();
  // Bounded by the array as well as the row, so a fifth slot is ignored. A slot without an arrow
  // keeps a rest height of 0, which Reveal never reads because it skips such slots.
  for (std::size_t i = 0; i < arrowRestY_.size() && i < top.ChildCount(); ++i) {
    if (const engine::SceneObject* arrow = ArrowOf(top.Child(i)))
      arrowRestY_[i] = arrow->GetTransform().LocalPosition().y;
  }
}

void Minigame_PutCorrectSpot::Play() {
  if (auto* run = MinigameRun::instance.Get()) run->Begin(*this);
  phase_ = Phase::Memorising;
  Owner().SetActive(true);
  SetShown(memorizeTxt, true);
  SetShown(putCorrectText, false);
  SetShown(secondText, true);
  movingIcons.clear();
  // Level 4 plays with 3 icons and level 5 with 4. The result must not exceed kMaxIcons, because
  // mix, sequences and arrowRestY_ are indexed up to N - 1.
  N = flow::Prefs::Level() < kFourIconsFromLevel ? 3 : 4;

  const flow::GameManager& manager = *flow::GameManager::instance;
  engine::Random& random = GetScene().GetRandom();
  sprites.clear();
  for (int k = 0; k < N; ++k) {
    std::string picture;
    // Draws again until the picture is new to this run, so appIcons must hold at least N different
    // names or the loop never ends. Distinct pictures also give every top slot exactly one right
    // icon.
    do {
      picture = manager.appIcons[static_cast<std::size_t>(random.Range(0, static_cast<int>(manager.appIcons.size())))];
    } while (std::find(sprites.begin(), sprites.end(), picture) != sprites.end());
    sprites.push_back(std::move(picture));
  }

  // A drag cut short by a restart may have left the floating icon up or an icon see-through.
  movingIcon->Owner().SetActive(false);
  const engine::SceneObject& top = contentStart->Owner();
  // Walks every slot, not just the first N, so that one left over from a four-icon run is hidden
  // in a three-icon run. With N = 3, slot 3 is out of play and gets an empty name; the inPlay test
  // also keeps sprites[i] in range.
  for (std::size_t i = 0; i < top.ChildCount(); ++i) {
    engine::SceneObject& slot = top.Child(i);
    const bool inPlay = static_cast<int>(i) < N;
    slot.SetActive(inPlay);
    if (engine::ui::Image* icon = IconOf(slot)) {
      icon->sprite = inPlay ? sprites[i] : std::string();
      flow::CommonExtension::SetAlpha(*icon, 1);
      icon->Owner().SetActive(true);
    }
    if (engine::SceneObject* arrow = ArrowOf(slot)) arrow->SetActive(false);
  }
  const engine::SceneObject& bottom = contentEnd->Owner();
  // The slots in play stay active and only their icons are hidden. Their old pictures need no
  // reset, because Fly overwrites each one before Reveal shows it.
  for (std::size_t i = 0; i < bottom.ChildCount(); ++i) {
    engine::SceneObject& slot = bottom.Child(i);
    slot.SetActive(static_cast<int>(i) < N);
    if (engine::ui::Image* icon = IconOf(slot)) {
      flow::CommonExtension::SetAlpha(*icon, 1);
      icon->Owner().SetActive(false);
    }
  }
  StartRoutine(Remember());
}

engine::Routine Minigame_PutCorrectSpot::Remember() {
  // Zero is shown for a full second too, so counting from 5 takes six waits.
  for (int k = kCountdownFrom; k >= 0; --k) {
    secondText->text = std::to_string(k);
    co_await engine::WaitSeconds(1);
  }
  phase_ = Phase::Flight;
  SetShown(memorizeTxt, false);
  SetShown(putCorrectText, true);
  SetShown(secondText, false);
  // Starts from the identity, so the swaps in Mix always leave a permutation. With N = 3 the last
  // entry stays 3 and is not read.
  mix = {0, 1, 2, 3};
  Mix();
  for (int i = 0; i < N; ++i) Fly(i);
}

// Only swaps entries, so no two icons are sent to the same bottom slot. For example {0, 1, 2} with
// a swap of places 0 and 1 becomes {1, 0, 2}, then a swap of 0 and 2 gives {2, 0, 1}: top icon 0
// flies to bottom slot 2. The original order can also come out.
void Minigame_PutCorrectSpot::Mix() {
  engine::Random& random = GetScene().GetRandom();
  for (int pass = 0; pass < kMixPasses; ++pass) {
    for (int a = 0; a < N - 1; ++a) {
      for (int b = a + 1; b < N; ++b) {
        if (random.Value() < 0.5f) std::swap(mix[static_cast<std::size_t>(a)], mix[static_cast<std::size_t>(b)]);
      }
    }
  }
}

// Needs mix to be final and both slots to have an icon, as the results of IconOf are dereferenced
// unchecked.
void Minigame_PutCorrectSpot::Fly(int i) {
  flow::GameManager& manager = *flow::GameManager::instance;
  engine::ui::Image& from = *IconOf(contentStart->Owner().Child(static_cast<std::size_t>(i)));
  engine::ui::Image& to =
      *IconOf(contentEnd->Owner().Child(static_cast<std::size_t>(mix[static_cast<std::size_t>(i)])));

  // Parented to the main canvas because both ends of the flight are computed in that canvas's
  // coordinates and set as local positions.
  engine::SceneObject& clone = GetScene().Instantiate(movingIcon->Owner(), &manager.mainCanvasRt->Owner());
  movingIcons.emplace_back(&clone);
  clone.SetActive(true);
  clone.GetTransform().SetLocalScale({1, 1, 1});
  clone.GetComponent<engine::ui::Image>()->sprite = from.sprite;

  const engine::Vec3 f = manager.GetAnchoredPositionInMainCanvas(RectOf(from));
  const engine::Vec3 t = manager.GetAnchoredPositionInMainCanvas(RectOf(to));
  to.sprite = from.sprite;  // still hidden: it shows when the copy lands
  clone.GetTransform().SetLocalPosition({f.x, f.y, 0});
  engine::tween::LocalMove(clone.GetTransform(), {t.x, t.y, 0}, kFlightSeconds)
      .OnComplete([ref = engine::Ref<engine::SceneObject>(&clone)] {
        if (ref) ref->GetScene().Destroy(*ref);
      });
  flow::Timer::Schedule(*this, kFlightSeconds, [this] { Reveal(); });
  // Hides the icon but leaves its picture name in place, which is why InOrder has to test
  // visibility too.
  from.Owner().SetActive(false);
}

// Runs once for each flight, so N times a run, and must give the same result when repeated.
void Minigame_PutCorrectSpot::Reveal() {
  phase_ = Phase::Placing;
  const engine::SceneObject& bottom = contentEnd->Owner();
  for (int i = 0; i < N; ++i) {
    if (engine::ui::Image* icon = IconOf(bottom.Child(static_cast<std::size_t>(i)))) icon->Owner().SetActive(true);
  }
  const engine::SceneObject& top = contentStart->Owner();
  for (int i = 0; i < N; ++i) {
    engine::SceneObject* arrow = ArrowOf(top.Child(static_cast<std::size_t>(i)));
    if (arrow == nullptr) continue;
    arrow->SetActive(true);
    engine::tween::TweenSequence& sequence = sequences[static_cast<std::size_t>(i)];
    // Stops the loop from an earlier call or run before the handle is replaced; otherwise two
    // endless loops would drive the same arrow.
    sequence.Kill();
    engine::Transform& transform = arrow->GetTransform();
    // From its resting height, not from where a killed loop left it: a restart while the arrows
    // bounce would otherwise lower every later loop, until the arrows sank into the slots.
    const float y = arrowRestY_[static_cast<std::size_t>(i)];
    engine::Vec3 at = transform.LocalPosition();
    at.y = y;
    transform.SetLocalPosition(at);
    sequence = engine::tween::Sequence(GetScene())
                   .Append(engine::tween::LocalMoveY(transform, y - kArrowDrop, kArrowHalfBeat))
                   .Append(engine::tween::LocalMoveY(transform, y, kArrowHalfBeat))
                   .SetLoops(-1);
  }
}

void Minigame_PutCorrectSpot::DisableArrow() {
  const engine::SceneObject& top = contentStart->Owner();
  for (int i = 0; i < N && static_cast<std::size_t>(i) < top.ChildCount(); ++i) {
    if (engine::SceneObject* arrow = ArrowOf(top.Child(static_cast<std::size_t>(i)))) arrow->SetActive(false);
  }
}

void Minigame_PutCorrectSpot::MoveIcon(engine::Vec2 pos, engine::Vec2 offset) {
  icon_drag::MoveIcon(*movingIcon, pos, offset);
}

// Tests the whole row after every drop, whether or not the swap changed anything. The caller must
// have checked that the run is placing.
void Minigame_PutCorrectSpot::CheckSwap(AppSpot& appSpot, engine::Vec2 pos) {
  icon_drag::Swap({contentStart.Get(), contentEnd.Get()}, appSpot.Owner(), pos);
  if (!InOrder()) return;
  if (auto* run = MinigameRun::instance.Get()) {
    run->MarkWon();
    run->ReportWin(*this);
  }
}

bool Minigame_PutCorrectSpot::InOrder() const {
  const engine::SceneObject& top = contentStart->Owner();
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const engine::ui::Image* icon = IconOf(top.Child(i));
    // The active test matters: after the flights the hidden top icons still carry the right names,
    // so comparing names alone would pass an untouched board. With the key A, B, C, a row showing
    // A, C, B fails at index 1.
    if (icon == nullptr || !icon->Owner().ActiveSelf() || icon->sprite != sprites[i]) return false;
  }
  return true;
}

// Destroys the copies first, because Play empties movingIcons without destroying anything.
// Routines are stopped before Play starts a new countdown, so two never run together.
void Minigame_PutCorrectSpot::RefreshClick() {
  for (const engine::Ref<engine::SceneObject>& clone : movingIcons) {
    // Copies that have landed are already destroyed, and their Refs test false.
    if (clone) GetScene().Destroy(*clone);
  }
  StopAllRoutines();
  Play();
}

void Minigame_PutCorrectSpot::Describe(nlohmann::json& report) const {
  report["class"] = "Minigame_PutCorrectSpot";
  switch (phase_) {
    case Phase::Memorising:
      report["phase"] = "memorising";
      report["countdown"] = secondText->text;
      break;
    case Phase::Flight:
      report["phase"] = "flight";
      break;
    case Phase::Placing:
      report["phase"] = "placing";
      break;
  }
  report["icons"] = N;
  nlohmann::json touch = nlohmann::json::array();
  const auto addRow = [&](const engine::Transform& row, const char* name, bool top) {
    const engine::SceneObject& slots = row.Owner();
    for (std::size_t i = 0; i < slots.ChildCount(); ++i) {
      const engine::SceneObject& slot = slots.Child(i);
      const engine::ui::Image* icon = IconOf(slot);
      // Leaves out slots that are not in play, such as the fourth in a three-icon run. An active
      // slot with a hidden icon is still listed, with an empty picture name, since it can receive
      // a drop.
      if (icon == nullptr || !slot.ActiveInHierarchy()) continue;
      const bool shown = icon->Owner().ActiveSelf();
      nlohmann::json entry = Touchable("slot", shown ? icon->sprite : "", RectOf(*icon));
      entry["row"] = name;
      entry["index"] = i;
      entry["shown"] = shown;
      // What the player memorised for this place: the slot to fill with it.
      if (top && i < sprites.size()) entry["wants"] = sprites[i];
      touch.push_back(std::move(entry));
    }
  };
  addRow(*contentStart, "top", true);
  addRow(*contentEnd, "bottom", false);
  report["touch"] = std::move(touch);
}

}  // namespace game::minigames
