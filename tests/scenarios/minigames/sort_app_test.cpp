// Sort the apps (level 5) and the icon dragging it shares with Memorise and place icons: played
// through real drags between the slots of the home screen.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "game/minigames/icon_drag.h"
#include "game/minigames/sort_app/app_sort.h"
#include "game/minigames/sort_app/minigame_sort_app.h"
#include "tests/scenarios/minigames/minigame_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using game::minigames::icon_drag::IconOf;
using minigametest::MinigameGame;

constexpr int kLevel = 5;

class SortApp : public ::testing::Test {
 protected:
  explicit SortApp(minigametest::MinigameGameDef def = {.level = kLevel}) : game(def) {}

  SceneObject& Slot(int group, int index) {
    return game.At("SortApp/Content/Groups/Group" + std::to_string(group) + "/Slot" + std::to_string(index));
  }
  engine::ui::Image& Icon(int group, int index) { return *IconOf(Slot(group, index)); }
  /// What slot (group, index) holds: its app, or "" when empty.
  std::string Holds(int group, int index) {
    engine::ui::Image& icon = Icon(group, index);
    return icon.Owner().ActiveSelf() ? icon.sprite : "";
  }
  Vec2 IconCentre(int group, int index) { return MinigameGame::Centre(Icon(group, index).Owner()); }
  /// Sets every slot of the three shelves: a row of four apps each, "" for an empty slot that
  /// keeps the picture it carries.
  void SetBoard(const std::array<std::array<std::string, 4>, 3>& board) {
    for (int g = 0; g < 3; ++g) {
      for (int s = 0; s < 4; ++s) {
        engine::ui::Image& icon = Icon(g, s);
        icon.Owner().SetActive(!board[g][s].empty());
        if (!board[g][s].empty()) icon.sprite = board[g][s];
      }
    }
  }
  void DragIcon(int fromGroup, int fromIndex, Vec2 to) { game.Drag(IconCentre(fromGroup, fromIndex), to); }
  bool Playing() { return game.Shown("SortApp"); }

  MinigameGame game;
};

TEST_F(SortApp, LevelFiveOpensWithTheShuffledShelvesOfTheFirstThreeApps) {
  ASSERT_TRUE(Playing());
  EXPECT_FALSE(game.Shown("GamePlayPanel"));
  std::map<std::string, int> counts;
  for (int g = 0; g < 3; ++g) {
    for (int s = 0; s < 4; ++s) ++counts[Holds(g, s)];
  }
  const auto& apps = game.Manager().appIcons;
  EXPECT_EQ(counts, (std::map<std::string, int>{{apps[0], 4}, {apps[1], 4}, {apps[2], 4}}));
  EXPECT_FALSE(game.At("SortAppMovingIcon").ActiveSelf());
}

TEST_F(SortApp, SortingEveryShelfByDragsWinsAndLeadsIntoTheConversation) {
  // Shelf g collects the app its first slot holds; every misplaced icon is swapped in by a drag
  // from wherever that app still lies to the wrong slot.
  std::array<std::string, 3> wanted{Holds(0, 0), "", ""};
  for (int g = 0; g < 3 && Playing(); ++g) {
    if (g > 0) {
      for (const auto& app : game.Manager().appIcons) {
        if (app != wanted[0] && app != wanted[1] && (g == 1 || app != wanted[1])) {
          wanted[static_cast<std::size_t>(g)] = app;
          break;
        }
      }
    }
    for (int s = 0; s < 4 && Playing(); ++s) {
      if (Holds(g, s) == wanted[static_cast<std::size_t>(g)]) continue;
      bool moved = false;
      for (int h = g; h < 3 && !moved; ++h) {
        for (int t = 0; t < 4 && !moved; ++t) {
          if ((h == g && t <= s) || Holds(h, t) != wanted[static_cast<std::size_t>(g)]) continue;
          DragIcon(h, t, IconCentre(g, s));
          moved = true;
        }
      }
      ASSERT_TRUE(moved) << "no " << wanted[static_cast<std::size_t>(g)] << " left to bring to shelf " << g;
      if (Playing()) {
        EXPECT_EQ(Holds(g, s), wanted[static_cast<std::size_t>(g)]);
      }
    }
  }
  EXPECT_FALSE(Playing()) << "a sorted home screen wins";
  EXPECT_EQ(game.Manager().minigame_SortApp.minigame->Owner().ActiveSelf(), false);
  game.ContinueIntoTheConversation(kLevel);
}

TEST_F(SortApp, ADropOnAnOccupiedSlotSwapsAndOnNothingPutsTheIconBack) {
  SetBoard({{{"Camera", "Music", "Maps", "Camera"},
             {"Music", "Maps", "Camera", "Music"},
             {"Maps", "Camera", "Music", "Maps"}}});
  DragIcon(0, 0, IconCentre(1, 1));
  EXPECT_EQ(Holds(0, 0), "Maps");
  EXPECT_EQ(Holds(1, 1), "Camera");
  EXPECT_FLOAT_EQ(Icon(0, 0).color.a, 1.0f);
  EXPECT_FALSE(game.At("SortAppMovingIcon").ActiveSelf());

  DragIcon(0, 1, {0, 560});  // up into the instruction: over no slot
  EXPECT_EQ(Holds(0, 1), "Music");
  EXPECT_FLOAT_EQ(Icon(0, 1).color.a, 1.0f) << "the icon is back in its slot";
  DragIcon(0, 2, IconCentre(0, 2));  // over itself
  EXPECT_EQ(Holds(0, 2), "Maps");
  EXPECT_TRUE(Playing());
}

