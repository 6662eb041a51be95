/*
 * Keeps the scene's list of drawables in step with loading and destruction, and turns that list
 * into one sorted pass of draw calls. Loading appends a reference to the WorldRegistry service,
 * destruction takes it out, and DrawWorld reads the list afresh on each call. The drawables it
 * picks share one context, whose DrawSprite projects a quad to screen pixels for the renderer.
 */
#include "engine/render/world_drawable.h"

#include <algorithm>
#include <memory>

#include "engine/core/scene.h"
#include "engine/render/sprite_registry.h"

namespace engine::render {

void WorldDrawable::OnLoad() {
  Scene& scene = GetScene();
  auto* registry = scene.FindService<WorldRegistry>();
  if (registry == nullptr) registry = &scene.AddService(std::make_unique<WorldRegistry>());
  registry->drawables_.emplace_back(this);
}

void WorldDrawable::OnDestroy() {
  if (auto* registry = GetScene().FindService<WorldRegistry>()) {
    // Also sweeps out references that no longer resolve.
    std::erase_if(registry->drawables_, [this](const Ref<WorldDrawable>& d) { return !d || d.Get() == this; });
  }
}

void WorldDrawContext::DrawSprite(const Sprite& sprite, const Mat4& localToWorld, Vec2 size, Color tint, bool flipX,
                                  bool flipY) const {
  const Texture& texture = sprite.TextureFor(renderer);
  if (!texture.Valid()) return;
  const Mat4 m = worldToScreen * localToWorld;
  // A flip swaps the corners: with size.x 4, x0 and x1 are -2 and 2, flipped 2 and -2.
  const float x0 = (flipX ? 0.5f : -0.5f) * size.x;
  const float x1 = -x0;
  const float y0 = (flipY ? 0.5f : -0.5f) * size.y;
  const float y1 = -y0;
  const auto at = [&m](float x, float y) {
    const Vec4 p = m * Vec4(x, y, 0, 1);
    return Vec2(p.x, p.y) / p.w;  // w is 1 through an orthographic camera
  };
  renderer.DrawTexture(texture, Quad{at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)}, tint);
}

void DrawWorld(const Scene& scene, Renderer& renderer, const SpriteRegistry& sprites, const Mat4& worldToScreen) {
  const auto* registry = scene.FindService<WorldRegistry>();
  if (registry == nullptr) return;
  std::vector<const WorldDrawable*> drawn;
  for (const Ref<WorldDrawable>& ref : registry->Drawables()) {
    if (const WorldDrawable* d = ref.Get(); d != nullptr && d->IsActiveAndEnabled()) drawn.push_back(d);
  }
  // Stable, so that drawables of equal sortingOrder keep their registration order.
  std::stable_sort(drawn.begin(), drawn.end(),
                   [](const WorldDrawable* a, const WorldDrawable* b) { return a->sortingOrder < b->sortingOrder; });
  const WorldDrawContext context{renderer, sprites, worldToScreen};
  for (const WorldDrawable* d : drawn) d->DrawWorld(context);
}

}  // namespace engine::render
