#pragma once
// The scene's clock. Game time follows the time scale; real time does not. The backend feeds
// one real frame duration per frame (fixed 1/60 s headless, measured in a window).
#include <cstdint>

namespace engine {

class Clock {
 public:
  /// Starts a new frame that lasted `realDelta` seconds of real time.
  void BeginFrame(double realDelta) noexcept {
    ++frameCount_;
    realDelta_ = realDelta;
    delta_ = realDelta * timeScale_;
    realTime_ += realDelta_;
    time_ += delta_;
  }
  /// Starts a frame in which the game is suspended (a full-screen ad is up): real time and the
  /// frame count advance, game time does not (delta 0).
  void BeginSuspendedFrame(double realDelta) noexcept {
    ++frameCount_;
    realDelta_ = realDelta;
    delta_ = 0;
    realTime_ += realDelta_;
  }

  /// Seconds of game time since start.
  [[nodiscard]] double Time() const noexcept { return time_; }
  /// Game-time duration of this frame (0 while the time scale is 0).
  [[nodiscard]] double DeltaTime() const noexcept { return delta_; }
  [[nodiscard]] float DeltaTimeF() const noexcept { return static_cast<float>(delta_); }
  /// Seconds of real time since start, unaffected by the time scale.
  [[nodiscard]] double RealTime() const noexcept { return realTime_; }
  [[nodiscard]] double RealDeltaTime() const noexcept { return realDelta_; }
  [[nodiscard]] std::uint64_t FrameCount() const noexcept { return frameCount_; }
  [[nodiscard]] double TimeScale() const noexcept { return timeScale_; }
  /// Takes effect from the next frame on.
  void SetTimeScale(double scale) noexcept { timeScale_ = scale < 0 ? 0 : scale; }
  /// Length of one fixed physics step in game seconds.
  static constexpr double kFixedDeltaTime = 0.02;

 private:
  double time_ = 0;
  double delta_ = 0;
  double realTime_ = 0;
  double realDelta_ = 0;
  double timeScale_ = 1;
  std::uint64_t frameCount_ = 0;
};

}  // namespace engine
