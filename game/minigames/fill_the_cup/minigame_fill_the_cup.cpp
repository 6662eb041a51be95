/*
 * Runs a round from restored pieces to one decided outcome. Loading stores each piece's local
 * position, Play puts pieces, types and flags back, and each update spreads colour by contact
 * before testing the cup. The two flags exclude each other, so one outcome is scheduled per round,
 * and the delayed callback hides the pieces. The position list runs parallel to the emoji list, so
 * both must keep the same length and order.
 */
#include "game/minigames/fill_the_cup/minigame_fill_the_cup.h"

#include <cassert>

#include <nlohmann/json.hpp>

#include "engine/core/required_refs.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/game_manager.h"
#include "game/minigames/fill_the_cup/emoji.h"
#include "game/minigames/fill_the_cup/key.h"
#include "game/minigames/minigame_report.h"
#include "game/minigames/minigame_run.h"

namespace game::minigames {
namespace {

/// The box around a pin's handle (its object's origin) that a dump offers to drag, scene units.
constexpr engine::Vec2 kPinGrip{0.4f, 0.4f};
/// The box around an emoji a dump reports, scene units.
constexpr engine::Vec2 kEmojiBox{0.26f, 0.26f};

}  // namespace

void Minigame_FillTheCup::OnLoad() {
  // An empty list counts as missing, because with no pieces the cup test would find nothing
  // outside and win on its first frame. Checking for the Emoji component here is what lets later
  // code dereference EmojiAt without a test.
  bool emojisSet = !emoji.empty();
  for (const auto& e : emoji) emojisSet = emojisSet && e && e->GetComponent<Emoji>() != nullptr;
  if (!engine::CheckRequiredRefs(*this, "Minigame_FillTheCup",
                                 {engine::Required("stuffs", stuffs), engine::Required("emoji", emojisSet)})) {
    SetEnabled(false);
    return;
  }
  originPos.clear();
  for (const auto& e : emoji) originPos.push_back(e->GetTransform().LocalPosition());
}

Emoji* Minigame_FillTheCup::EmojiAt(std::size_t i) const { return emoji[i]->GetComponent<Emoji>(); }

void Minigame_FillTheCup::Play() {
  if (auto* run = MinigameRun::instance.Get()) run->Begin(*this);
  won = false;
  lost_ = false;
  // Shown afresh even when it already is (the restart control): each pin resets when enabled.
  stuffs->SetActive(false);
  stuffs->SetActive(true);
  Owner().SetActive(true);

  const flow::GameManager* manager = flow::GameManager::instance.Get();
  assert(manager != nullptr && "Minigame_FillTheCup::Play before the game manager loaded: build the whole game scene");
  const std::vector<std::string>& pictures = manager->emojis;
  engine::Random& random = GetScene().GetRandom();
  for (const auto& e : emoji) {
    // With no pictures to draw from, the pieces keep the sprites they have.
    if (pictures.empty()) break;
    // The upper bound is exclusive: with 5 pictures the index runs from 0 to 4.
    const int index = random.Range(0, static_cast<int>(pictures.size()));
    if (auto* renderer = e->GetComponent<engine::render::SpriteRenderer>()) {
      renderer->sprite = pictures[static_cast<std::size_t>(index)];
    }
  }
  // Comes after the pieces are shown again, and position and Restore go together: Restore resets
  // type, rotation and velocity but leaves the position alone.
  for (std::size_t i = 0; i < emoji.size(); ++i) {
    emoji[i]->GetTransform().SetLocalPosition(originPos[i]);
    EmojiAt(i)->Restore();
  }
}

bool Minigame_FillTheCup::InCup(engine::Vec3 world) const noexcept {
  return world.y <= max && world.x >= cupMinX && world.x <= cupMaxX;
}

// Contact goes first so that a grey piece touching a coloured one as it enters the cup is already
// coloured when the cup is tested, and does not lose the round.
void Minigame_FillTheCup::OnUpdate() {
  ContactRule();
  CupTest();
}

// Colour can travel along a chain within one frame, depending on list order. Take pieces 0, 1, 2
// in a row, with 0 and 2 too far apart to touch. If 0 is coloured, pair (0,1) colours 1 and pair
// (1,2) then colours 2. If 2 is the coloured one, 1 is coloured only after its pair with 0 has
// been skipped, so 0 waits for the next frame.
void Minigame_FillTheCup::ContactRule() {
  const std::size_t n = emoji.size();
  for (std::size_t i = 0; i < n; ++i) {
    Emoji& a = *EmojiAt(i);
    const engine::Vec3 pa = a.GetTransform().Position();
    for (std::size_t j = 0; j < n; ++j) {
      if (i == j) continue;
      Emoji& b = *EmojiAt(j);
      // Two grey pieces have nothing to pass on, which also spares them the distance test.
      if (a.type != Emoji::kColoured && b.type != Emoji::kColoured) continue;
      if (glm::distance(pa, b.GetTransform().Position()) > kTouchDistance) continue;
      a.type = Emoji::kColoured;
      b.type = Emoji::kColoured;
      a.UpdateAppearence();
      b.UpdateAppearence();
    }
  }
}

// Scans every piece before deciding, so the outcome does not depend on list order.
void Minigame_FillTheCup::CupTest() {
  bool all = true;
  bool greyInCup = false;
  for (std::size_t i = 0; i < emoji.size(); ++i) {
    const Emoji& e = *EmojiAt(i);
    if (!InCup(e.GetTransform().Position())) {
      all = false;
    } else if (e.type == Emoji::kGrey) {
      greyInCup = true;
    }
  }
  auto* run = MinigameRun::instance.Get();
  // Loss is judged before the win: if the last piece to enter is grey, all pieces are in and one
  // is grey, and setting the lost flag here keeps the win branch below from running.
  if (greyInCup && !lost_ && !won) {
    lost_ = true;
    if (run != nullptr) run->ScheduleLoss(*this, kOutcomeDelay, [this] { HideStuffs(); });
  }
  if (all && !won && !lost_) {
    won = true;
    if (run != nullptr) run->ScheduleWin(*this, kOutcomeDelay, [this] { HideStuffs(); });
  }
}

void Minigame_FillTheCup::HideStuffs() {
  // Runs from a delayed callback, so the reference is tested again at the time of use.
  if (stuffs) stuffs->SetActive(false);
}

void Minigame_FillTheCup::Describe(nlohmann::json& report) const {
  report["class"] = "Minigame_FillTheCup";
  report["phase"] = won ? "won" : lost_ ? "lost" : "pulling";
  report["cup"] = {{"max", max}, {"minX", cupMinX}, {"maxX", cupMaxX}};
  nlohmann::json emojis = nlohmann::json::array();
  for (std::size_t i = 0; i < emoji.size(); ++i) {
    const Emoji& e = *EmojiAt(i);
    nlohmann::json entry = WorldTouchable("emoji", emoji[i]->name, e.GetTransform(), kEmojiBox);
    entry["type"] = e.type;
    entry["inCup"] = InCup(e.GetTransform().Position());
    if (const auto* renderer = e.Renderer()) entry["picture"] = renderer->sprite;
    emojis.push_back(std::move(entry));
  }
  report["emojis"] = std::move(emojis);
  nlohmann::json touch = nlohmann::json::array();
  if (stuffs) {
    for (const Key* pin : stuffs->GetComponentsInChildren<Key>()) {
      nlohmann::json entry = WorldTouchable("pin", pin->Owner().name, pin->GetTransform(), kPinGrip);
      entry["type"] = pin->type;
      entry["min"] = pin->min;
      entry["max"] = pin->max;
      entry["released"] = pin->Released();
      touch.push_back(std::move(entry));
    }
  }
  report["touch"] = std::move(touch);
}

}  // namespace game::minigames
