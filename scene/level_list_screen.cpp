#include "scene/level_list_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/device/log.h"
#include "engine/ui/button.h"
#include "engine/ui/polyline.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sparkle_burst.h"
#include "engine/ui/ui_factory.h"
#include "game/conversation/level.h"
#include "game/conversation/round.h"
#include "game/flow/game_manager.h"
#include "game/flow/prefs.h"
#include "scene/art/chat_art.h"
#include "scene/characters.h"
#include "scene/palette.h"
#include "scene/widgets.h"

namespace scene {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::ui::Anchor;
using engine::ui::CreateImage;
using engine::ui::CreateRect;
using engine::ui::CreateText;
using engine::ui::TextAlign;
using game::conversation::Round;

constexpr int kLevelCount = 74;
constexpr float kStep = 250;  // vertical distance between entries
constexpr float kTopMargin = 260;
constexpr float kSwing = 270;  // how far the path winds left and right
constexpr float kTitleHeight = 330;
constexpr float kFooterHeight = 300 + kBannerReserve;

[[nodiscard]] Vec2 EntryPosition(int index) {
  return {kSwing * std::sin(static_cast<float>(index) * 0.85f), -kTopMargin - kStep * static_cast<float>(index)};
}

// The asset names of the levels in order, from levels.json ({"levels": ["LastPizzaSlice", ...]});
// a level the file does not name (or a missing or broken file) is called "Level<N>".
// With `warn` off nothing is logged (the start-up check asks before the game is built).
[[nodiscard]] std::vector<std::string> LevelAssetNames(bool warn = true) {
  const auto warning = [warn](const std::string& message) {
    if (warn) engine::device::LogWarning(message);
  };
  std::vector<std::string> names;
  for (int n = 1; n <= kLevelCount; ++n) names.push_back("Level" + std::to_string(n));
  const auto text = engine::assets::LoadText("levels", ".json");
  if (!text.error.empty()) {
    warning(text.source + ": " + text.error + "; the levels are called Level1 to Level74");
    return names;
  }
  const auto json = nlohmann::json::parse(text.text, nullptr, false);
  const auto list = json.is_object() ? json.find("levels") : json.end();
  if (list == json.end() || !list->is_array()) {
    warning(text.source + ": levels: must be a list of asset names");
    return names;
  }
  for (std::size_t i = 0; i < list->size() && i < names.size(); ++i) {
    const auto& name = (*list)[i];
    if (name.is_string() && engine::assets::IsSafeResourcePath(name.get<std::string>())) {
      names[i] = name.get<std::string>();
    } else {
      warning(text.source + ": levels[" + std::to_string(i) + "]: " + name.dump() + " is not an asset name; using " +
              names[i]);
    }
  }
  if (list->size() != names.size()) {
    warning(text.source + ": names " + std::to_string(list->size()) + " levels, the list has " +
            std::to_string(kLevelCount));
  }
  return names;
}

// The English asset gives the entry its contact; a level without content keeps its name, so
// every language still looks it up, and the game passes it over when it comes.
[[nodiscard]] std::shared_ptr<const game::conversation::Level> EntryLevel(int number, const std::string& name) {
  auto load = game::conversation::LoadLevel(
      game::conversation::LevelResourcePath(engine::device::SystemLanguage::English, name), kCharacterCount);
  if (load.Ok()) return load.level;
  auto placeholder = std::make_shared<game::conversation::Level>();
  placeholder->name = name;
  placeholder->otherPhoto = 1 + (number - 1) % (kCharacterCount - 1);
  return placeholder;
}

void BuildEntry(engine::Scene& scene, SceneObject& root, int index, const std::string& assetName) {
  const int number = index + 1;
  auto& entry = CreateRect(scene, {.name = "Level" + std::to_string(number),
                                   .parent = &root,
                                   .anchor = Anchor::Top,
                                   .position = EntryPosition(index),
                                   .size = {180, 180}});
  engine::ui::RectOf(entry).SetPivot({0.5f, 0.5f});
  auto& round = entry.AddComponent<Round>();
  // The level's asset is read when the list first shows the entry, not while the scene is built.
  round.loadLevel = [number, assetName] { return EntryLevel(number, assetName); };
  round.showAvatar = true;

  CreateImage(scene, {.name = "Disc",
                      .parent = &entry,
                      .size = {170, 170},
                      .sprite = kLevelDisc,
                      .color = palette::kAccent,
                      .raycastTarget = false});
  auto& nr = CreateText(scene, {.name = "Nr",
                                .parent = &entry,
                                .position = {0, 6},
                                .size = {170, 100},
                                .fontSize = 60,
                                .color = Color::White(),
                                .fontStyle = engine::ui::FontStyle::Bold});
  auto& done = CreateImage(scene, {.name = "Done",
                                   .parent = &entry,
                                   .position = {58, -58},
                                   .size = {76, 76},
                                   .sprite = kIconDone,
                                   .color = palette::kDone,
                                   .raycastTarget = false});
  const float side = EntryPosition(index).x > 0 ? -1.0f : 1.0f;  // the picture sits towards the middle
  auto& avatar = CreateImage(
      scene,
      {.name = "Avatar", .parent = &entry, .position = {side * 185, 10}, .size = {130, 130}, .raycastTarget = false});
  auto& name = CreateText(scene, {.name = "Name",
                                  .parent = &entry,
                                  .position = {side * 185, -82},
                                  .size = {260, 50},
                                  .fontSize = 32,
                                  .color = palette::kInk,
                                  .fontStyle = engine::ui::FontStyle::Bold});
  round.nrTxt = nr.GetComponent<engine::ui::Text>();
  round.nameTxt = name.GetComponent<engine::ui::Text>();
  round.done = &done;
  round.avatar = avatar.GetComponent<engine::ui::Image>();
}

SceneObject& BuildEffect(engine::Scene& scene, SceneObject& panel, const char* name, Vec2 position, const char* sprite,
                         bool loop) {
  auto& fx = CreateRect(
      scene,
      {.name = name, .parent = &panel, .anchor = Anchor::Top, .position = position, .size = {10, 10}, .active = false});
  auto& burst = fx.AddComponent<engine::ui::SparkleBurst>();
  burst.sprites = {sprite};
  burst.colors = {palette::kBanner, palette::kAccent, palette::kPink, palette::kDone, Color::White()};
  burst.count = 28;
  burst.loop = loop;
  return fx;
}

}  // namespace

