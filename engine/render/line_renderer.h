#pragma once
// LineRenderer: a polyline drawn in the world through its positions, `width` scene units thick,
// with round joints and, if asked, round ends; its colour runs from `colorGradient.start` at the
// first point to `.end` at the last, by length. Positions are in the object's own space (or the
// world's with useWorldSpace) and Z is ignored. The triangles are those of the UI's polyline
// (ui/polyline.h), built again only when the positions or the width change.
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/world_drawable.h"
#include "engine/ui/polyline.h"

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

  /// Scene units.
  float width = 0.1f;
  ColorGradient colorGradient{};
  bool roundEnds = true;
  bool useWorldSpace = false;

  [[nodiscard]] int PositionCount() const noexcept { return static_cast<int>(positions_.size()); }
  /// Grows with points at the origin, or drops points from the end.
  void SetPositionCount(int count);
  /// Ignored outside 0..PositionCount()-1.
  void SetPosition(int index, const Vec3& position);
  [[nodiscard]] Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> positions);
  [[nodiscard]] const std::vector<Vec3>& Positions() const noexcept { return positions_; }

  void DrawWorld(const WorldDrawContext& context) const override;

 private:
  void Build() const;

  std::vector<Vec3> positions_;
  // The triangles in line space with a colour per vertex, and what they were built from.
  mutable ui::PolylineMesh mesh_;
  mutable std::vector<Color> colors_;
  mutable std::vector<Vertex> vertices_;
  mutable bool dirty_ = true;
  mutable float builtWidth_ = -1;
  mutable bool builtRoundEnds_ = true;
  mutable ColorGradient builtGradient_{};
};

}  // namespace engine::render
