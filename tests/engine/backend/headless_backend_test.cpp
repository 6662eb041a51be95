// HeadlessBackend: fixed frames, injected input in order, drawing without a display.
#include "engine/backend/headless_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using engine::backend::HeadlessBackend;
using engine::input::InputEvent;

TEST(HeadlessBackend, FramesLastASixtiethAndInputComesInInjectedOrder) {
  HeadlessBackend backend;
  EXPECT_DOUBLE_EQ(backend.FrameDelta(), 1.0 / 60.0);
  EXPECT_EQ(backend.Width(), 540);
  EXPECT_EQ(backend.Height(), 960);

  // Pointer and key events are mixed on purpose, to show that they share one queue and are not
  // grouped by kind.
  backend.Inject(InputEvent::PointerDown({10, 20}));
  backend.Inject(InputEvent::KeyDown(engine::input::Key::Space));
  backend.Inject(InputEvent::PointerUp({30, 40}));
  std::vector<InputEvent> events;
  ASSERT_TRUE(backend.PumpEvents(events));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
  EXPECT_EQ(events[1].type, InputEvent::Type::KeyDown);
  EXPECT_EQ(events[2].type, InputEvent::Type::PointerUp);
  EXPECT_EQ(events[2].screenPosition, engine::Vec2(30, 40));

  // Emptied first, so that what is counted next can only come from the second pump.
  events.clear();
  ASSERT_TRUE(backend.PumpEvents(events));
  EXPECT_TRUE(events.empty()) << "each event is handed out once";
  // A requested quit shows up as a false return from the next pump.
  backend.RequestQuit();
  EXPECT_FALSE(backend.PumpEvents(events));
}

TEST(HeadlessBackend, BadSizesAndFrameTimesFallBackToDefaults) {
  // A zero width and a zero frame time are replaced by 540 and 1/60 s, while the usable values in
  // the second backend are taken as given.
  const HeadlessBackend zero({.width = 0, .height = 960, .frameDelta = 0});
  EXPECT_EQ(zero.Width(), 540);
  EXPECT_EQ(zero.Height(), 960);
  EXPECT_DOUBLE_EQ(zero.FrameDelta(), 1.0 / 60.0);
  const HeadlessBackend big({.width = 1080, .height = 1920, .frameDelta = 0.5});
  EXPECT_EQ(big.Width(), 1080);
  EXPECT_DOUBLE_EQ(big.FrameDelta(), 0.5);
}

TEST(HeadlessBackend, UsesTheDummyVideoDriverWhateverTheEnvironmentSays) {
  // A display driver named in the environment must not be tried: there is no display here.
  const char* before = std::getenv("SDL_VIDEODRIVER");
  // The value is copied because the setenv below may invalidate the pointer getenv returned.
  const std::string saved = before != nullptr ? before : "";
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  {
    // The inner block ends this backend's life before the last check, which needs SDL's video to
    // be down again.
    HeadlessBackend backend;
    const char* driver = SDL_GetCurrentVideoDriver();
    ASSERT_NE(driver, nullptr) << "video did not start";
    EXPECT_STREQ(driver, "dummy");
    engine::render::Renderer& renderer = backend.GetRenderer();
    renderer.BeginFrame(engine::Color::White());
    renderer.EndFrame();
    // The frame can be read back after EndFrame. Nothing was drawn over the clear colour, so the
    // bottom-left pixel is opaque white.
    EXPECT_EQ(renderer.ReadFrame().AtYUp(0, 0), (engine::render::Rgba8{255, 255, 255, 255}));
  }
  // A variable that was not set is removed again rather than set to an empty string, which is a
  // different state for later tests.
  if (before != nullptr) {
    ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  } else {
    ::unsetenv("SDL_VIDEODRIVER");
  }
  // SDL_WasInit returns the bits of the subsystems that are running, so 0 means video has been
  // shut down.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "video stops with the last backend";
}

}  // namespace
