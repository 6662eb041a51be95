#include "engine/animation/clip.h"

#include <algorithm>
#include <utility>

#include "engine/core/scene_object.h"

namespace engine::animation {

namespace {

// Inserts `key` in time order; a key at the same time as an existing one replaces it.
template <class Key>
void InsertKey(std::vector<Key>& keys, const Key& key) {
  auto at =
      std::lower_bound(keys.begin(), keys.end(), key.time, [](const Key& k, float time) { return k.time < time; });
  if (at != keys.end() && at->time == key.time) {
    *at = key;
  } else {
    keys.insert(at, key);
  }
}

// The two keys around `time` and the fraction between them; both indices are equal when the
// time lies outside the keys (the nearest end holds).
template <class Key>
void Bracket(const std::vector<Key>& keys, float time, std::size_t& lo, std::size_t& hi, float& f) noexcept {
  f = 0;
  if (time <= keys.front().time) {
    lo = hi = 0;
    return;
  }
  if (time >= keys.back().time) {
    lo = hi = keys.size() - 1;
    return;
  }
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  hi = static_cast<std::size_t>(next - keys.begin());
  lo = hi - 1;
  const float span = keys[hi].time - keys[lo].time;
  f = span > 0 ? (time - keys[lo].time) / span : 1.0f;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(std::max(lengthSeconds, 0.0f)) {}

const Track* AnimationClip::FindTrack(std::string_view path) const noexcept {
  for (const Track& track : tracks_) {
    if (track.path == path) return &track;
  }
  return nullptr;
}

Track& AnimationClip::TrackFor(std::string_view path) {
  for (Track& track : tracks_) {
    if (track.path == path) return track;
  }
  Track& track = tracks_.emplace_back();
  track.path = std::string(path);
  return track;
}

AnimationClip& AnimationClip::PositionAt(float time, const Vec3& localPosition, std::string_view path) {
  InsertKey(TrackFor(path).position, PositionKey{time, localPosition});
  return *this;
}

AnimationClip& AnimationClip::RotationAt(float time, const Quat& localRotation, std::string_view path) {
  InsertKey(TrackFor(path).rotation, RotationKey{time, glm::normalize(localRotation)});
  return *this;
}

AnimationClip& AnimationClip::EulerAt(float time, const Vec3& localEulerDegrees, std::string_view path) {
  return RotationAt(time, QuatFromEulerDegrees(localEulerDegrees), path);
}

Vec3 AnimationClip::Sample(const std::vector<PositionKey>& keys, float time) noexcept {
  std::size_t lo = 0;
  std::size_t hi = 0;
  float f = 0;
  Bracket(keys, time, lo, hi, f);
  return keys[lo].value + (keys[hi].value - keys[lo].value) * f;
}

Quat AnimationClip::Sample(const std::vector<RotationKey>& keys, float time) noexcept {
  std::size_t lo = 0;
  std::size_t hi = 0;
  float f = 0;
  Bracket(keys, time, lo, hi, f);
  const Quat a = keys[lo].value;
  Quat b = keys[hi].value;
  // q and −q are the same rotation; take the one on a's side so the turn is the short one.
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(glm::slerp(a, b, f));
}

void AnimationClip::Apply(SceneObject& root, float time) const {
  for (const Track& track : tracks_) {
    SceneObject* target = track.path.empty() ? &root : root.Find(track.path);
    if (target == nullptr || !target->IsAlive()) continue;
    Transform& transform = target->GetTransform();
    if (!track.position.empty()) transform.SetLocalPosition(Sample(track.position, time));
    if (!track.rotation.empty()) transform.SetLocalRotation(Sample(track.rotation, time));
  }
}

}  // namespace engine::animation
