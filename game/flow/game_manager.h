#pragma once
// GameManager: the scene's central controller and the spine of the level loop. EnterCurrentLevel
// hides every panel, wraps the level counter and starts either the minigame the schedule gives
// the level (until it is won) or the level's conversation.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"

namespace game::conversation {
class GamePlayPanel;
class Popup;
class SettingPanel;
class SkipButton;
class WinPanel;
class WinPanel2;
}  // namespace game::conversation

namespace game::flow {

/// A minigame of the scene as the schedule sees it: its controller and how to start it. Empty
/// while the minigame is not in the scene, or disabled because its scene references are
/// incomplete; its levels then go straight to the conversation.
struct MinigameSlot {
  /// The class name without "Minigame_" ("SortApp", "editphoto"): how --minigame and the
  /// practice menu name it.
  std::string name{};
  engine::Ref<engine::Component> minigame{};
  std::function<void()> play{};
  /// Finishes the minigame as won (the rating prompt's answers call it); empty when it has none.
  std::function<void()> win{};
  /// Writes what a player can touch, for state dumps (game/minigames/minigame_report.h).
  std::function<void(nlohmann::json&)> describe{};
  [[nodiscard]] bool Present() const { return minigame && minigame->Enabled() && play != nullptr; }
};

class GameManager : public engine::Component {
 public:
  static inline engine::Ref<GameManager> instance;

  engine::Ref<conversation::GamePlayPanel> gamePlayPanel;
  engine::Ref<conversation::SettingPanel> settingPanel;
  engine::Ref<conversation::WinPanel> winPanel;
  engine::Ref<conversation::WinPanel2> winPanel2;
  /// The rating prompt, raised by the clean-display minigame.
  engine::Ref<conversation::Popup> rateApp;
  engine::Ref<engine::ui::RectTransform> mainCanvasRt;

  MinigameSlot minigame_CleanDisplay;
  MinigameSlot minigame_CorrectSpot;
  MinigameSlot minigame_RepeatPattern;
  MinigameSlot minigame_SortApp;
  MinigameSlot minigame_ChargeThePhone;
  MinigameSlot minigame_FillTheCup;
  MinigameSlot minigame_Deletespam;
  MinigameSlot minigame_MatchThem;
  MinigameSlot minigame_FillTheCup2;
  MinigameSlot minigame_TurnOffAlarm;
  MinigameSlot minigame_guesstheapp;
  MinigameSlot minigame_deletevirus;
  MinigameSlot minigame_editphoto;
  MinigameSlot minigame_cutphone;

  /// Sprite names of the app icon and emoji pools the minigames draw from.
  std::vector<std::string> appIcons;
  std::vector<std::string> emojis;
  /// Parent of the world-space scene objects; its direct children hide at every level entry.
  engine::Ref<engine::Transform> scenceObjectsTr;
  /// Every minigame skip control active when the scene loaded.
  std::vector<engine::Ref<conversation::SkipButton>> skipBtns;
  /// Continues after a loss through a rewarded ad; shown while one is loaded.
  engine::Ref<engine::SceneObject> continueBtn;
  /// Replays the lost level; shown while no rewarded ad is loaded, so no player is stuck.
  engine::Ref<engine::SceneObject> tryAgainBtn;
  /// Game time at which the last rewarded advertisement was shown.
  float timeWatchAds = 0;
  /// Set before the scene starts: the minigame (by name) to play in practice instead of
  /// entering the current level (fibchat --minigame NAME).
  std::string startInPractice;

  /// Puts the screen into the state of the current level.
  void EnterCurrentLevel();
  /// Hides everything, marks the level's minigame as won and shows the minigame win screen.
  void Skip();
  /// Shows the minigame win screen without marking anything.
  void Win2();
  /// Shows (true) or hides every skip control and the continue control, as a rewarded ad
  /// loads or fails to.
  void UpdateButn(bool success);
  /// The rating prompt's dismiss control: finishes the clean-display minigame and hides the
  /// prompt, storing nothing, so the next win of that minigame asks again.
  void RateApp();

  /// Hides every panel, screen and minigame (the first two steps of a level entry) and ends the
  /// minigame run, dropping whatever outcome it still had pending.
  void HideEverything();
  /// Shows the skip controls while a rewarded ad is loaded, except during a practice run, which
  /// has nothing to skip to.
  void RefreshSkipButtons();
  /// The minigames in the scene, in the order of the levels they open; absent ones left out.
  [[nodiscard]] std::vector<MinigameSlot*> Minigames();
  /// The minigame called `name` (the class name without "Minigame_", in any letter case).
  [[nodiscard]] MinigameSlot* FindMinigame(std::string_view name);

  /// Screen pixels to main-canvas units (origin at the canvas centre).
  [[nodiscard]] engine::Vec3 ScreenPointToRectransform(engine::Vec2 pos) const;
  /// The anchored position `rt` would have as a direct child of the main canvas, keeping its
  /// place on screen; it does not move.
  [[nodiscard]] engine::Vec3 GetAnchoredPositionInMainCanvas(engine::ui::RectTransform& rt) const;
  /// The screen pixel of `rect`'s position in the main canvas.
  [[nodiscard]] engine::Vec3 RectTransformPointToScreenPoint(engine::ui::RectTransform& rect) const;

 protected:
  void OnLoad() override;
  void OnStart() override;

 private:
  struct ScheduleRow {
    const std::vector<int>* levels;
    MinigameSlot GameManager::*slot;
  };

  bool CheckMiniGames();
  [[nodiscard]] engine::Vec2 ScreenSize() const;

  // The minigame schedule: the levels that open with each minigame.
  std::vector<int> levelCutphone{100};
  std::vector<int> levelEditphoto{7, 16};
  std::vector<int> levelDeleteVirus{11};
  std::vector<int> levelGuessTheApp{12};
  std::vector<int> levelTurnOffAlarm{13};
  std::vector<int> levelFillCup2{10};
  std::vector<int> levelMatchThem{9};
  std::vector<int> levelDeleteSpam{8};
  std::vector<int> levelFillTheCup{14};
  std::vector<int> levelChargephone{6};
  std::vector<int> levelSortApp{5};
  std::vector<int> levelRepeatPattern{4};
  std::vector<int> levelPutCorrectSpot{3, 15};
  std::vector<int> levelCleanDisplay{2};

  /// The schedule in the order CheckMiniGames tests it.
  [[nodiscard]] std::array<ScheduleRow, 14> Schedule() const;

  bool rewardedLoaded_ = false;  // as UpdateButn was last told
};

}  // namespace game::flow
