#include "game/slicing/slices_metadata.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

#include <glm/geometric.hpp>

namespace game::slicing {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::mesh::Mesh;

constexpr std::uint32_t kNoVertex = 0xFFFFFFFFu;

/// The cut's normalisation: below kNormalizeEpsilon a vector has no direction.
Vec3 NormalizeOrZero(Vec3 v) noexcept {
  const float length = glm::length(v);
  return length > kNormalizeEpsilon ? v / length : Vec3{0, 0, 0};
}

/// A split triangle's or a smoothed normal: unit length whatever the triangles' size (the length
/// is taken in double, so the smallest slivers still get a direction), zero only without one.
Vec3 UnitOrZero(Vec3 v) noexcept {
  const double x = v.x, y = v.y, z = v.z;
  const double length = std::sqrt(x * x + y * y + z * z);
  if (!(length > 0)) return {0, 0, 0};
  return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length)};
}

/// ComputeNormal for corner `k` (0, 1, 2) of the triangle (a, b, c): the cross product of the two
/// edges leaving that corner, in winding order.
Vec3 ComputeNormal(int k, Vec3 a, Vec3 b, Vec3 c) noexcept {
  switch (k) {
    case 0:
      return UnitOrZero(glm::cross(b - a, c - a));
    case 1:
      return UnitOrZero(glm::cross(c - b, a - b));
    default:
      return UnitOrZero(glm::cross(a - c, b - c));
  }
}

struct PointAndUv {
  Vec3 point;
  Vec2 uv;
};

/// GetRayPlaneIntersectionPointAndUv, always from the edge's negative end (value ≤ 0) toward its
/// positive end, so both triangles that share an edge get the same point, bit for bit. The point
/// lies the distance t along the edge's direction (clamped to the edge, which rounding could
/// otherwise overshoot); the UV is interpolated by the fraction of the edge the point cuts off.
PointAndUv GetRayPlaneIntersectionPointAndUv(const Plane& plane, Vec3 p1, Vec2 uv1, Vec3 p2, Vec2 uv2) noexcept {
  const float value1 = plane.GetDistanceToPoint(p1);
  // GetDistanceRelativeToPlane
  const Vec3 edge = p2 - p1;
  const float length = glm::length(edge);
  const Vec3 direction = length > kNormalizeEpsilon ? edge / length : Vec3{0, 0, 0};
  const float along = glm::dot(plane.normal, direction);
  const float t = along != 0 ? std::clamp(-value1 / along, 0.0f, length) : 0.0f;
  // InterpolateUvs
  const float across = glm::dot(plane.normal, p1 - p2);
  const float s = across != 0 ? std::clamp(value1 / across, 0.0f, 1.0f) : 0.0f;
  return {.point = p1 + direction * t, .uv = uv1 + (uv2 - uv1) * s};
}

/// The side's first vertex for each crossed source edge (ShareVertices): open addressing over
/// the edge's two source indices, sized for every crossing the cut can make.
class EdgeTable {
 public:
  explicit EdgeTable(std::size_t edges) {
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, edges * 2));
    keys_.assign(capacity, kEmpty);
    values_.resize(capacity);
    mask_ = capacity - 1;
  }
  /// The slot of `key`: either holding it or empty.
  [[nodiscard]] std::size_t Slot(std::uint64_t key) const noexcept {
    std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    while (keys_[slot] != key && keys_[slot] != kEmpty) slot = (slot + 1) & mask_;
    return slot;
  }
  [[nodiscard]] std::uint32_t Find(std::uint64_t key) const noexcept {
    const std::size_t slot = Slot(key);
    return keys_[slot] == key ? values_[slot] : kNoVertex;
  }
  void Insert(std::uint64_t key, std::uint32_t vertex) noexcept {
    const std::size_t slot = Slot(key);
    keys_[slot] = key;
    values_[slot] = vertex;
  }

 private:
  // No edge has this key: its two source indices would be equal.
  static constexpr std::uint64_t kEmpty = ~0ull;
  std::vector<std::uint64_t> keys_;
  std::vector<std::uint32_t> values_;
  std::size_t mask_ = 0;
};

/// A corner of a triangle being added: a source vertex, or a crossing of a source edge.
struct Corner {
  Vec3 position;
  Vec2 uv;
  std::uint64_t edge;    // with a crossing: the source edge's two indices, smaller first
  std::uint32_t source;  // with a source vertex: its index; kNoVertex for a crossing
};

