// A window at rest: a frame that would show the picture already on screen is not drawn again,
// and every change a player could see is drawn, whether a setter made it or a plain field did.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/backend/headless_backend.h"
#include "engine/render/renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tweening.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace {

using engine::Color;

/// A canvas with a card and a label over it, on a runtime that draws only changes.
struct RestingScreen {
  engine::runtime::Runtime runtime{
      std::make_unique<engine::backend::HeadlessBackend>(),
      engine::runtime::RuntimeDef{
          .seed = 1, .clearColor = Color::Black(), .maxFixedStepsPerFrame = 8, .drawOnlyChanges = true}};
  engine::ui::Image* card = nullptr;
  engine::ui::Text* label = nullptr;

  // Builds the screen and runs one frame, which is drawn because nothing was shown before. Tests
  // therefore start with a picture on screen and an unchanged count of 0.
  RestingScreen() {
    engine::Scene& scene = runtime.GetScene();
    auto& canvas = engine::ui::CreateCanvas(scene);
    card = engine::ui::CreateImage(scene, {.name = "Card", .parent = &canvas, .size = {600, 400}})
               .GetComponent<engine::ui::Image>();
    label = engine::ui::CreateText(scene, {.name = "Label", .parent = &canvas, .text = "Hello"})
                .GetComponent<engine::ui::Text>();
    scene.Load();
    runtime.Frame(true);
  }
  engine::render::Bitmap Picture() { return runtime.GetBackend().GetRenderer().ReadFrame(); }
};

TEST(Rest, AStillScreenIsDrawnOnceAndKeptOnScreen) {
  RestingScreen screen;
  const engine::render::Bitmap first = screen.Picture();
  // Two empty pictures would compare equal at the end, so the test stops here if nothing was
  // drawn.
  ASSERT_FALSE(first.Empty());
  for (int i = 0; i < 5; ++i) screen.runtime.Frame(true);
  // The constructor's frame was drawn and does not count; the five after it were skipped and do.
  EXPECT_EQ(screen.runtime.UnchangedFrames(), 5u);
  EXPECT_EQ(screen.Picture().Pixels(), first.Pixels());
}

// One row of the change table: the name becomes part of the test's name, and make applies the
// change to a screen that is already at rest.
struct VisibleChange {
  std::string name;
  std::function<void(RestingScreen&)> make;
};

class RestChanges : public ::testing::TestWithParam<VisibleChange> {};

TEST_P(RestChanges, AreDrawnInTheirFrame) {
  RestingScreen screen;
  screen.runtime.Frame(true);
  // Proves that the screen rests before the change. Without this, a runtime that redrew all the
  // time would also pass the check that the changed frame was drawn.
  ASSERT_EQ(screen.runtime.UnchangedFrames(), 1u);
  const engine::render::Bitmap before = screen.Picture();
  GetParam().make(screen);
  screen.runtime.Frame(true);
  EXPECT_EQ(screen.runtime.UnchangedFrames(), 1u) << "the changed frame was not drawn";
  // The counter shows that a frame was drawn, the pixels that it looks different. Both are needed,
  // since a redraw of the old picture would satisfy the first alone.
  EXPECT_NE(screen.Picture().Pixels(), before.Pixels());
  // And once the change has settled, the screen rests again.
  screen.runtime.Frame(true);
  EXPECT_EQ(screen.runtime.UnchangedFrames(), 2u);
}

// The first two cases write plain fields, with no setter to announce the change, and the rest go
// through setters. A runtime that relied on setters to report changes would miss the field writes.
INSTANTIATE_TEST_SUITE_P(
    Rest, RestChanges,
    ::testing::Values(
        VisibleChange{"ColourFieldSet", [](RestingScreen& s) { s.card->color = Color::FromBytes(200, 40, 40); }},
        VisibleChange{"TextFieldSet", [](RestingScreen& s) { s.label->text = "Goodbye"; }},
        VisibleChange{"ObjectMoved",
                      [](RestingScreen& s) {
                        // The cast is unchecked, so it relies on the card's transform being a
                        // RectTransform.
                        static_cast<engine::ui::RectTransform&>(s.card->GetTransform()).SetAnchoredPosition({40, 0});
                      }},
        VisibleChange{"ObjectHidden", [](RestingScreen& s) { s.card->Owner().SetActive(false); }},
        VisibleChange{"ComponentDisabled", [](RestingScreen& s) { s.label->SetEnabled(false); }}),
    [](const auto& change) { return change.param.name; });

TEST(Rest, AChangeAScreenshotDrewFirstIsStillPresented) {
  RestingScreen screen;
  screen.card->color = Color::FromBytes(200, 40, 40);
  // The target now holds the new picture while the window still shows the old one. The next frame
  // must compare with what was presented; comparing with what was last drawn would skip it and
  // leave the old picture in the window.
  screen.runtime.Draw();  // a script's screenshot: drawn into the target, not presented
  screen.runtime.Frame(true);
  EXPECT_EQ(screen.runtime.UnchangedFrames(), 0u) << "the window never showed the new picture";
  screen.runtime.Frame(true);
  EXPECT_EQ(screen.runtime.UnchangedFrames(), 1u);
}

TEST(Rest, EveryFrameOfAnAnimationIsDrawn) {
  RestingScreen screen;
  engine::tween::LocalMoveX(screen.card->GetTransform(), 200.0f, 0.5);
  // The half-second tween must still be moving on the last of these frames: once it ends, the
  // screen is still and the unchanged count starts to rise.
  for (int i = 0; i < 20; ++i) screen.runtime.Frame(true);
  EXPECT_EQ(screen.runtime.UnchangedFrames(), 0u);
}

TEST(Rest, AProbeFrameLeavesThePictureAndCountsAsDifferentWhenItDrawsSomethingElse) {
  engine::backend::HeadlessBackend backend;
  engine::render::Renderer& renderer = backend.GetRenderer();
  // The clear colour and rectangle are the same in each call, so a different fingerprint can come
  // only from the fill or the probe flag.
  const auto draw = [&](Color fill, bool probe) {
    renderer.BeginFrame(Color::Black(), probe);
    renderer.FillRect({10, 10, 100, 100}, fill);
    renderer.EndFrame();
    return renderer.Fingerprint();
  };
  EXPECT_EQ(renderer.ShownFingerprint(), 0u) << "nothing is on screen yet";
  const std::uint64_t red = draw(Color::FromBytes(255, 0, 0), false);
  const engine::render::Bitmap shown = renderer.ReadFrame();
  EXPECT_EQ(renderer.ShownFingerprint(), red);

  // Repeats the shown frame as a probe: an equal result means that the probe flag is not part of
  // the fingerprint.
  EXPECT_EQ(draw(Color::FromBytes(255, 0, 0), true), red);
  EXPECT_NE(draw(Color::FromBytes(0, 0, 255), true), red);
  EXPECT_EQ(renderer.ShownFingerprint(), red) << "a probe changes nothing on screen";
  // The last frame drawn was the blue probe, so reading back the red picture shows that probes
  // leave the stored pixels alone too.
  EXPECT_EQ(renderer.ReadFrame().Pixels(), shown.Pixels());
}

}  // namespace
