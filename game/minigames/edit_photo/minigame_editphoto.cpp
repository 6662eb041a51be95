/*
 * Shows one of two photo variants and tracks the retouching purely through the alpha of the
 * patches' images. Play picks the variant, stores it in `photo` and makes its patches transparent;
 * from then on patches turn opaque either by their own Acne events or by Sweep, which handles
 * drags that arrive at this component. Both ways end in CheckWin, which rescans the patches and
 * hands the finished run to MinigameRun.
 */
#include "game/minigames/edit_photo/minigame_editphoto.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/required_refs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/common_extension.h"
#include "game/flow/game_manager.h"
#include "game/flow/prefs.h"
#include "game/minigames/minigame_report.h"
#include "game/minigames/minigame_run.h"

namespace game::minigames {
namespace {

using engine::SceneObject;
using engine::ui::Image;
using engine::ui::RectTransform;

// The cast is unchecked, so the object passed in must be a UI object whose transform really is a
// RectTransform.
[[nodiscard]] RectTransform& RectOfWidget(SceneObject& patch) {
  return static_cast<RectTransform&>(patch.GetTransform());
}

}  // namespace

void Minigame_editphoto::OnLoad() {
  instance = this;
  // Play indexes child 0 or child 1 directly, so both must exist; `photos` is tested first because
  // it may be empty.
  const bool twoVariants = photos && photos->Owner().ChildCount() >= 2;
  if (!engine::CheckRequiredRefs(*this, "Minigame_editphoto",
                                 {engine::Required("photos", photos), engine::Required("fx", fx),
                                  engine::Required("photos (two photo variants)", twoVariants)})) {
    SetEnabled(false);
  }
}

void Minigame_editphoto::Play() {
  if (auto* run = MinigameRun::instance.Get()) run->Begin(*this);
  fx->SetActive(false);
  Owner().SetActive(true);
  SceneObject& variants = photos->Owner();
  for (std::size_t i = 0; i < variants.ChildCount(); ++i) variants.Child(i).SetActive(false);
  // The boundary level itself still gets the first variant; the second starts one level later.
  SceneObject& chosen = variants.Child(flow::Prefs::Level() > kFirstVariantLastLevel ? 1 : 0);
  photo = &chosen.GetTransform();
  chosen.SetActive(true);
  // Exactly 0 is the mark of an untouched patch that CheckWin looks for.
  for (std::size_t i = 0; i < chosen.ChildCount(); ++i) {
    if (auto* image = chosen.Child(i).GetComponent<Image>()) flow::CommonExtension::SetAlpha(*image, 0);
  }
}

void Minigame_editphoto::OnBeginDrag(engine::ui::PointerEventData& eventData) { Sweep(eventData.position); }
void Minigame_editphoto::OnDrag(engine::ui::PointerEventData& eventData) { Sweep(eventData.position); }
// Nothing is left to do on release: the patches were already handled while the pointer moved.
void Minigame_editphoto::OnEndDrag(engine::ui::PointerEventData& /*eventData*/) {}

void Minigame_editphoto::Sweep(engine::Vec2 pointer) {
  flow::GameManager* manager = flow::GameManager::instance.Get();
  if (!photo || manager == nullptr) return;
  // The pointer and the patch centres are both brought into main-canvas coordinates, so they can
  // be compared directly.
  const engine::Vec3 p = manager->ScreenPointToRectransform(pointer);
  SceneObject& variant = photo->Owner();
  for (std::size_t i = 0; i < variant.ChildCount(); ++i) {
    SceneObject& patch = variant.Child(i);
    RectTransform& rect = RectOfWidget(patch);
    const engine::Vec3 c = manager->GetAnchoredPositionInMainCanvas(rect);
    // Half extents around the centre: a patch 80 wide centred at x = 100 is hit from x = 60 to
    // 140. The loop goes on after a hit, so one pointer position can retouch several overlapping
    // patches.
    const engine::Vec2 half = rect.Size() * 0.5f;
    // Inside the patch's rectangle, edges included.
    if (std::abs(p.x - c.x) > half.x + kHitEpsilon || std::abs(p.y - c.y) > half.y + kHitEpsilon) continue;
    if (auto* image = patch.GetComponent<Image>()) flow::CommonExtension::SetAlpha(*image, 1);
    CheckWin();
  }
}

void Minigame_editphoto::CheckWin() {
  if (!photo) return;
  const SceneObject& variant = photo->Owner();
  for (std::size_t i = 0; i < variant.ChildCount(); ++i) {
    const auto* image = variant.Child(i).GetComponent<Image>();
    // An exact test works because Play writes 0 itself; a child without an image does not hold up
    // the win.
    if (image != nullptr && image->color.a == 0.0f) return;
  }
  // Off and on again, so that an effect already showing starts over.
  fx->SetActive(false);
  fx->SetActive(true);
  // The first retouched check of the run schedules the close; the run drops any later one.
  if (auto* run = MinigameRun::instance.Get()) {
    // The callback holds its own copy of the effect reference and tests it, as the object may be
    // gone by the time the delay ends.
    run->ScheduleWin(*this, kCloseDelay, [effect = fx] {
      if (effect) effect->SetActive(false);
    });
  }
}

void Minigame_editphoto::Describe(nlohmann::json& report) const {
  report["class"] = "Minigame_editphoto";
  const MinigameRun* run = MinigameRun::instance.Get();
  // OutcomeTaken describes whichever run is current, so it counts here only while that run belongs
  // to this minigame.
  const bool closing = run != nullptr && run->IsCurrent(*this) && run->OutcomeTaken();
  report["phase"] = closing ? "closing" : "retouching";
  nlohmann::json touch = nlohmann::json::array();
  // Empty until the first Play; the dump then has no variant and an empty touch list.
  if (photo) {
    SceneObject& variant = photo->Owner();
    report["variant"] = variant.SiblingIndex();
    // The photo takes the sweeping drags; a drag must begin on it off the patches.
    touch.push_back(Touchable("photo", variant.name, RectOfWidget(variant)));
    for (std::size_t i = 0; i < variant.ChildCount(); ++i) {
      SceneObject& patch = variant.Child(i);
      const auto* image = patch.GetComponent<Image>();
      const float alpha = image != nullptr ? image->color.a : 0.0f;
      nlohmann::json entry = Touchable("patch", patch.name, RectOfWidget(patch));
      entry["alpha"] = alpha;
      entry["retouched"] = alpha != 0.0f;
      touch.push_back(std::move(entry));
    }
  }
  report["touch"] = std::move(touch);
}

}  // namespace game::minigames
