/*
 * Runs the inbox round without keeping a tally of deletions: a row's active flag is the only
 * record, and the win test, the loss test and the unread label each rescan the children of
 * `content`. Play opens a run on MinigameRun and resets the rows; after that control comes from
 * the rows, which hide themselves first and then call CheckWin. Outcomes leave through MinigameRun
 * with a delay.
 */
#include "game/minigames/delete_spam/minigame_deletespam.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/required_refs.h"
#include "engine/core/scene_object.h"
#include "game/minigames/delete_spam/mail.h"
#include "game/minigames/minigame_report.h"
#include "game/minigames/minigame_run.h"

namespace game::minigames {

void Minigame_Deletespam::OnLoad() {
  instance = this;
  if (!engine::CheckRequiredRefs(*this, "Minigame_Deletespam", {engine::Required("content", content)})) {
    SetEnabled(false);
  }
}

// Null when the child carries no Mail, so callers skip such children; `index` must be below the
// child count.
Mail* Minigame_Deletespam::MailAt(std::size_t index) const {
  return content->Owner().Child(index).GetComponent<Mail>();
}

void Minigame_Deletespam::Play() {
  if (auto* run = MinigameRun::instance.Get()) run->Begin(*this);
  Owner().SetActive(true);
  for (std::size_t i = 0; i < content->Owner().ChildCount(); ++i) {
    if (Mail* mail = MailAt(i)) mail->Reset();
  }
  RefreshUnread();
}

// The deleted row must already be inactive here, or it would still count as listed. With spam A
// and B and a real mail C, deleting A leaves B active, so CheckLose runs and finds C still listed:
// nothing is scheduled.
void Minigame_Deletespam::CheckWin() {
  RefreshUnread();
  bool spamLeft = false;
  for (std::size_t i = 0; i < content->Owner().ChildCount(); ++i) {
    const Mail* mail = MailAt(i);
    if (mail != nullptr && mail->delete_ && mail->Owner().ActiveSelf()) spamLeft = true;
  }
  if (spamLeft) {
    CheckLose();
    return;
  }
  if (auto* run = MinigameRun::instance.Get()) run->ScheduleWin(*this, kOutcomeDelay);
}

void Minigame_Deletespam::CheckLose() {
  for (std::size_t i = 0; i < content->Owner().ChildCount(); ++i) {
    const Mail* mail = MailAt(i);
    // Passes over spam and rows still listed; what is left is a hidden real mail, and one is
    // enough to lose.
    if (mail == nullptr || mail->delete_ || mail->Owner().ActiveSelf()) continue;
    if (auto* run = MinigameRun::instance.Get()) run->ScheduleLoss(*this, kOutcomeDelay);
    return;
  }
}

void Minigame_Deletespam::RefreshUnread() const {
  if (!unread) return;
  int listed = 0;
  for (std::size_t i = 0; i < content->Owner().ChildCount(); ++i) {
    const Mail* mail = MailAt(i);
    if (mail != nullptr && mail->Owner().ActiveSelf()) ++listed;
  }
  unread->text = std::to_string(listed);
}

void Minigame_Deletespam::Describe(nlohmann::json& report) const {
  report["class"] = "Minigame_Deletespam";
  const auto* run = MinigameRun::instance.Get();
  report["phase"] = run != nullptr && run->IsCurrent(*this) && run->OutcomeTaken() ? "deciding" : "swiping";
  nlohmann::json touch = nlohmann::json::array();
  for (std::size_t i = 0; i < content->Owner().ChildCount(); ++i) {
    const Mail* mail = MailAt(i);
    if (mail == nullptr || !mail->Owner().ActiveSelf() || !mail->rect) continue;
    nlohmann::json entry = Touchable("mail", mail->Owner().name, *mail->rect);
    entry["spam"] = mail->delete_;
    entry["offset"] = mail->Offset();
    // A release with the body slid further than this (either way) deletes the row.
    entry["deleteBeyond"] = mail->rect->Size().x * Mail::kDeleteBelow;
    touch.push_back(std::move(entry));
  }
  report["touch"] = std::move(touch);
}

}  // namespace game::minigames
