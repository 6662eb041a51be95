/*
 * Builds the chat screen in code: an inactive panel under the canvas that holds the header, the
 * scrolling messages, the typing indicator, two reply options and the objective banner, and apart
 * from it two inactive message rows that serve as templates. The build functions share one
 * GamePlayPanel component and fill in its fields, through which the game logic reaches the
 * objects. Their order matters twice: siblings made later are drawn over earlier ones, and the
 * typing indicator reads fields that the message list has set. Presses come back through button
 * listeners that check their target before using it.
 */
#include "scene/chat_screen.h"

#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/show_motion.h"
#include "engine/ui/text_fitter.h"
#include "engine/ui/trailing_slot.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/vertical_layout.h"
#include "game/conversation/message_item.h"
#include "game/conversation/popup.h"
#include "game/conversation/setting_panel.h"
#include "game/flow/game_manager.h"
#include "scene/art/chat_art.h"
#include "scene/level_list_screen.h"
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
using game::conversation::GamePlayPanel;

constexpr float kHeaderHeight = 300;
// The options add kBannerReserve to their own positions too, so a larger reserve lifts the buttons
// and shortens the chat by the same amount.
constexpr float kOptionsHeight = 430 + kBannerReserve;
constexpr float kAvatarSize = 84;
// Leaves 18 units beside the picture, which ends 30 + 84 = 114 units from the edge.
constexpr float kBubbleInset = 132;    // from the screen edge to the bubble, past the avatar
constexpr float kBubbleMaxText = 640;  // widest a bubble's text runs before it wraps
constexpr float kBubbleFont = 42;
// Motion, seconds: a new bubble grows in from its sender's side; the options rise into place.
constexpr double kBubbleGrowSeconds = 0.2;
constexpr float kBubbleFromScale = 0.4f;
constexpr double kOptionSlideSeconds = 0.2;
constexpr float kOptionSlideFrom = -60;  // under half an option's height: its resting centre stays on it

// Both helpers dereference what GetComponent finds, so the object must carry the component. Here
// they are given objects made by CreateText and CreateImage.
engine::ui::Text& TextOf(SceneObject& object) { return *object.GetComponent<engine::ui::Text>(); }
engine::ui::Image& ImageOf(SceneObject& object) { return *object.GetComponent<engine::ui::Image>(); }

// The gear at the right of the header opens the settings pop-up.
void BuildSettingsControl(engine::Scene& scene, SceneObject& header) {
  // This clear square takes the press, 140 units across for a gear of 84; the gear itself lets
  // raycasts through.
  auto& control = CreateImage(scene, {.name = "SettingsButton",
                                      .parent = &header,
                                      .anchor = Anchor::Right,
                                      .position = {-24, -40},
                                      .size = {140, 140},
                                      .color = Color::Clear()});
  CreateImage(scene, {.name = "Gear",
                      .parent = &control,
                      .size = {84, 84},
                      .sprite = kIconSettings,
                      .color = palette::kAccent,
                      .raycastTarget = false});
  // The manager and its panel are looked up at the press, so the settings pop-up may be built
  // after this button. If the manager, its settingPanel or the Popup component is missing, the
  // press does nothing.
  control.AddComponent<engine::ui::Button>().onClick.AddListener([] {
    auto* manager = game::flow::GameManager::instance.Get();
    if (manager == nullptr || !manager->settingPanel) return;
    if (auto* popup = manager->settingPanel->Owner().GetComponent<game::conversation::Popup>()) popup->Show();
  });
}

