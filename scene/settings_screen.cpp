/*
 * Assembles two pop-ups as trees of UI objects, the settings and the rating prompt, and wires
 * their buttons. Both start from PopupFrame, which gives an inactive, full-size underlay and a
 * content object for the card. For the settings, the SettingPanel is added to the underlay first,
 * because the helpers that follow bind taps to its methods and store in it the flag image, the
 * list and the scrolled content it works with. A tap on a list row goes to that row's LanguageItem
 * instead. One table of native names supplies both the rows of the list and NativeLanguageName.
 */
#include "scene/settings_screen.h"

#include <array>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/vertical_layout.h"
#include "game/conversation/language_item.h"
#include "game/conversation/tags.h"
#include "game/flow/game_manager.h"
#include "game/minigames/practice_menu.h"
#include "scene/art/chat_art.h"
#include "scene/palette.h"
#include "scene/widgets.h"

namespace scene {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::device::SystemLanguage;
using engine::ui::Anchor;
using engine::ui::CreateImage;
using engine::ui::CreateRect;
using engine::ui::CreateText;
using engine::ui::FontStyle;
using engine::ui::TextAlign;

constexpr float kCardWidth = 900;
// The card's parts are placed by hand to fit this height. The Done button, 150 high and 70 above
// the bottom edge, begins 960 - 70 - 150 = 740 below the top, 30 under the end of the minigames
// row. A change here moves that button and also resizes the open list, whose height derives from
// it.
constexpr float kSettingsCardHeight = 960;
// Rows are centred in the card, so (900 - 780) / 2 = 60 units stay free at each side.
constexpr float kRowWidth = 780;
// Offsets from a top edge are negative downwards: this row covers 230 to 380 below the card's top.
constexpr float kLanguageRowTop = -230;  // from the card's top
constexpr float kLanguageRowHeight = 150;
// The hint, placed at -412 and 120 high, ends 532 below the top; this row then covers 560 to 710.
// A taller hint or language row needs this offset moved by hand.
constexpr float kMinigamesRowTop = -560;  // below the language row and its hint
// The open list starts 16 units under the language row: -230 - 150 - 16 = -396.
constexpr float kListTop = kLanguageRowTop - kLanguageRowHeight - 16;
constexpr float kListRowHeight = 104;
// Kept free above and below the scrolled rows, so that they are clipped before they reach the list
// card's rounded corners.
constexpr float kListInset = 16;
// Open, the list lies over the card's lower part and ends as far above the card's bottom as
// the rows are from its sides; four and a half rows show, and the cut one says there are more.
constexpr float kListHeight = kSettingsCardHeight + kListTop - (kCardWidth - kRowWidth) / 2;
// With the present numbers the list is 960 - 396 - 60 = 504 high and its view 504 - 32 = 472,
// which is about 4.5 rows of 104. A change to a row height or to the card that would make the view
// end on a whole row, and so hide that the list scrolls, stops the build here.
static_assert(kListHeight - 2 * kListInset > 4 * kListRowHeight && kListHeight - 2 * kListInset < 5 * kListRowHeight,
              "the open list shows four rows and part of a fifth");

// The name is a view of a string literal, which lives as long as the program; the code that hands
// it on copies it into a std::string.
struct NativeName {
  SystemLanguage language;
  std::string_view name;
};
// The order here is the order of the rows on screen. A new conversation language needs an entry at
// its place and a larger array size, or the assertion below fails.
constexpr std::array<NativeName, 10> kNativeNames{{
    {SystemLanguage::English, "English"},
    {SystemLanguage::Russian, "Русский"},
    {SystemLanguage::Spanish, "Español"},
    {SystemLanguage::Portuguese, "Português"},
    {SystemLanguage::Korean, "한국어"},
    {SystemLanguage::Japanese, "日本語"},
    {SystemLanguage::German, "Deutsch"},
    {SystemLanguage::French, "Français"},
    {SystemLanguage::Arabic, "العربية"},
    {SystemLanguage::Chinese, "中文"},
}};

// One row per conversation language, in the game's order of them.
[[nodiscard]] constexpr bool NamesFollowLanguages() noexcept {
  // The index runs over this table. Should kConversationLanguages be the shorter one, reading past
  // its end is not a constant expression, so the build still stops instead of the check passing.
  for (std::size_t i = 0; i < kNativeNames.size(); ++i) {
    if (kNativeNames[i].language != game::conversation::kConversationLanguages[i]) return false;
  }
  // Catches the other case, a conversation language added at the end with no name here: the ten
  // pairs would match, yet the sizes differ.
  return kNativeNames.size() == game::conversation::kConversationLanguages.size();
}
static_assert(NamesFollowLanguages(), "kNativeNames must list kConversationLanguages in the same order");

// The object must carry an Image, as those made by CreateImage do; the pointer is dereferenced
// without a test.
engine::ui::Image& ImageOf(SceneObject& object) { return *object.GetComponent<engine::ui::Image>(); }

/// The pop-up's own object (the underlay) and its first child, the content that pops.
std::pair<SceneObject*, SceneObject*> PopupFrame(engine::Scene& scene, SceneObject& canvas, const char* name,
                                                 Vec2 contentSize) {
  // The underlay stretches over the canvas and starts fully transparent and inactive, so nothing
  // shows until the pop-up is opened.
  auto& popup = CreateImage(scene, {.name = name,
                                    .parent = &canvas,
                                    .anchor = Anchor::Stretch,
                                    .size = {0, 0},
                                    .active = false,
                                    .color = Color{0, 0, 0, 0}});
  // Has to stay the first child of the underlay, since that is how the content is told apart; add
  // nothing to the underlay before it.
  auto& content = CreateRect(scene, {.name = "Content", .parent = &popup, .size = contentSize});
  // The group lets the content fade as one piece, with its card, shadow and texts together.
  content.AddComponent<engine::ui::CanvasGroup>();
  return {&popup, &content};
}

// Makes a white rounded card hanging from the parent's top edge, with its shadow as a sibling. The
// shadow is created first so that it is drawn beneath the card. Returns the card, so children
// added to it do not touch the shadow.
SceneObject& Card(engine::Scene& scene, SceneObject& parent, const char* name, Vec2 position, Vec2 size) {
  // The shadow is larger than the card by kShadowSoftReach on each side. Raising it by that reach
  // would centre it on the card; taking 12 off lowers it, so it shows 12 units less above the card
  // and 12 more below.
  SoftShadow(scene, {.name = std::string(name) + "Shadow",
                     .parent = &parent,
                     .anchor = Anchor::Top,
                     .position = {position.x, position.y + kShadowSoftReach - 12},
                     .cardSize = size,
                     .alpha = 0.3f});
  return CreateImage(scene, {.name = name,
                             .parent = &parent,
                             .anchor = Anchor::Top,
                             .position = position,
                             .size = size,
                             .sprite = kButtonRound,
                             .color = Color::White()});
}

// The settings' own controls call through the panel, which lives as long as the scene.
std::function<void()> Call(game::conversation::SettingPanel& panel,
                           void (game::conversation::SettingPanel::*method)()) {
  // The Ref is tested at each click, so a button that outlives the panel does nothing rather than
  // calling through a dangling pointer. The member pointer lets one helper serve the close, Done
  // and language buttons.
  return [ref = engine::Ref<game::conversation::SettingPanel>(&panel), method] {
    if (ref) (ref.Get()->*method)();
  };
}

// Lays out the card's top band: the gear spans 60 to 144 from the left edge and the title starts
// at 168. The close button hangs from the right corner, so it keeps its place if the card's width
// changes.
void BuildTitle(engine::Scene& scene, SceneObject& card, game::conversation::SettingPanel& panel) {
  CreateImage(scene, {.name = "Gear",
                      .parent = &card,
                      .anchor = Anchor::TopLeft,
                      .position = {60, -52},
                      .size = {84, 84},
                      .sprite = kIconSettings,
                      .color = palette::kAccent,
                      .raycastTarget = false});
  TranslatedLabel(scene, {.name = "Title",
                          .parent = &card,
                          .anchor = Anchor::TopLeft,
                          .position = {168, -44},
                          .size = {560, 100},
                          .text = "Settings",
                          .fontSize = 68,
                          .color = palette::kInk,
                          .alignment = TextAlign::MiddleLeft,
                          .fontStyle = FontStyle::Bold,
                          .wrap = false});
  auto& close = CreateImage(scene, {.name = "CloseButton",
                                    .parent = &card,
                                    .anchor = Anchor::TopRight,
                                    .position = {-40, -44},
                                    .size = {100, 100},
                                    .sprite = kCircle,
                                    .color = palette::kTypingBubble});
  CreateText(scene, {.name = "Text",
                     .parent = &close,
                     .anchor = Anchor::Stretch,
                     .position = {0, 4},
                     .size = {0, 0},
                     .text = "×",
                     .fontSize = 64,
                     .color = palette::kMutedInk});
  // The same method as the Done button's, so both ways out of the settings behave alike.
  OnClick(close, Call(panel, &game::conversation::SettingPanel::HidePanel));
}

/// A row of the settings card: an icon, a label and a chevron, opening something when tapped.
SceneObject& SettingsRow(engine::Scene& scene, SceneObject& card, const char* name, const char* icon, const char* label,
                         float top, std::function<void()> onClick) {
  // `top` is the offset of the row's upper edge from the card's, negative downwards. Both rows of
  // the card share this height, which is why the language row's constant is used for either.
  auto& row = CreateImage(scene, {.name = name,
                                  .parent = &card,
                                  .anchor = Anchor::Top,
                                  .position = {0, top},
                                  .size = {kRowWidth, kLanguageRowHeight},
                                  .sprite = kButtonRound,
                                  .color = palette::kHeader});
  // The decoration goes in before the caller adds its own children, so what a caller adds, such as
  // the flag, is drawn over the label.
  DecorateMenuRow(scene, row, icon, label);
  OnClick(row, std::move(onClick));
  return row;
}

// Adds the row that opens the language list and hands its flag to the panel.
void BuildLanguageRow(engine::Scene& scene, SceneObject& card, game::conversation::SettingPanel& panel) {
  auto& row = SettingsRow(scene, card, "LanguageButton", "🌐", "Language", kLanguageRowTop,
                          Call(panel, &game::conversation::SettingPanel::ShowChooseLange));
  // In a row 780 wide the flag spans 560 to 670, just left of the chevron, which starts at 688. It
  // is created without a sprite, as the language to show is not known here.
  auto& flag = CreateImage(scene, {.name = "Flag",
                                   .parent = &row,
                                   .anchor = Anchor::Right,
                                   .position = {-110, 0},
                                   .size = {110, 96},
                                   .raycastTarget = false,
                                   .preserveAspect = true});
  // The panel reaches the row's flag through this pointer; without it the row would stay without a
  // picture.
  panel.langImg = &ImageOf(flag);
}

// Builds one language's row: a clear tap area holding the mark of the current language, the flag,
// the native name and, except in the last row, a dividing line. The row's LanguageItem receives
// the parts it needs and takes the tap.
void BuildListRow(engine::Scene& scene, SceneObject& list, const NativeName& entry, bool last) {
  // The language's name from the device layer, not the native one, identifies the row: it names
  // both the scene object and the LanguageItem.
  const std::string member(engine::device::LanguageName(entry.language));
  // No width is given, as the row stretches to the list's; the height must be set, because the
  // layout stacks rows by their own rectangles.
  auto& row = CreateImage(scene, {.name = member,
                                  .parent = &list,
                                  .anchor = Anchor::StretchTop,
                                  .size = {0, kListRowHeight},
                                  .color = Color::Clear()});
  // The current language: a tinted band behind the row and a tick at its end (drawn first,
  // so the flag and the name lie over the band).
  auto& mark = CreateRect(scene, {.name = "Current", .parent = &row, .anchor = Anchor::Stretch, .size = {0, 0}});
  // In a stretched rectangle a negative size is an inset split between both sides: 12 units at the
  // left and right, 6 above and below, leaving a band 92 high in a row of 104.
  CreateImage(scene, {.name = "Band",
                      .parent = &mark,
                      .anchor = Anchor::Stretch,
                      .size = {-24, -12},
                      .sprite = kPill,
                      .color = palette::kAccent.WithAlpha(0.12f),
                      .raycastTarget = false});
  CreateImage(scene, {.name = "Tick",
                      .parent = &mark,
                      .anchor = Anchor::Right,
                      .position = {-40, 0},
                      .size = {56, 56},
                      .sprite = kIconDone,
                      .color = palette::kAccent,
                      .raycastTarget = false});
  auto& flag = CreateImage(scene, {.name = "Flag",
                                   .parent = &row,
                                   .anchor = Anchor::Left,
                                   .position = {40, 0},
                                   .size = {96, 84},
                                   .sprite = FlagSprite(entry.language),
                                   .raycastTarget = false,
                                   .preserveAspect = true});
  CreateText(scene, {.name = "Name",
                     .parent = &row,
                     .anchor = Anchor::Left,
                     .position = {170, 0},
                     .size = {520, 90},
                     .text = std::string(entry.name),
                     .fontSize = 46,
                     .color = palette::kInk,
                     .alignment = TextAlign::MiddleLeft,
                     // Unwrapped, a right-to-left name starts where the others do, by its flag.
                     .wrap = false});
  if (!last) {
    // Worked out for a row 780 wide: the line is 780 - 210 = 570 long, and its centre lies 65
    // right of the row's, at 455. It therefore runs from 170, where the name starts, to 740.
    CreateImage(scene, {.name = "Hairline",
                        .parent = &row,
                        .anchor = Anchor::StretchBottom,
                        .position = {65, 0},  // from under the name to 40 short of the row's end
                        .size = {-210, 2},
                        .color = palette::kHairline,
                        .raycastTarget = false});
  }
  // The item gets the whole "Current" object as its mark, so band and tick can be switched
  // together.
  auto& item = row.AddComponent<game::conversation::LanguageItem>();
  item.name = member;
  item.flag = &ImageOf(flag);
  item.mark = &mark;
  // Captures a Ref to the item rather than the local reference's address, so a late click on a
  // removed row is ignored.
  OnClick(row, [ref = engine::Ref<game::conversation::LanguageItem>(&item)] {
    if (ref) ref->Choose();
  });
}

// Builds the drop-down as a child of the content, not of the settings card. Its offset is measured
// from the content's top and agrees with the card's rows because the card sits at the content's
// top too; moving the card means moving this as well.
void BuildLanguageList(engine::Scene& scene, SceneObject& content, game::conversation::SettingPanel& panel) {
  auto& selector = CreateRect(scene, {.name = "LangSelector",
                                      .parent = &content,
                                      .anchor = Anchor::Top,
                                      .position = {0, kListTop},
                                      .size = {kRowWidth, kListHeight},
                                      .active = false});
  // Shadow and list card are children of the inactive selector, so showing or hiding that one
  // object covers both.
  auto& card = Card(scene, selector, "ListCard", {0, 0}, {kRowWidth, kListHeight});
  // Stretched over the card but 2 * 16 = 32 units shorter, the view is 472 high; ten rows of 104
  // make at least 1040, so the rest is reached by scrolling.
  auto& list = ScrollList(scene, card, Anchor::Stretch, {0, 0}, {0, -2 * kListInset});
  for (std::size_t i = 0; i < kNativeNames.size(); ++i) {
    BuildListRow(scene, list, kNativeNames[i], i + 1 == kNativeNames.size());
  }
  // The panel opens and scrolls the list through these two pointers, which must be set before its
  // language button is used.
  panel.langSelector = &selector;
  panel.langScrollContent = &list.GetTransform();
}

}  // namespace

