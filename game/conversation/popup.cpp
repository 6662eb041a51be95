/*
 * Runs a pop-up's opening and closing as tweens held in one list, which both Show and Hide empty
 * before they start their own. Show activates the object, finds its parts, puts them in the closed
 * look and animates from there. Hide animates back from wherever the parts are and switches the
 * object off in a callback at the end. Each part is checked on its own, so a pop-up lacking one
 * still opens and closes with the rest.
 */
#include "game/conversation/popup.h"

#include "engine/core/scene.h"
#include "engine/device/log.h"
#include "engine/device/url_opener.h"
#include "engine/storage/preference_store.h"
#include "engine/tween/tweening.h"
#include "game/flow/game_manager.h"
#include "game/flow/prefs.h"

namespace game::conversation {

// The lookups build on one another: without a first child there is no content, and without content
// no group. A missing part is logged and left null, and the callers carry on without it.
void Popup::FillFields() {
  engine::SceneObject& object = Owner();
  underlayImage = object.GetComponent<engine::ui::Image>();
  contentTr = object.ChildCount() > 0 ? &object.Child(0).GetTransform() : nullptr;
  canvasGr = contentTr ? contentTr->Owner().GetComponent<engine::ui::CanvasGroup>() : nullptr;
  if (!underlayImage || !contentTr || !canvasGr) {
    engine::device::LogError("Popup '" + object.name +
                             "': give its object an Image and a first child with a CanvasGroup");
  }
}

// Dropping a running Hide here also drops its pending deactivation, so a pop-up shown again in
// time is not switched off.
void Popup::KillTweens() {
  for (auto& tween : tweens) tween.Kill();
  tweens.clear();
}

void Popup::Show() {
  Owner().SetActive(true);
  Owner().SetAsLastSibling();  // over every screen, whichever was built later
  FillFields();
  KillTweens();
  if (underlayImage) {
    underlayImage->color.a = 0;
    tweens.push_back(engine::tween::Fade(*underlayImage, kUnderlayAlpha, kStepSeconds));
  }
  if (canvasGr) {
    canvasGr->alpha = 0;
    tweens.push_back(engine::tween::Fade(*canvasGr, 1, kStepSeconds));
  }
  if (contentTr) {
    contentTr->SetLocalScale({kClosedScale, kClosedScale, kClosedScale});
    // The two scale steps run one after the other, 0.85 to 1.05 and then to 1, so opening takes
    // 0.4 s while the fades are done after 0.2 s.
    tweens.push_back(engine::tween::Sequence(GetScene())
                         .Append(engine::tween::Scale(*contentTr, kOvershootScale, kStepSeconds))
                         .Append(engine::tween::Scale(*contentTr, 1, kStepSeconds)));
  }
}

void Popup::Hide() {
  if (!Owner().ActiveInHierarchy()) return;
  // A pop-up that starts out shown has not been through Show yet.
  if (!underlayImage || !contentTr || !canvasGr) FillFields();
  KillTweens();
  // The callback runs 0.2 s later, so it holds a reference it can test instead of relying on the
  // object still being there.
  const engine::Ref<engine::SceneObject> object(&Owner());
  const auto deactivate = [object] {
    if (object) object->SetActive(false);
  };
  if (underlayImage) {
    tweens.push_back(engine::tween::Fade(*underlayImage, 0, kStepSeconds).OnComplete(deactivate));
  } else {
    // With no underlay there is no fade to carry the callback; an empty interval of the same
    // length does it instead.
    tweens.push_back(engine::tween::Sequence(GetScene()).AppendInterval(kStepSeconds).AppendCallback(deactivate));
  }
  if (canvasGr) tweens.push_back(engine::tween::Fade(*canvasGr, 0, kStepSeconds));
  if (contentTr) tweens.push_back(engine::tween::Scale(*contentTr, kClosedScale, kStepSeconds));
}

void Popup::Rate() {
  engine::storage::CurrentStore().SetInt(flow::Prefs::kRateKey, 1);
  Hide();
  if (flow::GameManager* manager = flow::GameManager::instance.Get()) {
    if (manager->minigame_CleanDisplay.win) manager->minigame_CleanDisplay.win();
  }
  if (!engine::device::OpenUrl(storePageUrl)) {
    engine::device::LogWarning("the store page '" + storePageUrl + "' could not be opened");
  }
}

}  // namespace game::conversation
