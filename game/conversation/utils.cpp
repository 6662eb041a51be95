/*
 * Turns a list of points into a denser smooth curve that passes through them. GetSmoothPoints has
 * PathControlPointGenerator add one control point at each end, then samples Interp at even
 * parameter steps from 0 to 1.
 */
#include "game/conversation/utils.h"

#include <algorithm>
#include <cmath>

namespace game::conversation {
namespace {

// Points count as equal when they are closer than 1e-5 units.
[[nodiscard]] bool SamePoint(const engine::Vec3& a, const engine::Vec3& b) noexcept {
  const engine::Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

}  // namespace

std::vector<engine::Vec3> Utils::GetSmoothPoints(std::span<const engine::Vec3> points, int smooth) {
  // A single point would leave no section to interpolate, so short input comes back as it is.
  if (points.size() < 2 || smooth < 1) return {points.begin(), points.end()};
  std::vector<engine::Vec3> result{points[0]};
  const std::vector<engine::Vec3> path = PathControlPointGenerator(points);
  // Three points with a smooth of 20 make a path of 5, so 100 steps and 101 points.
  const int steps = smooth * static_cast<int>(path.size());
  result.reserve(static_cast<std::size_t>(steps) + 1);
  for (int i = 1; i <= steps; ++i) {
    result.push_back(Interp(path, static_cast<float>(i) / static_cast<float>(steps)));
  }
  return result;
}

std::vector<engine::Vec3> Utils::PathControlPointGenerator(std::span<const engine::Vec3> path) {
  std::vector<engine::Vec3> v(path.size() + 2);
  std::copy(path.begin(), path.end(), v.begin() + 1);
  const std::size_t last = v.size() - 1;
  // Each added end mirrors its neighbour: points at x 0 and 10 get ends at -10 and 20.
  v[0] = v[1] + (v[1] - v[2]);
  v[last] = v[last - 1] + (v[last - 1] - v[last - 2]);
  // When first and last point coincide the path is a loop, so the ends wrap round and the curve
  // closes without a corner.
  if (SamePoint(v[1], v[last - 1])) {
    v[0] = v[last - 2];
    v[last] = v[2];
  }
  return v;
}

engine::Vec3 Utils::Interp(std::span<const engine::Vec3> pts, float t) {
  const int sections = static_cast<int>(pts.size()) - 3;
  // At t = 1 the floor gives one section too many. With 5 points there are 2 sections, and the cap
  // turns k = 2 into 1 with u = 1, which keeps k + 3 inside the span.
  const int k =
      std::min(static_cast<int>(std::floor(t * static_cast<float>(sections))), static_cast<int>(pts.size()) - 4);
  const float u = t * static_cast<float>(sections) - static_cast<float>(k);
  const engine::Vec3& a = pts[static_cast<std::size_t>(k)];
  const engine::Vec3& b = pts[static_cast<std::size_t>(k) + 1];
  const engine::Vec3& c = pts[static_cast<std::size_t>(k) + 2];
  const engine::Vec3& d = pts[static_cast<std::size_t>(k) + 3];
  // At u = 0 this gives b and at u = 1 it gives c, so neighbouring sections meet at the given
  // points.
  return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) + (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) +
                 (-a + c) * u + 2.0f * b);
}

}  // namespace game::conversation