void LevelListScroller::OnEnable() {
  if (!content || !viewport || !entries) return;
  const int current = std::clamp(game::flow::Prefs::Level() - 1, 1, kLevelCount) - 1;  // the level just won
  const float y = -EntryPosition(current).y;
  const float range = std::max(0.0f, content->Size().y - viewport->Size().y);
  content->SetAnchoredPosition({0, std::clamp(y - viewport->Size().y / 2, 0.0f, range)});
}

bool HasPlayableLevel() {
  for (const std::string& name : LevelAssetNames(false)) {
    const auto load = game::conversation::LoadLevel(
        game::conversation::LevelResourcePath(engine::device::SystemLanguage::English, name), kCharacterCount);
    if (load.Ok()) return true;
  }
  return false;
}

game::conversation::WinPanel& BuildLevelListScreen(engine::Scene& scene, SceneObject& canvas) {
  auto& panel = CreateImage(scene, {.name = "WinPanel",
                                    .parent = &canvas,
                                    .anchor = Anchor::Stretch,
                                    .size = {0, 0},
                                    .active = false,
                                    .sprite = kLevelsBackground});
  auto& list = panel.AddComponent<game::conversation::WinPanel>();

  auto& view = CreateImage(scene, {.name = "Map",
                                   .parent = &panel,
                                   .anchor = Anchor::Stretch,
                                   .position = {0, (kFooterHeight - kTitleHeight) / 2},
                                   .size = {0, -(kTitleHeight + kFooterHeight)},
                                   .color = Color::Clear()});
  view.AddComponent<engine::ui::RectMask>();
  const float height = kTopMargin * 2 + kStep * (kLevelCount - 1) + 200;
  auto& content =
      CreateRect(scene, {.name = "Content", .parent = &view, .anchor = Anchor::StretchTop, .size = {0, height}});
  view.AddComponent<engine::ui::ScrollRect>().content = &engine::ui::RectOf(content);

  auto& root = CreateRect(scene, {.name = "Levels", .parent = &content, .anchor = Anchor::Stretch, .size = {0, 0}});
  engine::ui::RectOf(root).SetPivot({0.5f, 1.0f});
  auto& path = root.AddComponent<engine::ui::Polyline>();
  path.thickness = 18;
  path.color = Color::White().WithAlpha(0.85f);
  const std::vector<std::string> names = LevelAssetNames();
  for (int i = 0; i < kLevelCount; ++i) BuildEntry(scene, root, i, names[static_cast<std::size_t>(i)]);

  const Vec2 end = EntryPosition(kLevelCount - 1);
  auto& velmora = CreateImage(scene, {.name = "Velmora",
                                      .parent = &content,
                                      .anchor = Anchor::Top,
                                      .position = {end.x, end.y - 170},
                                      .size = {120, 120},
                                      .sprite = kSparkle,
                                      .color = palette::kBanner,
                                      .raycastTarget = false});

  TranslatedLabel(scene, {.name = "Title",
                          .parent = &panel,
                          .anchor = Anchor::Top,
                          .position = {0, -150},
                          .size = {1000, 110},
                          .text = "Level complete!",
                          .fontSize = 76,
                          .color = Color::White(),
                          .fontStyle = engine::ui::FontStyle::Bold});
  auto& next = CreateImage(scene, {.name = "NextButton",
                                   .parent = &panel,
                                   .anchor = Anchor::Bottom,
                                   .position = {0, kBannerReserve + 90},
                                   .size = {640, 150},
                                   .sprite = kButtonRound,
                                   .color = palette::kAccent});
  TranslatedLabel(scene, {.name = "Text",
                          .parent = &next,
                          .anchor = Anchor::Stretch,
                          .position = {0, 4},
                          .size = {0, 0},
                          .text = "Next level",
                          .fontSize = 52,
                          .color = Color::White(),
                          .fontStyle = engine::ui::FontStyle::Bold});
  next.AddComponent<engine::ui::Button>().onClick.AddListener([] {
    if (auto* manager = game::flow::GameManager::instance.Get()) manager->EnterCurrentLevel();
  });

  list.rootLvl = &root;
  list.velmora = &velmora;
  list.winFx1 = &BuildEffect(scene, panel, "WinFx1", {0, -250}, kConfetti, true);
  list.winFx2 = &BuildEffect(scene, panel, "WinFx2", {0, -900}, kSparkle, false);

  auto& scroller = panel.AddComponent<LevelListScroller>();
  scroller.content = &engine::ui::RectOf(content);
  scroller.viewport = &engine::ui::RectOf(view);
  scroller.entries = &root;
  FadeInOnShow(panel);
  return list;
}

}  // namespace scene
