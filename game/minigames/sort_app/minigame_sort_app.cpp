/*
 * Deals app icons into groups of slots, shuffles them and tests after each drop whether the groups
 * are sorted. The board has no separate model: an icon's active flag says whether its slot is
 * occupied, and its sprite says by which app. Play, CheckSwap and Sorted all work on those two
 * properties. A win is reported from CheckSwap alone, so a board that the shuffle happens to leave
 * sorted still needs one drop.
 */
#include "game/minigames/sort_app/minigame_sort_app.h"

#include <nlohmann/json.hpp>

#include "engine/core/required_refs.h"
#include "engine/core/scene.h"
#include "game/flow/game_manager.h"
#include "game/minigames/icon_drag.h"
#include "game/minigames/minigame_report.h"
#include "game/minigames/minigame_run.h"
#include "game/minigames/sort_app/app_sort.h"

namespace game::minigames {
namespace {

using icon_drag::IconOf;

/// Exchanges two slots' icons: occupancy and picture.
void Exchange(engine::ui::Image& a, engine::ui::Image& b) {
  // Both values of a are saved before they are overwritten; otherwise b would get its own state
  // back. If a shows X and b is hidden with Y, then a ends hidden with Y and b shows X.
  const bool aShown = a.Owner().ActiveSelf();
  const std::string aSprite = a.sprite;
  a.Owner().SetActive(b.Owner().ActiveSelf());
  a.sprite = b.sprite;
  b.Owner().SetActive(aShown);
  b.sprite = aSprite;
}

}  // namespace

void Minigame_SortApp::OnLoad() {
  if (!engine::CheckRequiredRefs(
          *this, "Minigame_SortApp",
          {engine::Required("groupParent", groupParent), engine::Required("movingIcon", movingIcon)})) {
    SetEnabled(false);
  }
}

void Minigame_SortApp::Play() {
  if (auto* run = MinigameRun::instance.Get()) run->Begin(*this);
  N = 3;
  Owner().SetActive(true);
  const flow::GameManager& manager = *flow::GameManager::instance;
  // Needs a game manager with at least three app icons. N must not exceed the number of sprites
  // taken here, as the group index below also picks the sprite.
  sprites = {manager.appIcons[0], manager.appIcons[1], manager.appIcons[2]};
  const engine::SceneObject& groups = groupParent->Owner();
  for (int g = 0; g < N && static_cast<std::size_t>(g) < groups.ChildCount(); ++g) {
    const engine::SceneObject& group = groups.Child(static_cast<std::size_t>(g));
    for (std::size_t s = 0; s < group.ChildCount(); ++s) {
      if (engine::ui::Image* icon = IconOf(group.Child(s))) {
        // An earlier game may have left this icon hidden, so it is shown again as well as given
        // its picture.
        icon->Owner().SetActive(true);
        icon->sprite = sprites[static_cast<std::size_t>(g)];
      }
    }
  }
  // Every ordered pair of slots, same group included, each pass.
  engine::Random& random = GetScene().GetRandom();
  // The shuffle only exchanges icons, so the number of icons per app and of occupied slots stays
  // as dealt. Three dealt groups of four slots give twelve icons, four of each app, wherever they
  // end up.
  for (int pass = 0; pass < kShufflePasses; ++pass) {
    for (std::size_t g1 = 0; g1 < groups.ChildCount(); ++g1) {
      for (std::size_t g2 = 0; g2 < groups.ChildCount(); ++g2) {
        const engine::SceneObject& group1 = groups.Child(g1);
        const engine::SceneObject& group2 = groups.Child(g2);
        for (std::size_t s1 = 0; s1 < group1.ChildCount(); ++s1) {
          for (std::size_t s2 = 0; s2 < group2.ChildCount(); ++s2) {
            engine::SceneObject& slot1 = group1.Child(s1);
            engine::SceneObject& slot2 = group2.Child(s2);
            // The test for the same slot comes first, so no random number is drawn for it. Two
            // different slots meet twice in each pass, once in either order, and may be swapped
            // back the second time.
            if (&slot1 == &slot2 || random.Value() >= 0.5f) continue;
            engine::ui::Image* a = IconOf(slot1);
            engine::ui::Image* b = IconOf(slot2);
            if (a != nullptr && b != nullptr) Exchange(*a, *b);
          }
        }
      }
    }
  }
}

void Minigame_SortApp::MoveIcon(engine::Vec2 pos, engine::Vec2 offset) {
  icon_drag::MoveIcon(*movingIcon, pos, offset);
}

void Minigame_SortApp::CheckSwap(AppSort& appSpot, engine::Vec2 pos) {
  const engine::SceneObject& groups = groupParent->Owner();
  for (std::size_t g = 0; g < groups.ChildCount(); ++g) {
    // The rule is applied to one group at a time, and the completion test waits until all of them
    // have been tried.
    icon_drag::Swap({&groups.Child(g).GetTransform()}, appSpot.Owner(), pos);
  }
  if (!Sorted()) return;
  if (auto* run = MinigameRun::instance.Get()) run->ReportWin(*this);
}

// Each icon is compared with every other icon in its group, and the shown ones are counted. Four
// shown icons X, X, X, X pass; three shown and one hidden fail on the count of 3; four hidden ones
// with X, X, X, Y pass the count of 0 but fail on the pictures.
bool Minigame_SortApp::Sorted() const {
  bool passed = true;
  const engine::SceneObject& groups = groupParent->Owner();
  for (std::size_t g = 0; g < groups.ChildCount(); ++g) {
    const engine::SceneObject& group = groups.Child(g);
    int shown = 0;
    for (std::size_t s = 0; s < group.ChildCount(); ++s) {
      const engine::ui::Image* icon = IconOf(group.Child(s));
      if (icon == nullptr) continue;
      if (icon->Owner().ActiveSelf()) ++shown;
      // Hidden icons take part with the picture they carry.
      for (std::size_t t = 0; t < group.ChildCount(); ++t) {
        const engine::ui::Image* other = IconOf(group.Child(t));
        if (t != s && other != nullptr && other->sprite != icon->sprite) passed = false;
      }
    }
    if (shown != 0 && shown != kSlotsPerGroup) passed = false;
  }
  return passed;
}

void Minigame_SortApp::Describe(nlohmann::json& report) const {
  report["class"] = "Minigame_SortApp";
  report["phase"] = "sorting";
  nlohmann::json touch = nlohmann::json::array();
  const engine::SceneObject& groups = groupParent->Owner();
  for (std::size_t g = 0; g < groups.ChildCount(); ++g) {
    const engine::SceneObject& group = groups.Child(g);
    for (std::size_t s = 0; s < group.ChildCount(); ++s) {
      const engine::SceneObject& slot = group.Child(s);
      const engine::ui::Image* icon = IconOf(slot);
      // Slots that are not active in the scene are left out. A slot whose icon is hidden is still
      // listed, with an empty name and shown set to false, because an icon can be dropped there.
      if (icon == nullptr || !slot.ActiveInHierarchy()) continue;
      const bool shown = icon->Owner().ActiveSelf();
      nlohmann::json entry = Touchable("slot", shown ? icon->sprite : "",
                                       static_cast<const engine::ui::RectTransform&>(icon->GetTransform()));
      entry["group"] = g;
      entry["index"] = s;
      entry["shown"] = shown;
      touch.push_back(std::move(entry));
    }
  }
  report["touch"] = std::move(touch);
}

}  // namespace game::minigames
