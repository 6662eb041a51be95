/*
 * Draws one entry of the level list from its sibling position and the list's level number.
 * UpdateRound works out whether the entry is done, current or ahead, then sets number, picture,
 * name and done mark to match. The level asset is loaded on first need through GetLevel, and
 * ContactName reads a translated one only for the name. The last entry scales the object at the
 * path's end, while any other current entry pulses its picture.
 */
#include "game/conversation/round.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/tween/tweening.h"
#include "game/conversation/game_play_panel.h"
#include "game/conversation/win_panel.h"
#include "game/flow/game_manager.h"
#include "game/flow/prefs.h"

namespace game::conversation {
namespace {
constexpr float kPulseUp = 1.5f;

constexpr float kPulseDown = 1.2f;
constexpr double kPulseSeconds = 1.0;
}  // namespace

// Needs a loaded level. The result is kept until the language changes, and that includes the
// English fallback, so a failed load is not repeated on each refresh.
const std::string& Round::ContactName(engine::device::SystemLanguage language, int characterCount) {
  if (!nameLanguage_ || *nameLanguage_ != language) {
    contactName_ = level->otherName;
    if (language != engine::device::SystemLanguage::English) {
      const LevelLoad load = LoadLevel(LevelResourcePath(language, level->name), characterCount);
      if (load.Ok()) contactName_ = load.level->otherName;
    }
    nameLanguage_ = language;
  }
  return contactName_;
}

// A loader that returns null leaves the level unset, so the next call tries again.
const std::shared_ptr<const Level>& Round::GetLevel() {
  if (level == nullptr && loadLevel) level = loadLevel();
  return level;
}

void Round::UpdateRound() {
  const int s = static_cast<int>(Owner().SiblingIndex());
  const engine::SceneObject* parent = Owner().Parent();
  const int c = parent != nullptr ? static_cast<int>(parent->ChildCount()) : 1;
  const flow::GameManager* manager = flow::GameManager::instance.Get();
  const WinPanel* list = manager != nullptr ? manager->winPanel.Get() : nullptr;
  const int l = list != nullptr ? list->ListLevel() : flow::Prefs::Level();
  // With a list level of 5, the entry at position 3 is number 4 and current; numbers 1 to 3 are
  // done, and 5 onwards are ahead.
  const bool current = s + 1 == l - 1;
  const bool last = s == c - 1;
  const GamePlayPanel* chat = manager != nullptr ? manager->gamePlayPanel.Get() : nullptr;

  nr = s + 1;
  static_cast<void>(GetLevel());
  if (nrTxt) nrTxt->text = std::to_string(nr);
  if (avatar) {
    if (chat != nullptr) {
      if (current) {
        // The current entry shows the chat's own icon instead of the contact. For the others, a
        // photo index outside the character list leaves the sprite as it was.
        avatar->sprite = chat->iconCurrentLvl;
      } else if (level != nullptr && level->otherPhoto >= 0 &&
                 static_cast<std::size_t>(level->otherPhoto) < chat->characters.size()) {
        avatar->sprite = chat->characters[static_cast<std::size_t>(level->otherPhoto)];
      }
    }
    avatar->Owner().SetActive(current || (nr > l - 1 && showAvatar));
  }
  if (showAvatar && nameTxt) {
    // The last entry keeps its name even once it is reached or done.
    nameTxt->Owner().SetActive(nr > l - 1 || last);
    // In the player's language, as the chat will show it.
    if (nameTxt->Owner().ActiveSelf() && level != nullptr)
      nameTxt->text = ContactName(flow::Prefs::Lang(), chat != nullptr ? static_cast<int>(chat->characters.size()) : 0);
  }
  if (done) done->SetActive(nr < l - 1);

  // Returning here keeps the last entry out of the pulse; being current shows in the larger scale
  // of the end object, 2 instead of 1.5.
  if (last) {
    if (list != nullptr && list->velmora)
      list->velmora->GetTransform().SetLocalScale(engine::Vec3(current ? 2.0f : 1.5f));
    return;
  }
  if (current && avatar) {
    // This runs each time the list is shown, so the earlier loop must end first or two would drive
    // the same scale.
    sequence.Kill();
    engine::Transform& t = avatar->GetTransform();
    sequence = engine::tween::Sequence(GetScene())
                   .Append(engine::tween::Scale(t, kPulseUp, kPulseSeconds))
                   .Append(engine::tween::Scale(t, kPulseDown, kPulseSeconds))
                   .SetLoops(-1);
  }
}

}  // namespace game::conversation
