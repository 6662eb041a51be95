/*
 * Converts between screen pixels and world points for orthographic and perspective cameras, and
 * picks the scene's main camera from a registry that cameras join on load and leave on
 * destruction. ScreenToWorldPoint and WorldToScreenMatrix are two directions of one mapping, so a
 * change to the axes, sizes or focal length in one must be made in the other. The rays are built
 * on ScreenToWorldPoint.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"

namespace engine::render {

void Camera::OnLoad() {
  Scene& scene = GetScene();
  auto* registry = scene.FindService<CameraRegistry>();
  if (registry == nullptr) registry = &scene.AddService(std::make_unique<CameraRegistry>());
  registry->cameras_.emplace_back(this);
}

void Camera::OnDestroy() {
  if (auto* registry = GetScene().FindService<CameraRegistry>()) {
    // Also clears out references to cameras that are already gone.
    std::erase_if(registry->cameras_, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
  }
}

Camera* Camera::Main(const Scene& scene) {
  const auto* registry = scene.FindService<CameraRegistry>();
  if (registry == nullptr) return nullptr;
  Camera* tagged = nullptr;
  Camera* any = nullptr;
  for (const Ref<Camera>& ref : registry->Cameras()) {
    Camera* camera = ref.Get();
    // Cameras register on load, not on enabling, so inactive ones are in the list and must be
    // skipped.
    if (camera == nullptr || !camera->IsActiveAndEnabled()) continue;
    // Tagged and untagged cameras compete separately, and a tagged one wins whatever its depth:
    // tagged at 0 beats untagged at 5. On equal depth the one registered first stays.
    Camera*& best = camera->Owner().tag == kMainCameraTag ? tagged : any;
    if (best == nullptr || camera->depth > best->depth) best = camera;
  }
  return tagged != nullptr ? tagged : any;
}

Vec2 Camera::ScreenSize() const {
  if (const auto* input = GetScene().FindService<input::Input>(); input != nullptr && input->ScreenWidth() > 0) {
    return {static_cast<float>(input->ScreenWidth()), static_cast<float>(input->ScreenHeight())};
  }
  return ui::Canvas::kReferenceSize;
}

float Camera::Aspect() const {
  const Vec2 size = ScreenSize();
  return size.y > 0 ? size.x / size.y : 1.0f;
}

// Leaves out the object's scale, so scaling it does not change the view.
Mat4 Camera::CameraToWorld() const {
  const Transform& t = GetTransform();
  return glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
}

namespace {

/// Pixels per scene unit at one unit in front of a perspective camera.
[[nodiscard]] float FocalPixels(float fieldOfView, float screenHeight) {
  // At 0 degrees the tangent below would be 0 and the division would fail; towards 180 it grows
  // without bound. For 90 degrees and 1080 pixels the result is 540.
  const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
  return screenHeight * 0.5f / std::tan(fov * 0.5f);
}

}  // namespace

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const Vec2 size = ScreenSize();
  Vec4 local{0, 0, screen.z, 1.0f};
  if (orthographic) {
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * Aspect();
    local.x = (screen.x / size.x - 0.5f) * 2.0f * halfWidth;
    local.y = (screen.y / size.y - 0.5f) * 2.0f * halfHeight;
  } else {
    const float focal = FocalPixels(fieldOfView, size.y);
    // screen.z is the distance in front of the eye. With focal 540 on a 1920-wide screen, x = 1500
    // at distance 2 gives (1500 − 960) × 2 / 540 = 2 units right.
    local.x = (screen.x - size.x * 0.5f) * screen.z / focal;
    local.y = (screen.y - size.y * 0.5f) * screen.z / focal;
  }
  return Vec3(CameraToWorld() * local);
}

Mat4 Camera::WorldToScreenMatrix(Vec2 size) const {
  // Camera space (x right, y up, z forward) to pixels.
  Mat4 toPixels(1);
  if (orthographic) {
    // Scale the visible rectangle onto the screen and move its centre to the screen's.
    const float halfHeight = orthographicSize;
    const float halfWidth = size.y > 0 ? orthographicSize * size.x / size.y : orthographicSize;
    // glm multiplies on the right, so the scale written next acts first and this shift stays in
    // pixels.
    toPixels = glm::translate(toPixels, Vec3(size.x * 0.5f, size.y * 0.5f, 0.0f));
    toPixels = glm::scale(toPixels, Vec3(size.x / (2.0f * halfWidth), size.y / (2.0f * halfHeight), 1.0f));
  } else {
    // x' = focal·x + cx·z, y' = focal·y + cy·z, z' = z, w = z: dividing by w projects.
    const float focal = FocalPixels(fieldOfView, size.y);
    toPixels = Mat4(0);
    // glm indexes the column first: [2][3] is what copies z into w.
    toPixels[0][0] = focal;
    toPixels[1][1] = focal;
    toPixels[2][0] = size.x * 0.5f;
    toPixels[2][1] = size.y * 0.5f;
    toPixels[2][2] = 1.0f;
    toPixels[2][3] = 1.0f;
  }
  return toPixels * glm::inverse(CameraToWorld());
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec4 p = WorldToScreenMatrix(ScreenSize()) * Vec4(world, 1.0f);
  // A point on the eye's plane has no screen position; keep it finite.
  const float w = std::abs(p.w) > 1e-6f ? p.w : (p.w < 0 ? -1e-6f : 1e-6f);
  // z stays undivided, as the distance ScreenToWorldPoint expects. It is negative behind the
  // camera, where x and y come out mirrored about the screen's centre.
  return {p.x / w, p.y / w, p.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  const Vec3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  if (orthographic) return {onNear, glm::normalize(GetTransform().Rotation() * Vec3(0, 0, 1))};
  // Needs nearClipPlane above 0; at 0 the point is the eye itself and the direction has no length.
  return {onNear, glm::normalize(onNear - GetTransform().Position())};
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const { return ScreenPointToRay(viewport * ScreenSize()); }

}  // namespace engine::render
