#include "game/flow/game_manager.h"

#include <cctype>

#include "engine/core/scene.h"
#include "engine/device/log.h"
#include "engine/input/input.h"
#include "game/conversation/game_play_panel.h"
#include "game/conversation/popup.h"
#include "game/conversation/setting_panel.h"
#include "game/conversation/skip_button.h"
#include "game/conversation/win_panel.h"
#include "game/conversation/win_panel2.h"
#include "game/flow/prefs.h"
#include "game/minigames/minigame_run.h"
#include "game/minigames/practice_menu.h"

namespace game::flow {
namespace {

constexpr int kLastLevel = Prefs::kLastLevel;

void DeactivateChildren(engine::SceneObject& parent) {
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) parent.Child(i).SetActive(false);
}

}  // namespace

void GameManager::OnLoad() {
  instance = this;
  if (settingPanel) settingPanel->UpdateLanguage();
  if (winPanel) winPanel->Initialize();
  skipBtns.clear();
  for (conversation::SkipButton* button : GetScene().FindObjectsOfType<conversation::SkipButton>()) {
    skipBtns.emplace_back(button);
  }
  // No rewarded ad can have loaded yet: the skip controls wait for UpdateButn(true).
  RefreshSkipButtons();
}

void GameManager::OnStart() {
  if (!startInPractice.empty()) {
    if (auto* menu = minigames::PracticeMenu::instance.Get(); menu != nullptr && menu->Play(startInPractice)) return;
    engine::device::LogError("no minigame called '" + startInPractice + "': entering the current level");
  }
  EnterCurrentLevel();
}

void GameManager::Skip() {
  HideEverything();
  Prefs::SetHasWonMiniGame(true);
  if (winPanel2) winPanel2->Show();
}

void GameManager::Win2() {
  if (winPanel2) winPanel2->Owner().SetActive(true);
}

void GameManager::UpdateButn(bool success) {
  rewardedLoaded_ = success;
  RefreshSkipButtons();
  if (continueBtn) continueBtn->SetActive(success);
  if (tryAgainBtn) tryAgainBtn->SetActive(!success);
}

void GameManager::RefreshSkipButtons() {
  const auto* run = minigames::MinigameRun::instance.Get();
  const bool show = rewardedLoaded_ && (run == nullptr || !run->Practice());
  for (const auto& button : skipBtns) {
    if (button) button->Owner().SetActive(show);
  }
}

void GameManager::RateApp() {
  if (minigame_CleanDisplay.win) minigame_CleanDisplay.win();
  if (rateApp) rateApp->Hide();
}

std::array<GameManager::ScheduleRow, 14> GameManager::Schedule() const {
  return {{
      {&levelCutphone, &GameManager::minigame_cutphone},
      {&levelEditphoto, &GameManager::minigame_editphoto},
      {&levelDeleteVirus, &GameManager::minigame_deletevirus},
      {&levelGuessTheApp, &GameManager::minigame_guesstheapp},
      {&levelTurnOffAlarm, &GameManager::minigame_TurnOffAlarm},
      {&levelFillCup2, &GameManager::minigame_FillTheCup2},
      {&levelMatchThem, &GameManager::minigame_MatchThem},
      {&levelDeleteSpam, &GameManager::minigame_Deletespam},
      {&levelFillTheCup, &GameManager::minigame_FillTheCup},
      {&levelChargephone, &GameManager::minigame_ChargeThePhone},
      {&levelSortApp, &GameManager::minigame_SortApp},
      {&levelRepeatPattern, &GameManager::minigame_RepeatPattern},
      {&levelPutCorrectSpot, &GameManager::minigame_CorrectSpot},
      {&levelCleanDisplay, &GameManager::minigame_CleanDisplay},
  }};
}

void GameManager::HideEverything() {
  if (scenceObjectsTr) DeactivateChildren(scenceObjectsTr->Owner());
  if (mainCanvasRt) DeactivateChildren(mainCanvasRt->Owner());
  if (auto* run = minigames::MinigameRun::instance.Get()) run->End();
}

