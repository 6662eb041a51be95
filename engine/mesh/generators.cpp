/*
 * Builds triangle meshes from small parameter structs. Each generator fills a fresh Mesh through
 * AddVertex and AddTriangle and returns it by value: vertices go in first, and the list size noted
 * beforehand is the base for the indices that follow. Vertices are repeated wherever the normal or
 * UV changes, as at a hard edge or a texture seam, with the position worked out by the same
 * arithmetic so that the copies agree exactly. Limits on counts are checked with assert, so they
 * hold the caller to account only in builds that keep assertions.
 */
#include "engine/mesh/generators.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/time/random.h"

namespace engine::mesh {
namespace {

// Grows the three per-vertex lists together, so the returned index is valid in each of them.
// Adding to one list alone would break the one-normal-and-one-UV-per-vertex rule that
// Mesh::Validate() checks.
std::uint32_t AddVertex(Mesh& mesh, Vec3 position, Vec3 normal, Vec2 uv) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(normal);
  mesh.uvs.push_back(uv);
  return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
}

// Gives exactly 1 when i equals n, so the last row or column lands on the far edge without
// rounding. Converting before dividing avoids integer division; n must not be 0.
float Fraction(int i, int n) { return static_cast<float>(i) / static_cast<float>(n); }

}  // namespace

Mesh Box(const BoxDef& def) {
  // Each face: its outward normal and two in-plane axes with right × up = normal, so the corners
  // taken in the order (−,−), (+,−), (+,+), (−,+) run counter-clockwise seen from outside.
  struct Face {
    Vec3 normal, right, up;
  };
  constexpr Face kFaces[] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  constexpr float kSigns[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  const Vec3 half = def.size * 0.5f;
  Mesh mesh;
  for (const Face& face : kFaces) {
    // Each face starts its own four vertices because a corner needs a different normal on each of
    // its three faces.
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (const auto& s : kSigns) {
      // Every component of the sum is exactly −1, 0 or 1: a corner is the same on its three faces.
      const Vec3 unit = face.normal + s[0] * face.right + s[1] * face.up;
      // The signs −1 and 1 become UVs 0 and 1: the corner (1, −1) gets (1, 0).
      AddVertex(mesh, def.center + half * unit, face.normal, {(s[0] + 1) * 0.5f, (s[1] + 1) * 0.5f});
    }
    // The two triangles share the diagonal from corner 0 to corner 2 and keep the corner order,
    // and with it the outward winding.
    AddTriangle(mesh, first, first + 1, first + 2);
    AddTriangle(mesh, first, first + 2, first + 3);
  }
  return mesh;
}

Mesh Panel(const PanelDef& def) {
  assert(def.columns >= 1 && def.rows >= 1 && "Panel: at least one column and one row");
  Mesh mesh;
  // Both bounds are inclusive because n quads need n + 1 lines of vertices: 2 columns by 1 row
  // make 6 vertices and 4 triangles.
  for (int r = 0; r <= def.rows; ++r) {
    for (int c = 0; c <= def.columns; ++c) {
      const Vec2 uv{Fraction(c, def.columns), Fraction(r, def.rows)};
      AddVertex(mesh, {(uv.x - 0.5f) * def.size.x, (uv.y - 0.5f) * def.size.y, 0}, {0, 0, 1}, uv);
    }
  }
  // Vertices are stored row by row, so adding the stride to an index moves one row up in y.
  const auto stride = static_cast<std::uint32_t>(def.columns + 1);
  for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(def.rows); ++r) {
    for (std::uint32_t c = 0; c < static_cast<std::uint32_t>(def.columns); ++c) {
      // The quad's lower-left corner. With 2 columns the stride is 3, so r = 0, c = 1 gives a = 1
      // and the triangles (1, 2, 5) and (1, 5, 4).
      const std::uint32_t a = r * stride + c;
      AddTriangle(mesh, a, a + 1, a + stride + 1);
      AddTriangle(mesh, a, a + stride + 1, a + stride);
    }
  }
  return mesh;
}