std::string NativeLanguageName(SystemLanguage language) {
  // A plain search is enough for ten entries, and the languages in the table are distinct, so the
  // first match is the one.
  for (const NativeName& entry : kNativeNames) {
    if (entry.language == language) return std::string(entry.name);
  }
  // Reached for a device language that has no entry, so callers must be ready for an empty name.
  return {};
}

// Popup and SettingPanel both go on the underlay, and the card on the content. The content is 1500
// high and the card 960, so the card fills its upper part and 540 units below stay empty.
game::conversation::SettingPanel& BuildSettingsPopup(engine::Scene& scene, SceneObject& canvas) {
  const auto [popup, content] = PopupFrame(scene, canvas, "SettingsPopup", {kCardWidth, 1500});
  popup->AddComponent<game::conversation::Popup>();
  auto& panel = popup->AddComponent<game::conversation::SettingPanel>();
  auto& card = Card(scene, *content, "Card", {0, 0}, {kCardWidth, kSettingsCardHeight});
  BuildTitle(scene, card, panel);
  BuildLanguageRow(scene, card, panel);
  TranslatedLabel(scene, {.name = "Hint",
                          .parent = &card,
                          .anchor = Anchor::Top,
                          .position = {0, -412},
                          .size = {kRowWidth, 120},
                          .text = "New conversations are written in this language.",
                          .fontSize = 38,
                          .color = palette::kMutedInk});
  // Every minigame, to play for practice outside the levels.
  SettingsRow(scene, card, "MinigamesButton", "🎮", "Minigames", kMinigamesRowTop, [] {
    // The menu is looked up at the tap, not while building, so the practice screens may be built
    // after this pop-up. With no menu in the scene the tap does nothing.
    if (auto* menu = game::minigames::PracticeMenu::instance.Get()) menu->Show();
  });
  // The open list reaches 900 below the card's top and this button ends at 890, so the list covers
  // it completely while a language is being chosen.
  WideButton(scene, {.name = "DoneButton", .parent = &card, .label = "Done", .position = {0, 70}},
             Call(panel, &game::conversation::SettingPanel::HidePanel));
  // Last, so that the open list lies over the card.
  BuildLanguageList(scene, *content, panel);
  return panel;
}

