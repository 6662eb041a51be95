// Button: clicks call the listeners, a press darkens the target and restores it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::ui::Button;
using engine::ui::Image;

// Kept apart from the gtest fixture so that the table test below can build a fresh world for each
// row.
struct ButtonWorld : uitest::UiWorld {
  // Leaves the scene unloaded, so a test can still change the button or add objects before it
  // calls Load.
  ButtonWorld() : object(Box("Ok", {0, 0}, {300, 120})), button(object.AddComponent<Button>()) {
    // Set before any press, because this is the colour the button has to give back on release.
    object.GetComponent<Image>()->color = kIdle;
    button.onClick.AddListener([this] { calls.push_back("first"); });
    button.onClick.AddListener([this] { calls.push_back("second"); });
  }
  void Tap() {
    Down({0, 0});
    Up({0, 0});
  }
  [[nodiscard]] Color ImageColor() const { return object.GetComponent<Image>()->color; }

  // The channels differ so that a tint that multiplies can be told from one that replaces the
  // colour.
  static constexpr Color kIdle{1.0f, 0.5f, 0.25f, 1.0f};
  // Must stay declared before button: members are initialised in this order, and button is made by
  // adding a component to object.
  SceneObject& object;
  Button& button;
  std::vector<std::string> calls;
};

class ButtonTest : public ::testing::Test, public ButtonWorld {};

