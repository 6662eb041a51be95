// Frames read back and captured: the same scene gives the same PNG bytes, and capturing with
// nothing drawn fails cleanly.
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <iterator>

#include "engine/render/emoji_sprite.h"
#include "tests/engine/render/render_world.h"

namespace {

using namespace rendertest;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, so
// callers have to check that they got something.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

/// The test scene: a header bar with a title, a chat bubble with wrapped text, a card with an
/// emoji, a half-faded square, a gradient and a two-line label aligned to the lower right.
void BuildScene(RenderWorld& w) {
  using namespace engine::render;
  // Sprites are registered under names, and the images below refer to them by those strings.
  w.sprites.Register("bubble", BubbleSpec{});
  w.sprites.Register("card", RoundedRectSpec{.width = 96, .height = 96, .radius = 32});
  w.sprites.Register("fade", GradientSpec{.from = Color::White(), .to = Color::White().WithAlpha(0)});
  (void)w.sprites.RegisterEmoji("smile", "\xF0\x9F\x98\x80", 128);
  // Positions are measured from the middle of a 1080 × 1920 layout: 860 plus half of the height
  // 200 reaches the top edge at 960.
  w.Box("Header", {0, 860}, {1080, 200}, kBlue);
  auto& title = w.Label("Title", {0, 860}, {1000, 200}, "Fibchat");
  title.fontSize = 72;
  title.alignment = engine::ui::TextAlign::MiddleCenter;
  title.fontStyle = engine::ui::FontStyle::Bold;
  auto& bubble = w.Box("Bubble", {-120, 300}, {700, 260}, Color::FromBytes(235, 235, 240));
  bubble.sprite = "bubble";
  // The label is a child of the bubble, so its offset of 20 is relative to the bubble and not to
  // the screen.
  auto& message = w.Label("Message", {20, 0}, {600, 220}, "Hi! Are you there? This message wraps inside its bubble.",
                          &bubble.Owner());
  message.color = Color::FromBytes(30, 30, 30);
  message.fontSize = 44;
  message.alignment = engine::ui::TextAlign::MiddleLeft;
  auto& card = w.Box("Card", {200, -300}, {500, 400}, kRed);
  card.sprite = "card";
  auto& emoji = w.Box("Emoji", {0, 0}, {200, 200}, Color::White(), &card.Owner());
  emoji.sprite = "smile";
  emoji.preserveAspect = true;
  auto& fade = w.Box("Fade", {0, -860}, {1080, 200}, Color::Black());
  fade.sprite = "fade";
  auto& faded = w.Box("Faded", {-300, -300}, {300, 300}, kRed);
  // The fade comes from a group on the object, while the image's own colour stays opaque.
  faded.Owner().AddComponent<engine::ui::CanvasGroup>().alpha = 0.5f;
  auto& footer = w.Label("Footer", {0, -600}, {1000, 150}, "Lower right, line one\nline two");
  footer.alignment = engine::ui::TextAlign::LowerRight;
  footer.fontSize = 36;
  footer.lineSpacing = 1.4f;
}

class CaptureTest : public ::testing::Test, public RenderWorld {
 protected:
  // The process id in the name keeps test processes running at the same time out of each other's
  // folders.
  CaptureTest() : folder(fs::temp_directory_path() / ("fibchat-capture-" + std::to_string(::getpid()))) {
    fs::create_directories(folder);
  }
  ~CaptureTest() override {
    // The overload with an error code does not throw, which matters in a destructor: an escaping
    // exception would end the program.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // Capture saves the last finished frame, so a frame is drawn first; its returned bitmap is not
  // needed.
  bool DrawAndCapture(const fs::path& path) {
    (void)Frame();
    return backend.Capture(path);
  }

  fs::path folder;
};

TEST_F(CaptureTest, CapturingTheSameSceneTwiceGivesIdenticalPngBytes) {
  BuildScene(*this);
  ASSERT_TRUE(DrawAndCapture(folder / "a.png"));
  ASSERT_TRUE(DrawAndCapture(folder / "b.png"));
  const std::string a = ReadBytes(folder / "a.png");
  // Two unreadable files would both read as empty and compare equal, so the size is checked first.
  EXPECT_GT(a.size(), 1000u);
  // A PNG file starts with one non-text byte followed by these three letters.
  EXPECT_EQ(a.substr(1, 3), "PNG");
  // Comparing inside EXPECT_TRUE keeps a failure from printing both binary files.
  EXPECT_TRUE(a == ReadBytes(folder / "b.png")) << "the two captures differ";

  // The file holds the frame exactly, and a fresh backend with fresh caches draws it again.
  const std::optional<Bitmap> saved = engine::render::ReadImage(folder / "a.png");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->Width(), kWidth);
  EXPECT_TRUE(*saved == Frame());
  RenderWorld other;
  BuildScene(other);
  EXPECT_TRUE(*saved == other.Frame());

  // When the variable is set, its value is the path the capture is copied to, replacing a file
  // already there.
  if (const char* keep = std::getenv("FIBCHAT_KEEP_CAPTURE"))
    fs::copy_file(folder / "a.png", keep, fs::copy_options::overwrite_existing);
}

TEST_F(CaptureTest, CaptureFailsWhenThereIsNoFrameOrNoPlaceToWrite) {
  EXPECT_FALSE(backend.Capture(folder / "early.png")) << "nothing drawn, no renderer yet";
  // The failed capture must not have created a renderer as a side effect. GetRenderer, called
  // next, does create one, so this order matters.
  EXPECT_FALSE(backend.HasRenderer());
  engine::render::Renderer& renderer = backend.GetRenderer();
  EXPECT_FALSE(backend.Capture(folder / "early.png")) << "a renderer, but no frame ended yet";
  EXPECT_FALSE(fs::exists(folder / "early.png"));
  // A cleared frame with nothing drawn in it is enough for a capture to succeed.
  renderer.BeginFrame(kClear);
  renderer.EndFrame();
  // Capture does not create missing folders; it returns false.
  EXPECT_FALSE(backend.Capture(folder / "no-such-folder" / "shot.png"));
  EXPECT_TRUE(backend.Capture(folder / "shot.png"));
}

TEST_F(CaptureTest, ReadFrameIsTopRowFirstWithYUpAccess) {
  engine::render::Renderer& renderer = backend.GetRenderer();
  renderer.BeginFrame(kClear);
  // The rectangle covers pixels 0 to 9 on both axes, so (10, 10), checked below, is the first one
  // diagonally outside it.
  renderer.FillRect({0, 0, 10, 10}, kRed);  // screen space: bottom-left corner
  renderer.EndFrame();
  const Bitmap frame = renderer.ReadFrame();
  EXPECT_EQ(frame.AtYUp(0, 0), kRedPixel);
  EXPECT_EQ(frame.At(0, kHeight - 1), kRedPixel) << "the bottom row is the last one stored";
  EXPECT_EQ(frame.At(0, 0), kClearPixel);
  EXPECT_EQ(frame.AtYUp(10, 10), kClearPixel);
}

}  // namespace