/// One side's lists while the triangles are distributed, with the vertex each crossed edge
/// became first, and (in `firstOfSource`, shared by both sides: a source vertex's corners only
/// ever go to its own side) the vertex each source vertex became first.
class SideBuilder {
 public:
  SideBuilder(Mesh& mesh, std::vector<std::uint32_t>& firstOfSource, bool shareVertices, std::size_t edges)
      : mesh_(mesh), firstOfSource_(firstOfSource), share_(shareVertices), crossings_(share_ ? edges : 0) {}

  /// A corner of a triangle the side takes whole: always one vertex per source vertex.
  void AddWholeCorner(const Mesh& source, std::uint32_t i) {
    std::uint32_t vertex = firstOfSource_[i];
    if (vertex == kNoVertex) {
      vertex = Append(source.positions[i], source.normals[i], source.uvs[i]);
      firstOfSource_[i] = vertex;
    }
    mesh_.triangles.push_back(vertex);
  }

  /// AddTrianglesNormalsAndUvs for a triangle made by splitting: its normals are computed, its
  /// corners shared only with ShareVertices.
  void AddSplitTriangle(const Corner& a, const Corner& b, const Corner& c) {
    const Corner* corners[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k) {
      const Corner& corner = *corners[k];
      const bool crossing = corner.source == kNoVertex;
      std::uint32_t vertex = kNoVertex;
      if (share_) vertex = crossing ? crossings_.Find(corner.edge) : firstOfSource_[corner.source];
      if (vertex == kNoVertex) {
        vertex = Append(corner.position, ComputeNormal(k, a.position, b.position, c.position), corner.uv);
        if (!crossing && firstOfSource_[corner.source] == kNoVertex) firstOfSource_[corner.source] = vertex;
        if (crossing && share_) crossings_.Insert(corner.edge, vertex);
      }
      mesh_.triangles.push_back(vertex);
    }
  }

 private:
  std::uint32_t Append(Vec3 position, Vec3 normal, Vec2 uv) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
  }

  Mesh& mesh_;
  std::vector<std::uint32_t>& firstOfSource_;
  bool share_;
  EdgeTable crossings_;
};

/// Room for a side: `front` vertices and indices kept in front for the cap, then at most the
/// triangles it can take whole and the ones splitting gives it.
void Prepare(Mesh& side, std::size_t front, std::size_t sourceVertices, std::size_t whole, std::size_t split) {
  const std::size_t vertices = front + std::min(sourceVertices, 3 * whole) + 6 * split;
  side.positions.reserve(vertices);
  side.normals.reserve(vertices);
  side.uvs.reserve(vertices);
  side.triangles.reserve(front + 3 * whole + 6 * split);
  side.positions.resize(front);
  side.normals.resize(front);
  side.uvs.resize(front);
  side.triangles.resize(front);
}

/// The three ways a triangle splits, by its lone corner: where A and B lie (each from C_i toward
/// C_j as written), and the three triangles in the order they are added, those of C1's side first.
///
///   lone   A        B        lone corner's side   other side
///   C1     C1 → C2  C1 → C3  (C1, A, B)           (A, C2, C3), (A, C3, B)
///   C2     C1 → C2  C2 → C3  (A, C2, B)           (C1, A, C3), (A, B, C3)
///   C3     C2 → C3  C3 → C1  (A, C3, B)           (C1, C2, A), (C1, A, B)
///
/// The lone corner's triangle runs along the cut from A to B only when C1 is alone. Returns
/// whether the positive side's triangle does.
template <class CrossingOf>
bool SplitTriangle(const Corner (&c)[3], const bool (&positive)[3], Corner& a, Corner& b, SideBuilder& positiveSide,
                   SideBuilder& negativeSide, CrossingOf crossingOf) {
  const int lone = positive[1] == positive[2] ? 0 : (positive[0] == positive[2] ? 1 : 2);
  SideBuilder& loneSide = positive[lone] ? positiveSide : negativeSide;
  SideBuilder& otherSide = positive[lone] ? negativeSide : positiveSide;
  switch (lone) {
    case 0:
      a = crossingOf(0, 1);
      b = crossingOf(0, 2);
      loneSide.AddSplitTriangle(c[0], a, b);
      otherSide.AddSplitTriangle(a, c[1], c[2]);
      otherSide.AddSplitTriangle(a, c[2], b);
      break;
    case 1:
      a = crossingOf(0, 1);
      b = crossingOf(1, 2);
      otherSide.AddSplitTriangle(c[0], a, c[2]);
      otherSide.AddSplitTriangle(a, b, c[2]);
      loneSide.AddSplitTriangle(a, c[1], b);
      break;
    default:
      a = crossingOf(1, 2);
      b = crossingOf(2, 0);
      otherSide.AddSplitTriangle(c[0], c[1], a);
      otherSide.AddSplitTriangle(c[0], a, b);
      loneSide.AddSplitTriangle(a, c[2], b);
      break;
  }
  const bool loneRunsForward = lone == 0;
  return positive[lone] == loneRunsForward;
}

}  // namespace

