#pragma once
// Minigame_guesstheapp: Guess the app (level 12). An app's picture is shown with two names on
// two buttons; the player taps the app's name. A wrong name loses at once; each right one bursts
// sparkles over the picture and asks the next app, and the last one wins (without a burst).
//
//   Play          count 0; apps := what the scene listed, then the game's first three apps
//   SetupButton   first button: the name of apps[count] (the right one is always on top);
//                 second button: a name drawn from the entries of apps whose name differs
//                 from it, in list order, duplicates included; the picture: apps[count]
//   Press(i)      the name on button i (0 first, else second) against apps[count]:
//                   wrong                      loss
//                   right, more apps to come   count+1, burst over the picture, next question
//                   right, the last app        win
//
// An app's name is its sprite's name (GameManager::appIcons lists readable names).
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game::minigames {

class Minigame_guesstheapp : public engine::Component {
 public:
  /// The apps asked about, in order (sprite names). The scene may list some; every Play starts
  /// again from that list and adds the first three apps of GameManager::appIcons.
  std::vector<std::string> apps;
  /// The names on the first and second answer buttons.
  engine::Ref<engine::ui::Text> appName1Text;
  engine::Ref<engine::ui::Text> appName2Text;
  /// The picture of the app asked about.
  engine::Ref<engine::ui::Image> icon;
  /// The burst of a right answer: a world object under the scene's inactive templates.
  engine::Ref<engine::SceneObject> fxTemplate;

  void Play();
  /// Sets up the question at `count`.
  void SetupButton();
  /// An answer: 0 the first button, anything else the second.
  void Press(int i);

  /// Its state for a dump: the picture and both answers with their names.
  void Describe(nlohmann::json& report) const;

  /// Apps every Play adds after the scene's list.
  static constexpr int kAppsPerRun = 3;
  static constexpr float kBurstScale = 4;
  static constexpr double kBurstLifetime = 2;

 protected:
  void OnLoad() override;

 private:
  int count = 0;
  /// `apps` as the scene set it: a replay asks the same questions as the first run.
  std::vector<std::string> sceneApps_;
};

}  // namespace game::minigames
