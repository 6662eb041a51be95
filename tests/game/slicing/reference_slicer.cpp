#include "tests/game/slicing/reference_slicer.h"

#include <cmath>
#include <optional>
#include <string>

#include <glm/geometric.hpp>

namespace reference {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::slicing::Plane;

// The one tolerance of the cut, in scene units (square units for cross products).
const float kEpsilon = 0.00001f;

// --- small vector steps, as the design states them -------------------------------------------

// "Normalised": a vector not longer than the tolerance becomes zero.
Vec3 Normalised(Vec3 v) {
  float length = glm::length(v);
  if (length > kEpsilon) return v / length;
  return Vec3(0, 0, 0);
}

// A split triangle's normal and a smoothed one: unit length, worked out in double so no size is
// too small; zero without a direction.
Vec3 UnitLength(Vec3 v) {
  double x = v.x;
  double y = v.y;
  double z = v.z;
  double length = std::sqrt(x * x + y * y + z * z);
  if (length > 0) return Vec3(float(x / length), float(y / length), float(z / length));
  return Vec3(0, 0, 0);
}

// --- what a side vertex stands for ---------------------------------------------------------------

struct Identity {
  enum Kind { SourceVertex, EdgeCrossing, CapCorner } kind = CapCorner;
  std::uint32_t first = 0;   // the source vertex, or the edge's smaller index
  std::uint32_t second = 0;  // the edge's larger index
};

bool SameVertex(const Identity& a, const Identity& b) {
  if (a.kind == Identity::CapCorner || b.kind == Identity::CapCorner) return false;
  return a.kind == b.kind && a.first == b.first && a.second == b.second;
}

struct WorkSide {
  Side lists;
  std::vector<Identity> identities;  // one per vertex
};

struct CornerToAdd {
  Vec3 position;
  std::optional<Vec3> normal;
  Vec2 uv;
  Identity identity;
};

struct State {
  const engine::mesh::Mesh* mesh = nullptr;
  Plane plane;
  game::slicing::SliceSettings settings;
  VertexIdentity identityRule = VertexIdentity::BySource;
  WorkSide positive;
  WorkSide negative;
  std::vector<Vec3> pointsAlongPlane;
  // For each pair of points: does the positive side's triangle go from the first to the second?
  std::vector<bool> positiveGoesForward;
};

bool IsPositive(const Plane& plane, Vec3 p) { return glm::dot(plane.normal, p) + plane.distance > 0; }

// --- adding triangles ------------------------------------------------------------------------------

// The index of the first vertex of the side that is the same as the corner, or -1.
long FindVertex(const State& state, const WorkSide& side, const CornerToAdd& corner) {
  for (std::size_t i = 0; i < side.lists.vertices.size(); i++) {
    bool same;
    if (state.identityRule == VertexIdentity::ByPosition)
      same = side.lists.vertices[i] == corner.position;
    else
      same = SameVertex(side.identities[i], corner.identity);
    if (same) return long(i);
  }
  return -1;
}

void ShiftTriangleIndeces(WorkSide& side, std::uint32_t by) {
  for (std::size_t i = 0; i < side.lists.triangles.size(); i++) side.lists.triangles[i] += by;
}

Vec3 ComputeNormal(int k, const CornerToAdd corners[3]) {
  Vec3 c1 = corners[0].position;
  Vec3 c2 = corners[1].position;
  Vec3 c3 = corners[2].position;
  if (k == 0) return UnitLength(glm::cross(c2 - c1, c3 - c1));
  if (k == 1) return UnitLength(glm::cross(c3 - c2, c1 - c2));
  return UnitLength(glm::cross(c1 - c3, c2 - c3));
}

void AddVertNormalUv(WorkSide& side, const CornerToAdd& corner, Vec3 normal, int k, bool addFirst) {
  if (addFirst) {
    side.lists.vertices.insert(side.lists.vertices.begin() + k, corner.position);
    side.lists.uvs.insert(side.lists.uvs.begin() + k, corner.uv);
    side.lists.normals.insert(side.lists.normals.begin() + k, normal);
    side.identities.insert(side.identities.begin() + k, corner.identity);
    side.lists.triangles.insert(side.lists.triangles.begin() + k, std::uint32_t(k));
  } else {
    side.lists.vertices.push_back(corner.position);
    side.lists.normals.push_back(normal);
    side.lists.uvs.push_back(corner.uv);
    side.identities.push_back(corner.identity);
    side.lists.triangles.push_back(std::uint32_t(side.lists.vertices.size() - 1));
  }
}

void AddTrianglesNormalsAndUvs(const State& state, WorkSide& side, const CornerToAdd corners[3], bool shareVertices,
                               bool addFirst) {
  for (int k = 0; k < 3; k++) {
    long found = FindVertex(state, side, corners[k]);
    if (k == 0 && addFirst) ShiftTriangleIndeces(side, 3);
    if (shareVertices && found >= 0) {
      side.lists.triangles.push_back(std::uint32_t(found));
      continue;
    }
    Vec3 normal = corners[k].normal ? *corners[k].normal : ComputeNormal(k, corners);
    AddVertNormalUv(side, corners[k], normal, k, addFirst);
  }
}

// --- crossing an edge ------------------------------------------------------------------------------

struct Crossing {
  Vec3 point;
  Vec2 uv;
};

// From p1, which must be on the negative side, toward p2 on the positive side.
Crossing GetRayPlaneIntersectionPointAndUv(const Plane& plane, Vec3 p1, Vec2 uv1, Vec3 p2, Vec2 uv2) {
  // GetDistanceRelativeToPlane: how far along the edge's direction the plane is.
  Vec3 direction = Normalised(p2 - p1);
  float normalDotDirection = glm::dot(plane.normal, direction);
  float t = 0;
  if (normalDotDirection != 0) t = (-glm::dot(plane.normal, p1) - plane.distance) / normalDotDirection;
  // Not before the edge's start nor past its end.
  float edgeLength = glm::length(p2 - p1);
  if (t < 0) t = 0;
  if (t > edgeLength) t = edgeLength;
  Crossing result;
  result.point = p1 + direction * t;
  // InterpolateUvs by the fraction of the edge.
  float s = 0;
  float below = glm::dot(plane.normal, p1 - p2);
  if (below != 0) s = (glm::dot(plane.normal, p1) + plane.distance) / below;
  if (s < 0) s = 0;
  if (s > 1) s = 1;
  result.uv = uv1 + (uv2 - uv1) * s;
  return result;
}

CornerToAdd SourceCorner(const State& state, std::uint32_t index) {
  const engine::mesh::Mesh& mesh = *state.mesh;
  CornerToAdd corner;
  corner.position = mesh.positions[index];
  std::uint32_t attributesFrom = index;
  if (state.identityRule == VertexIdentity::ByPosition) {
    for (std::uint32_t j = 0; j < mesh.positions.size(); j++) {
      if (mesh.positions[j] == corner.position) {
        attributesFrom = j;
        break;
      }
    }
  }
  corner.normal = mesh.normals[attributesFrom];
  corner.uv = mesh.uvs[attributesFrom];
  corner.identity.kind = Identity::SourceVertex;
  corner.identity.first = index;
  return corner;
}

CornerToAdd CrossingCorner(const State& state, std::uint32_t from, std::uint32_t to) {
  const engine::mesh::Mesh& mesh = *state.mesh;
  std::uint32_t negativeEnd = from;
  std::uint32_t positiveEnd = to;
  if (IsPositive(state.plane, mesh.positions[from])) {
    negativeEnd = to;
    positiveEnd = from;
  }
  Crossing crossing = GetRayPlaneIntersectionPointAndUv(state.plane, mesh.positions[negativeEnd], mesh.uvs[negativeEnd],
                                                        mesh.positions[positiveEnd], mesh.uvs[positiveEnd]);
  CornerToAdd corner;
  corner.position = crossing.point;
  corner.uv = crossing.uv;
  corner.identity.kind = Identity::EdgeCrossing;
  corner.identity.first = from < to ? from : to;
  corner.identity.second = from < to ? to : from;
  return corner;
}

// --- splitting one triangle --------------------------------------------------------------------------

// A triangle of a split, by the names of its corners: "1", "2", "3" for the source corners, "A"
// and "B" for the crossings.
struct Piece {
  bool positive;
  std::string corners;  // three letters
};

void SplitTriangle(State& state, std::uint32_t i1, std::uint32_t i2, std::uint32_t i3, bool p1, bool p2, bool p3) {
  CornerToAdd named[5] = {SourceCorner(state, i1), SourceCorner(state, i2), SourceCorner(state, i3)};
  std::vector<Piece> pieces;
  if (p2 == p3) {
    // C1 alone: A on C1 -> C2, B on C1 -> C3.
    named[3] = CrossingCorner(state, i1, i2);
    named[4] = CrossingCorner(state, i1, i3);
    pieces.push_back({p1, "1AB"});
    pieces.push_back({p2, "A23"});
    pieces.push_back({p2, "A3B"});
  } else if (p1 == p3) {
    // C2 alone: A on C1 -> C2, B on C2 -> C3; C1's side first.
    named[3] = CrossingCorner(state, i1, i2);
    named[4] = CrossingCorner(state, i2, i3);
    pieces.push_back({p1, "1A3"});
    pieces.push_back({p1, "AB3"});
    pieces.push_back({p2, "A2B"});
  } else {
    // C3 alone: A on C2 -> C3, B on C3 -> C1; C1's side first.
    named[3] = CrossingCorner(state, i2, i3);
    named[4] = CrossingCorner(state, i3, i1);
    pieces.push_back({p1, "12A"});
    pieces.push_back({p1, "1AB"});
    pieces.push_back({p3, "A3B"});
  }
  for (const Piece& piece : pieces) {
    CornerToAdd corners[3];
    for (int k = 0; k < 3; k++) {
      char name = piece.corners[std::size_t(k)];
      int which = name == 'A' ? 3 : name == 'B' ? 4 : name - '1';
      corners[k] = named[which];
      corners[k].normal.reset();  // computed
    }
    WorkSide& side = piece.positive ? state.positive : state.negative;
    AddTrianglesNormalsAndUvs(state, side, corners, state.settings.shareVertices, false);
  }
  state.pointsAlongPlane.push_back(named[3].position);
  state.pointsAlongPlane.push_back(named[4].position);
  // The positive piece that has both A and B: does B come right after A in it?
  bool forward = false;
  for (const Piece& piece : pieces) {
    std::size_t a = piece.corners.find('A');
    std::size_t b = piece.corners.find('B');
    if (piece.positive && a != std::string::npos && b != std::string::npos) forward = (a + 1) % 3 == b;
  }
  state.positiveGoesForward.push_back(forward);
}

// --- closing the cut -------------------------------------------------------------------------------

Vec3 GetHalfwayPoint(const std::vector<Vec3>& points) {
  if (points.empty()) return Vec3(0, 0, 0);
  Vec3 first = points[0];
  Vec3 best = first;
  float bestDistance = 0;
  for (std::size_t i = 0; i < points.size(); i++) {
    float distance = glm::length(points[i] - first);
    if (distance > bestDistance) {
      bestDistance = distance;
      best = points[i];
    }
  }
  return (first + best) * 0.5f;
}

CornerToAdd CapCorner(Vec3 position, Vec3 normal) {
  CornerToAdd corner;
  corner.position = position;
  corner.normal = normal;
  corner.uv = Vec2(0, 0);
  return corner;
}

void JoinPointsAlongPlane(State& state) {
  Vec3 h = GetHalfwayPoint(state.pointsAlongPlane);
  for (std::size_t i = 0; i + 1 < state.pointsAlongPlane.size(); i += 2) {
    Vec3 p = state.pointsAlongPlane[i];
    Vec3 q = state.pointsAlongPlane[i + 1];
    Vec3 m = Normalised(glm::cross(q - h, p - h));
    CornerToAdd hpq[3] = {CapCorner(h, -m), CapCorner(p, -m), CapCorner(q, -m)};
    CornerToAdd hqp[3] = {CapCorner(h, m), CapCorner(q, m), CapCorner(p, m)};
    // Each piece's cap runs along the segment against the way the piece's own triangle does.
    if (state.positiveGoesForward[i / 2]) {
      AddTrianglesNormalsAndUvs(state, state.positive, hqp, false, true);
      AddTrianglesNormalsAndUvs(state, state.negative, hpq, false, true);
    } else {
      AddTrianglesNormalsAndUvs(state, state.positive, hpq, false, true);
      AddTrianglesNormalsAndUvs(state, state.negative, hqp, false, true);
    }
  }
}

// --- hollow pieces and smoothing ----------------------------------------------------------------

std::vector<Vec3> FlipNormals(const std::vector<Vec3>& normals) {
  std::vector<Vec3> flipped;
  for (Vec3 n : normals) flipped.push_back(-n);
  return flipped;
}

void AddReverseTriangleWinding(Side& side) {
  std::uint32_t count = std::uint32_t(side.vertices.size());
  std::vector<Vec3> vertices = side.vertices;
  std::vector<Vec2> uvs = side.uvs;
  std::vector<Vec3> flipped = FlipNormals(side.normals);
  side.vertices.insert(side.vertices.end(), vertices.begin(), vertices.end());
  side.uvs.insert(side.uvs.end(), uvs.begin(), uvs.end());
  side.normals.insert(side.normals.end(), flipped.begin(), flipped.end());
  std::size_t before = side.triangles.size();
  for (std::size_t i = 0; i < before; i += 3) {
    std::uint32_t a = side.triangles[i];
    std::uint32_t b = side.triangles[i + 1];
    std::uint32_t e = side.triangles[i + 2];
    side.triangles.push_back(a + count);
    side.triangles.push_back(e + count);
    side.triangles.push_back(b + count);
  }
}

void DoSmoothing(Side& side) {
  for (Vec3& n : side.normals) n = Vec3(0, 0, 0);
  for (std::size_t i = 0; i < side.triangles.size(); i += 3) {
    std::uint32_t a = side.triangles[i];
    std::uint32_t b = side.triangles[i + 1];
    std::uint32_t e = side.triangles[i + 2];
    Vec3 face = glm::cross(side.vertices[b] - side.vertices[a], side.vertices[e] - side.vertices[a]);
    side.normals[a] += face;
    side.normals[b] += face;
    side.normals[e] += face;
  }
  for (Vec3& n : side.normals) n = UnitLength(n);
}

}  // namespace