std::vector<MinigameSlot*> GameManager::Minigames() {
  // By the first level each opens; cut-the-phone, which no level reaches, last.
  MinigameSlot* const order[] = {&minigame_CleanDisplay, &minigame_CorrectSpot,    &minigame_RepeatPattern,
                                 &minigame_SortApp,      &minigame_ChargeThePhone, &minigame_editphoto,
                                 &minigame_Deletespam,   &minigame_MatchThem,      &minigame_FillTheCup2,
                                 &minigame_deletevirus,  &minigame_guesstheapp,    &minigame_TurnOffAlarm,
                                 &minigame_FillTheCup,   &minigame_cutphone};
  std::vector<MinigameSlot*> present;
  for (MinigameSlot* slot : order) {
    if (slot->Present()) present.push_back(slot);
  }
  return present;
}

MinigameSlot* GameManager::FindMinigame(std::string_view name) {
  const auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  const std::string wanted = lower(name);
  for (MinigameSlot* slot : Minigames()) {
    if (lower(slot->name) == wanted) return slot;
  }
  return nullptr;
}

void GameManager::EnterCurrentLevel() {
  // A level whose conversation cannot be loaded in any language is passed over, so broken or
  // missing content never stops the game; after a whole round of failures it gives up.
  for (int attempt = 0; attempt <= kLastLevel; ++attempt) {
    HideEverything();
    if (Prefs::Level() > kLastLevel || Prefs::Level() < 1) Prefs::SetLevel(1);
    if (CheckMiniGames()) return;
    if (!gamePlayPanel) {
      engine::device::LogError("EnterCurrentLevel: the scene has no chat panel");
      return;
    }
    gamePlayPanel->Owner().SetActive(true);
    if (gamePlayPanel->LoadLevel()) {
      gamePlayPanel->StartGame();
      return;
    }
    engine::device::LogWarning("passing over level " + std::to_string(Prefs::Level()));
    Prefs::SetLevel(Prefs::Level() + 1);
  }
  engine::device::LogError("no level can be played: check the conversation assets");
}

bool GameManager::CheckMiniGames() {
  for (const ScheduleRow& row : Schedule()) {
    for (const int level : *row.levels) {
      if (level != Prefs::Level()) continue;
      if (Prefs::HasWonMiniGame()) continue;
      MinigameSlot& slot = this->*row.slot;
      // A minigame not yet in the scene leaves its level to the conversation.
      if (!slot.Present()) continue;
      slot.play();
      return true;
    }
  }
  return false;
}

engine::Vec2 GameManager::ScreenSize() const {
  const auto& input = GetScene().GetService<engine::input::Input>();
  return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

engine::Vec3 GameManager::ScreenPointToRectransform(engine::Vec2 pos) const {
  const engine::Vec2 canvas = mainCanvasRt->Size();
  const engine::Vec2 screen = ScreenSize();
  return {(pos.x / screen.x - 0.5f) * canvas.x, (pos.y / screen.y - 0.5f) * canvas.y, 0.0f};
}

engine::Vec3 GameManager::GetAnchoredPositionInMainCanvas(engine::ui::RectTransform& rt) const {
  // The anchored position `rt` would have as a child of the main canvas, keeping its place on
  // screen, worked out rather than by moving it there and back: where its pivot lies in the
  // canvas, less where its anchors and pivot would put it with an anchored position of zero.
  // Moving it would cost two re-parentings per call, and drags call this for every slot.
  const engine::Vec3 local = mainCanvasRt->InverseTransformPoint(rt.Position());
  const engine::Rect canvas = mainCanvasRt->GetRect();
  const engine::Vec2 min = canvas.Min() + canvas.Size() * rt.AnchorMin();
  const engine::Vec2 max = canvas.Min() + canvas.Size() * rt.AnchorMax();
  const engine::Vec2 reference = min + (max - min) * rt.Pivot();
  return {local.x - reference.x, local.y - reference.y, 0.0f};
}

engine::Vec3 GameManager::RectTransformPointToScreenPoint(engine::ui::RectTransform& rect) const {
  const engine::Vec3 p = GetAnchoredPositionInMainCanvas(rect);
  const engine::Vec2 canvas = instance->mainCanvasRt->Size();
  const engine::Vec2 screen = ScreenSize();
  return {(p.x / canvas.x + 0.5f) * screen.x, (p.y / canvas.y + 0.5f) * screen.y, 0.0f};
}

}  // namespace game::flow