void BuildHeader(engine::Scene& scene, SceneObject& panel, GamePlayPanel& chat) {
  // With a stretched anchor the size is added to the parent's, so a width of 0 means the full
  // width.
  auto& header = CreateImage(scene, {.name = "Header",
                                     .parent = &panel,
                                     .anchor = Anchor::StretchTop,
                                     .size = {0, kHeaderHeight},
                                     .color = palette::kHeader});
  CreateImage(scene, {.name = "Hairline",
                      .parent = &header,
                      .anchor = Anchor::StretchBottom,
                      .size = {0, 2},
                      .color = palette::kHairline,
                      .raycastTarget = false});
  CreateImage(scene, {.name = "StatusBar",
                      .parent = &header,
                      .anchor = Anchor::StretchTop,
                      .size = {0, 84},
                      .sprite = kStatusBar,
                      .color = palette::kInk,
                      .raycastTarget = false});
  // The back arrow opens the level map over the chat (its icon's centre 60 units from the
  // left edge, 190 from the top).
  auto& back = BackArrowButton(
      scene, {.name = "Back", .parent = &header, .anchor = Anchor::Left, .position = {60 - kBackArrowTouch / 2, -40}},
      {});
  // The opener sits on the button object, which must exist first. That is why the button is made
  // with an empty callback and gets its listener here. The listener tests its Ref before calling
  // Open.
  auto& opener = back.AddComponent<LevelMapOpener>();
  back.GetComponent<engine::ui::Button>()->onClick.AddListener([openerRef = engine::Ref<LevelMapOpener>(&opener)] {
    if (openerRef) openerRef->Open();
  });
  auto& other = CreateImage(scene, {.name = "Other",
                                    .parent = &header,
                                    .anchor = Anchor::Left,
                                    .position = {110, -40},
                                    .size = {150, 150},
                                    .raycastTarget = false});
  // Name and presence line share a left edge at 290, 30 units past the picture, which spans 110 to
  // 260. The name's box ends 48 units below the header's middle and the presence line starts at
  // 53, so the two do not overlap.
  auto& name = CreateText(scene, {.name = "Name",
                                  .parent = &header,
                                  .anchor = Anchor::Left,
                                  .position = {290, -10},
                                  .size = {620, 76},
                                  .fontSize = 54,
                                  .color = palette::kInk,
                                  .alignment = TextAlign::MiddleLeft,
                                  .fontStyle = engine::ui::FontStyle::Bold,
                                  .wrap = false});
  TranslatedLabel(scene, {.name = "Presence",
                          .parent = &header,
                          .anchor = Anchor::Left,
                          .position = {290, -78},
                          .size = {700, 50},
                          .text = "online",
                          .fontSize = 36,
                          .color = palette::kMutedInk,
                          .alignment = TextAlign::MiddleLeft,
                          .wrap = false});
  TextOf(name).richText = true;
  // One line beside the picture in every language, right to left included: a long name is
  // drawn smaller rather than broken onto the presence line.
  TextOf(name).minFontSize = 34;
  BuildSettingsControl(scene, header);
  // Picture and name are built without a sprite or a text; these fields let the chat panel reach
  // them.
  chat.other = &ImageOf(other);
  chat.otherNameTmp = &TextOf(name);
}

// Makes one inactive message row. `mine` mirrors it, with bubble and picture at the right instead
// of the left, and also picks the sprite, the colours and the side of the wider margin.
SceneObject& BuildBubbleTemplate(engine::Scene& scene, SceneObject& templates, bool mine) {
  auto& root = CreateRect(scene, {.name = mine ? "MsgMe" : "MsgOther",
                                  .parent = &templates,
                                  .anchor = Anchor::StretchTop,
                                  .size = {0, 120},
                                  .active = false});
  // The row's height follows the bubble, since the picture is left out of the stack further down.
  auto& stack = root.AddComponent<engine::ui::VerticalLayout>();
  stack.fitHeight = true;

  const Anchor side = mine ? Anchor::TopRight : Anchor::TopLeft;
  auto& bubble = CreateImage(scene, {.name = "Bubble",
                                     .parent = &root,
                                     .anchor = side,
                                     .position = {mine ? -kBubbleInset : kBubbleInset, 0},
                                     .size = {200, 100},
                                     .sprite = mine ? kBubbleMe : kBubbleOther,
                                     .color = mine ? palette::kAccent : palette::kBubbleOther,
                                     .raycastTarget = false});
  auto& text = CreateText(scene, {.name = "Text",
                                  .parent = &bubble,
                                  .anchor = Anchor::Stretch,
                                  .size = {0, 0},
                                  .fontSize = kBubbleFont,
                                  .color = mine ? Color::White() : palette::kInk,
                                  .alignment = TextAlign::UpperLeft});
  TextOf(text).richText = true;
  // The fitter sits on the bubble and sizes it to the target text, so the 200 by 100 given above
  // is a starting size. At its widest the bubble is 640 units of text plus 86 of padding, 726 in
  // all.
  auto& fitter = bubble.AddComponent<engine::ui::TextFitter>();
  fitter.target = &TextOf(text);
  fitter.maxWidth = kBubbleMaxText;
  // The tail side gets the wider margin.
  fitter.padding = mine ? engine::ui::Padding{.left = 36, .right = 50, .top = 24, .bottom = 28}
                        : engine::ui::Padding{.left = 50, .right = 36, .top = 24, .bottom = 28};
  // Keeps a message of a single letter from shrinking the bubble below 120 by 96.
  fitter.minWidth = 120;
  fitter.minHeight = 96;

  auto& avatar = CreateImage(scene, {.name = "Avatar",
                                     .parent = &root,
                                     .anchor = mine ? Anchor::BottomRight : Anchor::BottomLeft,
                                     .position = {mine ? -30.0f : 30.0f, 0},
                                     .size = {kAvatarSize, kAvatarSize},
                                     .raycastTarget = false});
  // Without this the stack would treat the picture as a second entry under the bubble and make the
  // row taller. Ignored, it stays in the row's bottom corner, level with the end of a long
  // message.
  avatar.AddComponent<engine::ui::LayoutIgnore>();

  auto& item = root.AddComponent<game::conversation::MessageItem>();
  item.avatar = &ImageOf(avatar);
  item.msgTmp = &TextOf(text);

  // Each copy grows in from its top corner on the sender's side (the bubble's pivot) as it fades
  // in with its picture; the layout stacks it at its full size all along.
  auto& motion = root.AddComponent<engine::ui::ShowMotion>();
  motion.fade = &root.AddComponent<engine::ui::CanvasGroup>();
  motion.fadeSeconds = kBubbleGrowSeconds;
  // Just the bubble is scaled. The picture keeps its size and takes part in the fade through the
  // group on the root.
  motion.scaled = {&bubble.GetTransform()};
  motion.fromScale = kBubbleFromScale;
  motion.scaleSeconds = kBubbleGrowSeconds;
  return root;
}