TEST_F(SortApp, DuringADragTheSlotsIconIsHiddenAndTheFloatingOneFollowsThePointer) {
  const Vec2 from = IconCentre(2, 3);
  const std::string app = Holds(2, 3);
  game.Game().Press(game.Game().CanvasToScreen(from));
  game.Game().Move(game.Game().CanvasToScreen(from + Vec2(40, 0)));
  game.Game().Move(game.Game().CanvasToScreen(from + Vec2(100, 60)));
  const SceneObject& moving = game.At("SortAppMovingIcon");
  EXPECT_TRUE(moving.ActiveSelf());
  EXPECT_EQ(moving.GetComponent<engine::ui::Image>()->sprite, app);
  EXPECT_FLOAT_EQ(Icon(2, 3).color.a, 0.0f);
  EXPECT_TRUE(Icon(2, 3).Owner().ActiveSelf()) << "hidden by its alpha, still occupying its slot";
  const Vec2 at = MinigameGame::Centre(moving);
  // The drag began at the first move (past the 10 px threshold), 40 units right of the centre:
  // the floating icon keeps that grip.
  EXPECT_NEAR(at.x, from.x + 60, 1);
  EXPECT_NEAR(at.y, from.y + 60, 1);
  game.Game().Release(game.Game().CanvasToScreen(from + Vec2(100, 60)));
}