Output Cut(const engine::mesh::Mesh& mesh, const Plane& plane, const game::slicing::SliceSettings& settings,
           VertexIdentity identity) {
  State state;
  state.mesh = &mesh;
  state.plane = plane;
  state.settings = settings;
  state.identityRule = identity;

  for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    std::uint32_t i1 = mesh.triangles[i];
    std::uint32_t i2 = mesh.triangles[i + 1];
    std::uint32_t i3 = mesh.triangles[i + 2];
    bool p1 = IsPositive(plane, mesh.positions[i1]);
    bool p2 = IsPositive(plane, mesh.positions[i2]);
    bool p3 = IsPositive(plane, mesh.positions[i3]);
    if (p1 == p2 && p2 == p3) {
      CornerToAdd corners[3] = {SourceCorner(state, i1), SourceCorner(state, i2), SourceCorner(state, i3)};
      AddTrianglesNormalsAndUvs(state, p1 ? state.positive : state.negative, corners, true, false);
    } else {
      SplitTriangle(state, i1, i2, i3, p1, p2, p3);
    }
  }

  if (settings.isSolid) {
    JoinPointsAlongPlane(state);
  } else if (settings.reverseWireTriangles) {
    AddReverseTriangleWinding(state.positive.lists);
    AddReverseTriangleWinding(state.negative.lists);
  }
  if (settings.smoothVertices) {
    DoSmoothing(state.positive.lists);
    DoSmoothing(state.negative.lists);
  }
  return Output{state.positive.lists, state.negative.lists, state.pointsAlongPlane};
}

}  // namespace reference
