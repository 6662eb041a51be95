#pragma once
// AnimationClip: a named, fixed-length piece of keyframed motion. Each track drives the local
// position and/or the local rotation of one object: the animated object itself (an empty path)
// or one of its descendants by a '/'-separated path of child names ("Blade/Tip"), resolved when
// the clip is applied, so a track whose object is missing or destroyed is simply skipped.
//
// Sampling at a time t (seconds from the clip's start):
//   - before a track's first key the first key's value holds, after its last key the last
//     key's value holds; between two keys positions interpolate linearly and rotations by slerp
//     the short way round (so 350° to 10° turns 20°, not 340°: give a turn of more than 180°
//     intermediate keys);
//   - keys are kept in time order whatever the order they were added in; a key added at the time
//     of an existing key of the same track replaces it;
//   - a track with no position keys leaves the position alone, likewise for rotation.
//
// Clips are plain data: build one, then share it (std::shared_ptr<const AnimationClip>) between
// the animators that play it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace engine {
class SceneObject;
}

namespace engine::animation {

struct PositionKey {
  float time = 0;
  Vec3 value{0, 0, 0};
};

struct RotationKey {
  float time = 0;
  Quat value{1, 0, 0, 0};
};

struct Track {
  /// "" for the animated object itself, else a path of child names below it.
  std::string path;
  std::vector<PositionKey> position;  // in time order
  std::vector<RotationKey> rotation;  // in time order
};

class AnimationClip {
 public:
  /// A negative length counts as 0.
  AnimationClip(std::string name, float lengthSeconds);

  [[nodiscard]] const std::string& Name() const noexcept { return name_; }
  [[nodiscard]] float Length() const noexcept { return length_; }
  [[nodiscard]] const std::vector<Track>& Tracks() const noexcept { return tracks_; }
  /// The track of `path`, or nullptr.
  [[nodiscard]] const Track* FindTrack(std::string_view path) const noexcept;

  /// Adds a key to the track of `path` (created on first use). Each returns the clip, so a clip
  /// reads as a list of keys.
  AnimationClip& PositionAt(float time, const Vec3& localPosition, std::string_view path = {});
  AnimationClip& RotationAt(float time, const Quat& localRotation, std::string_view path = {});
  /// A rotation key from Euler angles in degrees (as Transform::SetLocalEulerAngles reads them).
  AnimationClip& EulerAt(float time, const Vec3& localEulerDegrees, std::string_view path = {});

  /// Sets the local transforms of `root` and its tracked descendants to the pose at `time`.
  void Apply(SceneObject& root, float time) const;

  /// The value of a key list at `time` (see the sampling rules above); the list is not empty.
  [[nodiscard]] static Vec3 Sample(const std::vector<PositionKey>& keys, float time) noexcept;
  [[nodiscard]] static Quat Sample(const std::vector<RotationKey>& keys, float time) noexcept;

 private:
  Track& TrackFor(std::string_view path);

  std::string name_;
  float length_;
  std::vector<Track> tracks_;
};

}  // namespace engine::animation
