#pragma once
// Minigame_Deletespam: Delete spam (level 8). An inbox lists a few mails, some of them spam; the
// player swipes rows away sideways (Mail). Deleting every spam mail wins, deleting a mail that is
// not spam loses, each 0.5 s after the deletion that decides it.
//
//   Play            shows the inbox and brings every row back in place
//   each deletion   CheckWin: no spam row left → a win in 0.5 s; otherwise CheckLose: a real
//                   mail gone → a loss in 0.5 s. The first outcome scheduled stands: a real mail
//                   deleted and then the last spam within 0.5 s shows the lose screen alone,
//                   and deletions after a win is due schedule nothing more.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace game::minigames {

class Mail;

class Minigame_Deletespam : public engine::Component {
 public:
  static inline engine::Ref<Minigame_Deletespam> instance;

  /// The list; each direct child is a row carrying a Mail.
  engine::Ref<engine::Transform> content;
  /// The header's count of the mails still listed (optional).
  engine::Ref<engine::ui::Text> unread;

  void Play();
  /// Runs after each deletion: a win when no spam is left, otherwise CheckLose.
  void CheckWin();
  /// A loss when a mail that is not spam was deleted.
  void CheckLose();

  /// Its state for a dump: every listed row with its spam flag (game/minigames/minigame_report.h).
  void Describe(nlohmann::json& report) const;

  /// Seconds between the deciding deletion and the result screen.
  static constexpr float kOutcomeDelay = 0.5f;

 protected:
  void OnLoad() override;

 private:
  [[nodiscard]] Mail* MailAt(std::size_t index) const;
  void RefreshUnread() const;
};

}  // namespace game::minigames
