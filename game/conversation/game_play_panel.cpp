/*
 * Plays a loaded conversation graph on the chat screen. LoadLevel picks the asset, and StartGame
 * resets the screen and shows node 0; from there UpdateOther shows a node, Option takes the reply,
 * and OtherTyping waits before UpdateOther runs again. A node without options leaves this loop
 * through a timer into EndConversation. currentDialogueId is the cursor these steps share, and
 * Option moves it before the typing pause, so the delayed call finds the next node. LoadLevel must
 * succeed before StartGame.
 */
#include "game/conversation/game_play_panel.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/device/log.h"
#include "engine/render/text_renderer.h"
#include "engine/tween/tweening.h"
#include "engine/ui/canvas_group.h"
#include "game/conversation/message_item.h"
#include "game/conversation/round.h"
#include "game/conversation/tags.h"
#include "game/conversation/win_panel.h"
#include "game/flow/color_utils.h"
#include "game/flow/common_extension.h"
#include "game/flow/prefs.h"
#include "game/flow/strings.h"
#include "game/flow/timer.h"

namespace game::conversation {
namespace {

using engine::device::SystemLanguage;
using flow::Prefs;

constexpr float kSlide = 0.5f;  // banner slide, seconds
constexpr float kTypingSeconds = 1.0f;
constexpr float kEndSeconds = 2.5f;
constexpr float kDotRise = 10.0f;  // canvas units
constexpr float kDotHalfCycle = 0.3f;
constexpr float kDotOffset = 0.1f;
constexpr std::size_t kDots = 3;
constexpr float kLeavingSeconds = 0.25f;  // the wiped bubbles' fade

[[nodiscard]] std::string Trim(std::string_view s) {
  constexpr std::string_view kSpace = " \t\n\r\f\v";
  const auto first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(kSpace);
  return std::string(s.substr(first, last - first + 1));
}

[[nodiscard]] bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// Approximate equality with a relative tolerance of one millionth.
[[nodiscard]] bool Approximately(float a, float b) noexcept {
  // At 1000 the tolerance is 0.001. The floor of 1e-37 lets two zeros compare equal, since 0 < 0
  // would fail.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-37f);
}

[[nodiscard]] engine::ui::RectTransform& RectOf(engine::SceneObject& object) {
  return static_cast<engine::ui::RectTransform&>(object.GetTransform());
}

[[nodiscard]] LevelLoad LoadIn(SystemLanguage language, const std::string& assetName, int characterCount) {
  return game::conversation::LoadLevel(LevelResourcePath(language, assetName), characterCount);
}

}  // namespace

// Keys are the English tag followed by a language name, the same string CorrectLang builds for its
// lookup; change both together.
void GamePlayPanel::OnLoad() {
  for (const LanguageTags& tags : kTranslatedTags) {
    const std::string name(engine::device::LanguageName(tags.language));
    dictionary[std::string(kTruthTag) + name] = std::string(tags.truth);
    dictionary[std::string(kLieTag) + name] = std::string(tags.lie);
  }
}

// Returns a reference, so the fallback for an index outside the list is a static empty string that
// outlives the call.
const std::string& GamePlayPanel::Character(int index) const {
  static const std::string kNone;
  if (index < 0 || static_cast<std::size_t>(index) >= characters.size()) return kNone;
  return characters[static_cast<std::size_t>(index)];
}

bool GamePlayPanel::LoadLevel() {
  // Dropped first, so that every failing return below leaves the panel without a level rather than
  // with the previous one.
  level.reset();
  const SystemLanguage language = Prefs::Lang();
  const int levelNumber = Prefs::Level();
  engine::SceneObject* root = winPanel ? winPanel->rootLvl.Get() : nullptr;
  // Levels count from 1 and children from 0, so level 3 is child 2 and the highest valid number
  // equals the child count.
  if (root == nullptr || levelNumber < 1 || static_cast<std::size_t>(levelNumber) > root->ChildCount()) {
    engine::device::LogError("level " + std::to_string(levelNumber) + " has no entry in the level list");
    return false;
  }
  Round* round = root->Child(static_cast<std::size_t>(levelNumber - 1)).GetComponent<Round>();
  if (round == nullptr || round->GetLevel() == nullptr) {
    engine::device::LogError("level " + std::to_string(levelNumber) + ": its level-list entry names no asset");
    return false;
  }
  const std::string& assetName = round->level->name;
  const int characterCount = static_cast<int>(characters.size());
  LevelLoad load = LoadIn(language, assetName, characterCount);
  SystemLanguage loadedIn = language;
  if (!load.Ok() && language != SystemLanguage::English) {
    engine::device::LogWarning(load.error + "; playing the English conversation instead");
    load = LoadIn(SystemLanguage::English, assetName, characterCount);
    loadedIn = SystemLanguage::English;
  }
  if (!load.Ok()) {
    engine::device::LogError(load.error + "; level " + std::to_string(levelNumber) + " cannot be played");
    return false;
  }
  level = std::move(load.level);
  // Kept beside the level because the tags in its text follow the asset's language, not the chosen
  // one.
  levelLanguage = loadedIn;
  return true;
}

void GamePlayPanel::StartGame() {
  if (level == nullptr) {
    engine::device::LogError("StartGame without a loaded level: call LoadLevel first");
    return;
  }
  if (auto* text = GetScene().FindService<engine::render::TextRenderer>())
    text->SetCjkFace(flow::CjkFaceFor(Prefs::Lang()));
  if (other) other->sprite = Character(level->otherPhoto);
  if (typingAvatar) typingAvatar->sprite = Character(level->otherPhoto);
  if (otherNameTmp) otherNameTmp->text = level->otherName;
  if (winPanel) {
    if (winPanel->winFx1) winPanel->winFx1->SetActive(false);
    if (winPanel->winFx2) winPanel->winFx2->SetActive(false);
  }
  ClearLeavingBubbles();
  flow::CommonExtension::DestroyAllChildren(*contentChatRt);
  objective->SetActive(true);
  objectiveText->text = level->objective;

  const float w = canvasRt->Size().x;
  const auto slideIn = [](engine::Transform& t, float fromOffset) {
    // The x found here is the resting place to slide back to, so the object must be at rest when
    // this runs. With a canvas 1000 wide and x at 0, the top bar starts at 2000 and the bottom bar
    // at -2000.
    const float x = t.LocalPosition().x;
    engine::tween::LocalMoveX(t, x, kSlide).SetEase(engine::tween::Ease::OutQuad).From(x + fromOffset);
  };
  slideIn(objectiveTopBar->GetTransform(), 2 * w);
  slideIn(objectiveText->GetTransform(), 2 * w);
  slideIn(objectiveBottomBar->GetTransform(), -2 * w);

  currentDialogueId = 0;
  UpdateOther();
}

void GamePlayPanel::UpdateOther() {
  if (level == nullptr) return;
  // The index needs no check: it is 0 or a targetIndex, and loading rejects an empty graph and
  // targets outside it.
  const Dialogue& node = level->dialogues[static_cast<std::size_t>(currentDialogueId)];
  const std::string message = Trim(node.message);
  if (!message.empty()) CreateMsg(*msgTemplate, message, Character(level->otherPhoto));
  typing->SetActive(false);
  if (node.options.empty()) {
    // The message goes along by copy because the timer fires after this call has returned. It
    // still holds the markers, which CreateMsg cuts only from the bubble, so a loss can be told
    // from it.
    flow::Timer::Schedule(*this, kEndSeconds, [this, message] { EndConversation(message); });
    return;
  }
  option1->SetActive(true);
  option2->SetActive(node.options.size() >= 2);
  option1Tmp->text = node.options[0].message;
  if (auto* bg = option1->GetComponent<engine::ui::Image>()) UpdateBgOption(*bg, node.options[0].message);
  if (node.options.size() >= 2) {
    option2Tmp->text = node.options[1].message;
    if (auto* bg = option2->GetComponent<engine::ui::Image>()) UpdateBgOption(*bg, node.options[1].message);
  }
}

void GamePlayPanel::EndConversation(const std::string& message) {
  // Must come before the wipe: the bubbles it moves away escape the destruction, and those it
  // leaves, when there is no fading rectangle, are destroyed at once.
  LetBubblesLeave();
  flow::CommonExtension::DestroyAllChildren(*contentChatRt);
  if (IsLosingEnd(message)) {
    losePanel->SetActive(true);
    return;
  }
  // Only a win gets here, so a loss keeps the level for another try. The number is stored before a
  // result screen opens and read back below: winning level kLastLevel stores one more, which
  // selects the finale.
  Prefs::SetLevel(Prefs::Level() + 1);
  // The story ends here; its own screen leads back to level 1 through the level counter's wrap.
  if (Prefs::Level() > Prefs::kLastLevel && finalePanel) {
    finalePanel->SetActive(true);
    return;
  }
  if (winPanel->winFx1) winPanel->winFx1->SetActive(true);
  if (winPanel->winFx2) winPanel->winFx2->SetActive(true);
  winPanel->Owner().SetActive(true);
}

void GamePlayPanel::LetBubblesLeave() {
  engine::ui::RectTransform* leaving = leavingChatRt.Get();
  auto* group = leaving != nullptr ? leaving->Owner().GetComponent<engine::ui::CanvasGroup>() : nullptr;
  if (group == nullptr) return;
  // Empties the rectangle of an earlier wipe and stops its fade, whose end would destroy the new
  // bubbles too.
  ClearLeavingBubbles();
  // The same rectangle as the chat's content, so every bubble keeps its place on screen.
  leaving->SetAnchors(contentChatRt->AnchorMin(), contentChatRt->AnchorMax());
  leaving->SetPivot(contentChatRt->Pivot());
  leaving->SetSizeDelta(contentChatRt->SizeDelta());
  leaving->SetAnchoredPosition(contentChatRt->AnchoredPosition());
  // Each move shortens the list, so child 0 is taken until none is left; counting an index up
  // would skip every second bubble.
  engine::SceneObject& content = contentChatRt->Owner();
  while (content.ChildCount() > 0) content.Child(0).SetParent(&leaving->Owner(), false);
  group->alpha = 1;
  leavingFade = engine::tween::Fade(*group, 0, kLeavingSeconds)
                    .SetEase(engine::tween::Ease::Linear)
                    .OnComplete([self = engine::Ref<GamePlayPanel>(this)] {
                      // The panel may be gone when the fade ends, so the callback holds a Ref and
                      // tests it.
                      if (self) self->ClearLeavingBubbles();
                    });
}

void GamePlayPanel::ClearLeavingBubbles() {
  leavingFade.Kill();
  if (engine::ui::RectTransform* leaving = leavingChatRt.Get()) {
    flow::CommonExtension::DestroyAllChildren(*leaving);
  }
}

std::string GamePlayPanel::CorrectLang(const std::string& s) const {
  // The tags are those the asset was written with: an English conversation played in place of
  // a missing translation keeps its English tags, and a language chosen mid-conversation
  // changes nothing until the next level loads in it.
  const SystemLanguage language = level != nullptr ? levelLanguage : Prefs::Lang();
  // The end markers are the same in every language, so they pass through untranslated.
  if (language == SystemLanguage::English || s == kWinMarker || s == kLostMarker) return s;
  const auto it = dictionary.find(s + std::string(engine::device::LanguageName(language)));
  return it != dictionary.end() ? it->second : s;
}

void GamePlayPanel::UpdateBgOption(engine::ui::Image& bg, const std::string& msg) const {
  // The option controls are reused from node to node, so the colour of the last tag has to go
  // first; an untagged option stays white.
  bg.color = engine::Color::White();
  const flow::ColorUtils* colors = flow::ColorUtils::instance.Get();
  if (colors == nullptr) return;
  // The lie tag is tested first and wins if a text holds both.
  if (Contains(msg, CorrectLang(std::string(kLieTag)))) {
    bg.color = colors->colorLie;
  } else if (Contains(msg, CorrectLang(std::string(kTruthTag)))) {
    bg.color = colors->colorTruth;
  }
}

void GamePlayPanel::CreateMsg(engine::SceneObject& _template, const std::string& s, const std::string& avatar) {
  engine::SceneObject& copy = GetScene().Instantiate(_template, &contentChatRt->Owner());
  copy.SetAsLastSibling();
  copy.SetActive(true);
  std::string text = s;
  bool cut = false;
  // Each cut shortens the text for the next search, so the text ends at its earliest marker
  // whatever the order here. In "Sure (Truth)" the tag is found at 5, leaving "Sure " and, once
  // trimmed, "Sure".
  for (const std::string_view marker : {kWinMarker, kLostMarker, kTruthTag, kLieTag}) {
    const auto at = text.find(CorrectLang(std::string(marker)));
    if (at != std::string::npos) {
      text.resize(at);
      cut = true;
    }
  }
  // The space before a cut tag is not shown: it could wrap onto an empty last line.
  if (cut) text.erase(text.find_last_not_of(" \t\n\r\f\v") + 1);
  if (auto* item = copy.GetComponent<MessageItem>()) {
    if (item->msgTmp) item->msgTmp->text = text;
    if (item->avatar) item->avatar->sprite = avatar;
  }
}

void GamePlayPanel::Option(int i) {
  if (level == nullptr) return;
  const Dialogue& node = level->dialogues[static_cast<std::size_t>(currentDialogueId)];
  // Only reachable through a shown option control, so the option exists; a stray call (a
  // press landing in the frame the controls hide) is ignored.
  if (i < 0 || static_cast<std::size_t>(i) >= std::min<std::size_t>(node.options.size(), 2)) return;
  option1->SetActive(false);
  option2->SetActive(false);
  const conversation::Option& chosen = node.options[static_cast<std::size_t>(i)];
  CreateMsg(*msgTemplateMe, chosen.message, Character(level->yourPhoto));
  currentDialogueId = chosen.targetIndex;
  if (!objective->ActiveInHierarchy()) {
    OtherTyping();
    return;
  }
  const float w = canvasRt->Size().x;
  engine::tween::LocalMoveX(objectiveTopBar->GetTransform(), -2 * w, kSlide).SetEase(engine::tween::Ease::OutQuad);
  engine::tween::LocalMoveX(objectiveText->GetTransform(), -2 * w, kSlide).SetEase(engine::tween::Ease::OutQuad);
  engine::tween::LocalMoveX(objectiveBottomBar->GetTransform(), 2 * w, kSlide)
      .SetEase(engine::tween::Ease::OutQuad)
      .OnComplete([self = engine::Ref<GamePlayPanel>(this)] {
        if (!self) return;
        // The next StartGame slides to whatever x it finds, so the banner goes back to 0 before it
        // is hidden.
        flow::CommonExtension::SetLocalPositionX(self->objectiveTopBar->GetTransform(), 0);
        flow::CommonExtension::SetLocalPositionX(self->objectiveText->GetTransform(), 0);
        flow::CommonExtension::SetLocalPositionX(self->objectiveBottomBar->GetTransform(), 0);
        self->objective->SetActive(false);
        self->OtherTyping();
      });
}

void GamePlayPanel::OtherTyping() {
  typing->SetActive(true);
  for (auto& sequence : dotSequences) sequence.Kill();
  dotSequences.clear();
  dotSequences.reserve(kDots);
  auto& dots = groupDots->Owner();
  for (std::size_t k = 0; k < dots.ChildCount() && k < kDots; ++k) {
    auto& dot = RectOf(dots.Child(k));
    flow::CommonExtension::SetAnchorPosY(dot, 0);
    // Each dot starts 0.1 s after the one before and pauses that much less afterwards, so the
    // loops stay equally long and the wave keeps its spacing. The third waits 0.2 s, bounces for
    // 0.6 s and rests for 0.8 s.
    const float offset = kDotOffset * static_cast<float>(k);
    dotSequences.push_back(engine::tween::Sequence(GetScene())
                               .Append(engine::tween::AnchorPosY(dot, kDotRise, kDotHalfCycle).SetDelay(offset))
                               .Append(engine::tween::AnchorPosY(dot, 0, kDotHalfCycle))
                               .AppendInterval(1.0f - offset)
                               .SetLoops(-1));
  }
  flow::Timer::Schedule(*this, kTypingSeconds, [this] {
    // The sequences loop without end, so they have to be killed here; UpdateOther then hides the
    // indicator.
    for (auto& sequence : dotSequences) sequence.Kill();
    dotSequences.clear();
    UpdateOther();
  });
}

void GamePlayPanel::OnUpdate() { ScrollToNewest(); }

// Compares heights each frame, so growth of the chat is followed whenever its size changes,
// without CreateMsg having to call this. An unchanged height leaves the scroll position alone.
void GamePlayPanel::ScrollToNewest() {
  if (!contentChatRt || !scrollviewRt) return;
  const float h = contentChatRt->Size().y;
  if (Approximately(h, previous)) return;
  const float visible = scrollviewRt->Size().y;
  // Content 1500 high in a view of 1200 is moved to 300, the part that does not fit. Shorter
  // content is not moved.
  if (h >= visible) {
    flow::CommonExtension::SetAnchorPosY(*contentChatRt, h - visible);
    previous = h;
  }
}

}  // namespace game::conversation
