#pragma once
// Utils: the smooth curve of the level list's path, a uniform Catmull-Rom spline through the
// entries' positions.
#include <span>
#include <vector>

#include "engine/math/math.h"

namespace game::conversation {

class Utils {
 public:
  /// 1 + smooth × (points + 2) points, evenly spaced in the curve parameter over the whole path,
  /// from the first point to the last. Needs at least two points (returns them unchanged otherwise).
  [[nodiscard]] static std::vector<engine::Vec3> GetSmoothPoints(std::span<const engine::Vec3> points, int smooth);

 private:
  [[nodiscard]] static std::vector<engine::Vec3> PathControlPointGenerator(std::span<const engine::Vec3> path);
  [[nodiscard]] static engine::Vec3 Interp(std::span<const engine::Vec3> pts, float t);
};

}  // namespace game::conversation