TEST_F(ButtonTest, ClickCallsListenersInOrder) {
  scene.Load();
  Tap();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST(Button, NoClickWhenItCannotBeUsed) {
  struct Case {
    const char* name;
    void (*beforePress)(ButtonWorld&);
    void (*duringPress)(ButtonWorld&);
  };
  // Captures nothing, so it converts to the plain function pointer in Case, and the + below makes
  // the same conversion for the comparison.
  auto nothing = [](ButtonWorld&) {};
  const Case cases[] = {
      {"interactable false", [](ButtonWorld& t) { t.button.interactable = false; }, nothing},
      {"component disabled", [](ButtonWorld& t) { t.button.SetEnabled(false); }, nothing},
      {"under a non-interactable group",
       [](ButtonWorld& t) { t.canvas.AddComponent<engine::ui::CanvasGroup>().interactable = false; }, nothing},
      {"made non-interactable during the press", nothing, [](ButtonWorld& t) { t.button.interactable = false; }},
  };
  for (const Case& c : cases) {
    // A new world for each row, since a row leaves its button or canvas switched off.
    ButtonWorld t;
    t.scene.Load();
    c.beforePress(t);
    t.Down({0, 0});
    // Rows that change nothing before the press start with a usable button, so the press must
    // darken it. The last row then loses the click half way but still has to get its idle colour
    // back.
    const bool usable = c.beforePress == +nothing;
    EXPECT_EQ(t.ImageColor() != ButtonWorld::kIdle, usable) << c.name << ": pressed look only when usable";
    c.duringPress(t);
    t.Up({0, 0});
    EXPECT_TRUE(t.calls.empty()) << c.name;
    EXPECT_EQ(t.ImageColor(), ButtonWorld::kIdle) << c.name;
  }
}

TEST_F(ButtonTest, PressDarkensTargetUntilRelease) {
  scene.Load();
  Down({0, 0});
  EXPECT_TRUE(button.IsPressed());
  const Color pressed = ImageColor();
  // The tint multiplies the colour channels by 0.78 and leaves alpha alone: 1.0 becomes 0.78 and
  // 0.5 becomes 0.39.
  EXPECT_FLOAT_EQ(pressed.r, 0.78f);
  EXPECT_FLOAT_EQ(pressed.g, 0.39f);
  EXPECT_FLOAT_EQ(pressed.a, 1.0f);
  Move({400, 0});  // off the button: still pressed, as the press has not ended
  EXPECT_EQ(ImageColor(), pressed);
  Up({400, 0});
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(ImageColor(), kIdle);
  EXPECT_TRUE(calls.empty()) << "released off the button";
}

TEST_F(ButtonTest, PressEndsWhenTheButtonIsHidden) {
  scene.Load();
  Down({0, 0});
  // Hiding has to end the press and restore the colour by itself, as no release has come yet.
  object.SetActive(false);
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(ImageColor(), kIdle);
  // Shown again while the pointer is still down, so the release lands on a visible button. It must
  // not click, because the press it belonged to is over.
  object.SetActive(true);
  Up({0, 0});
  EXPECT_TRUE(calls.empty()) << "hidden during the press";
}

TEST_F(ButtonTest, ColourChangedDuringThePressIsKept) {
  scene.Load();
  Down({0, 0});
  // The release may put the idle colour back only if the image still has the pressed one;
  // otherwise it would wipe out this change.
  object.GetComponent<Image>()->color = Color::Black();  // say, a tween recolouring it
  Up({0, 0});
  EXPECT_EQ(ImageColor(), Color::Black());
}

TEST_F(ButtonTest, TargetGraphicCanBeAnotherObject) {
  SceneObject& label = Box("Label", {0, 0}, {100, 50}, &object);
  // The label lies over the middle of the button, where the press lands; without this it could
  // take the hit itself.
  label.GetComponent<Image>()->raycastTarget = false;
  button.targetGraphic = label.GetComponent<Image>();
  scene.Load();
  Down({0, 0});
  // The button's own image must stay as it is: the tint goes to targetGraphic instead, not to
  // both.
  EXPECT_EQ(ImageColor(), kIdle);
  EXPECT_NE(label.GetComponent<Image>()->color, Color::White());
  Up({0, 0});
  EXPECT_EQ(label.GetComponent<Image>()->color, Color::White());
}

TEST_F(ButtonTest, ListenersMayEditTheListOrDestroyTheButton) {
  scene.Load();
  button.onClick.RemoveAllListeners();
  const auto doomed = button.onClick.AddListener([this] { calls.push_back("doomed"); });
  // Removes itself while it runs and then still uses its captured pointer, so the click has to
  // work on listeners that outlive the edit. What it adds waits for the next click.
  button.onClick.AddListener([this] {
    calls.push_back("editor");
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener([this] { calls.push_back("added"); });
  });
  button.onClick.RemoveListener(doomed);
  button.onClick.RemoveListener(12345);  // unknown: ignored
  Tap();
  EXPECT_EQ(calls, (std::vector<std::string>{"editor"})) << "the list in force when the click began";
  Tap();
  EXPECT_EQ(calls, (std::vector<std::string>{"editor", "added"}));

  // The list is now "added", this one and "after destroy". The third must still run although the
  // button was destroyed during the same click.
  button.onClick.AddListener([this] { scene.DestroyImmediate(object); });
  button.onClick.AddListener([this] { calls.push_back("after destroy"); });
  Tap();
  EXPECT_EQ(calls.back(), "after destroy");
  scene.EndFrame();
  Tap();  // nothing left to hit
  // editor, added, added, after destroy: the four entries of the three taps that hit, and none
  // from the last.
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(ButtonTest, CloneListenerFollowsTheCopy) {
  button.onClick.RemoveAllListeners();
  std::vector<SceneObject*> clicked;
  // Takes the pressed button as an argument. A listener that captured the original would name it
  // even when the copy is clicked.
  button.onClick.AddListener([&clicked](engine::ui::Button& pressed) { clicked.push_back(&pressed.Owner()); });
  SceneObject& copy = scene.Instantiate(object, &canvas);
  // Moves the copy clear of the original, which is 120 high, so each tap can hit just one of them.
  Rt(copy).SetAnchoredPosition({0, 400});
  scene.Load();

  Down({0, 400});
  Up({0, 400});
  Tap();
  EXPECT_EQ(clicked, (std::vector<SceneObject*>{&copy, &object}));
}

}  // namespace
