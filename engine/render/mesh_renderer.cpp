/*
 * Lights, culls, depth-sorts and submits the triangles of a scene's 3D meshes on the CPU, through
 * one MeshPass shared by the whole scene. Lights join its list as they load, and the first mesh
 * renderer drawn in a frame runs Draw for all of them. Draw first walks the registry's drawables
 * to fill vertices_ and triangles_, then sorts triangles_ and copies their vertices into sorted_
 * for submission. Triangles point at cached textures until the end of the pass, so a sprite's
 * stale copies are pruned before its mesh takes any.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/device/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_registry.h"

namespace engine::render {

namespace {

// Adds the pass on first use, so a light loading and a mesh drawing may come in either order.
MeshPass& PassOf(Scene& scene) {
  auto* pass = scene.FindService<MeshPass>();
  if (pass == nullptr) pass = &scene.AddService(std::make_unique<MeshPass>());
  return *pass;
}

/// The light when the scene has none: from the upper left, a little behind the viewer.
struct Light {
  Vec3 towards{0, 0, 1};  // the way the light travels
  Color color = Color::White();
  float intensity = 0.8f;
  float ambient = 0.3f;
};

// The normal and light.towards must be unit length. With intensity 0.8 and ambient 0.3, a face
// square to the light gets k = 1.1, clamped per channel after the multiplication, and one turned
// away gets 0.3. Alpha is the material's, unlit.
[[nodiscard]] Color Lit(const Material& material, const Light& light, const Vec3& normal) {
  const float diffuse = std::max(0.0f, -glm::dot(normal, light.towards)) * light.intensity;
  const float k = light.ambient + diffuse;
  const auto channel = [k](float c, float l) { return std::clamp(c * l * k, 0.0f, 1.0f); };
  return {channel(material.color.r, light.color.r), channel(material.color.g, light.color.g),
          channel(material.color.b, light.color.b), material.color.a};
}

}  // namespace

// Draw indexes positions, normals and uvs without bounds checks, so the mesh is validated here,
// before it is stored. A refused mesh also replaces the previous one: the filter ends up empty.
void MeshFilter::SetSharedMesh(std::shared_ptr<const mesh::Mesh> mesh) {
  if (mesh != nullptr) {
    if (const auto error = mesh->Validate()) {
      device::LogError("mesh filter: refusing an unusable mesh: " + error->message);
      mesh = nullptr;
    }
  }
  mesh_ = std::move(mesh);
}

void DirectionalLight::OnLoad() { PassOf(GetScene()).lights_.emplace_back(this); }

void DirectionalLight::OnDestroy() {
  // Looks the pass up without PassOf, so that destroying a light does not add a service to the
  // scene. References that have gone dead are swept out along with this light.
  if (auto* pass = GetScene().FindService<MeshPass>()) {
    std::erase_if(pass->lights_, [this](const Ref<DirectionalLight>& l) { return !l || l.Get() == this; });
  }
}

void MeshRenderer::DrawWorld(const WorldDrawContext& context) const {
  MeshPass& pass = PassOf(GetScene());
  // The first mesh renderer drawn in a frame draws them all.
  if (pass.drewOnce_ && pass.lastRenderer_ == &context.renderer && pass.lastFrame_ == context.renderer.FrameIndex())
    return;
  // The frame is marked before drawing; the scene's other mesh renderers then find the same
  // renderer and frame index and return early.
  pass.drewOnce_ = true;
  pass.lastRenderer_ = &context.renderer;
  pass.lastFrame_ = context.renderer.FrameIndex();
  pass.Draw(GetScene(), context);
}

// Keeps one entry per sprite address. A sprite with even one translucent pixel, or no pixels, has
// an entry without a texture and falls back to the sprite's own.
const Texture* MeshPass::TextureOf(const Sprite& sprite, Renderer& renderer) {
  auto entry = std::find_if(textures_.begin(), textures_.end(),
                            [&sprite](const SpriteTexture& t) { return t.sprite == &sprite; });
  if (entry == textures_.end()) entry = textures_.insert(textures_.end(), {&sprite, 0, false, Texture{}});
  // Only opaque entries are checked against the renderer: the others hold no texture, so the check
  // would rescan their pixels on every call. A failed creation leaves an invalid texture, so it is
  // tried again next time.
  if (entry->version != sprite.Version() || (entry->opaque && !entry->texture.BelongsTo(renderer))) {
    const Bitmap& pixels = sprite.Pixels();
    bool opaque = !pixels.Empty();
    for (int y = 0; opaque && y < pixels.Height(); ++y)
      for (int x = 0; opaque && x < pixels.Width(); ++x) opaque = pixels.At(x, y).a == 255;
    entry->version = sprite.Version();
    entry->opaque = opaque;
    entry->texture = opaque ? renderer.CreateTexture(pixels, true) : Texture{};
  }
  const Texture& texture = entry->opaque ? entry->texture : sprite.TextureFor(renderer);
  return texture.Valid() ? &texture : nullptr;
}

void MeshPass::PruneLitTextures(const Sprite& sprite, const Renderer& renderer) {
  // A sprite painted anew makes its copies stale: they are dropped, to be made again when met.
  // A list: dropping one leaves the pointers the frame holds to the others valid.
  litTextures_.remove_if([&](const LitTexture& t) {
    // Copies whose creation failed belong to no renderer, so they go too and get another try.
    return t.sprite == &sprite && (t.version != sprite.Version() || !t.texture.BelongsTo(renderer));
  });
}

const Texture* MeshPass::LitTextureOf(const Sprite& sprite, Color light, Renderer& renderer) {
  const auto step = [](float c) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * (kLightSteps - 1)));
  };
  const std::uint32_t key = (step(light.r) << 16) | (step(light.g) << 8) | step(light.b);
  // Neighbouring triangles mostly share their light.
  if (lastLit_ != nullptr && lastLit_->sprite == &sprite && lastLit_->light == key) {
    // A failed copy stays cached as invalid, so the triangles sharing this light do not each retry
    // it.
    return lastLit_->texture.Valid() ? &lastLit_->texture : nullptr;
  }
  auto entry = std::find_if(litTextures_.begin(), litTextures_.end(),
                            [&](const LitTexture& t) { return t.sprite == &sprite && t.light == key; });
  if (entry == litTextures_.end()) {
    Bitmap lit = sprite.Pixels();
    const float scale[3] = {static_cast<float>(key >> 16) / (kLightSteps - 1),
                            static_cast<float>((key >> 8) & 0xFF) / (kLightSteps - 1),
                            static_cast<float>(key & 0xFF) / (kLightSteps - 1)};
    const auto times = [](std::uint8_t c, float k) { return static_cast<std::uint8_t>(std::lround(c * k)); };
    for (int y = 0; y < lit.Height(); ++y) {
      for (int x = 0; x < lit.Width(); ++x) {
        Rgba8& p = lit.At(x, y);
        p = {times(p.r, scale[0]), times(p.g, scale[1]), times(p.b, scale[2]), 255};
      }
    }
    entry =
        litTextures_.insert(litTextures_.end(), {&sprite, sprite.Version(), key, renderer.CreateTriangleTexture(lit)});
  }
  // List nodes stay put when others are added, and Draw clears this pointer before pruning, so it
  // does not outlive its entry.
  lastLit_ = &*entry;
  return entry->texture.Valid() ? &entry->texture : nullptr;
}

void MeshPass::Draw(const Scene& scene, const WorldDrawContext& context) {
  stats_ = {};
  Light light;
  // Travels right, down and away from the viewer. A face with normal (0, 0, -1) gets about 0.795 ×
  // 0.8 + 0.3 = 0.94 of the material's colour.
  light.towards = glm::normalize(Vec3(0.35f, -0.5f, 0.8f));
  for (const Ref<DirectionalLight>& ref : lights_) {
    const DirectionalLight* l = ref.Get();
    if (l == nullptr || !l->IsActiveAndEnabled()) continue;
    light = {glm::normalize(l->GetTransform().Rotation() * Vec3(0, 0, 1)), l->color, l->intensity, l->ambient};
    break;
  }
  // Without a main camera these limits drop little more than triangles with a vertex at negative
  // depth.
  float nearPlane = 0.0f;
  float farPlane = 1e30f;
  if (const Camera* camera = Camera::Main(scene)) {
    nearPlane = camera->nearClipPlane;
    farPlane = camera->farClipPlane;
  }

  vertices_.clear();
  triangles_.clear();
  const auto* registry = scene.FindService<WorldRegistry>();
  if (registry == nullptr) return;
  for (const Ref<WorldDrawable>& ref : registry->Drawables()) {
    const auto* renderer = dynamic_cast<const MeshRenderer*>(ref.Get());
    if (renderer == nullptr || !renderer->IsActiveAndEnabled()) continue;
    const auto* filter = renderer->Owner().GetComponent<MeshFilter>();
    if (filter == nullptr || filter->SharedMesh() == nullptr) continue;
    const mesh::Mesh& mesh = *filter->SharedMesh();
    ++stats_.meshes;
    stats_.triangles += static_cast<int>(mesh.TriangleCount());

    const Material& material = renderer->material;
    const Texture* texture = nullptr;
    const Sprite* sprite = material.texture.empty() ? nullptr : context.sprites.Find(material.texture);
    if (sprite != nullptr) texture = TextureOf(*sprite, context.renderer);
    // Pre-lit copies for an opaque texture on an opaque material, in software (see the header).
    const bool preLit = sprite != nullptr && texture != nullptr && texture->Opaque() && material.color.a >= 1.0f &&
                        context.renderer.Software();
    if (preLit) {
      // Must come before pruning, which may free the entry this points to. Copies still current
      // survive, so triangles already queued by another mesh with this sprite keep valid pointers.
      lastLit_ = nullptr;
      PruneLitTextures(*sprite, context.renderer);
    }

    // UVs stay half a texel inside the texture: the software renderer reads the texel at u × width
    // (past the last one at u = 1), and beyond 0..1 the texture is clamped, not repeated.
    Vec2 uvMin(0, 0);
    Vec2 uvMax(1, 1);
    if (texture != nullptr && texture->Width() > 0 && texture->Height() > 0) {
      // For a texture 64 texels wide u stays within 0.0078 to 0.9922, so u = 1 reads texel 63
      // instead of 64.
      uvMin = Vec2(0.5f / static_cast<float>(texture->Width()), 0.5f / static_cast<float>(texture->Height()));
      uvMax = Vec2(1, 1) - uvMin;
    }

    const Mat4 localToWorld = renderer->GetTransform().LocalToWorld();
    const Mat4 toScreen = context.worldToScreen * localToWorld;
    const glm::mat3 linear(localToWorld);
    // A mirrored object turns its triangles' winding around.
    const float handedness = glm::determinant(linear) < 0 ? -1.0f : 1.0f;
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale:
    // stretching x by 2 halves a normal's x. It also handles mirroring, so smooth normals need no
    // handedness.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));

    corners_.resize(mesh.VertexCount());
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
      const Vec4 p = toScreen * Vec4(mesh.positions[i], 1.0f);
      // Keeps the division finite when w is zero or nearly so. Depth is left undivided, as it is
      // compared with the camera's planes and averaged for sorting.
      const float w = std::abs(p.w) > 1e-12f ? p.w : 1e-12f;
      corners_[i] = {{p.x / w, p.y / w}, p.z};
    }
    const bool smooth = material.shading == Shading::Smooth;
    if (smooth) {
      worldNormals_.resize(mesh.VertexCount());
      for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
        const Vec3 n = normalMatrix * mesh.normals[i];
        const float length = glm::length(n);
        // A normal of zero length cannot be normalised; it is replaced by one facing back along
        // the camera's +Z.
        worldNormals_[i] = length > 0 ? n / length : Vec3(0, 0, -1);
      }
    }

    const std::size_t count = mesh.TriangleCount();
    for (std::size_t t = 0; t < count; ++t) {
      const std::uint32_t ia = mesh.triangles[3 * t];
      const std::uint32_t ib = mesh.triangles[3 * t + 1];
      const std::uint32_t ic = mesh.triangles[3 * t + 2];
      const Corner& a = corners_[ia];
      const Corner& b = corners_[ib];
      const Corner& c = corners_[ic];
      if (a.depth < nearPlane || b.depth < nearPlane || c.depth < nearPlane) continue;
      if (a.depth > farPlane && b.depth > farPlane && c.depth > farPlane) continue;
      // The camera looks along +Z with x right and y up, so a face turned towards it runs
      // clockwise on the (y-up) screen.
      const Vec2 ab = b.screen - a.screen;
      const Vec2 ac = c.screen - a.screen;
      const float area = ab.x * ac.y - ab.y * ac.x;
      // Corners (0,0), (0,1), (1,0) run clockwise and give area = 0 × 0 - 1 × 1 = -1, so they are
      // kept. Triangles seen edge-on have area 0 and are dropped too.
      if (area * handedness >= 0) continue;

      const auto first = static_cast<std::uint32_t>(vertices_.size());
      const auto uvOf = [&mesh, &uvMin, &uvMax](std::uint32_t i) {
        // The mesh's v starts at the bottom of the image and the texture's at the top, hence 1 -
        // v.
        return glm::clamp(Vec2(mesh.uvs[i].x, 1.0f - mesh.uvs[i].y), uvMin, uvMax);
      };
      Color colors[3];
      if (smooth) {
        colors[0] = Lit(material, light, worldNormals_[ia]);
        colors[1] = Lit(material, light, worldNormals_[ib]);
        colors[2] = Lit(material, light, worldNormals_[ic]);
      } else {
        const Vec3 wa(localToWorld * Vec4(mesh.positions[ia], 1.0f));
        const Vec3 wb(localToWorld * Vec4(mesh.positions[ib], 1.0f));
        const Vec3 wc(localToWorld * Vec4(mesh.positions[ic], 1.0f));
        // Mirroring reverses the cross product, so handedness turns the normal outwards again.
        const Vec3 n = glm::cross(wb - wa, wc - wa) * handedness;
        const float length = glm::length(n);
        colors[0] = colors[1] = colors[2] = Lit(material, light, length > 0 ? n / length : Vec3(0, 0, -1));
      }
      const Texture* drawn = texture;
      if (preLit) {
        // This is the plain average of the three: 0.2, 0.4 and 0.9 give 0.3, then 0.3 + 0.6 / 3 =
        // 0.5.
        const Color mean = Lerp(Lerp(colors[0], colors[1], 0.5f), colors[2], 1.0f / 3.0f);
        // The copy already contains light and material colour, so the vertices turn white to avoid
        // applying them twice. Without a copy, the plain texture is tinted by the lit colours.
        if (const Texture* lit = LitTextureOf(*sprite, mean, context.renderer)) {
          drawn = lit;
          colors[0] = colors[1] = colors[2] = Color::White();
        }
      }
      vertices_.push_back({a.screen, colors[0], uvOf(ia)});
      vertices_.push_back({b.screen, colors[1], uvOf(ib)});
      vertices_.push_back({c.screen, colors[2], uvOf(ic)});
      // Stores an index because vertices_ may reallocate as it grows. The offset affects sorting
      // only, after the near and far tests.
      triangles_.push_back({(a.depth + b.depth + c.depth) / 3.0f + renderer->depthOffset, first, drawn});
    }
  }

  // Farthest first; among equals, creation order.
  std::stable_sort(triangles_.begin(), triangles_.end(),
                   [](const Triangle& x, const Triangle& y) { return x.depth > y.depth; });
  sorted_.clear();
  sorted_.reserve(vertices_.size());
  // Holds 0, 1, 2 and so on, and only grows. Each call passes its own slice of vertices, so its
  // indices start from 0 again and this one table serves them all.
  if (indices_.size() < vertices_.size()) {
    const std::size_t from = indices_.size();
    indices_.resize(vertices_.size());
    for (std::size_t i = from; i < indices_.size(); ++i) indices_[i] = static_cast<int>(i);
  }
  std::size_t runStart = 0;
  // Draws what sorted_ gained since the last flush, with the texture of the run that just ended.
  const auto flush = [&](const Texture* texture) {
    const std::size_t n = sorted_.size() - runStart;
    if (n == 0) return;
    context.renderer.DrawTriangles(texture, std::span<const Vertex>(sorted_).subspan(runStart, n),
                                   std::span<const int>(indices_).first(n));
    ++stats_.calls;
    runStart = sorted_.size();
  };
  for (std::size_t i = 0; i < triangles_.size(); ++i) {
    // Runs are not merged across the depth order: textures A, A, B, A take three calls, since
    // regrouping them would break farthest-first drawing.
    if (i > 0 && triangles_[i].texture != triangles_[i - 1].texture) flush(triangles_[i - 1].texture);
    const Triangle& t = triangles_[i];
    sorted_.insert(sorted_.end(), vertices_.begin() + t.first, vertices_.begin() + t.first + 3);
  }
  // The loop flushes only on a change of texture, so the last run is still waiting here.
  if (!triangles_.empty()) flush(triangles_.back().texture);
  stats_.drawn = static_cast<int>(triangles_.size());
}

}  // namespace engine::render
