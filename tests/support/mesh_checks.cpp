/*
 * Measures and checks triangle meshes, and makes random convex ones for tests to work on. The
 * random meshes start from a generated shape and pass through the same transform function that
 * tests can call, which keeps a closed mesh closed and facing out. Closedness is judged on
 * positions instead of vertex indices, so vertices doubled along a seam count as one. All
 * randomness comes from the caller's source, so the order of the draws is part of the result:
 * adding or moving one changes the shapes a given seed produces.
 */
#include "tests/support/mesh_checks.h"

#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/mesh/generators.h"

namespace support {

using engine::Vec3;
using engine::mesh::Mesh;

// Adds up the signed tetrahedra between the origin and each triangle, each being a·(b×c)/6. Parts
// outside the mesh cancel, so the origin may lie anywhere. For the corner tetrahedron with unit
// legs at the origin, three faces contain the origin and give 0, the fourth gives 1, and the
// result is 1/6.
double SignedVolume(const Mesh& mesh) {
  double volume = 0;
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const glm::dvec3 a(mesh.positions[mesh.triangles[t]]);
    const glm::dvec3 b(mesh.positions[mesh.triangles[t + 1]]);
    const glm::dvec3 c(mesh.positions[mesh.triangles[t + 2]]);
    volume += glm::dot(a, glm::cross(b, c));
  }
  return volume / 6;
}

// Numbers the distinct positions, then keeps a balance for each undirected edge. Triangles 0,1,2
// and 2,1,3 share edge 1-2: the first adds one, the second takes it away, and the edge is settled
// at 0.
std::optional<std::string> FindOpenEdge(const Mesh& mesh) {
  // Positions by their bits, with −0 made +0 so that equal positions are one key.
  std::map<std::array<std::uint32_t, 3>, std::size_t> ids;
  std::vector<std::size_t> idOf(mesh.positions.size());
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vec3 p = mesh.positions[i] + Vec3{0, 0, 0};
    const std::array<std::uint32_t, 3> key{std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y),
                                           std::bit_cast<std::uint32_t>(p.z)};
    // A position seen before keeps its first id, because emplace does not overwrite: positions A,
    // B, A get 0, 1, 0.
    idOf[i] = ids.emplace(key, ids.size()).first->second;
  }
  // +1 for each use from the smaller id to the larger, −1 for each use back.
  std::map<std::pair<std::size_t, std::size_t>, long> balance;
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    for (int k = 0; k < 3; ++k) {
      const std::size_t u = idOf[mesh.triangles[t + k]];
      const std::size_t v = idOf[mesh.triangles[t + (k + 1) % 3]];
      // When u equals v, neither line applies, which is how edges of zero length are left out.
      if (u < v) ++balance[{u, v}];
      if (v < u) --balance[{v, u}];
    }
  }
  for (const auto& [edge, count] : balance) {
    if (count == 0) continue;
    std::size_t from = 0, to = 0;
    // Finds a vertex for each id again. Several may share an id, but they have the same position,
    // so it does not matter which one is kept.
    for (std::size_t i = 0; i < idOf.size(); ++i) {
      if (idOf[i] == edge.first) from = i;
      if (idOf[i] == edge.second) to = i;
    }
    const Vec3 a = mesh.positions[from], b = mesh.positions[to];
    std::ostringstream out;
    // Nine significant digits tell any two different floats apart, so nearly equal positions do
    // not print alike.
    out.precision(9);
    out << "edge (" << a.x << ", " << a.y << ", " << a.z << ") - (" << b.x << ", " << b.y << ", " << b.z << ") is used "
        << count << " more time(s) one way than the other";
    return out.str();
  }
  return std::nullopt;
}

