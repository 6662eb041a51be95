/*
 * Builds the practice mode's interface: a menu panel with one row per minigame, a result panel and
 * a bar for leaving a running minigame. One PracticeMenu component on the menu panel ties them
 * together: the builders bind the buttons to its methods and store in it the objects and texts it
 * works with. The rows come from the game manager's slots, whose names are read while building, so
 * the minigames have to be built first. The result panel and the bar start inactive and are
 * siblings of the menu panel, so they can show while it is hidden.
 */
#include "scene/practice_screen.h"

#include <array>
#include <string_view>

#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/vertical_layout.h"
#include "game/flow/game_manager.h"
#include "scene/art/chat_art.h"
#include "scene/minigames/minigame_screen.h"
#include "scene/palette.h"
#include "scene/widgets.h"

namespace scene {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::ui::Anchor;
using engine::ui::CreateImage;
using engine::ui::CreateRect;
using engine::ui::CreateText;
using engine::ui::FontStyle;
using engine::ui::TextAlign;
using game::minigames::PracticeMenu;

// Each entry is a slot name, the title shown and an emoji. The slot name must equal the one given
// to MinigameSlotFor, including its case ("Turnoffalarm", "editphoto"), or the row falls back to
// the raw name. The order here has no effect on the menu, because rows follow the manager's slots.
constexpr std::array<PracticeTitle, 14> kTitles{{
    {"CleanDisplay", "Clean the display", "\U0001F9FD"},
    {"PutCorrectSpot", "Memorise the icons", "\U0001F9E0"},
    {"RepeatPattern", "Unlock pattern", "\U0001F513"},
    {"SortApp", "Sort the apps", "\U0001F5C2\uFE0F"},
    {"ChargeThePhone", "Charge the phone", "\U0001F50C"},
    {"editphoto", "Edit the photo", "\U0001F58C\uFE0F"},
    {"Deletespam", "Delete spam", "\U0001F4E7"},
    {"MatchThem", "Match them", "\u270F\uFE0F"},
    {"FillTheCup2", "Fill the cup", "\U0001F964"},
    {"Deletevirus", "Delete the virus", "\U0001F9A0"},
    {"guesstheapp", "Guess the app", "\u2753"},
    {"Turnoffalarm", "Turn off the alarm", "\u23F0"},
    {"FillTheCup", "Fill the cup, again", "\U0001F9CB"},
    {"Cutphone", "Cut the phone", "\U0001F52A"},
}};

// The full pitch of a row; the card inside is 24 shorter, so cards 126 high appear with gaps of
// 24.
constexpr float kRowHeight = 150;
// The list's edges: the top is measured down from the top of the screen, hence negative, and the
// bottom up from the bottom of the screen.
constexpr float kListTop = -380;
constexpr float kListBottom = 330;

// Searches the table for an exact match; a minigame without an entry still gets a usable row, with
// its slot name as the title. That fallback borrows the characters of `name`, so the result must
// not outlive the string passed in.
PracticeTitle TitleOf(const std::string& name) {
  for (const PracticeTitle& t : kTitles) {
    if (name == t.name) return t;
  }
  return {name.c_str(), name.c_str(), "\U0001F3AE"};
}

// The menu's own controls reach it through a Ref, as the menu lives as long as the scene.
std::function<void()> Call(PracticeMenu& menu, void (PracticeMenu::*method)()) {
  // Binds a menu method as a click handler. The Ref is tested at each click, so a click does
  // nothing once it is empty; `->*` needs a plain pointer, hence Get().
  return [ref = engine::Ref<PracticeMenu>(&menu), method] {
    if (ref) (ref.Get()->*method)();
  };
}

// Adds one minigame's row to the list and records it in the menu. The row itself is an invisible
// rect that sets the spacing, while the card inside it is what the player sees and taps.
void BuildRow(engine::Scene& scene, SceneObject& list, PracticeMenu& menu, const std::string& name) {
  const PracticeTitle title = TitleOf(name);
  auto& row = CreateRect(scene, {.name = name, .parent = &list, .anchor = Anchor::StretchTop, .size = {0, kRowHeight}});
  auto& card = CreateImage(scene, {.name = "Card",
                                   .parent = &row,
                                   .anchor = Anchor::Stretch,
                                   .size = {-120, -24},
                                   .sprite = kButtonRound,
                                   .color = Color::White()});
  DecorateMenuRow(scene, card, title.emoji, title.title);
  // The name is captured by copy because the click comes long after this call. It is the slot
  // name, not the displayed title, that Play receives.
  OnClick(card, [ref = engine::Ref<PracticeMenu>(&menu), name] {
    if (ref) ref->Play(name);
  });
  // Records the outer row, not the card, so that whatever the menu does to an entry covers its
  // spacing too.
  menu.entries.push_back({name, &row});
}

void BuildList(engine::Scene& scene, SceneObject& panel, PracticeMenu& menu, game::flow::GameManager& manager) {
  TranslatedLabel(scene, {.name = "Title",
                          .parent = &panel,
                          .anchor = Anchor::Top,
                          .position = {0, -150},
                          .size = {960, 120},
                          .text = "Minigames",
                          .fontSize = 80,
                          .color = Color::White(),
                          .fontStyle = FontStyle::Bold});
  TranslatedLabel(scene, {.name = "Subtitle",
                          .parent = &panel,
                          .anchor = Anchor::Top,
                          .position = {0, -268},
                          .size = {960, 80},
                          .text = "Practice any of them. Nothing is saved.",
                          .fontSize = 42,
                          .color = Color{1, 1, 1, 0.8f}});
  // Turns the two edges into a stretched rect's offset and size. With −380 and 330 the centre
  // moves by −25 and the height is the screen's less 710, which puts the top exactly 380 below the
  // screen's top and the bottom 330 above its bottom.
  auto& list =
      ScrollList(scene, panel, Anchor::Stretch, {0, (kListBottom + kListTop) / 2}, {0, kListTop - kListBottom});
  // Row order is the order in which the manager returns its slots. Names are copied now, so a slot
  // filled or renamed later would not change its row.
  for (game::flow::MinigameSlot* slot : manager.Minigames()) BuildRow(scene, list, menu, slot->name);
  WideButton(
      scene,
      {.name = "BackButton", .parent = &panel, .label = "Back to the game", .position = {0, kBannerReserve + 40}},
      Call(menu, &PracticeMenu::Close));
}

// Builds the panel shown after a practice round, inactive until then. Its title and message are
// created without text; the menu gets pointers to both so that it can fill them for each result.
SceneObject& BuildResult(engine::Scene& scene, SceneObject& canvas, PracticeMenu& menu) {
  // On the minigames' wallpaper: the minigame has hidden itself by the time the result shows.
  auto& panel = CreateImage(scene, {.name = "PracticeResult",
                                    .parent = &canvas,
                                    .anchor = Anchor::Stretch,
                                    .size = {0, 0},
                                    .active = false,
                                    .sprite = kMinigameWallpaper});
  auto& card = CreateImage(scene, {.name = "Card",
                                   .parent = &panel,
                                   .position = {0, 60},
                                   .size = {860, 760},
                                   .sprite = kButtonRound,
                                   .color = Color::White()});
  auto& title = CreateText(scene, {.name = "Title",
                                   .parent = &card,
                                   .anchor = Anchor::Top,
                                   .position = {0, -90},
                                   .size = {780, 110},
                                   .fontSize = 76,
                                   .color = palette::kInk,
                                   .fontStyle = FontStyle::Bold});
  auto& message = CreateText(scene, {.name = "Message",
                                     .parent = &card,
                                     .anchor = Anchor::Top,
                                     .position = {0, -220},
                                     .size = {760, 120},
                                     .fontSize = 44,
                                     .color = palette::kMutedInk});
  WideButton(scene,
             {.name = "AgainButton", .parent = &card, .label = "Again", .position = {0, 230}, .color = palette::kDone},
             Call(menu, &PracticeMenu::Again));
  // Bound to the same method as the practice bar, so leaving from the result and leaving in the
  // middle of a minigame take one path.
  WideButton(scene, {.name = "BackButton", .parent = &card, .label = "Back", .position = {0, 60}},
             Call(menu, &PracticeMenu::Back));
  menu.resultTitle = title.GetComponent<engine::ui::Text>();
  menu.resultMessage = message.GetComponent<engine::ui::Text>();
  return panel;
}

// Builds the pill that leaves a practice round, inactive at first. Its offset of 180 is the 150
// reserved for the ad banner plus a gap of 30.
SceneObject& BuildBar(engine::Scene& scene, SceneObject& canvas, PracticeMenu& menu) {
  auto& bar = CreateImage(scene, {.name = "PracticeBar",
                                  .parent = &canvas,
                                  .anchor = Anchor::Bottom,
                                  .position = {0, kBannerReserve + 30},
                                  .size = {560, 110},
                                  .active = false,
                                  .sprite = kPill,
                                  .color = Color{0, 0, 0, 0.45f}});
  TranslatedLabel(scene, {.name = "Text",
                          .parent = &bar,
                          .anchor = Anchor::Stretch,
                          .position = {0, 2},
                          .size = {0, 0},
                          .text = "×  Leave practice",
                          .fontSize = 44,
                          .color = Color::White(),
                          .fontStyle = FontStyle::Bold,
                          .wrap = false});
  // Finds the label by the name given above, so the two strings must change together. The pill
  // stays 560 wide until the text passes 480, as 40 is kept on each side: a text 520 wide gives a
  // pill of 600.
  FitPillToText(bar, *bar.Find("Text")->GetComponent<engine::ui::Text>(), 560, 40);
  OnClick(bar, Call(menu, &PracticeMenu::Back));
  return bar;
}

}  // namespace

PracticeMenu& BuildPracticeScreens(engine::Scene& scene, SceneObject& canvas, game::flow::GameManager& manager) {
  // Comes before the menu and result panels, which both use the frame's wallpaper.
  RegisterMinigameFrameArt(scene);
  // Active, so that the menu registers itself when the scene loads; the first level entry hides it.
  auto& panel = CreateImage(scene, {.name = "PracticePanel",
                                    .parent = &canvas,
                                    .anchor = Anchor::Stretch,
                                    .size = {0, 0},
                                    .sprite = kMinigameWallpaper});
  // Created before the list, the result and the bar, since each of their builders binds buttons to
  // it. The panel owns the component, so the returned reference is valid only while the panel
  // exists.
  auto& menu = panel.AddComponent<PracticeMenu>();
  BuildList(scene, panel, menu, manager);
  menu.resultPanel = &BuildResult(scene, canvas, menu);
  menu.practiceBar = &BuildBar(scene, canvas, menu);
  return menu;
}

}  // namespace scene
