/*
 * Tracks which minigame is being played and lets one outcome per run through to the right result
 * screen. Begin and End each raise run_, which cuts off delayed tasks from earlier runs. Immediate
 * and delayed outcomes meet in Report, where decided_ blocks a second one and practice_ picks
 * between the practice menu and the level's screens.
 */
#include "game/minigames/minigame_run.h"

#include <cassert>

#include "engine/core/scene_object.h"
#include "game/conversation/game_play_panel.h"
#include "game/conversation/win_panel2.h"
#include "game/flow/game_manager.h"
#include "game/flow/prefs.h"
#include "game/flow/timer.h"
#include "game/minigames/practice_menu.h"

namespace game::minigames {

void MinigameRun::Begin(engine::Component& minigame) {
  // Read before current_ and practice_ are overwritten, since it compares with the previous run.
  // The armed mark is used up by whichever minigame begins next, so it cannot turn a later run
  // into practice.
  const bool restart = current_ == &minigame && practice_;
  practice_ = restart || armedPractice_ == &minigame;
  armedPractice_ = nullptr;
  current_ = &minigame;
  decided_ = false;
  pending_ = false;
  ++run_;
  if (auto* manager = flow::GameManager::instance.Get()) manager->RefreshSkipButtons();
}

void MinigameRun::End() {
  // Remembered because the flag is cleared before the skip buttons are refreshed. armedPractice_
  // is left alone, so a practice armed before End still applies to the next Begin.
  const bool wasPractice = practice_;
  current_ = nullptr;
  practice_ = false;
  decided_ = false;
  pending_ = false;
  ++run_;
  if (auto* manager = flow::GameManager::instance.Get(); manager != nullptr && wasPractice) {
    manager->RefreshSkipButtons();
  }
}

void MinigameRun::ArmPractice(engine::Component& minigame) { armedPractice_ = &minigame; }

bool MinigameRun::IsCurrent(const engine::Component& minigame) const { return current_.Get() == &minigame; }

bool MinigameRun::ReportWin(engine::Component& minigame) { return Report(minigame, true); }
bool MinigameRun::ReportLoss(engine::Component& minigame) { return Report(minigame, false); }

bool MinigameRun::Report(engine::Component& minigame, bool won) {
  // Only decided_ is tested, not pending_, because the delayed task itself reports while pending_
  // is still set.
  if (!IsCurrent(minigame) || decided_) return false;
  decided_ = true;
  pending_ = false;
  minigame.Owner().SetActive(false);
  if (practice_) {
    if (auto* menu = PracticeMenu::instance.Get()) menu->ShowResult(won);
    return true;
  }
  flow::GameManager* manager = flow::GameManager::instance.Get();
  assert(manager != nullptr && "a minigame reported before the game manager loaded: build the whole game scene");
  if (won) {
    if (manager->winPanel2) manager->winPanel2->Show();
  } else if (manager->gamePlayPanel && manager->gamePlayPanel->losePanel) {
    manager->gamePlayPanel->losePanel->SetActive(true);
  }
  return true;
}

void MinigameRun::ScheduleWin(engine::Component& minigame, float delay, std::function<void()> before) {
  Schedule(minigame, delay, true, std::move(before));
}

void MinigameRun::ScheduleLoss(engine::Component& minigame, float delay, std::function<void()> before) {
  Schedule(minigame, delay, false, std::move(before));
}

void MinigameRun::Schedule(engine::Component& minigame, float delay, bool won, std::function<void()> before) {
  if (!IsCurrent(minigame) || OutcomeTaken()) return;
  flow::GameManager* manager = flow::GameManager::instance.Get();
  // Returning before pending_ is set leaves the outcome open, as no task would come to settle it.
  if (manager == nullptr) return;
  pending_ = true;
  // The task keeps the run number it was made in: scheduled in run 4, it does nothing once a
  // restart has made run_ 5, even though the minigame is the same.
  flow::Timer::Schedule(*manager, delay,
                        [self = engine::Ref<MinigameRun>(this), target = engine::Ref<engine::Component>(&minigame),
                         run = run_, won, before = std::move(before)] {
                          // Dropped when its run ended meanwhile (skip, level entry, another outcome).
                          if (!self || !target || self->run_ != run || self->decided_) return;
                          if (before) before();
                          self->Report(*target, won);
                        });
}

void MinigameRun::MarkWon() const {
  // Report does not call this, so the stored flag changes only when a caller asks for it.
  if (!practice_) flow::Prefs::SetHasWonMiniGame(true);
}

}  // namespace game::minigames
