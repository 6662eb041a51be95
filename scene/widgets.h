#pragma once
// Widgets the screens share.
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/ui/ui_factory.h"
#include "scene/palette.h"

namespace scene {

/// A wide round button with a bold white label, hanging from its parent's bottom edge.
struct WideButtonDef {
  std::string name;
  engine::SceneObject* parent = nullptr;
  std::string label;
  /// From the parent's bottom centre to the button's.
  engine::Vec2 position{0, 0};
  engine::Vec2 size{640, 150};
  engine::Color color = palette::kAccent;
  bool active = true;
};

engine::SceneObject& WideButton(engine::Scene& scene, const WideButtonDef& def, std::function<void()> onClick);

/// A soft shadow for a card `cardSize` large: it reaches kShadowSoftReach past the card all
/// round, black at `alpha`, anchored as `anchor` says at `position` (a little below the card,
/// as if lit from above). Its middle, which the card hides, is not drawn.
struct SoftShadowDef {
  std::string name;
  engine::SceneObject* parent = nullptr;
  engine::ui::Anchor anchor = engine::ui::Anchor::Center;
  engine::Vec2 position{0, 0};
  engine::Vec2 cardSize{0, 0};
  float alpha = 0.3f;
};

engine::SceneObject& SoftShadow(engine::Scene& scene, const SoftShadowDef& def);

/// A vertical list that scrolls under a finger and is clipped to its view: a "ScrollView"
/// placed in `parent` by `anchor`, `position` and `size`, holding a "Content" whose children
/// stack top down, each as high as its own rectangle. Returns the content, to fill with rows.
engine::SceneObject& ScrollList(engine::Scene& scene, engine::SceneObject& parent, engine::ui::Anchor anchor,
                                engine::Vec2 position, engine::Vec2 size);

/// Fills a row card of a menu: an emoji icon at the left, the label after it and a chevron at
/// the right (children "Icon", "Label", "Chevron").
void DecorateMenuRow(engine::Scene& scene, engine::SceneObject& card, const std::string& icon,
                     const std::string& label);

/// The result screens' follower counter: a pill "Followers" hanging `y` below the top of
/// `parent`, with the icon, the label and the count; returns the count's label.
engine::ui::Text& FollowersPill(engine::Scene& scene, engine::SceneObject& parent, float y);

/// A label with a text of the game's own (a title, a button, an instruction): `def.text` is the
/// English text, shown in the player's language and following every change of it.
engine::SceneObject& TranslatedLabel(engine::Scene& scene, const engine::ui::TextDef& def);

/// A back arrow: the chevron icon, 72 units high, in the middle of a clear control of
/// kBackArrowTouch × kBackArrowTouch units that takes the taps around it.
inline constexpr float kBackArrowTouch = 140;
struct BackArrowDef {
  std::string name = "Back";
  engine::SceneObject* parent = nullptr;
  engine::ui::Anchor anchor = engine::ui::Anchor::TopLeft;
  /// The control's (not the icon's) anchored position.
  engine::Vec2 position{0, 0};
  engine::Color color = palette::kAccent;
  bool active = true;
};

/// `onClick` may be empty: the caller adds listeners to the control's Button itself.
engine::SceneObject& BackArrowButton(engine::Scene& scene, const BackArrowDef& def, std::function<void()> onClick);

/// A widget's click: `onClick` runs when it is clicked (it gets an engine::ui::Button).
void OnClick(engine::SceneObject& widget, std::function<void()> onClick);

/// Seconds a screen takes to fade in when it is shown.
inline constexpr double kScreenFadeSeconds = 0.25;

/// A screen that fades in each time it is shown; it takes taps from its first frame.
void FadeInOnShow(engine::SceneObject& screen);
/// A result screen that comes in as the pop-ups do: the screen fades in while `cards` (a card
/// and its shadow) grow past their size and settle back to it.
void PopInOnShow(engine::SceneObject& screen, std::initializer_list<engine::SceneObject*> cards);

}  // namespace scene
