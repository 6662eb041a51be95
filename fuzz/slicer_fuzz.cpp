// The slicer under arbitrary input: meshes and planes made from the fuzzer's bytes, degenerate
// and non-finite ones included. Whatever comes in, Slice either refuses it (and only a mesh that
// fails Validate, or a plane that is not finite, zero or too large, is refused), reports it not
// cut (and then every triangle lies on one side), or cuts it into two pieces whose every index is
// valid, whose lists match and whose values are finite. A solid cut of a closed convex mesh
// gives two closed pieces.
//
// Built as a libFuzzer target with clang (-DFIBCHAT_FUZZ=ON, the fuzz preset); in the ordinary
// build fuzz_driver.cpp feeds it random bytes for a short test.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include <glm/geometric.hpp>

#include "engine/mesh/generators.h"
#include "engine/mesh/mesh.h"
#include "game/slicing/slice.h"
#include "tests/support/mesh_checks.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::mesh::Mesh;
using game::slicing::MeshSide;
using game::slicing::Plane;
using game::slicing::SliceSettings;
using game::slicing::SliceStatus;

void Check(bool ok, const std::string& what) {
  if (ok) return;
  std::fprintf(stderr, "slicer fuzz: %s\n", what.c_str());
  std::abort();
}

/// Reads the input front to back; past its end everything reads as zero.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
    return v;
  }
  /// Half the time a value from a short list (so that values repeat exactly and points fall on
  /// planes), else any 32 bits: NaN, infinities, subnormals and huge values included.
  float Float() {
    static constexpr float kValues[] = {0,     0.5f,   -0.5f, 1,     -1,     0.25f, 2,    -3,
                                        1e-3f, 1e-20f, 1e6f,  1e12f, -1e12f, 3e38f, 0.1f, -0.3f};
    const std::uint8_t pick = Byte();
    if (pick < 128) return kValues[pick % std::size(kValues)];
    const std::uint32_t bits = U32();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  Vec3 Vector() {
    const float x = Float(), y = Float();
    return {x, y, Float()};
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

SliceSettings Settings(std::uint8_t bits) {
  return {.isSolid = (bits & 1) != 0,
          .reverseWireTriangles = (bits & 2) != 0,
          .useGravity = (bits & 4) != 0,
          .shareVertices = (bits & 8) != 0,
          .smoothVertices = (bits & 16) != 0};
}

bool Finite(const Plane& plane) {
  return std::isfinite(plane.normal.x) && std::isfinite(plane.normal.y) && std::isfinite(plane.normal.z) &&
         std::isfinite(plane.distance);
}

/// The checks every answer of Slice must pass; returns the result for more.
game::slicing::SliceResult SliceAndCheck(const Mesh& mesh, const Plane& plane, const SliceSettings& settings) {
  auto result = game::slicing::Slice(mesh, plane, settings);
  const bool meshValid = mesh.IsValid();
  const bool planeUsable = Finite(plane) && plane.normal != Vec3(0, 0, 0);
  switch (result.status) {
    case SliceStatus::Refused:
      Check(result.error.has_value() && !result.error->message.empty(), "a refusal says why");
      Check(!result.pieces.has_value(), "a refusal makes nothing");
      Check(result.error->fault != game::slicing::SliceFault::InvalidMesh || !meshValid,
            "only an invalid mesh is refused as one: " + result.error->message);
      Check(result.error->fault == game::slicing::SliceFault::InvalidMesh || !planeUsable ||
                result.error->fault == game::slicing::SliceFault::PlaneValueNotFinite,
            "only an unusable plane is refused as one: " + result.error->message);
      break;
    case SliceStatus::NotCut:
      Check(meshValid && planeUsable, "not cut: a checked mesh and plane");
      for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        for (int k = 0; k < 3; ++k)
          Check(plane.SideOf(mesh.positions[mesh.triangles[t + static_cast<std::size_t>(k)]]) == result.wholeSide,
                "not cut, yet triangle " + std::to_string(t / 3) + " reaches the other side");
      }
      break;
    case SliceStatus::Cut: {
      Check(meshValid && planeUsable, "cut: a checked mesh and plane");
      const auto& pieces = *result.pieces;
      for (MeshSide side : {MeshSide::Positive, MeshSide::Negative}) {
        const Mesh& piece = pieces.SideMesh(side);
        const auto error = piece.Validate();
        Check(!error.has_value(), "a piece is a valid mesh: " + (error ? error->message : std::string()));
        Check(piece.TriangleCount() > 0, "a piece has triangles");
        Check(pieces.CapTriangleCount() <= piece.TriangleCount(), "the cap is part of the piece");
      }
      Check(pieces.PointsAlongPlane().size() % 2 == 0, "points along the plane come in pairs");
      break;
    }
  }
  return result;
}

/// Any mesh: counts, values and indices from the bytes, so lists may not match and indices may
/// point past the end.
void FuzzAnyMesh(Bytes& in) {
  Mesh mesh;
  const std::size_t vertices = in.Byte() % 48;
  const std::uint8_t layout = in.Byte();
  const std::size_t normals = layout & 1 ? in.Byte() % 48 : vertices;
  const std::size_t uvs = layout & 2 ? in.Byte() % 48 : vertices;
  for (std::size_t i = 0; i < vertices; ++i) mesh.positions.push_back(in.Vector());
  for (std::size_t i = 0; i < normals; ++i) mesh.normals.push_back(in.Vector());
  for (std::size_t i = 0; i < uvs; ++i) mesh.uvs.push_back({in.Float(), in.Float()});
  const std::size_t indices = in.Byte() % 97;
  for (std::size_t i = 0; i < indices; ++i)
    mesh.triangles.push_back(layout & 4 ? in.U32() : in.Byte() % static_cast<std::uint32_t>(vertices + 1));
  const Plane plane{.normal = in.Vector(), .distance = in.Float()};
  SliceAndCheck(mesh, plane, Settings(in.Byte()));
}

/// A closed convex mesh (a box, sphere or phone slab under a transform from the bytes, flat or
/// mirrored ones included) cut solid by a plane that often passes exactly through its vertices.
void FuzzClosedMesh(Bytes& in) {
  Mesh shape;
  switch (in.Byte() % 3) {
    case 0:
      shape = engine::mesh::Box({});
      break;
    case 1:
      shape = engine::mesh::UvSphere({.segments = 3 + in.Byte() % 14, .rings = 2 + in.Byte() % 8});
      break;
    default:
      shape = engine::mesh::PhoneSlab({.cornerRadius = static_cast<float>(in.Byte() % 5) * 0.05f,
                                       .cornerSegments = 1 + in.Byte() % 4,
                                       .edgeSegments = 1 + in.Byte() % 3,
                                       .faceRings = 1 + in.Byte() % 3});
      break;
  }
  // Matrix entries in eighths from −4 to 4 (zero and repeated rows included), or the identity.
  engine::Mat4 transform(1);
  if (in.Byte() & 1)
    for (int column = 0; column < 4; ++column)
      for (int row = 0; row < 3; ++row) transform[column][row] = (static_cast<float>(in.Byte()) - 128) / 32;
  const Mesh mesh = support::Transformed(shape, transform);
  if (!mesh.IsValid()) return;
  const auto open = support::FindOpenEdge(mesh);
  Check(!open.has_value(), "the shape is closed: " + (open ? *open : std::string()));

  const Vec3 vertex = mesh.positions[in.Byte() % mesh.VertexCount()];
  Plane plane;
  switch (in.Byte() % 3) {
    case 0:
      plane = Plane::FromNormalAndPoint(in.Vector(), vertex);
      break;
    case 1: {
      Vec3 axis{0, 0, 0};
      axis[in.Byte() % 3] = 1;
      plane = Plane::FromNormalAndPoint(axis, vertex);
      break;
    }
    default:
      plane = {.normal = in.Vector(), .distance = in.Float()};
      break;
  }
  SliceSettings settings = Settings(in.Byte());
  settings.isSolid = true;
  const auto result = SliceAndCheck(mesh, plane, settings);
  if (result.status != SliceStatus::Cut) return;
  for (MeshSide side : {MeshSide::Positive, MeshSide::Negative}) {
    const auto pieceOpen = support::FindOpenEdge(result.pieces->SideMesh(side));
    Check(!pieceOpen.has_value(), std::string(side == MeshSide::Positive ? "positive" : "negative") +
                                      " piece is closed: " + (pieceOpen ? *pieceOpen : std::string()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  if (in.Byte() & 1)
    FuzzClosedMesh(in);
  else
    FuzzAnyMesh(in);
  return 0;
}