Mesh Transformed(const Mesh& mesh, const engine::Mat4& transform) {
  Mesh out = mesh;
  const glm::mat3 linear(transform);
  // Keeps normals perpendicular under uneven scaling. With x doubled, the normal (1, 1, 0) becomes
  // (0.5, 1, 0), still at right angles to the stretched edge (2, -1, 0). The linear part must be
  // invertible.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  for (Vec3& p : out.positions) p = Vec3(transform * engine::Vec4(p, 1));
  for (Vec3& n : out.normals) {
    const Vec3 m = normalMatrix * n;
    // A zero normal stays zero, as normalising it would divide by zero.
    n = glm::length(m) > 0 ? glm::normalize(m) : Vec3{0, 0, 0};
  }
  if (glm::determinant(linear) < 0)
    for (std::size_t t = 0; t + 2 < out.triangles.size(); t += 3) std::swap(out.triangles[t + 1], out.triangles[t + 2]);
  return out;
}

// Convexity and closedness survive scaling, shearing, turning and moving, so the result has both
// whatever is drawn. The upper bound of an integer Range is exclusive, so the switch sees 0, 1 or
// 2.
Mesh RandomConvexMesh(engine::Random& random, std::string* description) {
  Mesh mesh;
  std::ostringstream name;
  switch (random.Range(0, 3)) {
    case 0:
      mesh = engine::mesh::Box({});
      name << "box";
      break;
    case 1: {
      const int segments = random.Range(3, 24), rings = random.Range(2, 16);
      mesh = engine::mesh::UvSphere({.segments = segments, .rings = rings});
      name << "sphere " << segments << "x" << rings;
      break;
    }
    default: {
      const engine::mesh::PhoneSlabDef def{.cornerRadius = random.Range(0.0f, 0.3f),
                                           .cornerSegments = random.Range(1, 6),
                                           .edgeSegments = random.Range(1, 4),
                                           .faceRings = random.Range(1, 4)};
      mesh = engine::mesh::PhoneSlab(def);
      name << "slab r" << def.cornerRadius << " c" << def.cornerSegments << " e" << def.edgeSegments << " f"
           << def.faceRings;
      break;
    }
  }
  // Scale each axis, shear a little, turn about a random axis and move.
  const Vec3 scale{random.Range(0.2f, 3.0f), random.Range(0.2f, 3.0f), random.Range(0.2f, 3.0f)};
  // The matrix is indexed column first: these entries add up to half of y to x, and up to half of
  // z to y. The diagonal stays 1, so the volume is unchanged.
  engine::Mat4 shear(1);
  shear[1][0] = random.Range(-0.5f, 0.5f);
  shear[2][1] = random.Range(-0.5f, 0.5f);
  Vec3 axis{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
  // A very short axis has no dependable direction to normalise, so a fixed one takes its place.
  if (glm::length(axis) < 0.1f) axis = {0, 1, 0};
  const float angle = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
  const Vec3 offset{random.Range(-5.0f, 5.0f), random.Range(-5.0f, 5.0f), random.Range(-5.0f, 5.0f)};
  // Applies from right to left: scale, shear, turn, move. The scales are positive, so the
  // determinant is too and no winding is reversed.
  const engine::Mat4 transform = glm::translate(engine::Mat4(1), offset) *
                                 glm::rotate(engine::Mat4(1), angle, glm::normalize(axis)) * shear *
                                 glm::scale(engine::Mat4(1), scale);
  name << " scaled (" << scale.x << ", " << scale.y << ", " << scale.z << ") at (" << offset.x << ", " << offset.y
       << ", " << offset.z << ")";
  if (description) *description = name.str();
  return Transformed(mesh, transform);
}

game::slicing::Plane RandomPlaneThrough(const Mesh& mesh, engine::Random& random) {
  // A point inside: a random mix of a few vertices (a convex mesh holds every such mix).
  Vec3 point{0, 0, 0};
  float total = 0;
  for (int i = 0; i < 4; ++i) {
    const float weight = random.Range(0.05f, 1.0f);
    // The exclusive upper bound keeps the index in range; the mesh must have at least one vertex.
    point += weight * mesh.positions[static_cast<std::size_t>(random.Range(0, static_cast<int>(mesh.VertexCount())))];
    total += weight;
  }
  // Makes the weights sum to 1. Each is at least 0.05, so the total is at least 0.2 and never
  // zero.
  point /= total;
  Vec3 normal{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
  if (glm::length(normal) < 0.1f) normal = {1, 0, 0};
  return game::slicing::Plane::FromNormalAndPoint(normal, point);
}

}  // namespace support
