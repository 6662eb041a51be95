#pragma once
// MinigameRun: the bookkeeping of the minigame on screen, on the game manager's object. Every
// minigame's Play begins a run; a run ends with its first outcome, or when something else takes
// the screen (a level entry, a granted skip, the practice menu). Minigames report through it:
//
//   ReportWin(m)      hides m's object, then shows the minigame win screen (WinPanel2.Show), or
//                     the practice result in a practice run
//   ReportLoss(m)     hides m's object, then shows the lose screen, or the practice result
//   ScheduleWin(m, s) / ScheduleLoss(m, s)   the same after s seconds, hosted by the game manager
//                     so that the task outlives m's own object
//   MarkWon()         sets the level's minigame flag, except in practice
//
// A run reports at most one outcome. A report or schedule for a run that already has an
// outcome, decided or pending, is dropped, so the first one scheduled stands; a task still
// pending when its run ends another way is dropped too. A practice run writes nothing to the
// saved progress: no minigame flag, no followers (the result screens are not shown), no level.
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace game::minigames {

class MinigameRun : public engine::Component {
 public:
  static inline engine::Ref<MinigameRun> instance;

  /// Called by a minigame's Play: a new run of `minigame` begins. A restart of the minigame of a
  /// practice run stays in practice; any other minigame starts a run of the level.
  void Begin(engine::Component& minigame);
  /// Called when something else takes the screen: the run (if any) ends with no outcome.
  void End();
  /// The next Begin of `minigame` is a practice run (the practice menu calls this before Play).
  void ArmPractice(engine::Component& minigame);

  /// Whether `minigame` is the one of the current run (its outcome still open or not).
  [[nodiscard]] bool IsCurrent(const engine::Component& minigame) const;
  [[nodiscard]] engine::Component* Current() const { return current_.Get(); }
  [[nodiscard]] bool Practice() const noexcept { return practice_; }
  /// Whether the current run has reported its outcome, or has one waiting to be reported.
  [[nodiscard]] bool OutcomeTaken() const noexcept { return decided_ || pending_; }

  /// False when dropped (not the current run, or its outcome already taken).
  bool ReportWin(engine::Component& minigame);
  bool ReportLoss(engine::Component& minigame);
  /// `before` runs in the task just before the report (hide an effect, say).
  void ScheduleWin(engine::Component& minigame, float delay, std::function<void()> before = {});
  void ScheduleLoss(engine::Component& minigame, float delay, std::function<void()> before = {});
  /// Sets the current level's minigame flag, unless this is a practice run.
  void MarkWon() const;

 protected:
  void OnLoad() override { instance = this; }

 private:
  bool Report(engine::Component& minigame, bool won);
  void Schedule(engine::Component& minigame, float delay, bool won, std::function<void()> before);

  engine::Ref<engine::Component> current_;
  engine::Ref<engine::Component> armedPractice_;
  bool practice_ = false;
  bool decided_ = false;
  bool pending_ = false;
  std::uint64_t run_ = 0;  // counts runs, so a task can tell whether its run is still the current one
};

}  // namespace game::minigames
