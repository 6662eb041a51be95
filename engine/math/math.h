#pragma once
// The engine's vector types: glm, with the names the rest of the code uses.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// An RGBA colour with float channels in [0, 1].
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  [[nodiscard]] static constexpr Color FromBytes(int r, int g, int b, int a = 255) noexcept {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
  }
  [[nodiscard]] static constexpr Color White() noexcept { return {1, 1, 1, 1}; }
  [[nodiscard]] static constexpr Color Black() noexcept { return {0, 0, 0, 1}; }
  [[nodiscard]] static constexpr Color Clear() noexcept { return {0, 0, 0, 0}; }
  [[nodiscard]] constexpr Color WithAlpha(float alpha) const noexcept { return {r, g, b, alpha}; }
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

[[nodiscard]] constexpr Color Lerp(const Color& a, const Color& b, float t) noexcept {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// Rotation from Euler angles in degrees, applied Z first, then X, then Y (yaw outermost).
[[nodiscard]] Quat QuatFromEulerDegrees(const Vec3& euler) noexcept;
/// Euler angles in degrees, each in [0, 360), that QuatFromEulerDegrees turns back into `q`.
[[nodiscard]] Vec3 EulerDegreesFromQuat(const Quat& q) noexcept;

/// An axis-aligned rectangle: `x`, `y` is the bottom-left corner.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  [[nodiscard]] constexpr Vec2 Min() const noexcept { return {x, y}; }
  [[nodiscard]] constexpr Vec2 Max() const noexcept { return {x + width, y + height}; }
  [[nodiscard]] constexpr Vec2 Center() const noexcept { return {x + width * 0.5f, y + height * 0.5f}; }
  [[nodiscard]] constexpr Vec2 Size() const noexcept { return {width, height}; }
  [[nodiscard]] constexpr bool Contains(Vec2 p) const noexcept {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
