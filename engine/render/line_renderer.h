#pragma once
// LineRenderer: a polyline drawn in the world through its positions, with a width and a colour
// that run from the first point to the last, and round ends. Positions are in the object's own
// space (or the world's with useWorldSpace) and Z is ignored.
#include <vector>

#include "engine/render/world_drawable.h"

namespace engine::render {

/// A colour from the start of a line to its end.
struct ColorGradient {
  Color start = Color::White();
  Color end = Color::White();
  [[nodiscard]] static constexpr ColorGradient Solid(Color color) noexcept { return {color, color}; }
  [[nodiscard]] constexpr Color Evaluate(float t) const noexcept { return Lerp(start, end, t); }
  friend constexpr bool operator==(const ColorGradient&, const ColorGradient&) = default;
};

class LineRenderer : public WorldDrawable {
 public:
  LineRenderer() = default;
  LineRenderer(const LineRenderer&) = default;
  ~LineRenderer() override = default;

  /// Width in scene units at the first and the last point.
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  ColorGradient colorGradient{};
  bool roundEnds = true;
  bool loop = false;
  bool useWorldSpace = false;

  [[nodiscard]] int PositionCount() const noexcept { return static_cast<int>(positions_.size()); }
  /// Grows with points at the origin, or drops points from the end.
  void SetPositionCount(int count);
  /// Ignored outside 0..PositionCount()-1.
  void SetPosition(int index, const Vec3& position);
  [[nodiscard]] Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  [[nodiscard]] const std::vector<Vec3>& Positions() const noexcept { return positions_; }

  void DrawWorld(const WorldDrawContext& context) const override;

 private:
  std::vector<Vec3> positions_;
};

}  // namespace engine::render
