// The level loop: which minigame each level opens with, the minigame flag, and the coordinate
// conversions the minigames use.
#include <gtest/gtest.h>

#include <algorithm>

#include <map>

#include "engine/ui/ui_factory.h"
#include "game/conversation/skip_button.h"
#include "game/conversation/win_panel2.h"
#include "tests/scenarios/conversation/chat_fixture.h"

namespace {

using chattest::ChatGame;
using game::flow::GameManager;
using game::flow::MinigameSlot;
using game::flow::Prefs;

// Stands in for a minigame's controller: the schedule only needs something to Play.
class FakeMinigame : public engine::Component {};

// Pairs a readable name with a pointer to member, so one table can be applied to the manager of
// whichever game a fixture builds.
struct Slots {
  const char* name;
  MinigameSlot GameManager::*slot;
};
// The names double as the results of Enter() and are matched against the expected map, so the
// spelling must agree in both places. No expected level names cutphone; it is filled as well so
// that it would show up as a mismatch if a sampled level opened with it.
constexpr Slots kSlots[] = {
    {"CleanDisplay", &GameManager::minigame_CleanDisplay},     {"CorrectSpot", &GameManager::minigame_CorrectSpot},
    {"RepeatPattern", &GameManager::minigame_RepeatPattern},   {"SortApp", &GameManager::minigame_SortApp},
    {"ChargeThePhone", &GameManager::minigame_ChargeThePhone}, {"FillTheCup", &GameManager::minigame_FillTheCup},
    {"Deletespam", &GameManager::minigame_Deletespam},         {"MatchThem", &GameManager::minigame_MatchThem},
    {"FillTheCup2", &GameManager::minigame_FillTheCup2},       {"TurnOffAlarm", &GameManager::minigame_TurnOffAlarm},
    {"guesstheapp", &GameManager::minigame_guesstheapp},       {"deletevirus", &GameManager::minigame_deletevirus},
    {"editphoto", &GameManager::minigame_editphoto},           {"cutphone", &GameManager::minigame_cutphone},
};

// Fills each slot of kSlots with a fake whose play callback only records its name. Enter() turns
// that record into one word, which the tests compare. Stored flags and levels carry over from one
// Enter() to the next within a test, because both go through the same game.
class Schedule : public ::testing::Test {
 protected:
  Schedule() {
    auto& host = chat.Game().GetScene().CreateObject({.name = "Minigames"});
    for (const Slots& s : kSlots) {
      // Bound by reference, so the assignments below change the manager's own slot and not a copy.
      MinigameSlot& slot = chat.Manager().*s.slot;
      slot.minigame = &host.AddComponent<FakeMinigame>();
      // Captures the fixture and a copy of the name pointer; the callback runs later, from
      // EnterCurrentLevel(), when the loop is long over.
      slot.play = [this, name = s.name] { played.push_back(name); };
    }
  }
  // Returns the name of the minigame that was played, or "conversation" when no callback ran. That
  // word alone does not prove the chat opened, so tests that care also look at the panel or at the
  // current level.
  std::string Enter(int level) {
    played.clear();
    Prefs::SetLevel(level);
    chat.Manager().EnterCurrentLevel();
    // A non-fatal check, since gtest's ASSERT macros return without a value and cannot be used in
    // a function that returns a string.
    EXPECT_LE(played.size(), 1u);
    return played.empty() ? "conversation" : played.front();
  }
  ChatGame chat;
  std::vector<std::string> played;
};

// Two minigames come up twice, CorrectSpot at 3 and 15 and editphoto at 7 and 16, which is why the
// flag has to belong to the level and not to the minigame. Past 16 only levels 17 and 74 are
// sampled.
TEST_F(Schedule, EachLevelOpensWithItsMinigameUntilItsFlagIsSet) {
  const std::map<int, std::string> expected = {
      {1, "conversation"},   {2, "CleanDisplay"},  {3, "CorrectSpot"},   {4, "RepeatPattern"}, {5, "SortApp"},
      {6, "ChargeThePhone"}, {7, "editphoto"},     {8, "Deletespam"},    {9, "MatchThem"},     {10, "FillTheCup2"},
      {11, "deletevirus"},   {12, "guesstheapp"},  {13, "TurnOffAlarm"}, {14, "FillTheCup"},   {15, "CorrectSpot"},
      {16, "editphoto"},     {17, "conversation"}, {74, "conversation"},
  };
  for (const auto& [level, minigame] : expected) {
    EXPECT_EQ(Enter(level), minigame) << "level " << level;
  }
  // Each level has its own flag: winning level 7's photo edit leaves level 16's.
  Prefs::SetLevel(7);
  // Takes no level and applies to the current one, so SetLevel(7) has to come first. Level 7 then
  // gives "conversation", while level 16 still gives "editphoto".
  Prefs::SetHasWonMiniGame(true);
  EXPECT_EQ(Enter(7), "conversation");
  EXPECT_TRUE(chat.Shown("GamePlayPanel"));
  EXPECT_EQ(Enter(16), "editphoto");
}

// Uses level 2 because it opens with a minigame: the fake shows nothing and the chat stays closed,
// so whatever is still active was missed by the hiding.
TEST_F(Schedule, EnteringALevelHidesEveryPanelAndSceneObject) {
  auto& extra = engine::ui::CreateRect(chat.Game().GetScene(),
                                       {.name = "Popup", .parent = &chat.Manager().mainCanvasRt->Owner()});
  auto& prop =
      chat.Game().GetScene().CreateObject({.name = "Prop", .parent = &chat.Manager().scenceObjectsTr->Owner()});
  // ActiveSelf() reads an object's own switch, not its parent's, so this grandchild tells hiding
  // the direct children apart from hiding the whole tree.
  auto& grandchild = chat.Game().GetScene().CreateObject({.name = "Inner", .parent = &prop});
  EXPECT_EQ(Enter(2), "CleanDisplay");
  EXPECT_FALSE(extra.ActiveSelf());
  EXPECT_FALSE(prop.ActiveSelf());
  EXPECT_TRUE(grandchild.ActiveSelf()) << "only direct children are hidden";
  EXPECT_FALSE(chat.Shown("GamePlayPanel"));
}

TEST_F(Schedule, AMinigameNotInTheSceneLeavesItsLevelToTheConversation) {
  // Empties the slot, component and callback together. Enter() would say "conversation" for a
  // level that did nothing at all, hence the further check that Level2 was really loaded.
  chat.Manager().minigame_CleanDisplay = {};
  EXPECT_EQ(Enter(2), "conversation");
  EXPECT_EQ(chat.Chat().CurrentLevel()->name, "Level2");
}

TEST(GameManagerCoordinates, ScreenAndMainCanvasConvertBothWays) {
  ChatGame chat;
  GameManager& manager = chat.Manager();
  // The two points fix the mapping: the screen's (270, 480) is the canvas origin and one screen
  // unit is two canvas units, so (540, 960) gives (540 - 270) * 2 = 540 and (960 - 480) * 2 = 960.
  const engine::Vec3 centre = manager.ScreenPointToRectransform({270, 480});
  EXPECT_FLOAT_EQ(centre.x, 0);
  EXPECT_FLOAT_EQ(centre.y, 0);
  const engine::Vec3 corner = manager.ScreenPointToRectransform({540, 960});
  EXPECT_FLOAT_EQ(corner.x, 540);
  EXPECT_FLOAT_EQ(corner.y, 960);

  // An element deep in a moved panel, measured in the main canvas without moving it.
  auto& scene = chat.Game().GetScene();
  auto& panel = engine::ui::CreateRect(
      scene, {.name = "Panel", .parent = &manager.mainCanvasRt->Owner(), .position = {100, -200}, .size = {400, 400}});
  // Created before Item so that Item's sibling index is 1; with a single child, the index check
  // below could not tell a changed order.
  auto& first = engine::ui::CreateRect(scene, {.name = "First", .parent = &panel});
  auto& item = engine::ui::CreateRect(scene, {.name = "Item", .parent = &panel, .position = {30, 40}});
  const engine::Vec3 worldBefore = item.GetTransform().Position();
  // The panel is centred and unscaled, so the offsets simply add: 100 + 30 = 130 and -200 + 40 =
  // -160.
  const engine::Vec3 inCanvas = manager.GetAnchoredPositionInMainCanvas(engine::ui::RectOf(item));
  EXPECT_FLOAT_EQ(inCanvas.x, 130);
  EXPECT_FLOAT_EQ(inCanvas.y, -160);
  EXPECT_EQ(item.Parent(), &panel);
  EXPECT_EQ(item.SiblingIndex(), 1u) << "it goes back to its place among its siblings";
  EXPECT_EQ(first.SiblingIndex(), 0u);
  EXPECT_EQ(item.GetTransform().Position(), worldBefore);

  // Goes out to the screen and back, which must return the same canvas point. By the factor of two
  // above, (130, -160) lies at about (335, 400) on the screen; the tolerance allows for rounding
  // in both conversions.
  const engine::Vec3 screen = manager.RectTransformPointToScreenPoint(engine::ui::RectOf(item));
  const engine::Vec3 back = manager.ScreenPointToRectransform({screen.x, screen.y});
  EXPECT_NEAR(back.x, 130, 1e-3);
  EXPECT_NEAR(back.y, -160, 1e-3);
}

TEST(GameManagerCoordinates, AnElementsPlaceInTheMainCanvasIsWhatMovingItThereWouldGive) {
  ChatGame chat;
  GameManager& manager = chat.Manager();
  auto& scene = chat.Game().GetScene();
  engine::SceneObject& canvas = manager.mainCanvasRt->Owner();
  // What moving it into the canvas and reading its anchored position there gives.
  const auto moved = [&](engine::SceneObject& object) {
    // Parent and index are both read before the move, because reparenting changes them. Restoring
    // the parent alone would not bring back the order among the siblings, so the index is set
    // last.
    engine::SceneObject* parent = object.Parent();
    const std::size_t index = object.SiblingIndex();
    object.SetParent(&canvas, true);
    const engine::Vec2 p = engine::ui::RectOf(object).AnchoredPosition();
    object.SetParent(parent, true);
    object.SetSiblingIndex(index);
    return p;
  };
  auto& panel =
      engine::ui::CreateRect(scene, {.name = "Panel", .parent = &canvas, .position = {100, -200}, .size = {400, 400}});
  // Unequal scales rule out plain addition of offsets. Element A at (30, 40) lands at 100 + 1.5 *
  // 30 = 145 and -200 + 0.5 * 40 = -180, not at (130, -160).
  panel.GetTransform().SetLocalScale({1.5f, 0.5f, 1});
  auto& inner = engine::ui::CreateRect(scene, {.name = "Inner",
                                               .parent = &panel,
                                               .anchor = engine::ui::Anchor::TopLeft,
                                               .position = {20, -30},
                                               .size = {200, 100}});
  // A rotation beneath an unequal scale, so that D is right only if the whole chain of parents is
  // applied in order.
  inner.GetTransform().SetLocalEulerAngles({0, 0, 30});
  struct Case {
    const char* name;
    engine::SceneObject* element;
  };
  const Case cases[] = {
      {"centred, in a scaled panel",
       &engine::ui::CreateRect(scene, {.name = "A", .parent = &panel, .position = {30, 40}})},
      {"anchored at the top-left",
       &engine::ui::CreateRect(
           scene, {.name = "B", .parent = &panel, .anchor = engine::ui::Anchor::TopLeft, .position = {10, -10}})},
      {"stretched along the bottom", &engine::ui::CreateRect(scene, {.name = "C",
                                                                     .parent = &panel,
                                                                     .anchor = engine::ui::Anchor::StretchBottom,
                                                                     .position = {0, 25},
                                                                     .size = {-40, 50}})},
      {"under a rotated parent", &engine::ui::CreateRect(scene, {.name = "D", .parent = &inner, .position = {15, 5}})},
      {"a direct child of the canvas", &panel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The position is read and the measurement checked before moved() runs, since moved() really
    // does reparent the element and would blur whether measuring it had any effect.
    const engine::Vec3 before = c.element->GetTransform().Position();
    const engine::Vec3 measured = manager.GetAnchoredPositionInMainCanvas(engine::ui::RectOf(*c.element));
    EXPECT_EQ(c.element->GetTransform().Position(), before) << "it does not move";
    const engine::Vec2 expected = moved(*c.element);
    EXPECT_NEAR(measured.x, expected.x, 1e-3);
    EXPECT_NEAR(measured.y, expected.y, 1e-3);
  }
}

}  // namespace

namespace {

using game::conversation::SkipButton;

TEST(GameManagerControls, SkipMarksTheMinigameAndShowsTheWinScreenWhoseContinueStartsTheConversation) {
  ChatGame chat;
  Prefs::SetLevel(5);
  chat.Manager().Skip();
  EXPECT_EQ(chat.Game().Store().GetInt("minigame5", 0), 1);
  EXPECT_TRUE(chat.Shown("WinPanel2"));
  EXPECT_FALSE(chat.Shown("GamePlayPanel"));
  // In the schedule above level 5 opens with SortApp until its flag is set, so reaching the
  // conversation here relies on the flag that Skip() stored.
  chat.Manager().winPanel2->Continue();
  EXPECT_FALSE(chat.Shown("WinPanel2"));
  EXPECT_EQ(chat.Chat().CurrentLevel()->name, "Level5");
}

TEST(GameManagerControls, UpdateButnShowsAndHidesTheSkipControlsCollectedAtLoad) {
  engine::SceneObject* shownAtLoad = nullptr;
  engine::SceneObject* hiddenAtLoad = nullptr;
  // Both controls are added while the scene is being built, because the manager collects them at
  // load; added later they would miss it. The pointers are filled in during the game's
  // construction and are valid from then on.
  support::TestGame game({.build = [&](engine::Scene& scene) {
    scene::BuildGameScene(scene);
    auto& canvas = *scene.Find("Canvas");
    shownAtLoad = &engine::ui::CreateRect(scene, {.name = "Skip", .parent = &canvas});
    shownAtLoad->AddComponent<SkipButton>();
    hiddenAtLoad = &engine::ui::CreateRect(scene, {.name = "LateSkip", .parent = &canvas, .active = false});
    hiddenAtLoad->AddComponent<SkipButton>();
  }});
  auto& manager = *GameManager::instance;
  const auto collected = [&](engine::SceneObject* object) {
    // An entry may be empty, so it is tested before its owner is compared.
    return std::any_of(manager.skipBtns.begin(), manager.skipBtns.end(),
                       [object](const auto& button) { return button && &button->Owner() == object; });
  };
  EXPECT_TRUE(collected(shownAtLoad));
  EXPECT_FALSE(collected(hiddenAtLoad)) << "only skip controls active at load are collected";
  EXPECT_FALSE(shownAtLoad->ActiveSelf()) << "no rewarded ad has loaded yet";
  manager.UpdateButn(true);
  EXPECT_TRUE(shownAtLoad->ActiveSelf());
  EXPECT_TRUE(manager.continueBtn->ActiveSelf());
  EXPECT_FALSE(manager.tryAgainBtn->ActiveSelf());
  // Puts the uncollected control in a known state, so that it can be active at the end only if one
  // of the next two calls switched it on.
  hiddenAtLoad->SetActive(false);
  manager.UpdateButn(false);
  EXPECT_FALSE(shownAtLoad->ActiveSelf());
  EXPECT_FALSE(manager.continueBtn->ActiveSelf());
  EXPECT_TRUE(manager.tryAgainBtn->ActiveSelf());
  manager.UpdateButn(true);
  EXPECT_FALSE(hiddenAtLoad->ActiveSelf()) << "a control not collected is left alone";
}

TEST(GameManagerControls, Win2ShowsTheWinScreenWithoutMarkingTheMinigame) {
  ChatGame chat;
  Prefs::SetLevel(4);
  chat.Manager().Win2();
  EXPECT_TRUE(chat.Shown("WinPanel2"));
  // Asks for the key and not its value, so even a stored 0 would fail.
  EXPECT_FALSE(chat.Game().Store().HasKey("minigame4"));
}

}  // namespace
