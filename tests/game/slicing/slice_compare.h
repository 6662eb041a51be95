#pragma once
// Compares the fast cut with the reference, element by element and bit for bit.
#include <gtest/gtest.h>

#include "engine/mesh/mesh.h"
#include "game/slicing/plane.h"
#include "game/slicing/slice_settings.h"
#include "tests/game/slicing/reference_slicer.h"

namespace reference {

/// Cuts with Slice and with the reference and says where they first differ. A mesh that Slice
/// reports as not cut must leave one of the reference's sides without triangles.
[[nodiscard]] ::testing::AssertionResult MatchesReference(const engine::mesh::Mesh& mesh,
                                                          const game::slicing::Plane& plane,
                                                          const game::slicing::SliceSettings& settings,
                                                          VertexIdentity identity = VertexIdentity::BySource);

}  // namespace reference
