// SdlWindowBackend on a real window. Under CTest SDL's video driver is "dummy", which opens
// windows that show nothing and draws them in software; run the binary under Xvfb
// (xvfb-run -a -s "-screen 0 720x1280x24" test_engine_backend) to go through X11 and the
// accelerated renderer. Without any usable video the tests skip.
#include "engine/backend/window_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>

#include "engine/render/bitmap.h"

namespace {

namespace fs = std::filesystem;
using engine::backend::SdlWindowBackend;
using engine::backend::WindowDef;
using engine::input::InputEvent;
using engine::render::Rgba8;

constexpr engine::Color kBlue = engine::Color::FromBytes(40, 80, 230);
constexpr engine::Color kRed = engine::Color::FromBytes(220, 40, 40);

class WindowBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    backend = SdlWindowBackend::Create({.vsync = false, .allowWithoutDisplay = true}, error);
    if (backend == nullptr) GTEST_SKIP() << "no window can be opened here: " << error;
    RecordProperty("renderer", backend->RendererName());
    RecordProperty("driver", SDL_GetCurrentVideoDriver());
  }

  /// Pumps until `done` holds (the window system applies resizes when it gets to them).
  template <class F>
  bool PumpUntil(F done, std::vector<InputEvent>* events = nullptr) {
    for (int i = 0; i < 200; ++i) {
      std::vector<InputEvent> out;
      if (!backend->PumpEvents(out)) return false;
      if (events != nullptr) events->insert(events->end(), out.begin(), out.end());
      if (done()) return true;
      SDL_Delay(5);
    }
    return false;
  }

  void Resize(int width, int height) {
    SDL_SetWindowSize(backend->NativeWindow(), width, height);
    ASSERT_TRUE(PumpUntil([&] {
      int w = 0;
      int h = 0;
      SDL_GetWindowSize(backend->NativeWindow(), &w, &h);
      return w == width && h == height && backend->View().windowSize == engine::Vec2(width, height);
    })) << "the window did not take the size "
        << width << "x" << height;
  }

  /// Draws a blue frame with a red bottom-left quarter and shows it.
  void DrawQuarters() {
    engine::render::Renderer& renderer = backend->GetRenderer();
    renderer.BeginFrame(kBlue);
    renderer.FillRect({0, 0, backend->Width() / 2.0f, backend->Height() / 2.0f}, kRed);
    renderer.EndFrame();
    backend->Present();
  }

  void PushButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(backend->NativeWindow());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  std::unique_ptr<SdlWindowBackend> backend;
};

TEST_F(WindowBackendTest, OpensAResizablePortraitWindowCalledFibchat) {
  SDL_Window* window = backend->NativeWindow();
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Fibchat");
  const Uint32 flags = SDL_GetWindowFlags(window);
  EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
  EXPECT_TRUE(flags & SDL_WINDOW_ALLOW_HIGHDPI);
  // 540 × 960 points; the target is as many pixels as the drawable gives the 9:16 box.
  EXPECT_EQ(backend->View().windowSize, engine::Vec2(540, 960));
  EXPECT_EQ(backend->Width() * 16, backend->Height() * 9);
  EXPECT_EQ(backend->Width(), static_cast<int>(backend->View().drawableSize.x));
}

TEST_F(WindowBackendTest, DrawsPresentsAndCapturesTheTarget) {
  const fs::path png = fs::temp_directory_path() / ("fibchat-window-" + std::to_string(::getpid()) + ".png");
  EXPECT_FALSE(backend->Capture(png)) << "nothing drawn yet";
  DrawQuarters();
  ASSERT_TRUE(backend->Capture(png));
  const std::optional<engine::render::Bitmap> shot = engine::render::ReadImage(png);
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->Width(), backend->Width());
  EXPECT_EQ(shot->Height(), backend->Height());
  const int w = backend->Width();
  const int h = backend->Height();
  EXPECT_EQ(shot->AtYUp(5, 5), (Rgba8{220, 40, 40, 255})) << "the red quarter is at the bottom left";
  EXPECT_EQ(shot->AtYUp(w - 5, h - 5), (Rgba8{40, 80, 230, 255}));
  EXPECT_EQ(shot->AtYUp(w / 2 + 5, 5), (Rgba8{40, 80, 230, 255}));
  if (const char* keep = std::getenv("FIBCHAT_KEEP_CAPTURE"))
    fs::copy_file(png, keep, fs::copy_options::overwrite_existing);
  fs::remove(png);
}

