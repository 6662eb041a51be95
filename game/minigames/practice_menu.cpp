/*
 * Moves the player between a list of minigames, a practice run of one of them and its result card.
 * Showing the list or starting a run hides every screen first, so whatever must be visible is
 * activated afterwards. Play keeps the name of the slot it started, which Again uses to start it
 * once more.
 */
#include "game/minigames/practice_menu.h"

#include "engine/core/scene_object.h"
#include "game/flow/game_manager.h"
#include "game/flow/translated_text.h"
#include "game/minigames/minigame_run.h"

namespace game::minigames {

void PracticeMenu::Show() {
  flow::GameManager* manager = flow::GameManager::instance.Get();
  if (manager != nullptr) manager->HideEverything();
  for (const Entry& entry : entries) {
    // Without a game manager every row is hidden, as none of them could be played.
    if (entry.row) entry.row->SetActive(manager != nullptr && manager->FindMinigame(entry.name) != nullptr);
  }
  Owner().SetActive(true);
  Owner().SetAsLastSibling();
}

bool PracticeMenu::Play(std::string_view name) {
  flow::GameManager* manager = flow::GameManager::instance.Get();
  auto* run = MinigameRun::instance.Get();
  if (manager == nullptr || run == nullptr) return false;
  flow::MinigameSlot* slot = manager->FindMinigame(name);
  if (slot == nullptr) return false;
  // When called from Again, name is a view of lastPlayed_ itself, so it must not be read after
  // this assignment.
  lastPlayed_ = slot->name;
  manager->HideEverything();
  // Armed before the slot starts, because a minigame's Play calls Begin on this same run object.
  run->ArmPractice(*slot->minigame);
  slot->play();
  if (practiceBar) {
    practiceBar->SetActive(true);
    practiceBar->SetAsLastSibling();
  }
  return true;
}

void PracticeMenu::ShowResult(bool won) {
  if (practiceBar) practiceBar->SetActive(false);
  if (resultTitle) flow::ShowTranslated(*resultTitle, won ? "Nailed it!" : "Not this time");
  if (resultMessage) {
    flow::ShowTranslated(*resultMessage,
                         won ? "Practice run won. Nothing was saved." : "Practice run lost. Nothing was saved.");
  }
  if (resultPanel) {
    resultPanel->SetActive(true);
    resultPanel->SetAsLastSibling();
  }
}

void PracticeMenu::Again() {
  // With nothing played yet, or a minigame that can no longer be started, the list is shown
  // instead.
  if (!lastPlayed_.empty() && Play(lastPlayed_)) return;
  Show();
}

void PracticeMenu::Close() {
  if (auto* manager = flow::GameManager::instance.Get()) manager->EnterCurrentLevel();
}

}  // namespace game::minigames
