#pragma once
// The cut done the slow, plain way, step by step as the slicer's design describes it: every
// vertex lookup is a scan of the side's list, every cap triangle shifts the triangle list and is
// inserted at the front of every list. It exists to check the fast cut against: both must give
// the same lists, element for element.
//
// Written apart from game/slicing on purpose (it shares no code with it but the plane and the
// mesh types), and cubic in the worst case: keep it to small meshes.
#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/mesh/mesh.h"
#include "game/slicing/plane.h"
#include "game/slicing/slice_settings.h"

namespace reference {

/// How a corner finds "the same vertex": the game's rule (the same source vertex, or the
/// crossing of the same source edge), or equal positions (what the slicer did before vertices
/// kept their identity, kept here to show the two agree on meshes where no positions repeat).
enum class VertexIdentity { BySource, ByPosition };

struct Side {
  std::vector<engine::Vec3> vertices;
  std::vector<std::uint32_t> triangles;
  std::vector<engine::Vec2> uvs;
  std::vector<engine::Vec3> normals;
};

struct Output {
  Side positive;
  Side negative;
  std::vector<engine::Vec3> pointsAlongPlane;
};

/// ComputeNewMeshes on a valid mesh and plane. Sides may come out empty (the fast cut reports
/// those as not cut instead).
[[nodiscard]] Output Cut(const engine::mesh::Mesh& mesh, const game::slicing::Plane& plane,
                         const game::slicing::SliceSettings& settings,
                         VertexIdentity identity = VertexIdentity::BySource);

}  // namespace reference