Mesh Prism(const PrismDef& def) {
  assert(def.outline.size() >= 3 && "Prism: an outline of at least 3 points");
  const std::vector<Vec2>& outline = def.outline;
  const auto count = static_cast<std::uint32_t>(outline.size());
  Vec2 low = outline[0];
  Vec2 high = outline[0];
  for (const Vec2 p : outline) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // The floor keeps the UV division defined when all points share one x or one y, where it would
  // otherwise be 0 / 0.
  const Vec2 extent = glm::max(high - low, Vec2(1e-6f));
  const float half = def.depth * 0.5f;
  Mesh mesh;
  // The front, a fan counter-clockwise seen from +z; the back, the same fan the other way round.
  for (const float side : {1.0f, -1.0f}) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (const Vec2 p : outline) {
      const Vec2 uv = (p - low) / extent;
      // On the back u is mirrored, because +x points left for a viewer behind the prism.
      AddVertex(mesh, {p.x, p.y, side * half}, {0, 0, side}, side > 0 ? uv : Vec2(1 - uv.x, uv.y));
    }
    // A fan from the first point gives count − 2 triangles per face, 3 for a pentagon. It covers
    // the outline correctly only because the outline is convex.
    for (std::uint32_t k = 1; k + 1 < count; ++k) {
      if (side > 0) {
        AddTriangle(mesh, first, first + k, first + k + 1);
      } else {
        AddTriangle(mesh, first, first + k + 1, first + k);
      }
    }
  }
  for (std::uint32_t k = 0; k < count; ++k) {
    const Vec2 a = outline[k];
    // The modulo joins the last point back to the first, closing the ring of sides.
    const Vec2 b = outline[(k + 1) % count];
    const Vec2 along = b - a;
    // Turning a counter-clockwise edge a quarter turn clockwise points it outward: a bottom edge
    // along (1, 0) gives (0, −1). Neighbouring points must differ, since an edge of zero length
    // has no direction to normalise.
    const Vec3 normal = glm::normalize(Vec3(along.y, -along.x, 0));
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    AddVertex(mesh, {a.x, a.y, -half}, normal, {0, 0});
    AddVertex(mesh, {b.x, b.y, -half}, normal, {1, 0});
    AddVertex(mesh, {b.x, b.y, half}, normal, {1, 1});
    AddVertex(mesh, {a.x, a.y, half}, normal, {0, 1});
    AddTriangle(mesh, first, first + 1, first + 2);
    AddTriangle(mesh, first, first + 2, first + 3);
  }
  return mesh;
}

Mesh UvSphere(const UvSphereDef& def) {
  assert(def.segments >= 3 && def.rings >= 2 && "UvSphere: at least 3 segments and 2 rings");
  const int segments = def.segments;
  const int rings = def.rings;
  Mesh mesh;
  // Row r runs from the north pole (r = 0) to the south pole (r = rings); column s from u = 0 to
  // u = 1, the last column at the first one's position (the seam).
  for (int r = 0; r <= rings; ++r) {
    const float theta = std::numbers::pi_v<float> * Fraction(r, rings);
    for (int s = 0; s <= segments; ++s) {
      // The wrap gives the last column the angle 0 instead of a rounded 2π, so both sides of the
      // seam have identical positions. The UV below uses the unwrapped s and still reaches 1.
      const float phi = 2 * std::numbers::pi_v<float> * Fraction(s % segments, segments);
      Vec3 direction{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      // The poles are set outright because the sine of a rounded π is not exactly 0, which would
      // spread the south pole's vertices over slightly different positions.
      if (r == 0) direction = {0, 1, 0};
      if (r == rings) direction = {0, -1, 0};
      AddVertex(mesh, def.center + def.radius * direction, direction, {Fraction(s, segments), 1 - Fraction(r, rings)});
    }
  }
  const auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s), d = at(r + 1, s + 1);
      if (r != 0) AddTriangle(mesh, a, b, d);  // the top band's a and b are both the pole
      // In the bottom band c and d are both the pole, so this triangle would have no area. With 24
      // segments and 12 rings the two skips leave 2 × 24 × 11 = 528 triangles.
      if (r != rings - 1) AddTriangle(mesh, a, d, c);
    }
  }
  return mesh;
}

