// Sort the apps: three shelves of four slots on the home screen.
#include <array>

#include "engine/ui/ui_factory.h"
#include "game/minigames/sort_app/app_sort.h"
#include "game/minigames/sort_app/minigame_sort_app.h"
#include "scene/art/app_icons.h"
#include "scene/art/chat_art.h"
#include "scene/minigames/minigame_screen.h"
#include "scene/minigames/minigames.h"

namespace scene {
namespace {

using engine::Color;
using engine::ui::CreateImage;

// Shelf centres are 320 units apart, so shelves 270 high leave gaps of 50. They span y 385 down to
// −525, inside the play area's 470 to −660; a fourth at the same step would end at −845.
constexpr std::array<float, 3> kShelfY{250, -70, -390};
// Slots 200 wide at a step of 220 leave 20 between them, and the outer edges reach ±430 on a shelf
// that ends at ±490.
constexpr std::array<float, 4> kSlotX{-330, -110, 110, 330};
constexpr float kIconSize = 176;

}  // namespace

void BuildSortApp(const MinigameBuild& build) {
  engine::Scene& scene = build.scene;
  const MinigameScreen screen =
      BuildMinigameScreen(scene, build.canvas, {.name = "SortApp", .instruction = "One app per shelf!"});
  auto& minigame = screen.root->AddComponent<game::minigames::Minigame_SortApp>();
  // Holds nothing but the groups, since the minigame receives this transform as its group parent.
  // The shelf cards go under the content instead, and line up with the groups because this rect
  // has no offset of its own.
  auto& groups = engine::ui::CreateRect(scene, {.name = "Groups", .parent = screen.content, .size = {1080, 1200}});
  for (std::size_t g = 0; g < kShelfY.size(); ++g) {
    auto& group = engine::ui::CreateRect(
        scene,
        {.name = "Group" + std::to_string(g), .parent = &groups, .position = {0, kShelfY[g]}, .size = {980, 270}});
    // The shelf is drawn by the group's parent order: a card behind the slots, not a slot itself.
    CreateImage(scene, {.name = "Shelf" + std::to_string(g),
                        .parent = screen.content,
                        .position = {0, kShelfY[g]},
                        .size = {980, 270},
                        .sprite = kButtonRound,
                        .color = Color{1, 1, 1, 0.16f},
                        .raycastTarget = false})
        .SetAsFirstSibling();
    for (std::size_t s = 0; s < kSlotX.size(); ++s) {
      auto& slot = CreateImage(scene, {.name = "Slot" + std::to_string(s),
                                       .parent = &group,
                                       .position = {kSlotX[s], 0},
                                       .size = {200, 200},
                                       .sprite = kButtonRound,
                                       .color = Color{1, 1, 1, 0.10f}});
      CreateImage(scene, {.name = "Icon", .parent = &slot, .size = {kIconSize, kIconSize}});
      slot.AddComponent<game::minigames::AppSort>();
    }
  }
  // A child of the canvas rather than of the content, so hiding the minigame's root does not hide
  // it. It takes no raycasts, which leaves the slot underneath reachable while the icon covers it.
  auto& moving = CreateImage(scene, {.name = "SortAppMovingIcon",
                                     .parent = &build.canvas,
                                     .size = {kIconSize, kIconSize},
                                     .active = false,
                                     .raycastTarget = false});
  minigame.groupParent = &groups.GetTransform();
  minigame.movingIcon = moving.GetComponent<engine::ui::Image>();

  // The practice menu looks up its row title by this exact name.
  build.manager.minigame_SortApp = MinigameSlotFor("SortApp", minigame);
}

}  // namespace scene
