#pragma once
// Meshes made in code: the shapes the 3D minigame cuts, and the ones tests and benchmarks cut.
// Every shape is closed and wound counter-clockwise seen from outside, with unit normals pointing
// out; positions that several faces share are computed once, so a shared corner or seam is the
// same position bit for bit on every face that meets there.
#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/mesh/mesh.h"

namespace engine::mesh {

/// A box with hard edges: 24 vertices (four per face, each with the face's normal), 12 triangles;
/// each face maps the whole texture, (0, 0) at its bottom-left seen from outside.
struct BoxDef {
  Vec3 size{1, 1, 1};
  Vec3 center{0, 0, 0};
};
[[nodiscard]] Mesh Box(const BoxDef& def);

/// A sphere of latitude rings and longitude segments with smooth normals. The seam (u = 0 and
/// u = 1) and the poles have a vertex per segment at the same position, each with its own UV.
/// 2 × segments × (rings − 1) triangles.
struct UvSphereDef {
  float radius = 0.5f;
  int segments = 24;  // at least 3
  int rings = 12;     // latitude bands, at least 2
  Vec3 center{0, 0, 0};
};
[[nodiscard]] Mesh UvSphere(const UvSphereDef& def);

/// A phone-like slab: a rounded rectangle in x (width) and y (height) extruded along z (front at
/// +z). The front and back are flat with hard edges to the rim; the rim is smooth round the
/// corners. The front maps onto `frontUv` of the texture (where the display and its bezel are
/// painted), the back and the rim onto `backUv`, mirrored so that it reads right from behind.
/// `faceRings` concentric rings tessellate each face and `edgeSegments` splits every straight
/// edge, so the slab can be made as fine as a test or benchmark needs.
struct PhoneSlabDef {
  float width = 0.75f;
  float height = 1.5f;
  float thickness = 0.08f;
  float cornerRadius = 0.1f;  // 0: square corners
  int cornerSegments = 6;     // per quarter circle, at least 1
  int edgeSegments = 1;       // per straight edge, at least 1
  int faceRings = 2;          // at least 1
  Rect frontUv{0, 0, 0.5f, 1};
  Rect backUv{0.5f, 0, 0.5f, 1};
};
[[nodiscard]] Mesh PhoneSlab(const PhoneSlabDef& def);

/// A flat rectangle in x and y facing +z, centred on the origin, split into columns × rows quads
/// so that a texture drawn across it in perspective bends little (the software renderer maps
/// textures linearly on screen): a wall, a table top. UVs run 0..1 across the whole panel.
struct PanelDef {
  Vec2 size{1, 1};
  int columns = 1;  // at least 1
  int rows = 1;     // at least 1
};
[[nodiscard]] Mesh Panel(const PanelDef& def);

/// A flat convex outline in x and y (counter-clockwise seen from +z) extruded along z by `depth`,
/// centred on z = 0: a knife's blade, a handle. The front (+z) and back map the outline's bounding
/// box onto the whole texture; each side is a flat quad of its own.
struct PrismDef {
  std::vector<Vec2> outline;  // at least 3 points, convex
  float depth = 0.1f;
};
[[nodiscard]] Mesh Prism(const PrismDef& def);

/// Triangles at random: not closed, windings and normals at random, some triangles with a
/// repeated vertex and some vertices at another's position with their own normal and UV (seams).
/// The same seed gives the same mesh.
struct RandomSoupDef {
  std::uint64_t seed = 1;
  int triangleCount = 100;
  int vertexCount = 0;           // 0: three per triangle
  float extent = 1;              // positions in [−extent, extent]³
  float sharedPositions = 0.1f;  // share of vertices that copy an earlier vertex's position
};
[[nodiscard]] Mesh RandomSoup(const RandomSoupDef& def);

}  // namespace engine::mesh