TEST_F(SortApp, AReleaseSwapsUpTo75UnitsFromASlotOnEachAxisAndNoFurther) {
  struct Case {
    const char* name;
    Vec2 offset;  // from the target icon's centre
    bool swaps;
  };
  const Case cases[] = {
      {"on the centre", {0, 0}, true},        {"75 right", {75, 0}, true},       {"75 down", {0, -75}, true},
      {"75 left and 75 up", {-75, 75}, true}, {"75.5 right", {75.5f, 0}, false}, {"75.5 up", {0, 75.5f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetBoard({{{"Music", "Music", "Maps", "Camera"},
               {"Music", "Maps", "Maps", "Music"},
               {"Maps", "Camera", "Music", "Camera"}}});
    DragIcon(0, 0, IconCentre(1, 2) + c.offset);

    EXPECT_EQ(Holds(1, 2), c.swaps ? "Music" : "Maps");
    EXPECT_EQ(Holds(0, 0), c.swaps ? "Maps" : "Music");
  }
}

TEST_F(SortApp, TheFirstDropAfterWhichEveryShelfIsSortedWinsEvenOverNoSlot) {
  SetBoard({{{"Camera", "Camera", "Camera", "Camera"},
             {"Music", "Music", "Music", "Music"},
             {"Maps", "Maps", "Maps", "Maps"}}});
  EXPECT_TRUE(Playing()) << "nothing is tested before a drop";
  DragIcon(1, 1, {0, 560});
  EXPECT_FALSE(Playing());
  EXPECT_TRUE(game.Shown("WinPanel2"));
}

TEST_F(SortApp, AShelfWithOneToThreeIconsOfOneAppDoesNotPass) {
  SetBoard(
      {{{"Camera", "Camera", "Camera", ""}, {"Music", "Music", "Music", "Music"}, {"Maps", "Maps", "Maps", "Maps"}}});
  Icon(0, 3).sprite = "Camera";  // the empty slot carries the same picture: only the count fails
  DragIcon(2, 0, {0, 560});
  EXPECT_TRUE(Playing());
  // Dropping into the empty slot moves the icon there and empties its source, which takes the
  // picture the empty slot carried.
  SetBoard(
      {{{"Camera", "Camera", "Camera", ""}, {"Music", "Music", "Music", "Music"}, {"Maps", "Maps", "Maps", "Camera"}}});
  Icon(0, 3).sprite = "Maps";
  DragIcon(2, 3, IconCentre(0, 3));
  EXPECT_EQ(Holds(0, 3), "Camera");
  EXPECT_EQ(Holds(2, 3), "");
  EXPECT_EQ(Icon(2, 3).sprite, "Maps");
  EXPECT_TRUE(Playing()) << "shelf 2 holds three Maps and an empty slot carrying Maps: its pictures agree, "
                            "but three shown icons are neither a full shelf nor an empty one";
}

// A fourth shelf of empty slots, as a scene may add: hidden icons carrying a picture of no app,
// so an all-empty shelf passes.
class SortAppWithAnEmptyShelf : public SortApp {
 protected:
  SortAppWithAnEmptyShelf()
      : SortApp({.level = kLevel, .adjust = [](engine::Scene& scene) {
                   SceneObject& groups = *scene.Find("Canvas/SortApp/Content/Groups");
                   SceneObject& group = engine::ui::CreateRect(
                       scene, {.name = "Group3", .parent = &groups, .position = {0, -560}, .size = {980, 200}});
                   for (int s = 0; s < 4; ++s) {
                     SceneObject& slot =
                         engine::ui::CreateImage(scene, {.name = "Slot" + std::to_string(s),
                                                         .parent = &group,
                                                         .position = {-330.0f + 220.0f * static_cast<float>(s), 0},
                                                         .size = {180, 180}});
                     engine::ui::CreateImage(
                         scene,
                         {.name = "Icon", .parent = &slot, .size = {160, 160}, .active = false, .sprite = "none"});
                     slot.AddComponent<game::minigames::AppSort>();
                   }
                 }}) {}
};

TEST_F(SortAppWithAnEmptyShelf, ADragFromAnEmptySlotShowsNothingSwapsNothingAndTestsNothing) {
  SetBoard({{{"Camera", "Camera", "Camera", "Camera"},
             {"Music", "Music", "Music", "Music"},
             {"Maps", "Maps", "Maps", "Maps"}}});
  // The shuffle mixed the empty slots in with the rest; empty the fourth shelf again.
  for (int s = 0; s < 4; ++s) {
    engine::ui::Image& icon = Icon(3, s);
    icon.Owner().SetActive(false);
    icon.sprite = "none";
  }
  const Vec2 empty = MinigameGame::Centre(game.At("SortApp/Content/Groups/Group3/Slot1"));
  game.Drag(empty, IconCentre(0, 0));
  EXPECT_FALSE(game.At("SortAppMovingIcon").ActiveSelf());
  EXPECT_EQ(Holds(0, 0), "Camera");
  EXPECT_TRUE(Playing()) << "a sorted board is not tested by a drag that never began";
  DragIcon(0, 0, {0, 560});
  EXPECT_FALSE(Playing()) << "the same board with a real drop wins: the empty shelf passes";
}

// Two slots close enough that one release lies within 75 units of both.
class SortAppWithCrowdedSlots : public SortApp {
 protected:
  SortAppWithCrowdedSlots()
      : SortApp({.level = kLevel, .adjust = [](engine::Scene& scene) {
                   engine::ui::RectOf(*scene.Find("Canvas/SortApp/Content/Groups/Group1/Slot1"))
                       .SetAnchoredPosition({-200, 0});
                 }}) {}
};

TEST_F(SortAppWithCrowdedSlots, AReleaseOverTwoSlotsSwapsWithBothInTurnRotatingThreeIcons) {
  SetBoard({{{"Camera", "Music", "Maps", "Camera"},
             {"Music", "Maps", "Camera", "Music"},
             {"Maps", "Camera", "Music", "Maps"}}});
  // Slot (1,0) at x -330 and the moved slot (1,1) at -200: a release at -265 is 65 from each.
  const Vec2 between{(IconCentre(1, 0).x + IconCentre(1, 1).x) / 2, IconCentre(1, 0).y};
  DragIcon(0, 0, between);  // Camera dropped on Music then on Maps
  EXPECT_EQ(Holds(1, 0), "Camera") << "the first slot takes the dropped icon";
  EXPECT_EQ(Holds(1, 1), "Music") << "the second takes what the first held";
  EXPECT_EQ(Holds(0, 0), "Maps") << "the dragged slot ends with what the second held";
}

TEST_F(SortApp, APracticeWinWritesNothingAndEndsInTheResultCard) {
  game.Manager().HideEverything();
  game.Store().SetInt("Follower", 40);
  game.Practise("sortapp");
  ASSERT_TRUE(Playing());
  EXPECT_TRUE(game.Run().Practice());
  EXPECT_TRUE(game.Shown("PracticeBar"));
  SetBoard({{{"Camera", "Camera", "Camera", "Camera"},
             {"Music", "Music", "Music", "Music"},
             {"Maps", "Maps", "Maps", "Maps"}}});
  DragIcon(0, 0, {0, 560});
  EXPECT_FALSE(Playing());
  EXPECT_TRUE(game.Shown("PracticeResult"));
  EXPECT_FALSE(game.Shown("WinPanel2"));
  game.Game().StepFrames(30);
  EXPECT_FALSE(game.FlagStored(kLevel));
  EXPECT_EQ(game.Store().GetInt("Follower", 0), 40);
  EXPECT_EQ(game.Store().GetInt("Level", 0), kLevel);

  game.Tap("PracticeResult/Card/AgainButton");
  EXPECT_TRUE(Playing()) << "Again plays it once more, in practice";
  EXPECT_TRUE(game.Run().Practice());
  game.Tap("PracticeBar");
  EXPECT_TRUE(game.Shown("PracticePanel")) << "the bar leads back to the list";
  EXPECT_FALSE(Playing());
  game.Tap("PracticePanel/BackButton");
  EXPECT_TRUE(Playing()) << "back to the level, which opens with its minigame";
  EXPECT_FALSE(game.Run().Practice());
}

}  // namespace
