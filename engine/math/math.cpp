#include "engine/math/math.h"

#include <cmath>

namespace engine {
namespace {

float Wrap360(float degrees) noexcept {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // fmod can hand back 360 - epsilon rounding to 360; keep the range half-open.
  return d >= 360.0f ? 0.0f : d;
}

}  // namespace

Quat QuatFromEulerDegrees(const Vec3& euler) noexcept {
  const Vec3 r = glm::radians(euler);
  const Quat qx = glm::angleAxis(r.x, Vec3{1, 0, 0});
  const Quat qy = glm::angleAxis(r.y, Vec3{0, 1, 0});
  const Quat qz = glm::angleAxis(r.z, Vec3{0, 0, 1});
  return qy * qx * qz;
}

Vec3 EulerDegreesFromQuat(const Quat& q) noexcept {
  // m = Ry * Rx * Rz; glm matrices are column-major, so element (row, col) is m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&m](int row, int col) { return m[col][row]; };
  const float sx = glm::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0;
  float z = 0;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Gimbal lock: only y + z (or y - z) is defined; put it all in y.
    y = std::atan2(-at(2, 0), at(0, 0));
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace engine
