#pragma once
// 3D meshes in the world: a MeshFilter holds the mesh of an object, a MeshRenderer draws it with a
// Material, lit by the scene's DirectionalLight (or a default light from the upper left when the
// scene has none: ambient plus diffuse on the material's colour).
//
// Every mesh renderer of the scene is drawn in one pass, when the first of them (in the world's
// draw order) is drawn: their triangles are moved to the world by each object's LocalToWorld,
// through the main camera to the screen, and
//   - back faces are dropped (a triangle is front-facing when it runs counter-clockwise seen
//     from outside, as engine::mesh::Mesh has it; a mirrored object stays right);
//   - a triangle with a vertex nearer than the camera's near plane, or all of them beyond its far
//     plane, is dropped whole (no clipping: keep meshes away from the near plane);
//   - the rest are sorted by the mean distance of their vertices (plus the renderer's
//     depthOffset), farthest first (painter's), across all mesh renderers, and drawn in that order, one
//     Renderer::DrawTriangles call per run of triangles with the same texture.
// Each triangle is given its own three vertices, so no two drawn triangles share an index: the
// software renderer's quad detection (see Renderer::DrawTriangles) never splits a call.
//
// On the software renderer an opaque textured material is drawn from pre-lit copies of its
// texture: each triangle takes the copy for its light (its flat light, or the mean of its
// corners' with smooth shading, in kLightSteps steps per channel) and is drawn with white
// vertex colours, which the software renderer copies texel by texel instead of modulating them
// pixel by pixel (several times faster). The copies are made once per light level met.
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/mesh/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/world_drawable.h"

namespace engine::render {

class Sprite;

enum class Shading {
  Flat,    // one normal per triangle, from its corners
  Smooth,  // the mesh's normals, per vertex
};

struct Material {
  /// Multiplies the texture (or is the colour, without one); its alpha makes the mesh translucent.
  Color color = Color::White();
  /// A sprite of the SpriteRegistry mapped by the mesh's UVs (v = 0 at the bottom of the image);
  /// empty, or a name the registry does not know: no texture. UVs beyond 0..1 are clamped.
  std::string texture;
  Shading shading = Shading::Smooth;
};

/// The mesh of an object: shared between objects (and clones) as a const mesh, or owned.
class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  MeshFilter(const MeshFilter&) = default;
  ~MeshFilter() override = default;

  [[nodiscard]] const std::shared_ptr<const mesh::Mesh>& SharedMesh() const noexcept { return mesh_; }
  /// Shares `mesh` (nullptr: none). A mesh that fails Validate() is refused (logged): none.
  void SetSharedMesh(std::shared_ptr<const mesh::Mesh> mesh);
  /// Takes `mesh` as this object's own (same checks as SetSharedMesh).
  void SetMesh(mesh::Mesh mesh) { SetSharedMesh(std::make_shared<const mesh::Mesh>(std::move(mesh))); }

 private:
  std::shared_ptr<const mesh::Mesh> mesh_;
};

/// The light of the 3D scene: it shines along its transform's +Z. The first active, enabled one
/// that has loaded lights every mesh.
class DirectionalLight : public Component {
 public:
  Color color = Color::White();
  /// Scale of the diffuse term.
  float intensity = 1.0f;
  /// Share of the light every face gets, whichever way it faces.
  float ambient = 0.25f;

 protected:
  void OnLoad() override;
  void OnDestroy() override;
};

/// Draws the MeshFilter of its object (nothing without one).
class MeshRenderer : public WorldDrawable {
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer&) = default;
  ~MeshRenderer() override = default;

  Material material{};
  /// Scene units added to this mesh's distance from the camera when triangles are sorted: a
  /// floor or a table top given a large one is drawn before everything standing on it, however
  /// large its triangles are.
  float depthOffset = 0;

  void DrawWorld(const WorldDrawContext& context) const override;
};

/// How the last pass went, for tests and benchmarks.
struct MeshPassStats {
  int meshes = 0;
  int triangles = 0;  // in the meshes drawn
  int drawn = 0;      // after culling and dropping
  int calls = 0;      // DrawTriangles calls
};

/// The scene's loaded lights and what the mesh pass reuses from frame to frame (a scene service
/// the first light or mesh renderer to draw adds).
class MeshPass {
 public:
  /// Light levels per channel of the pre-lit textures.
  static constexpr int kLightSteps = 32;
  [[nodiscard]] const MeshPassStats& Stats() const noexcept { return stats_; }

 private:
  friend class DirectionalLight;
  friend class MeshRenderer;
  struct Corner {
    Vec2 screen;
    float depth;
  };
  struct Triangle {
    float depth;
    std::uint32_t first;  // into vertices_
    const Texture* texture;
  };
  // An opaque sprite's texture with its texels multiplied by one light colour.
  struct LitTexture {
    const Sprite* sprite;
    std::uint64_t version;
    std::uint32_t light;  // the light's channels in kLightSteps steps, packed
    Texture texture;
  };
  // A sprite whose pixels are all opaque gets its own opaque texture here: drawn without
  // blending, a textured mesh fills far faster in software.
  struct SpriteTexture {
    const Sprite* sprite;
    std::uint64_t version;
    bool opaque;
    Texture texture;
  };
  void Draw(const Scene& scene, const WorldDrawContext& context);
  [[nodiscard]] const Texture* TextureOf(const Sprite& sprite, Renderer& renderer);
  /// The pre-lit copy of an opaque sprite for `light` (made on first use), or nullptr.
  [[nodiscard]] const Texture* LitTextureOf(const Sprite& sprite, Color light, Renderer& renderer);
  /// Drops the copies of `sprite` made from an older painting or for another renderer.
  void PruneLitTextures(const Sprite& sprite, const Renderer& renderer);

  std::deque<SpriteTexture> textures_;  // a deque: the pass keeps pointers to its textures
  std::list<LitTexture> litTextures_;
  const LitTexture* lastLit_ = nullptr;

  std::vector<Ref<DirectionalLight>> lights_;
  const Renderer* lastRenderer_ = nullptr;
  std::uint64_t lastFrame_ = 0;
  bool drewOnce_ = false;
  std::vector<Corner> corners_;
  std::vector<Vec3> worldNormals_;
  std::vector<Vertex> vertices_;
  std::vector<Triangle> triangles_;
  std::vector<Vertex> sorted_;
  std::vector<int> indices_;
  MeshPassStats stats_;
};

}  // namespace engine::render
