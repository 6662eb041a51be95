#include "engine/render/camera.h"

#include <algorithm>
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
    std::erase_if(registry->cameras_, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
  }
}

Camera* Camera::Main(const Scene& scene) {
  const auto* registry = scene.FindService<CameraRegistry>();
  if (registry == nullptr) return nullptr;
  Camera* any = nullptr;
  for (const Ref<Camera>& ref : registry->Cameras()) {
    Camera* camera = ref.Get();
    if (camera == nullptr || !camera->IsActiveAndEnabled()) continue;
    if (camera->Owner().tag == kMainCameraTag) return camera;
    if (any == nullptr) any = camera;
  }
  return any;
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

Mat4 Camera::CameraToWorld() const {
  const Transform& t = GetTransform();
  return glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const Vec2 size = ScreenSize();
  const float halfHeight = orthographicSize;
  const float halfWidth = orthographicSize * Aspect();
  const Vec4 local{(screen.x / size.x - 0.5f) * 2.0f * halfWidth, (screen.y / size.y - 0.5f) * 2.0f * halfHeight,
                   screen.z, 1.0f};
  return Vec3(CameraToWorld() * local);
}

Mat4 Camera::WorldToScreenMatrix(Vec2 size) const {
  const float halfHeight = orthographicSize;
  const float halfWidth = size.y > 0 ? orthographicSize * size.x / size.y : orthographicSize;
  // Camera space (x right, y up, z forward) to pixels: scale the visible rectangle onto the
  // screen and move its centre to the screen's.
  Mat4 toPixels(1);
  toPixels = glm::translate(toPixels, Vec3(size.x * 0.5f, size.y * 0.5f, 0.0f));
  toPixels = glm::scale(toPixels, Vec3(size.x / (2.0f * halfWidth), size.y / (2.0f * halfHeight), 1.0f));
  return toPixels * glm::inverse(CameraToWorld());
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  return Vec3(WorldToScreenMatrix(ScreenSize()) * Vec4(world, 1.0f));
}

}  // namespace engine::render
