#pragma once
// GamePlayPanel: plays one level's conversation on the chat screen.
//
// One exchange, in game seconds from the player's press:
//   0      Option(i): both option controls hide, the player's bubble shows
//   0–0.5  first reply only: the objective banner slides out; its end starts the typing
//   +0     OtherTyping: the three dots bounce (each 0.3 s up, 0.3 s down, 1 s cycle + offset)
//   +1     UpdateOther: the dots stop, the contact's bubble and the new options show together
// At an end node the chat stays 2.5 s, then it is wiped and the lose screen or (after the level
// is advanced) the level list with its win effects shows (after the last level, the finale); the
// wiped bubbles fade out on screen (kLeavingSeconds) as the result comes in over them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/conversation/level.h"

namespace game::conversation {

class WinPanel;

class GamePlayPanel : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> objective;
  engine::Ref<engine::SceneObject> objectiveBottomBar;
  engine::Ref<engine::SceneObject> objectiveTopBar;
  engine::Ref<engine::ui::Text> objectiveText;
  engine::Ref<engine::SceneObject> losePanel;
  engine::Ref<WinPanel> winPanel;
  /// Shown instead of the level list when the last level is won.
  engine::Ref<engine::SceneObject> finalePanel;
  engine::Ref<engine::ui::RectTransform> contentChatRt;
  /// Where the wiped bubbles fade out, on screen where they were, while the result comes in: a
  /// rectangle in the chat's view with a CanvasGroup. Empty: they vanish at once.
  engine::Ref<engine::ui::RectTransform> leavingChatRt;
  /// Bubble templates (inactive objects outside the chat), cloned per message.
  engine::Ref<engine::SceneObject> msgTemplate;
  engine::Ref<engine::SceneObject> msgTemplateMe;
  engine::Ref<engine::SceneObject> option1;
  engine::Ref<engine::SceneObject> option2;
  engine::Ref<engine::ui::Text> option1Tmp;
  engine::Ref<engine::ui::Text> option2Tmp;
  engine::Ref<engine::SceneObject> typing;
  /// The contact's picture beside the typing indicator (may be empty).
  engine::Ref<engine::ui::Image> typingAvatar;
  engine::Ref<engine::ui::RectTransform> canvasRt;
  engine::Ref<engine::ui::RectTransform> scrollviewRt;
  engine::Ref<engine::ui::Text> otherNameTmp;
  engine::Ref<engine::Transform> groupDots;
  engine::Ref<engine::ui::Image> other;
  /// Sprite names of the contact pictures, indexed by Level::yourPhoto and Level::otherPhoto.
  std::vector<std::string> characters;
  /// Sprite name of the level list's current entry.
  std::string iconCurrentLvl;

  /// Loads the current level's asset in the current language. False when neither it nor its
  /// English version could be loaded (logged); the panel then has no level to start.
  bool LoadLevel();
  /// Starts the loaded conversation from node 0.
  void StartGame();
  /// The player's choice: 0 for the first option control, 1 for the second.
  void Option(int i);
  /// Shows the current node.
  void UpdateOther();
  /// Shows the typing indicator, then (1 s later) the current node.
  void OtherTyping();
  /// Appends a bubble made from `_template` with the text before the first marker of `s`.
  void CreateMsg(engine::SceneObject& _template, const std::string& s, const std::string& avatar);
  /// A tag in the language of the conversation playing: the asset's own language, which is
  /// English when the chosen language has no asset for this level (before any level is
  /// loaded, the chosen language).
  [[nodiscard]] std::string CorrectLang(const std::string& s) const;
  /// Colours an option's background by the tag in its text.
  void UpdateBgOption(engine::ui::Image& bg, const std::string& msg) const;

  [[nodiscard]] const Level* CurrentLevel() const noexcept { return level.get(); }
  [[nodiscard]] int CurrentDialogueId() const noexcept { return currentDialogueId; }
  /// The language of the loaded asset: the chosen one, or English when the level has no asset in it.
  [[nodiscard]] engine::device::SystemLanguage LevelLanguage() const noexcept { return levelLanguage; }

 protected:
  void OnLoad() override;
  void OnUpdate() override;

 private:
  void EndConversation(const std::string& message);
  /// Moves the bubbles out of the chat into leavingChatRt, which fades them out and destroys them.
  void LetBubblesLeave();
  void ClearLeavingBubbles();
  void ScrollToNewest();
  [[nodiscard]] const std::string& Character(int index) const;

  std::map<std::string, std::string> dictionary;
  int currentDialogueId = 0;
  std::shared_ptr<const Level> level;
  engine::device::SystemLanguage levelLanguage = engine::device::SystemLanguage::English;
  float previous = 0;
  std::vector<engine::tween::Tween> dotSequences;
  engine::tween::Tween leavingFade;
};

}  // namespace game::conversation