void BuildChat(engine::Scene& scene, SceneObject& panel, GamePlayPanel& chat) {
  // The visible area lies between the header and the options.
  auto& view = CreateImage(scene, {.name = "ScrollView",
                                   .parent = &panel,
                                   .anchor = Anchor::Stretch,
                                   .position = {0, (kOptionsHeight - kHeaderHeight) / 2},
                                   .size = {0, -(kHeaderHeight + kOptionsHeight)},
                                   .color = Color::Clear()});
  // Cuts off the rows that scroll past the view's edges.
  view.AddComponent<engine::ui::RectMask>();
  // Starts with no height at the top of the view; the stack then fits its height to the messages.
  auto& content = CreateRect(scene, {.name = "Content", .parent = &view, .anchor = Anchor::StretchTop, .size = {0, 0}});
  auto& stack = content.AddComponent<engine::ui::VerticalLayout>();
  stack.fitHeight = true;
  // Rows have to span the full width, because the player's own bubble is anchored to the right of
  // its row and would otherwise not reach the right side of the screen.
  stack.childForceExpandWidth = true;
  stack.spacing = 26;
  stack.padding = {.left = 0, .right = 0, .top = 36, .bottom = 36};
  // The bubbles wiped at the end of a conversation fade out here, drawn under the new ones.
  auto& leaving = CreateRect(scene, {.name = "Leaving", .parent = &view, .anchor = Anchor::StretchTop, .size = {0, 0}});
  // A single group lets the whole layer fade with one alpha, whatever number of bubbles it holds.
  leaving.AddComponent<engine::ui::CanvasGroup>();
  leaving.SetAsFirstSibling();
  chat.leavingChatRt = &engine::ui::RectOf(leaving);
  auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
  scroll.content = &engine::ui::RectOf(content);
  // BuildTyping reads this field and the next one, so it has to run after this function.
  chat.scrollviewRt = &engine::ui::RectOf(view);
  chat.contentChatRt = &engine::ui::RectOf(content);
}

