/*
 * Asks a list of questions one at a time, with the count as the index of the current one. Play
 * rebuilds the list and sets up the first question; each Press compares the chosen label with the
 * current entry and either reports a loss, moves on through SetupButton, or reports the win. The
 * labels hold the answers themselves, so changing their text elsewhere would change what counts as
 * right.
 */
#include "game/minigames/guess_the_app/minigame_guesstheapp.h"

#include <nlohmann/json.hpp>

#include "engine/core/required_refs.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/flow/game_manager.h"
#include "game/minigames/minigame_report.h"
#include "game/minigames/minigame_run.h"
#include "game/minigames/world_burst.h"

namespace game::minigames {

void Minigame_guesstheapp::OnLoad() {
  if (!engine::CheckRequiredRefs(
          *this, "Minigame_guesstheapp",
          {engine::Required("appName1Text", appName1Text), engine::Required("appName2Text", appName2Text),
           engine::Required("icon", icon), engine::Required("fxTemplate", fxTemplate)})) {
    SetEnabled(false);
  }
  // Saved before Play first appends to the list; restoring from this copy stops each replay from
  // adding three more questions.
  sceneApps_ = apps;
}

void Minigame_guesstheapp::Play() {
  if (auto* run = MinigameRun::instance.Get()) run->Begin(*this);
  count = 0;
  Owner().SetActive(true);
  const flow::GameManager& manager = *flow::GameManager::instance;
  apps = sceneApps_;
  // Needs at least three entries in the manager's icon list, as the index is not checked.
  for (int a = 0; a < kAppsPerRun; ++a) apps.push_back(manager.appIcons[static_cast<std::size_t>(a)]);
  SetupButton();
}

void Minigame_guesstheapp::SetupButton() {
  const std::string& app = apps[static_cast<std::size_t>(count)];
  // Set before the loop below, which compares against this label to leave out the right name.
  appName1Text->text = app;
  std::vector<const std::string*> others;
  for (const std::string& other : apps) {
    // Pointers suffice because the list does not change before the draw. For A, B, A, C with B
    // asked, the candidates are A, A, C, so A fills two of the three places.
    if (other != appName1Text->text) others.push_back(&other);
  }
  // The scene must list two different names at least; without one the second button stays blank.
  appName2Text->text =
      others.empty()
          ? std::string()
          : *others[static_cast<std::size_t>(GetScene().GetRandom().Range(0, static_cast<int>(others.size())))];
  icon->sprite = app;
}

void Minigame_guesstheapp::Press(int i) {
  // After the last right answer the count equals the list size, so further taps are ignored
  // instead of reading past the end.
  if (static_cast<std::size_t>(count) >= apps.size()) return;
  const engine::ui::Text& chosen = i != 0 ? *appName2Text : *appName1Text;
  MinigameRun* run = MinigameRun::instance.Get();
  if (chosen.text != apps[static_cast<std::size_t>(count)]) {
    if (run != nullptr) run->ReportLoss(*this);
    return;
  }
  // Advances before the size test: with 3 apps, the third right answer makes the count 3 and goes
  // to the win.
  ++count;
  if (static_cast<std::size_t>(count) < apps.size()) {
    BurstOver(static_cast<engine::ui::RectTransform&>(icon->GetTransform()), *fxTemplate, kBurstScale, kBurstLifetime);
    SetupButton();
    return;
  }
  if (run != nullptr) run->ReportWin(*this);
}

void Minigame_guesstheapp::Describe(nlohmann::json& report) const {
  report["class"] = "Minigame_guesstheapp";
  report["phase"] = "asking";
  report["question"] = count;
  report["questions"] = apps.size();
  report["picture"] = icon->sprite;
  nlohmann::json touch = nlohmann::json::array();
  int press = 0;
  for (const engine::ui::Text* label : {appName1Text.Get(), appName2Text.Get()}) {
    // The button a label sits on is what a player taps; a bare label stands for itself.
    const auto* button = label->Owner().GetComponentInParent<engine::ui::Button>();
    const engine::Transform& tapped = button != nullptr ? button->GetTransform() : label->GetTransform();
    nlohmann::json answer = Touchable("answer", label->text, static_cast<const engine::ui::RectTransform&>(tapped));
    // Numbers follow the label order of the loop, matching the argument Press expects: 0 for the
    // first, 1 for the second.
    answer["press"] = press++;
    touch.push_back(std::move(answer));
  }
  report["touch"] = std::move(touch);
}

}  // namespace game::minigames