Mesh PhoneSlab(const PhoneSlabDef& def) {
  assert(def.cornerSegments >= 1 && def.edgeSegments >= 1 && def.faceRings >= 1 &&
         "PhoneSlab: at least one corner segment, edge segment and face ring");
  // Half the shorter side is the largest radius that fits; beyond it the arc centres in `inner`
  // would cross over the middle.
  const float radius = std::clamp(def.cornerRadius, 0.0f, std::min(def.width, def.height) * 0.5f);
  // With no radius a corner shrinks to one outline point; keeping the segments would stack several
  // points at the same position.
  const int cornerSegments = radius > 0 ? def.cornerSegments : 0;
  const Vec2 inner{def.width * 0.5f - radius, def.height * 0.5f - radius};

  // The outline, counter-clockwise seen from the front: each corner's quarter circle from the
  // top-right one on, then the straight edge to the next corner, with the rim's outward direction
  // at every point. The arcs start and end on exact axis directions, so the straight edges are
  // exactly straight.
  constexpr Vec2 kCornerSigns[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  // The first axis is repeated at the end so that corner + 1 can be used as an index without
  // wrapping.
  constexpr Vec2 kAxes[5] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}};
  std::vector<Vec2> outline;
  std::vector<Vec2> outward;
  for (int corner = 0; corner < 4; ++corner) {
    const Vec2 center = inner * kCornerSigns[corner];
    for (int k = 0; k <= cornerSegments; ++k) {
      // Each corner covers a quarter turn from its own start: corner 1 with k = 3 of 6 lies at
      // 135°. The max avoids dividing by 0 for a square corner.
      const float angle =
          std::numbers::pi_v<float> * 0.5f * (static_cast<float>(corner) + Fraction(k, std::max(cornerSegments, 1)));
      Vec2 direction{std::cos(angle), std::sin(angle)};
      if (k == 0) direction = kAxes[corner];
      if (k == cornerSegments && k > 0) direction = kAxes[corner + 1];
      outline.push_back(center + radius * direction);
      // A square corner (no arc) points diagonally out.
      outward.push_back(cornerSegments == 0 ? kCornerSigns[corner] * std::numbers::sqrt2_v<float> * 0.5f : direction);
    }
    const Vec2 end = outline.back();
    // This is the same expression the next corner uses for its first point. The loop below adds
    // just the points in between, as both ends already belong to the corners.
    const Vec2 nextStart = inner * kCornerSigns[(corner + 1) % 4] + radius * kAxes[corner + 1];
    for (int e = 1; e < def.edgeSegments; ++e) {
      outline.push_back(end + (nextStart - end) * Fraction(e, def.edgeSegments));
      outward.push_back(kAxes[corner + 1]);
    }
  }
  // Four corners of cornerSegments + 1 points plus edgeSegments − 1 per edge: the defaults 6 and 1
  // give 28.
  const auto count = static_cast<std::uint32_t>(outline.size());
  const float front = def.thickness * 0.5f;
  const auto frontUv = [&](Vec2 p) {
    return Vec2{def.frontUv.x + (p.x / def.width + 0.5f) * def.frontUv.width,
                def.frontUv.y + (p.y / def.height + 0.5f) * def.frontUv.height};
  };
  const auto backUv = [&](Vec2 p) {
    return Vec2{def.backUv.x + (0.5f - p.x / def.width) * def.backUv.width,
                def.backUv.y + (p.y / def.height + 0.5f) * def.backUv.height};
  };

  Mesh mesh;
  // A face: a centre vertex and `faceRings` rings scaled towards it, the last one the outline.
  const auto face = [&](float z, Vec3 normal, auto uvOf, bool reversed) {
    const std::uint32_t centre = AddVertex(mesh, {0, 0, z}, normal, uvOf(Vec2{0, 0}));
    for (int ring = 1; ring <= def.faceRings; ++ring) {
      const float scale = Fraction(ring, def.faceRings);
      for (const Vec2& p : outline) {
        // The last ring takes the outline's points unscaled, so the face meets the rim at
        // identical positions.
        const Vec2 q = ring == def.faceRings ? p : p * scale;
        AddVertex(mesh, {q.x, q.y, z}, normal, uvOf(q));
      }
    }
    const auto tri = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
      // The back lists the same points as the front but is seen from the other side, so swapping
      // two corners keeps its winding outward.
      if (reversed) std::swap(b, c);
      AddTriangle(mesh, a, b, c);
    };
    for (std::uint32_t i = 0; i < count; ++i) tri(centre, centre + 1 + i, centre + 1 + (i + 1) % count);
    for (int ring = 1; ring < def.faceRings; ++ring) {
      // Rings follow the centre vertex in blocks of `count`: with 28 points, ring 1 starts at
      // centre + 1 and ring 2 at centre + 29.
      const std::uint32_t in = centre + 1 + static_cast<std::uint32_t>(ring - 1) * count;
      const std::uint32_t out = in + count;
      for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t j = (i + 1) % count;
        tri(in + i, out + i, out + j);
        tri(in + i, out + j, in + j);
      }
    }
  };
  face(front, {0, 0, 1}, frontUv, false);
  face(-front, {0, 0, -1}, backUv, true);

  // The rim: a quad per outline segment, front and back rows with the outward normals.
  const auto rimFront = static_cast<std::uint32_t>(mesh.positions.size());
  // The rim repeats the outline's positions instead of reusing the faces' vertices, because its
  // normals point sideways.
  for (std::uint32_t i = 0; i < count; ++i)
    AddVertex(mesh, {outline[i].x, outline[i].y, front}, {outward[i].x, outward[i].y, 0}, backUv(outline[i]));
  const auto rimBack = static_cast<std::uint32_t>(mesh.positions.size());
  for (std::uint32_t i = 0; i < count; ++i)
    AddVertex(mesh, {outline[i].x, outline[i].y, -front}, {outward[i].x, outward[i].y, 0}, backUv(outline[i]));
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t j = (i + 1) % count;
    AddTriangle(mesh, rimBack + i, rimBack + j, rimFront + j);
    AddTriangle(mesh, rimBack + i, rimFront + j, rimFront + i);
  }
  return mesh;
}