// The typing indicator is laid out as the contact's next bubble would be: under the last one,
// with their picture beside it, scrolled and clipped with the chat.
void BuildTyping(engine::Scene& scene, SceneObject& view, GamePlayPanel& chat) {
  // A child of the view rather than of the content, so the message list does not lay it out as a
  // row. The slot set up below places it instead.
  auto& typing = CreateRect(
      scene, {.name = "Typing", .parent = &view, .anchor = Anchor::StretchTop, .size = {0, 100}, .active = false});
  auto& bubble = CreateImage(scene, {.name = "Bubble",
                                     .parent = &typing,
                                     .anchor = Anchor::TopLeft,
                                     .position = {kBubbleInset, 0},
                                     .size = {190, 100},
                                     .sprite = kBubbleOther,
                                     .color = palette::kTypingBubble,
                                     .raycastTarget = false});
  // Sits 6 units right of the bubble's middle, to balance the tail on the left.
  auto& dots = CreateRect(scene, {.name = "Dots", .parent = &bubble, .position = {6, 0}, .size = {150, 40}});
  for (int k = 0; k < 3; ++k) {
    // The offsets come out as -44, 0 and 44, evenly about the group's middle.
    CreateImage(scene, {.name = "Dot" + std::to_string(k + 1),
                        .parent = &dots,
                        .position = {(k - 1) * 44.0f, 0},
                        .size = {26, 26},
                        .sprite = kTypingDot,
                        .color = palette::kTypingDot,
                        .raycastTarget = false});
  }
  auto& avatar = CreateImage(scene, {.name = "Avatar",
                                     .parent = &typing,
                                     .anchor = Anchor::BottomLeft,
                                     .position = {30, 0},
                                     .size = {kAvatarSize, kAvatarSize},
                                     .raycastTarget = false});
  // The same times and starting scale as in a message row, so the indicator arrives the way a
  // message does.
  auto& motion = typing.AddComponent<engine::ui::ShowMotion>();
  motion.fade = &typing.AddComponent<engine::ui::CanvasGroup>();
  motion.fadeSeconds = kBubbleGrowSeconds;
  motion.scaled = {&bubble.GetTransform()};
  motion.fromScale = kBubbleFromScale;
  motion.scaleSeconds = kBubbleGrowSeconds;

  // Ties the indicator to the end of the message list. It relies on the ScrollRect and the
  // VerticalLayout that BuildChat has added: `chat.contentChatRt` and `slot.list` are dereferenced
  // right here, so both must be set by now.
  auto& slot = view.AddComponent<engine::ui::TrailingSlot>();
  slot.scroll = view.GetComponent<engine::ui::ScrollRect>();
  slot.list = chat.contentChatRt->Owner().GetComponent<engine::ui::VerticalLayout>();
  slot.item = &engine::ui::RectOf(typing);
  // Read once, giving the 26 units that separate two messages. If the list's spacing is changed
  // later, the gap has to be set again.
  slot.gap = slot.list->spacing;
  chat.typing = &typing;
  chat.typingAvatar = &ImageOf(avatar);
  chat.groupDots = &dots.GetTransform();
}

void BuildOptions(engine::Scene& scene, SceneObject& panel, GamePlayPanel& chat) {
  // A backdrop for the options, which are children of the panel, not of this bar. Being made after
  // it, they are drawn over it.
  auto& bar = CreateImage(scene, {.name = "OptionsBar",
                                  .parent = &panel,
                                  .anchor = Anchor::StretchBottom,
                                  .size = {0, kOptionsHeight},
                                  .color = palette::kHeader});
  CreateImage(scene, {.name = "Hairline",
                      .parent = &bar,
                      .anchor = Anchor::StretchTop,
                      .size = {0, 2},
                      .color = palette::kHairline,
                      .raycastTarget = false});
  // Option 0 is the upper button, from 228 to 384 units above the reserve, and option 1 the lower,
  // from 48 to 204. That leaves 24 units between them and 46 up to the top of the bar.
  for (int i = 0; i < 2; ++i) {
    auto& option = CreateImage(scene, {.name = "Option" + std::to_string(i + 1),
                                       .parent = &panel,
                                       .anchor = Anchor::Bottom,
                                       .position = {0, kBannerReserve + (i == 0 ? 228.0f : 48.0f)},
                                       .size = {980, 156},
                                       .active = false,
                                       .sprite = kButtonRound});
    // The negative size insets the label, so a button of 980 by 156 leaves 900 by 132 for the
    // text.
    auto& label = CreateText(scene, {.name = "Text",
                                     .parent = &option,
                                     .anchor = Anchor::Stretch,
                                     .position = {0, 4},
                                     .size = {-80, -24},
                                     .fontSize = 40,
                                     .color = palette::kInk,
                                     .alignment = TextAlign::MiddleCenter});
    TextOf(label).richText = true;
    auto& motion = option.AddComponent<engine::ui::ShowMotion>();
    motion.fade = &option.AddComponent<engine::ui::CanvasGroup>();
    motion.fadeSeconds = kOptionSlideSeconds;
    motion.slid = &engine::ui::RectOf(option);
    motion.slideFrom = {0, kOptionSlideFrom};
    motion.slideSeconds = kOptionSlideSeconds;
    // `i` is captured by value, since the loop variable is gone by the time of a press, and
    // reaches Option as 0 or 1. The Ref is tested first, so a press without a live panel is
    // ignored.
    option.AddComponent<engine::ui::Button>().onClick.AddListener([panelRef = engine::Ref<GamePlayPanel>(&chat), i] {
      if (panelRef) panelRef->Option(i);
    });
    (i == 0 ? chat.option1 : chat.option2) = &option;
    (i == 0 ? chat.option1Tmp : chat.option2Tmp) = &TextOf(label);
  }
}

