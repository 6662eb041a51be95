#pragma once
// The whole game scene on the headless harness, with helpers that read the chat as a player
// sees it and press its option controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/rect_transform.h"
#include "game/conversation/game_play_panel.h"
#include "game/conversation/message_item.h"
#include "game/conversation/win_panel.h"
#include "game/flow/game_manager.h"
#include "game/flow/prefs.h"
#include "scene/game_scene.h"
#include "tests/support/test_game.h"

namespace chattest {

struct Bubble {
  std::string sender;  // "me" or "other"
  std::string text;
  friend bool operator==(const Bubble&, const Bubble&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Bubble& b) { return out << b.sender << ": " << b.text; }
};

/// A temporary asset folder for hand-written conversations.
class AssetFolder {
 public:
  AssetFolder()
      : root_(std::filesystem::temp_directory_path() /
              ("fibchat_assets_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++))) {
    // A folder left by a killed run whose process had the same id starts this one afresh.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  AssetFolder(const AssetFolder&) = delete;
  AssetFolder& operator=(const AssetFolder&) = delete;
  ~AssetFolder() { std::filesystem::remove_all(root_); }

  void Write(const std::string& language, const std::string& name, const std::string& json) const {
    const auto dir = root_ / "DialogueData" / language;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / (name + ".json")) << json;
  }
  /// The game's string tables, as shipped.
  void CopyShippedStrings() const {
    std::filesystem::copy(support::AssetsDir() / "Strings", root_ / "Strings",
                          std::filesystem::copy_options::recursive);
  }
  [[nodiscard]] const std::filesystem::path& Root() const noexcept { return root_; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path root_;
};

/// A conversation asset from nodes written compactly: each node is {message, {{option, target}...}}.
struct NodeSpec {
  std::string message;
  std::vector<std::pair<std::string, int>> options;
};
inline std::string LevelJson(const std::vector<NodeSpec>& nodes, const std::string& objective = "Win it") {
  nlohmann::json level = {{"otherName", "Tess"}, {"objective", objective}, {"yourPhoto", 0}, {"otherPhoto", 2}};
  level["dialogues"] = nlohmann::json::array();
  for (const auto& node : nodes) {
    nlohmann::json options = nlohmann::json::array();
    for (const auto& [text, target] : node.options) options.push_back({{"message", text}, {"targetIndex", target}});
    level["dialogues"].push_back({{"message", node.message}, {"options", options}});
  }
  return level.dump();
}

/// The conversations the scenario tests play, independent of the shipped content: level 1 is a
/// fixed story (a pizza slice gone missing), levels 2 to 74 are two-node conversations. Written
/// once per test process into a temporary asset folder.
inline const std::filesystem::path& FixtureAssets() {
  static const AssetFolder folder;
  static const bool written = [] {
    const AssetFolder& f = folder;
    f.Write(
        "English", "Level1",
        R"json({"otherName": "Sam", "objective": "Make things right with Sam about the last slice", "yourPhoto": 0, "otherPhoto": 1, "dialogues": [{"message": "Dude. The last pizza slice is gone. Was it you? 🍕", "options": [{"message": "Yeah... it was me, sorry (Truth)", "targetIndex": 1}, {"message": "No way! Maybe it was the cat (Lie)", "targetIndex": 2}]}, {"message": "Wow, you actually admitted it. Respect! But I was saving that slice 😤", "options": [{"message": "I'll buy us a whole new pizza tonight (Truth)", "targetIndex": 3}, {"message": "I didn't know you were saving it (Lie)", "targetIndex": 4}]}, {"message": "We don't HAVE a cat. 🤨", "options": [{"message": "...okay, it was me. Sorry! (Truth)", "targetIndex": 5}, {"message": "A neighbour's cat snuck in? (Lie)", "targetIndex": 6}]}, {"message": "Deal! Extra cheese, and I pick the movie 😄 (Win)", "options": []}, {"message": "I wrote SAM on the box. In huge letters. 🙄 (Lost)", "options": []}, {"message": "Lying first, then confessing? Hmm. How are you going to make it up to me?", "options": [{"message": "New pizza, your toppings, my treat (Truth)", "targetIndex": 7}, {"message": "I didn't know you were saving it (Lie)", "targetIndex": 4}]}, {"message": "A sneaky cat that opens pizza boxes. Sure. Slice thief! (Lost)", "options": []}, {"message": "Fine. Pineapple it is, and you're not allowed to complain 🍍 (Win)", "options": []}]})json");
    for (int n = 2; n <= 74; ++n) {
      f.Write("English", "Level" + std::to_string(n),
              LevelJson({{"Level " + std::to_string(n), {{"Hi (Truth)", 1}}}, {"Bye (Win)", {}}}));
    }
    std::filesystem::copy_file(support::AssetsDir() / "settings.json", f.Root() / "settings.json");
    f.CopyShippedStrings();
    nlohmann::json names = nlohmann::json::array();
    for (int n = 1; n <= 74; ++n) names.push_back("Level" + std::to_string(n));
    std::ofstream(f.Root() / "levels.json") << nlohmann::json{{"levels", names}}.dump();
    return true;
  }();
  (void)written;
  return folder.Root();
}

class ChatGame {
 public:
  /// The game at `level` (stored before the scene loads) reading `assets`. These tests play the
  /// chat: a level that opens with a minigame starts with it counted as won.
  explicit ChatGame(int level = 1, std::filesystem::path assets = FixtureAssets(),
                    engine::device::SystemLanguage language = engine::device::SystemLanguage::English,
                    std::optional<engine::ads::LocalAdNetworkDef> localAds = std::nullopt)
      : game_({.build =
                   [level, language](engine::Scene& scene) {
                     game::flow::Prefs::SetLevel(level);
                     game::flow::Prefs::SetLang(language);
                     if (level > 1) game::flow::Prefs::SetHasWonMiniGame(true);
                     scene::BuildGameScene(scene);
                   },
               .assets = std::move(assets),
               .localAds = std::move(localAds)}) {
    game_.StepFrames(1);  // GameManager starts: the level is entered
  }

  support::TestGame& Game() { return game_; }
  game::flow::GameManager& Manager() { return *game::flow::GameManager::instance; }
  game::conversation::GamePlayPanel& Chat() { return *Manager().gamePlayPanel; }

  [[nodiscard]] std::vector<Bubble> Bubbles() {
    std::vector<Bubble> out;
    const engine::SceneObject& content = Chat().contentChatRt->Owner();
    for (std::size_t i = 0; i < content.ChildCount(); ++i) {
      const auto& bubble = content.Child(i);
      const auto* item = bubble.GetComponent<game::conversation::MessageItem>();
      if (item == nullptr) continue;
      out.push_back({bubble.name == "MsgMe" ? "me" : "other", item->msgTmp->text});
    }
    return out;
  }
  [[nodiscard]] bool OptionShown(int i) { return (i == 0 ? Chat().option1 : Chat().option2)->ActiveInHierarchy(); }
  [[nodiscard]] std::string OptionText(int i) { return (i == 0 ? Chat().option1Tmp : Chat().option2Tmp)->text; }
  [[nodiscard]] engine::Color OptionColor(int i) {
    return (i == 0 ? Chat().option1 : Chat().option2)->GetComponent<engine::ui::Image>()->color;
  }
  [[nodiscard]] bool Typing() { return Chat().typing->ActiveInHierarchy(); }
  [[nodiscard]] bool Shown(const char* canvasChild) {
    const auto* object = game_.Find(std::string("Canvas/") + canvasChild);
    return object != nullptr && object->ActiveInHierarchy();
  }

  /// Taps option control i where a player would: the middle of its rectangle.
  void TapOption(int i) {
    auto& rect = static_cast<engine::ui::RectTransform&>((i == 0 ? Chat().option1 : Chat().option2)->GetTransform());
    const auto corners = rect.WorldCorners();
    const engine::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    game_.Tap(game_.CanvasToScreen(centre));
  }
  /// Taps option i and waits for the contact's answer: a new bubble of theirs, or new options.
  void Answer(int i) {
    const std::size_t before = Bubbles().size();
    TapOption(i);
    EXPECT_TRUE(game_.StepUntil(
        [&] {
          const auto bubbles = Bubbles();
          return (bubbles.size() >= before + 2 && bubbles.back().sender == "other") || OptionShown(0);
        },
        300));
  }

 private:
  support::TestGame game_;
};

}  // namespace chattest
