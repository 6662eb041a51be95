#include "scene/game_scene.h"

#include "engine/physics2d/debug_view.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_registry.h"
#include "engine/ui/ui_factory.h"
#include "game/ads/ad_manager.h"
#include "game/conversation/game_play_panel.h"
#include "game/conversation/win_panel.h"
#include "game/flow/color_utils.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_settings.h"
#include "game/flow/strings.h"
#include "game/minigames/minigame_run.h"
#include "scene/art/app_icons.h"
#include "scene/art/chat_art.h"
#include "scene/chat_screen.h"
#include "scene/finale_screen.h"
#include "scene/level_list_screen.h"
#include "scene/lose_screen.h"
#include "scene/minigames/minigames.h"
#include "scene/palette.h"
#include "scene/practice_screen.h"
#include "scene/settings_screen.h"

namespace scene {

void BuildGameScene(engine::Scene& scene) { BuildGameScene(scene, game::flow::LoadGameSettings()); }

void BuildGameScene(engine::Scene& scene, const game::flow::GameSettings& settings) {
  RegisterChatArt(scene.GetService<engine::render::SpriteRegistry>());
  RegisterAppIcons(scene.GetService<engine::render::SpriteRegistry>());

  // Object templates live under an inactive root: they are cloned, never shown themselves.
  auto& templates = scene.CreateObject<engine::ui::RectTransform>({.name = "Templates", .active = false});
  auto& canvas = engine::ui::CreateCanvas(scene, "Canvas");
  auto& sceneObjects = scene.CreateObject({.name = "SceneObjects"});
  // The world's camera: 10 scene units from the bottom of the screen to the top, looking at the
  // origin; it draws world objects (the minigames' bursts) over the main canvas.
  auto& cameraObject = scene.CreateObject({.name = "Main Camera"});
  cameraObject.tag = engine::render::Camera::kMainCameraTag;
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  cameraObject.AddComponent<engine::render::Camera>().orthographicSize = 5;
  // For developers: the physics colliders' outlines, shown by --physics-debug or F3.
  cameraObject.AddComponent<engine::physics2d::ColliderDebugView>();

  auto& chat = BuildChatScreen(scene, {.canvas = &canvas, .templates = &templates});
  auto& levels = BuildLevelListScreen(scene, canvas);
  const LoseScreen lose = BuildLoseScreen(scene, canvas);
  auto& minigameWin = BuildMinigameWinScreen(scene, canvas);
  chat.winPanel = &levels;
  chat.losePanel = &lose.panel->Owner();
  chat.finalePanel = &BuildFinaleScreen(scene, canvas).Owner();

  auto& managerObject = scene.CreateObject({.name = "GameManager"});
  auto& colors = managerObject.AddComponent<game::flow::ColorUtils>();
  managerObject.AddComponent<game::flow::Strings>();
  colors.colorTruth = palette::kTruth;
  colors.colorLie = palette::kLie;
  colors.pinkColor = palette::kPink;
  auto& manager = managerObject.AddComponent<game::flow::GameManager>();
  manager.gamePlayPanel = &chat;
  manager.winPanel = &levels;
  manager.mainCanvasRt = &engine::ui::RectOf(canvas);
  manager.scenceObjectsTr = &sceneObjects.GetTransform();
  manager.winPanel2 = &minigameWin;
  manager.continueBtn = lose.continueButton;
  manager.tryAgainBtn = lose.tryAgainButton;
  manager.appIcons = AppIconNames();
  managerObject.AddComponent<game::minigames::MinigameRun>();

  auto& ads = managerObject.AddComponent<game::ads::AdManager>();
  ads.bannerUnitId = settings.bannerUnit;
  ads.interstitialUnitId = settings.interstitialUnit;
  ads.rewardedUnitId = settings.rewardedUnit;
  ads.rewardedInterstitialUnitId = settings.rewardedInterstitialUnit;

  BuildMinigames(
      {.scene = scene, .canvas = canvas, .sceneObjects = sceneObjects, .templates = templates, .manager = manager});
  BuildPracticeScreens(scene, canvas, manager);

  // The pop-ups: the settings (opened from the chat header) and the rating prompt (raised by
  // the clean-display minigame). Each draws itself over every screen when shown.
  manager.settingPanel = &BuildSettingsPopup(scene, canvas);
  manager.rateApp = &BuildRatePopup(scene, canvas, settings.storePageUrl);
}

}  // namespace scene
