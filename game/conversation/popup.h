#pragma once
// Popup: a pop-up over the screens. Its own object carries the dimming underlay (an Image) and
// its first child is the content, with a CanvasGroup that fades it as a whole.
//
//   Show, seconds from the call:
//     0        object active and drawn over the other screens; underlay and content alpha 0,
//              content scale 0.85
//     0–0.2    underlay to alpha 0.55, content to alpha 1, content scale to 1.05
//     0.2–0.4  content scale back to 1 (shown)
//   Hide:
//     0–0.2    underlay and content to alpha 0, content scale to 0.85
//     0.2      object inactive
//
// A new Show or Hide takes over from one still running, so a pop-up reopened while it fades
// out stays open.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace game::conversation {

class Popup : public engine::Component {
 public:
  /// The application's store page, opened by Rate (the rating prompt's accept control).
  std::string storePageUrl;

  void Show();
  /// Fades the pop-up out; nothing while it is inactive.
  void Hide();
  /// The rating prompt's accept control: remembers the acceptance in "rate", hides the prompt,
  /// finishes the clean-display minigame and opens the store page.
  void Rate();

  static constexpr float kUnderlayAlpha = 0.55f;
  static constexpr float kClosedScale = 0.85f;
  static constexpr float kOvershootScale = 1.05f;
  static constexpr double kStepSeconds = 0.2;

 private:
  /// Finds the underlay, the content and its group: on Show, or on a Hide that comes first.
  void FillFields();
  void KillTweens();

  engine::Ref<engine::Transform> contentTr;
  engine::Ref<engine::ui::Image> underlayImage;
  engine::Ref<engine::ui::CanvasGroup> canvasGr;
  std::vector<engine::tween::Tween> tweens;
};

}  // namespace game::conversation