Mesh RandomSoup(const RandomSoupDef& def) {
  // One generator supplies every value, so adding, removing or reordering a draw changes the mesh
  // a seed produces. The braced lists below evaluate left to right, which fixes the order within a
  // vertex.
  Random random(def.seed);
  const int vertexCount = def.vertexCount > 0 ? def.vertexCount : 3 * def.triangleCount;
  Mesh mesh;
  for (int i = 0; i < vertexCount; ++i) {
    Vec3 position{random.Range(-def.extent, def.extent), random.Range(-def.extent, def.extent),
                  random.Range(-def.extent, def.extent)};
    // The first vertex has nothing to copy, and the index must stay below i because vertex i is
    // not in the list yet.
    if (i > 0 && random.Value() < def.sharedPositions) position = mesh.positions[random.Range(0, i)];
    Vec3 normal{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    // A vector this short has no dependable direction, and a zero one cannot be normalised, so +z
    // stands in.
    normal = glm::length(normal) > 0.01f ? glm::normalize(normal) : Vec3{0, 0, 1};
    AddVertex(mesh, position, normal, {random.Value(), random.Value()});
  }
  for (int t = 0; t < def.triangleCount; ++t) {
    // vertexCount is at least 1 whenever this loop runs, since a request of 0 or less became 3 ×
    // triangleCount.
    const auto pick = [&] { return static_cast<std::uint32_t>(random.Range(0, vertexCount)); };
    const std::uint32_t a = pick(), b = pick(), c = pick();
    AddTriangle(mesh, a, b, c);
  }
  return mesh;
}

}  // namespace engine::mesh