TEST_F(WindowBackendTest, ResizingRecomputesTheLetterboxAndTheTarget) {
  struct Case {
    int width, height;
    engine::backend::PixelRect box;
  };
  const Case cases[] = {
      {700, 960, {80, 0, 540, 960}},    // bars left and right
      {540, 1200, {0, 120, 540, 960}},  // bars top and bottom
      {360, 640, {0, 0, 360, 640}},     // smaller: a smaller target, drawn 1:1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Resize(c.width, c.height);
    if (backend->View().drawableSize != engine::Vec2(c.width, c.height)) GTEST_SKIP() << "a high-DPI screen";
    EXPECT_EQ(backend->View().box, c.box);
    EXPECT_EQ(backend->Width(), c.box.width);
    EXPECT_EQ(backend->Height(), c.box.height);
    DrawQuarters();
    const engine::render::Bitmap frame = backend->GetRenderer().ReadFrame();
    ASSERT_EQ(frame.Width(), c.box.width);
    EXPECT_EQ(frame.AtYUp(2, 2), (Rgba8{220, 40, 40, 255}));
    EXPECT_EQ(frame.AtYUp(c.box.width - 2, c.box.height - 2), (Rgba8{40, 80, 230, 255}));
  }
}

TEST_F(WindowBackendTest, MouseEventsArriveInTargetPixelsThroughTheLetterbox) {
  Resize(700, 960);  // the target sits at x 80..620
  PushButton(SDL_MOUSEBUTTONDOWN, 80 + 54, 96);
  PushButton(SDL_MOUSEBUTTONUP, 10, 96);  // released in the bar: clamped to the target's edge
  std::vector<InputEvent> events;
  ASSERT_TRUE(PumpUntil(
      [&] {
        return std::any_of(events.begin(), events.end(),
                           [](const InputEvent& e) { return e.type == InputEvent::Type::PointerUp; });
      },
      &events));
  // The window system may add moves of its own (the pointer entering the window); only the
  // button events are ours.
  std::vector<InputEvent> buttons;
  std::copy_if(events.begin(), events.end(), std::back_inserter(buttons),
               [](const InputEvent& e) { return e.type != InputEvent::Type::PointerMove; });
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].type, InputEvent::Type::PointerDown);
  EXPECT_EQ(buttons[0].screenPosition, engine::Vec2(54, 864));
  EXPECT_EQ(buttons[1].type, InputEvent::Type::PointerUp);
  EXPECT_EQ(buttons[1].screenPosition, engine::Vec2(0, 864));
}

TEST_F(WindowBackendTest, FrameTimeIsMeasuredAndClamped) {
  std::vector<InputEvent> events;
  ASSERT_TRUE(backend->PumpEvents(events));
  SDL_Delay(30);
  ASSERT_TRUE(backend->PumpEvents(events));
  EXPECT_GE(backend->FrameDelta(), 0.025);
  EXPECT_LT(backend->FrameDelta(), SdlWindowBackend::kMaxFrameDelta);
  SDL_Delay(250);
  ASSERT_TRUE(backend->PumpEvents(events));
  EXPECT_DOUBLE_EQ(backend->FrameDelta(), SdlWindowBackend::kMaxFrameDelta) << "a stall counts as the longest frame";
}

TEST_F(WindowBackendTest, QuitEndsTheLoop) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  std::vector<InputEvent> events;
  EXPECT_FALSE(backend->PumpEvents(events));
}

TEST(SdlWindowBackend, WithoutADisplayCreateFailsWithOneLine) {
  // The dummy driver is what SDL falls back to with no display; the game must not open an
  // invisible window there but say so and point to headless mode.
  const char* before = std::getenv("SDL_VIDEODRIVER");
  const std::string saved = before != nullptr ? before : "";
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  const auto backend = SdlWindowBackend::Create({}, error);
  if (before != nullptr) {
    ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  } else {
    ::unsetenv("SDL_VIDEODRIVER");
  }
  EXPECT_EQ(backend, nullptr);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "a failed Create leaves SDL video stopped";
}

}  // namespace
