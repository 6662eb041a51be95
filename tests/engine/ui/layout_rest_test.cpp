// The layout pass at rest: it does not walk the UI while nothing it reads has changed, and it
// notices every change that must move or resize something, a label's text set by plain
// assignment included.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/backend/headless_backend.h"
#include "engine/render/ui_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_fitter.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/vertical_layout.h"

namespace {

using engine::SceneObject;

// Counts the passes that reach it.
class PassCounter : public engine::ui::LayoutController {
 public:
  // Compared before and after a stretch of frames. The absolute number means nothing, because
  // loading and settling already add to it.
  int passes = 0;
  // The layout pass calls this on controllers it walks through, so an increment means that the
  // list was visited.
  void BeforeChildren(engine::ui::TextMeasurer& /*measurer*/) override { ++passes; }
};

/// A list of two bubbles, each fitted to its label, under a canvas.
struct Chat {
  // The runtime owns the scene. The raw pointers below point into it and do not own anything.
  engine::runtime::Runtime runtime{std::make_unique<engine::backend::HeadlessBackend>()};
  PassCounter* counter = nullptr;
  SceneObject* list = nullptr;
  SceneObject* bubbles[2] = {};
  engine::ui::Text* labels[2] = {};
  engine::ui::TextFitter* fitters[2] = {};

  // Sizes flow upwards: a label's text sets its bubble's size through the fitter, and the bubbles'
  // heights set the list's height through fitHeight, which is why the list can start at height 0.
  Chat() {
    engine::Scene& scene = runtime.GetScene();
    auto& canvas = engine::ui::CreateCanvas(scene);
    list = &engine::ui::CreateRect(scene, {.name = "List", .parent = &canvas, .size = {900, 0}});
    list->AddComponent<engine::ui::VerticalLayout>().fitHeight = true;
    counter = &list->AddComponent<PassCounter>();
    for (int i = 0; i < 2; ++i) {
      bubbles[i] =
          &engine::ui::CreateRect(scene, {.name = "Bubble", .parent = list, .anchor = engine::ui::Anchor::TopLeft});
      labels[i] = engine::ui::CreateText(scene, {.name = "Text", .parent = bubbles[i], .text = "short"})
                      .GetComponent<engine::ui::Text>();
      fitters[i] = &bubbles[i]->AddComponent<engine::ui::TextFitter>();
      // The fitter sits on the bubble but measures the label below it, and maxWidth caps the
      // bubble at 500, after which longer text has to wrap.
      fitters[i]->target = labels[i];
      fitters[i]->maxWidth = 500;
    }
    scene.Load();
    // The tests start from a layout at rest, so passes counted later come from their own changes.
    Settle();
  }
  // Runs three frames to let the layout come to rest before a baseline is taken.
  void Settle() {
    for (int i = 0; i < 3; ++i) runtime.Frame(false);
  }
  // The cast relies on CreateRect giving its objects a RectTransform; the same holds for the list
  // below.
  [[nodiscard]] engine::Vec2 Size(int i) const {
    return static_cast<const engine::ui::RectTransform&>(bubbles[i]->GetTransform()).Size();
  }
  [[nodiscard]] float ListHeight() const {
    return static_cast<const engine::ui::RectTransform&>(list->GetTransform()).Size().y;
  }
};

TEST(LabelText, CountsRealChangesOnly) {
  engine::ui::LabelText text = "hello";
  // Revision is called without an object: the counter is shared by all labels, so the test
  // compares against a starting value and not against 0.
  const auto revision = engine::ui::LabelText::Revision;
  const std::uint64_t start = revision();
  text = "hello";
  text = std::string("hello");
  text += "";
  // Copying into a new label must not count either, or cloning text would wake the layout.
  const engine::ui::LabelText copy = text;
  EXPECT_EQ(revision(), start) << "the same text again, or a copy, is no change";
  text = "hello!";
  EXPECT_EQ(revision(), start + 1);
  text += " there";
  // Two real changes since the last check, the append and then the different text of the copy,
  // take the count from start + 1 to start + 3.
  text = copy;
  EXPECT_EQ(revision(), start + 3);
  EXPECT_EQ(text, "hello");
  // Joining with + makes a new string and leaves the label as it was.
  EXPECT_EQ(text + "?", "hello?");
}

TEST(LayoutRest, AnUnchangedScreenIsNotWalkedAgain) {
  Chat chat;
  const int passes = chat.counter->passes;
  // Ten idle frames would add to the count if even one of them walked the list.
  for (int i = 0; i < 10; ++i) chat.runtime.Frame(false);
  EXPECT_EQ(chat.counter->passes, passes);
}

struct LayoutChange {
  std::string name;
  std::function<void(Chat&)> make;
  // The values passed in were taken before the change: the size of the first bubble and the height
  // of the list. Each case uses the one its change should affect.
  std::function<bool(const Chat&, engine::Vec2 before, float listBefore)> seen;
};

class LayoutRestChanges : public ::testing::TestWithParam<LayoutChange> {};

// One frame is all a change gets: its effect must show after a single Frame call, not some frames
// later.
TEST_P(LayoutRestChanges, AreLaidOutInTheirFrame) {
  Chat chat;
  const engine::Vec2 before = chat.Size(0);
  const float listBefore = chat.ListHeight();
  GetParam().make(chat);
  chat.runtime.Frame(false);
  EXPECT_TRUE(GetParam().seen(chat, before, listBefore));
  // Settled again, it rests.
  chat.Settle();
  // Guards against a change that leaves the layout permanently marked as dirty and walked every
  // frame.
  const int passes = chat.counter->passes;
  chat.runtime.Frame(false);
  EXPECT_EQ(chat.counter->passes, passes);
}

// The closing lambda turns each name into part of the gtest test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    LayoutRest, LayoutRestChanges,
    ::testing::Values(
        LayoutChange{"TextAssigned",
                     [](Chat& c) { c.labels[0]->text = "a far longer message that needs a wider bubble than before"; },
                     [](const Chat& c, engine::Vec2 before, float) { return c.Size(0).x > before.x; }},
        // A label's settings other than its text are plain fields: a change is announced.
        LayoutChange{"FontSizeChangedAndAnnounced",
                     [](Chat& c) {
                       // Unlike text, a new fontSize does not move the revision. The
                       // MarkLayoutChanged call after it is what wakes the layout.
                       c.labels[0]->fontSize = 80;
                       c.runtime.GetScene().MarkLayoutChanged();
                     },
                     [](const Chat& c, engine::Vec2 before, float) { return c.Size(0).y > before.y; }},
        LayoutChange{"BubbleHidden", [](Chat& c) { c.bubbles[1]->SetActive(false); },
                     [](const Chat& c, engine::Vec2, float listBefore) { return c.ListHeight() < listBefore; }},
        LayoutChange{"BubbleAdded", [](Chat& c) { c.runtime.GetScene().Instantiate(*c.bubbles[1], c.list); },
                     [](const Chat& c, engine::Vec2, float listBefore) { return c.ListHeight() > listBefore; }},
        LayoutChange{"BubbleDestroyed", [](Chat& c) { c.runtime.GetScene().Destroy(*c.bubbles[1]); },
                     [](const Chat& c, engine::Vec2, float listBefore) { return c.ListHeight() < listBefore; }}),
    [](const auto& change) { return change.param.name; });

}  // namespace