// Uses a plain Popup without a panel of its own. Content and card are both 900 high, and the parts
// are placed by hand: stars, title and message take the top 480 units, and the two buttons are
// measured from the bottom.
game::conversation::Popup& BuildRatePopup(engine::Scene& scene, SceneObject& canvas, const std::string& storePageUrl) {
  const auto [popup, content] = PopupFrame(scene, canvas, "RatePopup", {kCardWidth, 900});
  auto& rate = popup->AddComponent<game::conversation::Popup>();
  // Set before the pop-up can be shown, since the component is the holder of the address from here
  // on.
  rate.storePageUrl = storePageUrl;
  auto& card = Card(scene, *content, "Card", {0, 0}, {kCardWidth, 900});
  CreateText(scene, {.name = "Stars",
                     .parent = &card,
                     .anchor = Anchor::Top,
                     .position = {0, -70},
                     .size = {800, 140},
                     .text = "⭐⭐⭐⭐⭐",
                     .fontSize = 96});
  TranslatedLabel(scene, {.name = "Title",
                          .parent = &card,
                          .anchor = Anchor::Top,
                          .position = {0, -240},
                          .size = {800, 110},
                          .text = "Enjoying Fibchat?",
                          .fontSize = 72,
                          .color = palette::kInk,
                          .fontStyle = FontStyle::Bold});
  TranslatedLabel(scene, {.name = "Message",
                          .parent = &card,
                          .anchor = Anchor::Top,
                          .position = {0, -350},
                          .size = {740, 130},
                          .text = "A rating on the store helps us write more conversations.",
                          .fontSize = 42,
                          .color = palette::kMutedInk});
  // One weak reference for the button's closure, which may outlive the pop-up; the test inside
  // turns a late tap into nothing.
  auto ref = engine::Ref<game::conversation::Popup>(&rate);
  WideButton(scene, {.name = "RateButton", .parent = &card, .label = "Rate now", .position = {0, 200}}, [ref] {
    if (ref) ref->Rate();
  });
  // Clear, so the words alone show while the whole 640 by 120 area belongs to the button. It ends
  // 170 above the card's bottom, 30 under the button above it, which starts at 200.
  auto& later = CreateImage(scene, {.name = "LaterButton",
                                    .parent = &card,
                                    .anchor = Anchor::Bottom,
                                    .position = {0, 50},
                                    .size = {640, 120},
                                    .color = Color::Clear()});
  TranslatedLabel(scene, {.name = "Text",
                          .parent = &later,
                          .anchor = Anchor::Stretch,
                          .size = {0, 0},
                          .text = "Not now",
                          .fontSize = 46,
                          .color = palette::kMutedInk});
  OnClick(later, [] {
    if (auto* manager = game::flow::GameManager::instance.Get()) manager->RateApp();
  });
  return rate;
}

}  // namespace scene
