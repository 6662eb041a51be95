#pragma once
// Minigame_editphoto: Edit the photo (levels 7 and 16). A portrait with a few blemishes sits in
// a photo editor; over every blemish lies a patch that starts fully transparent. Rubbing the
// photo makes each patch the finger passes opaque, hiding its blemish. A fully retouched photo
// plays the success effect and closes into the win screen one second later. There is no loss.
//
// The controller sits on the minigame's root, so a drag that begins anywhere on the photo (but
// not on a patch) reaches it; a press on a patch stays with that patch's Acne for the whole
// gesture. Event by event (positions in screen pixels):
//
//   event                      on the photo (controller)          on a patch (Acne)
//   press                      nothing                            its patch opaque; CheckWin
//   drag begin, each move      sweep: every patch whose           its patch opaque; CheckWin
//                              rectangle holds the pointer turns
//                              opaque, a CheckWin after each hit
//   drag end                   nothing                            its patch opaque; CheckWin
//
//   CheckWin, no patch at alpha 0   the effect restarts (hidden and shown again); the first
//                                   such check of a run schedules the close, 1 s later, on the
//                                   game manager: the minigame and the effect hide and the win
//                                   screen shows. Later checks schedule nothing more, so the
//                                   win screen shows once.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"
#include "engine/ui/event_system.h"

namespace game::minigames {

class Minigame_editphoto : public engine::Component,
                           public engine::ui::BeginDragHandler,
                           public engine::ui::DragHandler,
                           public engine::ui::EndDragHandler {
 public:
  /// The one controller; the patches reach it through this.
  static inline engine::Ref<Minigame_editphoto> instance;

  /// Parent of the photo variants; each child is one photo, whose children are its patches.
  engine::Ref<engine::Transform> photos;
  /// The success effect: it plays each time it is activated.
  engine::Ref<engine::SceneObject> fx;

  void Play();
  /// The close when no patch of the photo in play is untouched; see the table above.
  void CheckWin();

  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;

  /// The photo variant in play (nullptr before the first Play).
  [[nodiscard]] engine::SceneObject* Photo() const { return photo ? &photo->Owner() : nullptr; }
  /// Its state for a dump: the photo and every patch with its alpha.
  void Describe(nlohmann::json& report) const;

  /// Levels above this one show the second variant.
  static constexpr int kFirstVariantLastLevel = 9;
  /// Seconds from the check that finds the photo retouched to the win screen.
  static constexpr float kCloseDelay = 1.0f;
  /// How far past a patch's edge a pointer still counts, main-canvas units: the edge is part of
  /// the patch, and a point meant to land on it may come out a few millionths past it after the
  /// screen conversions.
  static constexpr float kHitEpsilon = 1e-3f;

 protected:
  void OnLoad() override;

 private:
  /// Makes every patch of the photo that holds `pointer` (screen px) opaque, checking after each.
  void Sweep(engine::Vec2 pointer);

  engine::Ref<engine::Transform> photo;
};

}  // namespace game::minigames