void BuildObjective(engine::Scene& scene, SceneObject& panel, GamePlayPanel& chat) {
  // In the middle of the chat, which holds only the first message while the banner is up.
  auto& objective = CreateRect(
      scene, {.name = "Objective", .parent = &panel, .position = {0, 120}, .size = {1080, 250}, .active = false});
  // Measured from the banner's middle, the bar covers 17 to 107 above, the text's box runs from 21
  // above to 89 below, and the underline lies 101 to 111 below. So 12 units stay free between the
  // text's box and the underline.
  auto& top = CreateImage(scene, {.name = "TopBar",
                                  .parent = &objective,
                                  .position = {0, 62},
                                  .size = {860, 90},
                                  .sprite = kBannerBar,
                                  .color = palette::kBanner,
                                  .raycastTarget = false});
  TranslatedLabel(scene, {.name = "Title",
                          .parent = &top,
                          .anchor = Anchor::Stretch,
                          .size = {-120, 0},
                          .text = "OBJECTIVE",
                          .fontSize = 40,
                          .color = Color::White(),
                          .fontStyle = engine::ui::FontStyle::Bold});
  auto& text = CreateText(scene, {.name = "Text",
                                  .parent = &objective,
                                  .position = {0, -34},
                                  .size = {940, 110},
                                  .fontSize = 44,
                                  .color = palette::kInk,
                                  .fontStyle = engine::ui::FontStyle::Bold});
  auto& bottom = CreateImage(scene, {.name = "BottomBar",
                                     .parent = &objective,
                                     .position = {0, -106},
                                     .size = {600, 10},
                                     .sprite = kPill,
                                     .color = palette::kBanner,
                                     .raycastTarget = false});
  chat.objective = &objective;
  chat.objectiveTopBar = &top;
  chat.objectiveBottomBar = &bottom;
  chat.objectiveText = &TextOf(text);
  // Two lines fit above the underline: a long objective is set smaller rather than crossed by it.
  TextOf(text).minFontSize = 30;
}

}  // namespace

// Dereferences `def.canvas` and `def.templates`, so neither may be null. The panel is returned
// inactive and has to be activated to appear.
GamePlayPanel& BuildChatScreen(engine::Scene& scene, const ChatScreenDef& def) {
  auto& panel = CreateRect(
      scene,
      {.name = "GamePlayPanel", .parent = def.canvas, .anchor = Anchor::Stretch, .size = {0, 0}, .active = false});
  auto& chat = panel.AddComponent<GamePlayPanel>();
  // Made before the panel's other children, so it lies behind them.
  CreateImage(scene, {.name = "Wallpaper",
                      .parent = &panel,
                      .anchor = Anchor::Stretch,
                      .size = {0, 0},
                      .sprite = kChatWallpaper,
                      .raycastTarget = false});
  // The chat comes before the header, options and banner so that they are drawn over it, and
  // before BuildTyping, which needs its fields. The banner is built last and lies above the rest
  // of the panel.
  BuildChat(scene, panel, chat);
  BuildHeader(scene, panel, chat);
  BuildTyping(scene, chat.scrollviewRt->Owner(), chat);
  BuildOptions(scene, panel, chat);
  BuildObjective(scene, panel, chat);
  // `false` makes the contact's row, at the left, and `true` the player's, at the right. Both go
  // under `def.templates` rather than into the chat's content, so the list does not lay them out
  // as messages.
  chat.msgTemplate = &BuildBubbleTemplate(scene, *def.templates, false);
  chat.msgTemplateMe = &BuildBubbleTemplate(scene, *def.templates, true);
  chat.canvasRt = &engine::ui::RectOf(*def.canvas);
  // A level's yourPhoto and otherPhoto index this array, so they have to stay below
  // kCharacterCount.
  chat.characters = CharacterSprites();
  chat.iconCurrentLvl = kIconCurrentLevel;
  FadeInOnShow(panel);
  return chat;
}

}  // namespace scene