namespace detail {
SlicesMetadata MakeSlicesMetadata(const Mesh& mesh, const Plane& plane, const SliceSettings& settings,
                                  const std::vector<std::uint8_t>& positive, const TriangleCounts& counts) {
  SlicesMetadata metadata(plane, settings);
  metadata.ComputeNewMeshes(mesh, positive, counts);
  return metadata;
}
}  // namespace detail

void SlicesMetadata::ComputeNewMeshes(const Mesh& mesh, const std::vector<std::uint8_t>& positive,
                                      const detail::TriangleCounts& counts) {
  const std::vector<std::uint32_t>& triangles = mesh.triangles;
  const std::size_t splitTriangles = counts.split;

  // A solid cut closes each side with one cap triangle per split triangle; their vertices and
  // indices stand first, so the triangles' own vertices are numbered from after them.
  capTriangles_ = settings_.isSolid ? splitTriangles : 0;
  Prepare(positiveSide_, 3 * capTriangles_, mesh.VertexCount(), counts.wholePositive, splitTriangles);
  Prepare(negativeSide_, 3 * capTriangles_, mesh.VertexCount(), counts.wholeNegative, splitTriangles);
  pointsAlongPlane_.reserve(2 * splitTriangles);
  positiveRunsForward_.reserve(splitTriangles);

  std::vector<std::uint32_t> firstOfSource(mesh.VertexCount(), kNoVertex);
  SideBuilder positiveBuilder(positiveSide_, firstOfSource, settings_.shareVertices, 2 * splitTriangles);
  SideBuilder negativeBuilder(negativeSide_, firstOfSource, settings_.shareVertices, 2 * splitTriangles);
  for (std::size_t t = 0; t < triangles.size(); t += 3) {
    const std::uint32_t index[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
    const bool side[3] = {positive[index[0]] != 0, positive[index[1]] != 0, positive[index[2]] != 0};
    if (side[0] == side[1] && side[1] == side[2]) {
      SideBuilder& whole = side[0] ? positiveBuilder : negativeBuilder;
      for (std::uint32_t i : index) whole.AddWholeCorner(mesh, i);
      continue;
    }
    Corner corners[3];
    for (int k = 0; k < 3; ++k)
      corners[k] = {.position = mesh.positions[index[k]], .uv = mesh.uvs[index[k]], .edge = 0, .source = index[k]};
    // The crossing of the edge from corner k to corner l, always worked out from its negative end.
    const auto crossingOf = [&](int k, int l) {
      std::uint32_t from = index[k], to = index[l];
      if (side[k]) std::swap(from, to);
      const PointAndUv hit = GetRayPlaneIntersectionPointAndUv(plane_, mesh.positions[from], mesh.uvs[from],
                                                               mesh.positions[to], mesh.uvs[to]);
      const std::uint64_t edge = from < to ? (std::uint64_t{from} << 32 | to) : (std::uint64_t{to} << 32 | from);
      return Corner{.position = hit.point, .uv = hit.uv, .edge = edge, .source = kNoVertex};
    };
    Corner a, b;
    const bool forward = SplitTriangle(corners, side, a, b, positiveBuilder, negativeBuilder, crossingOf);
    pointsAlongPlane_.push_back(a.position);
    pointsAlongPlane_.push_back(b.position);
    positiveRunsForward_.push_back(forward);
  }

  if (settings_.isSolid) {
    JoinPointsAlongPlane();
  } else if (settings_.reverseWireTriangles) {
    AddReverseTriangleWinding(positiveSide_);
    AddReverseTriangleWinding(negativeSide_);
  }
  if (settings_.smoothVertices) {
    DoSmoothing(positiveSide_);
    DoSmoothing(negativeSide_);
  }
}

Vec3 SlicesMetadata::GetHalfwayPoint() const noexcept {
  if (pointsAlongPlane_.empty()) return {0, 0, 0};
  const Vec3 first = pointsAlongPlane_.front();
  Vec3 furthest = first;
  float furthestDistance = 0;
  for (const Vec3& point : pointsAlongPlane_) {
    const float distance = glm::distance(first, point);
    if (distance > furthestDistance) {
      furthestDistance = distance;
      furthest = point;
    }
  }
  return (first + furthest) * 0.5f;
}

void SlicesMetadata::JoinPointsAlongPlane() {
  const Vec3 halfway = GetHalfwayPoint();
  const std::size_t count = capTriangles_;
  assert(pointsAlongPlane_.size() == 2 * count && positiveSide_.positions.size() >= 3 * count);
  const auto put = [](Mesh& side, std::size_t at, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 normal) {
    side.positions[at] = p1;
    side.positions[at + 1] = p2;
    side.positions[at + 2] = p3;
    std::fill_n(side.normals.begin() + static_cast<std::ptrdiff_t>(at), 3, normal);
    std::fill_n(side.uvs.begin() + static_cast<std::ptrdiff_t>(at), 3, Vec2{0, 0});
  };
  for (std::size_t j = 0; j < count; ++j) {
    const Vec3 p = pointsAlongPlane_[2 * j];
    const Vec3 q = pointsAlongPlane_[2 * j + 1];
    const Vec3 m = NormalizeOrZero(glm::cross(q - halfway, p - halfway));  // the normal of (H, Q, P)
    // Each cap triangle was put at the front when it was made: the last one made comes first.
    const std::size_t at = 3 * (count - 1 - j);
    if (positiveRunsForward_[j]) {
      put(positiveSide_, at, halfway, q, p, m);
      put(negativeSide_, at, halfway, p, q, -m);
    } else {
      put(positiveSide_, at, halfway, p, q, -m);
      put(negativeSide_, at, halfway, q, p, m);
    }
  }
  for (std::size_t i = 0; i < 3 * count; ++i) {
    positiveSide_.triangles[i] = static_cast<std::uint32_t>(i);
    negativeSide_.triangles[i] = static_cast<std::uint32_t>(i);
  }
}

void SlicesMetadata::AddReverseTriangleWinding(Mesh& side) {
  const std::size_t vertices = side.positions.size();
  const auto offset = static_cast<std::uint32_t>(vertices);
  side.positions.resize(2 * vertices);
  std::copy_n(side.positions.begin(), vertices, side.positions.begin() + static_cast<std::ptrdiff_t>(vertices));
  side.uvs.resize(2 * vertices);
  std::copy_n(side.uvs.begin(), vertices, side.uvs.begin() + static_cast<std::ptrdiff_t>(vertices));
  side.normals.resize(2 * vertices);
  for (std::size_t i = 0; i < vertices; ++i) side.normals[vertices + i] = -side.normals[i];  // FlipNormals
  const std::size_t indices = side.triangles.size();
  side.triangles.resize(2 * indices);
  for (std::size_t t = 0; t < indices; t += 3) {
    side.triangles[indices + t] = side.triangles[t] + offset;
    side.triangles[indices + t + 1] = side.triangles[t + 2] + offset;
    side.triangles[indices + t + 2] = side.triangles[t + 1] + offset;
  }
}

void SlicesMetadata::DoSmoothing(Mesh& side) {
  std::fill(side.normals.begin(), side.normals.end(), Vec3{0, 0, 0});
  for (std::size_t t = 0; t < side.triangles.size(); t += 3) {
    const std::uint32_t a = side.triangles[t], b = side.triangles[t + 1], e = side.triangles[t + 2];
    const Vec3 face = glm::cross(side.positions[b] - side.positions[a], side.positions[e] - side.positions[a]);
    side.normals[a] += face;
    side.normals[b] += face;
    side.normals[e] += face;
  }
  for (Vec3& normal : side.normals) normal = UnitOrZero(normal);
}

}  // namespace game::slicing
