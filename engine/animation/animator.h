#pragma once
// Animator: plays AnimationClips on its object (and the object's tracked children) through named
// states, each a clip played once or looping. The knife's sweep through the phone is one such
// state; a press replays it from its first key.
//
// Where it runs in the frame (see runtime/runtime.h for the whole frame):
//   5. fixed steps: physics reads the object's transform as the animator left it last frame
//   6. component updates, in creation order: the animator advances its clip by the frame's
//      game-time delta and applies the pose
//   8. tweens: a tween on the same transform runs after the animator and wins
// Play applies the state's first pose at once and the clip does not advance in the frame of the
// Play, whether the Play came before or after the animator's own update (from another
// component, a routine or a trigger handler of the fixed step). So at the end of the frame of a
// Play the pose is the clip's pose at 0, and after k more frames it is the pose at the sum of
// those k frames' game deltas, whatever the components' creation order.
//
// States:
//   - Play("state") starts that state's clip from 0, also when that state is already playing.
//     An unknown name logs an error and changes nothing. A track of the clip whose child is
//     not below the object logs a warning and is skipped.
//   - A non-looping clip stops at its end: the pose holds its last keys, IsPlaying turns false,
//     the state stays current with NormalizedTime 1.
//   - A looping clip wraps by its length (no frame is lost across the wrap) and plays until the
//     next Play or Stop.
//   - Stop halts where it is, keeping the pose and the state.
// While its object is inactive or it is disabled the animator does not advance; it goes on from
// the same time when active again. Destroyed with its object, it touches nothing afterwards.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/core/component.h"

namespace engine::animation {

class Animator : public Component {
 public:
  Animator() = default;
  Animator(const Animator&) = default;
  ~Animator() override = default;

  /// Adds the state `name` (or replaces the state of that name) playing `clip`.
  void AddState(std::string name, std::shared_ptr<const AnimationClip> clip, bool loop = false);
  [[nodiscard]] bool HasState(std::string_view name) const noexcept { return FindState(name) != nullptr; }

  /// Starts `state`'s clip from its beginning (see the header comment).
  void Play(std::string_view state);
  /// Halts the current clip where it is.
  void Stop() noexcept { playing_ = false; }

  /// True while a clip runs: from a Play until a non-looping clip's end or a Stop.
  [[nodiscard]] bool IsPlaying() const noexcept { return playing_; }
  /// The state last played, "" before any.
  [[nodiscard]] std::string_view CurrentState() const noexcept;
  /// Seconds into the current cycle of the current clip.
  [[nodiscard]] double Time() const noexcept { return time_; }
  /// Time over the clip's length: in [0, 1] for a clip played once (1 at its end), in [0, 1) for
  /// a looping one; 0 before any Play, 1 for a clip of length 0.
  [[nodiscard]] double NormalizedTime() const noexcept;

 protected:
  void OnUpdate() override;

 private:
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    bool loop = false;
  };
  [[nodiscard]] const State* FindState(std::string_view name) const noexcept;
  void ApplyPose();

  std::vector<State> states_;
  int current_ = -1;  // index into states_
  double time_ = 0;
  bool playing_ = false;
  std::uint64_t playFrame_ = 0;  // the clock's frame of the last Play
};

}  // namespace engine::animation
