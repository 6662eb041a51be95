/*
 * Builds the small widgets that several screens share and attaches their behaviour. Each builder
 * creates its objects under a given parent and returns the part the caller goes on with: the
 * widget itself, the content to fill or the text to set. Labels in the game's own words pass
 * through TranslatedLabel, and clicks through OnClick, except for the back arrow, which sets up
 * its Button itself. FadeInOnShow and PopInOnShow build nothing visible; they add to a finished
 * screen the components that animate its appearance.
 */
#include "scene/widgets.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/show_motion.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/vertical_layout.h"
#include "game/conversation/popup.h"
#include "game/flow/translated_text.h"
#include "scene/art/chat_art.h"

namespace scene {

// The background is an Image tinted with `def.color`, the label a child stretched over it, so a
// button of another size keeps its text centred. The label is raised by 4 units. `def.label` is
// the English text, which TranslatedLabel also uses to find the translation.
engine::SceneObject& WideButton(engine::Scene& scene, const WideButtonDef& def, std::function<void()> onClick) {
  using engine::ui::Anchor;
  auto& button = engine::ui::CreateImage(scene, {.name = def.name,
                                                 .parent = def.parent,
                                                 .anchor = Anchor::Bottom,
                                                 .position = def.position,
                                                 .size = def.size,
                                                 .active = def.active,
                                                 .sprite = kButtonRound,
                                                 .color = def.color});
  TranslatedLabel(scene, {.name = "Text",
                          .parent = &button,
                          .anchor = Anchor::Stretch,
                          .position = {0, 4},
                          .size = {0, 0},
                          .text = def.label,
                          .fontSize = 50,
                          .color = engine::Color::White(),
                          .fontStyle = engine::ui::FontStyle::Bold});
  OnClick(button, std::move(onClick));
  return button;
}

// The reach is added on both sides: a card 900 wide gets a shadow of 900 + 2 * kShadowSoftReach.
// The position is used as given, so with an edge anchor the caller must allow for the reach, or
// the shadow hangs from the card's edge instead of surrounding it. Taps pass through it.
engine::SceneObject& SoftShadow(engine::Scene& scene, const SoftShadowDef& def) {
  return engine::ui::CreateImage(scene, {.name = def.name,
                                         .parent = def.parent,
                                         .anchor = def.anchor,
                                         .position = def.position,
                                         .size = def.cardSize + engine::Vec2(2 * kShadowSoftReach),
                                         .sprite = kShadowSoft,
                                         .color = engine::Color{0, 0, 0, def.alpha},
                                         .raycastTarget = false,
                                         .fillCenter = false});
}

engine::SceneObject& ScrollList(engine::Scene& scene, engine::SceneObject& parent, engine::ui::Anchor anchor,
                                engine::Vec2 position, engine::Vec2 size) {
  // The view is the fixed window and the content the part that moves behind it; the view's clear
  // Image draws nothing of its own.
  auto& view = engine::ui::CreateImage(scene, {.name = "ScrollView",
                                               .parent = &parent,
                                               .anchor = anchor,
                                               .position = position,
                                               .size = size,
                                               .color = engine::Color::Clear()});
  // Clips the rows to the view; without it those scrolled out would be drawn over the neighbouring
  // widgets.
  view.AddComponent<engine::ui::RectMask>();
  // Starts with no height and hangs from the view's top edge, so it grows downwards as rows are
  // added.
  auto& list = engine::ui::CreateRect(
      scene, {.name = "Content", .parent = &view, .anchor = engine::ui::Anchor::StretchTop, .size = {0, 0}});
  auto& stack = list.AddComponent<engine::ui::VerticalLayout>();
  // Makes the content as high as its rows together. That height against the view's is what there
  // is to scroll: ten rows of 104 in a view of 472 leave at least 568.
  stack.fitHeight = true;
  // Gives rows the list's full width, so a caller needs to set just their heights.
  stack.childForceExpandWidth = true;
  // The ScrollRect sits on the view but moves the content, so it has to be told which rectangle
  // that is.
  view.AddComponent<engine::ui::ScrollRect>().content = &engine::ui::RectOf(list);
  return list;
}

// Adds children to the card and nothing else: the background, size and click are the caller's.
// Icon and label are measured from the left edge and the chevron from the right, so the card's
// width may vary. The icon spans 32 to 120, and the label starts at 136.
void DecorateMenuRow(engine::Scene& scene, engine::SceneObject& card, const std::string& icon,
                     const std::string& label) {
  using engine::ui::Anchor;
  engine::ui::CreateText(scene, {.name = "Icon",
                                 .parent = &card,
                                 .anchor = Anchor::Left,
                                 .position = {32, 0},
                                 .size = {88, 88},
                                 .text = icon,
                                 .fontSize = 56});
  TranslatedLabel(scene, {.name = "Label",
                          .parent = &card,
                          .anchor = Anchor::Left,
                          .position = {136, 2},
                          .size = {560, 90},
                          .text = label,
                          .fontSize = 48,
                          .color = palette::kInk,
                          .alignment = engine::ui::TextAlign::MiddleLeft,
                          // Unbroken, so a right-to-left label also stays beside its icon.
                          .wrap = false});
  // The chevron is a character, not a sprite, and is drawn as plain text because it needs no
  // translation.
  engine::ui::CreateText(scene, {.name = "Chevron",
                                 .parent = &card,
                                 .anchor = Anchor::Right,
                                 .position = {-32, 4},
                                 .size = {60, 100},
                                 .text = "\u203A",
                                 .fontSize = 80,
                                 .color = palette::kMutedInk});
}

// `y` goes unchanged into the position of a top-anchored object, where negative is down, as for
// the other widgets hung from a top edge.
engine::ui::Text& FollowersPill(engine::Scene& scene, engine::SceneObject& parent, float y) {
  using engine::ui::Anchor;
  using engine::ui::CreateText;
  auto& row = engine::ui::CreateImage(scene, {.name = "Followers",
                                              .parent = &parent,
                                              .anchor = Anchor::Top,
                                              .position = {0, y},
                                              .size = {560, 110},
                                              .sprite = kPill,
                                              .color = palette::kTypingBubble,
                                              .raycastTarget = false});
  CreateText(scene, {.name = "Icon",
                     .parent = &row,
                     .anchor = Anchor::Left,
                     .position = {30, 0},
                     .size = {80, 80},
                     .text = "👥",
                     .fontSize = 52});
  TranslatedLabel(scene, {.name = "Label",
                          .parent = &row,
                          .anchor = Anchor::Left,
                          .position = {120, 0},
                          .size = {260, 80},
                          .text = "Followers",
                          .fontSize = 38,
                          .color = palette::kMutedInk,
                          .alignment = engine::ui::TextAlign::MiddleLeft,
                          .wrap = false});
  // Created empty; the caller writes the number through the returned Text. It is right-aligned, so
  // a longer count grows towards the label while its last digit stays 36 units from the pill's
  // end. It is made with CreateText, as a number has no entry to translate.
  auto& count = CreateText(scene, {.name = "Count",
                                   .parent = &row,
                                   .anchor = Anchor::Right,
                                   .position = {-36, 0},
                                   .size = {200, 80},
                                   .fontSize = 52,
                                   .color = palette::kInk,
                                   .alignment = engine::ui::TextAlign::MiddleRight,
                                   .fontStyle = engine::ui::FontStyle::Bold});
  return *count.GetComponent<engine::ui::Text>();
}

// Creates the text in English first, then hands its Text and the same English string to
// ShowTranslated, which looks after the language. Text written into the label later by other code
// is not known to it, so use CreateText for changing content.
engine::SceneObject& TranslatedLabel(engine::Scene& scene, const engine::ui::TextDef& def) {
  engine::SceneObject& label = engine::ui::CreateText(scene, def);
  game::flow::ShowTranslated(*label.GetComponent<engine::ui::Text>(), def.text);
  return label;
}

// Adds a new Button on every call, so call it once per widget and add further listeners to the
// Button it already has. The function is passed on as it comes, without the test for an empty one
// that BackArrowButton makes.
void OnClick(engine::SceneObject& widget, std::function<void()> onClick) {
  widget.AddComponent<engine::ui::Button>().onClick.AddListener(std::move(onClick));
}

// Call it once for a screen, and do not combine it with PopInOnShow: each adds its own ShowMotion
// and CanvasGroup, and two motions would drive the same screen.
void FadeInOnShow(engine::SceneObject& screen) {
  auto& motion = screen.AddComponent<engine::ui::ShowMotion>();
  // The motion needs a CanvasGroup on the screen to fade it as a whole. The reference to the
  // motion is used after this second component is added, so components must keep their address.
  motion.fade = &screen.AddComponent<engine::ui::CanvasGroup>();
  motion.fadeSeconds = kScreenFadeSeconds;
}

// Takes its scales and times from Popup, so a change to the pop-ups' motion carries over to these
// screens.
void PopInOnShow(engine::SceneObject& screen, std::initializer_list<engine::SceneObject*> cards) {
  using game::conversation::Popup;
  auto& motion = screen.AddComponent<engine::ui::ShowMotion>();
  motion.fade = &screen.AddComponent<engine::ui::CanvasGroup>();
  motion.fadeSeconds = Popup::kStepSeconds;
  for (engine::SceneObject* card : cards) {
    // A null entry is skipped, so a caller can pass an optional part without testing it. A card
    // and its shadow must both be listed, or one would grow while the other stands still.
    if (card != nullptr) motion.scaled.emplace_back(&card->GetTransform());
  }
  motion.fromScale = Popup::kClosedScale;
  motion.overshootScale = Popup::kOvershootScale;
  motion.scaleSeconds = Popup::kStepSeconds;
}

// The control is a clear square of 140 with an icon of 72 in its middle, which leaves 34 units of
// touch area around the arrow on each side.
engine::SceneObject& BackArrowButton(engine::Scene& scene, const BackArrowDef& def, std::function<void()> onClick) {
  auto& control = engine::ui::CreateImage(scene, {.name = def.name,
                                                  .parent = def.parent,
                                                  .anchor = def.anchor,
                                                  .position = def.position,
                                                  .size = {kBackArrowTouch, kBackArrowTouch},
                                                  .active = def.active,
                                                  .color = engine::Color::Clear()});
  // Does not take taps itself, so a finger on the arrow reaches the control beneath, where the
  // Button is.
  auto& icon = engine::ui::CreateImage(scene, {.name = "Icon",
                                               .parent = &control,
                                               .size = {72, 72},
                                               .sprite = kIconBack,
                                               .color = def.color,
                                               .raycastTarget = false});
  auto& button = control.AddComponent<engine::ui::Button>();
  // An empty function is left out, so that a click never tries to call it.
  if (onClick) button.onClick.AddListener(std::move(onClick));
  // The arrow, not its clear touch area, darkens under the finger.
  button.targetGraphic = icon.GetComponent<engine::ui::Image>();
  return control;
}

}  // namespace scene
