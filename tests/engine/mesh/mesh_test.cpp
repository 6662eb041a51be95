// A mesh is usable when every index names a vertex, every vertex has one normal and one UV, and
// every value is finite and in range; Validate names the first fault and where it is.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/mesh/generators.h"
#include "engine/mesh/mesh.h"
#include "tests/support/case_name.h"

namespace {

using engine::mesh::Mesh;
using engine::mesh::MeshFault;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Each case spoils a fresh unit box, which has 24 vertices and 12 triangles, so its 36 indices, 24
// normals and 24 UVs are the sizes the numbers below are counted from.
struct FaultCase {
  const char* name;
  std::function<void(Mesh&)> spoil;
  MeshFault fault;
  // For a bad value this is the element at fault. For a wrong count it is the length the spoiled
  // list ended up with: 37 indices, 23 normals or 25 UVs.
  std::size_t index;
  const char* says;  // a part of the message
};

const FaultCase kFaultCases[] = {
    {"IndicesNotInThrees", [](Mesh& m) { m.triangles.push_back(0); }, MeshFault::TriangleListNotTriples, 37,
     "not a multiple of 3"},
    {"NormalMissing", [](Mesh& m) { m.normals.pop_back(); }, MeshFault::NormalCountMismatch, 23, "23 normals for 24"},
    {"UvTooMany",
     [](Mesh& m) {
       m.uvs.push_back({0, 0});
     },
     MeshFault::UvCountMismatch, 25, "25 UVs for 24"},
    {"IndexPastTheEnd", [](Mesh& m) { m.triangles[7] = 24; }, MeshFault::IndexOutOfRange, 7, "is 24"},
    {"IndexHuge", [](Mesh& m) { m.triangles[35] = 0xFFFFFFFFu; }, MeshFault::IndexOutOfRange, 35, "4294967295"},
    {"PositionNaN", [](Mesh& m) { m.positions[5].y = kNaN; }, MeshFault::PositionNotFinite, 5, "position 5"},
    {"PositionInfinite", [](Mesh& m) { m.positions[0].z = -kInf; }, MeshFault::PositionNotFinite, 0, "not finite"},
    {"PositionTooFar", [](Mesh& m) { m.positions[3].x = 2e12f; }, MeshFault::PositionOutOfRange, 3, "beyond"},
    {"NormalNaN", [](Mesh& m) { m.normals[9].x = kNaN; }, MeshFault::NormalNotFinite, 9, "normal 9"},
    {"UvInfinite", [](Mesh& m) { m.uvs[11].y = kInf; }, MeshFault::UvNotFinite, 11, "UV 11"},
    {"UvTooFar", [](Mesh& m) { m.uvs[2].x = -1e13f; }, MeshFault::UvOutOfRange, 2, "beyond"},
    {"CountsBeforeValues",
     [](Mesh& m) {
       // Two faults at once: position 0 would be reported if values were looked at first, but the
       // expected answer is the UV count of 23.
       m.positions[0].x = kNaN;
       m.uvs.pop_back();
     },
     MeshFault::UvCountMismatch, 23, "UVs"},
};

class MeshFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(MeshFaults, ValidateNamesTheFirstFaultAndWhere) {
  const FaultCase& c = GetParam();
  Mesh mesh = engine::mesh::Box({});
  // The box must start valid, or the fault found below might not be the one the case put in.
  ASSERT_FALSE(mesh.Validate().has_value());
  c.spoil(mesh);
  const auto error = mesh.Validate();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->fault, c.fault);
  EXPECT_EQ(error->index, c.index);
  // Only a fragment is matched, so the rest of the wording is free to change.
  EXPECT_NE(error->message.find(c.says), std::string::npos) << error->message;
  EXPECT_FALSE(mesh.IsValid());
}

INSTANTIATE_TEST_SUITE_P(Mesh, MeshFaults, ::testing::ValuesIn(kFaultCases), support::CaseName());

TEST(Mesh, EmptyAndLargestInRangeMeshesAreValid) {
  EXPECT_TRUE(Mesh{}.IsValid());
  Mesh mesh = engine::mesh::Box({});
  // The limit itself is allowed, with either sign; the faults above use 2e12 and -1e13, which lie
  // beyond it.
  mesh.positions[0] = {engine::mesh::kMaxCoordinate, -engine::mesh::kMaxCoordinate, 0};
  mesh.normals[0] = {1e30f, 0, 0};  // normals are only copied or recomputed: any finite value
  mesh.uvs[0] = {engine::mesh::kMaxCoordinate, 0};
  EXPECT_TRUE(mesh.IsValid());
}

}  // namespace
