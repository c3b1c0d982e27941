/*
 * Keeps the list of enabled cameras, turns their fields into matrices and rays, and runs the
 * callbacks around drawing. The point conversions chain: screen pixels go through pixelRect to
 * 0..1 viewport coordinates and from there through the inverse matrices to the world, and world
 * points take the opposite way. The camera list and the callbacks are process-wide and have no
 * lock, so they belong to one thread.
 */
#include "engine/render/camera.h"

#include <fmt/format.h>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/transform.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/render/render_texture.h"

namespace kestrune::engine {

namespace {
std::vector<Camera*>& List() {
  static std::vector<Camera*> list;
  return list;
}

struct Callbacks {
  struct Entry {
    int id;
    bool preCull;
    Camera::Callback callback;
  };
  std::vector<Entry> entries;
  int nextId = 1;
};
Callbacks& AllCallbacks() {
  static Callbacks c;
  return c;
}

void Send(Camera& camera, bool preCull) {
  // By index: a callback may add or remove callbacks.
  auto& entries = AllCallbacks().entries;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].preCull == preCull) {
      // The copy keeps the function alive if the callback removes itself, or adds another and the
      // entries move in memory.
      Camera::Callback callback = entries[i].callback;
      callback(camera);
    }
}
}  // namespace

namespace {
// A camera must see a depth range: near = far makes a projection of infinities.
template <class Read>
auto WithClipCheck(Read read) {
  // Wraps a field's reader and puts the comparison off until the deferred work runs, as the other
  // plane may not have been read yet. The camera and ctx are held by address, so both must still
  // exist then.
  return [read = std::move(read)](void* target, const json& value, LoadContext& ctx) {
    read(target, value, ctx);
    auto* camera = static_cast<Camera*>(target);
    ctx.Defer([camera, &ctx] {
      // Written as a negated >= so that a NaN plane fails too.
      if (!(camera->farClipPlane - camera->nearClipPlane >= Camera::kMinClipDepth))
        ctx.Fail(fmt::format("farClipPlane {} must lie at least {} beyond nearClipPlane {}", camera->farClipPlane,
                             Camera::kMinClipDepth, camera->nearClipPlane));
    });
  };
}
}  // namespace

void Camera::DescribeFields(FieldSet<Camera>& f) {
  f.Add("orthographicSize", &Camera::orthographicSize, {kMinOrthographicSize, 1e6})
      .Add("rect", &Camera::rect, {0, 1})
      .Add("backgroundColor", &Camera::backgroundColor)
      .Add("clearFlags", &Camera::clearFlags)
      .Add("depth", &Camera::depth, {-1e4, 1e4})
      .Add("cullingMask", &Camera::cullingMask)
      .Add("nearClipPlane", &Camera::nearClipPlane, {-1e6, 1e6})
      .Add("farClipPlane", &Camera::farClipPlane, {-1e6, 1e6});
  // Both planes get the check, so it runs whichever of them is read.
  for (auto& field : f.out())
    if (field.name == "nearClipPlane" || field.name == "farClipPlane") field.read = WithClipCheck(std::move(field.read));
}

void Camera::SetTargetDisplay(int display) {
  targetDisplay_ = display;
  if (display != 0)
    Log::Warning(fmt::format("Camera on {} renders to display {}; the window has one display, so it is drawn there",
                             name(), display));
}

Camera::~Camera() {
  // The list holds raw pointers, so a camera still in it must leave before its memory goes.
  if (listIndex_ >= 0) OnEngineEnabledChanged(false);
}

void Camera::OnEngineEnabledChanged(bool enabled) {
  auto& list = List();
  if (enabled && listIndex_ < 0) {
    listIndex_ = static_cast<int>(list.size());
    list.push_back(this);
  } else if (!enabled && listIndex_ >= 0) {
    // The last camera fills the gap, which takes constant time but changes the list's order:
    // removing A from A, B, C leaves C, B, with C's index now 0. If this camera is the last one,
    // both writes land on itself, so its index may become -1 only afterwards.
    Camera* last = list.back();
    list[static_cast<std::size_t>(listIndex_)] = last;
    last->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = -1;
  }
}

const std::vector<Camera*>& Camera::allCameras() { return List(); }

glm::ivec2 Camera::targetSize() const {
  if (targetTexture) return {targetTexture->width(), targetTexture->height()};
  return {Device::info().screenWidth, Device::info().screenHeight};
}

glm::vec4 Camera::pixelRect() const {
  const glm::vec2 size(targetSize());
  // A rect of (0.5, 0, 0.5, 1) on a 1920 x 1080 target gives (960, 0, 960, 1080).
  return {rect.x * size.x, rect.y * size.y, rect.z * size.x, rect.w * size.y};
}

float Camera::aspect() const {
  const glm::vec4 p = pixelRect();
  // A target of size 0 (a minimised window) has no shape; square keeps the matrices finite.
  return p.z > 0 && p.w > 0 ? p.z / p.w : 1.0f;
}

bool Camera::CanView() const {
  const glm::vec4 p = pixelRect();
  return p.z >= 1 && p.w >= 1 && orthographicSize >= kMinOrthographicSize && std::isfinite(orthographicSize) &&
         farClipPlane - nearClipPlane >= kMinClipDepth;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // Camera space looks down -z, as GL's projection expects; the object looks down +z.
  const Transform& t = transform();
  // Built from position and rotation only, so a scale on the object does not change the view.
  const glm::mat4 world = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
  // Size 5 with an aspect of 1920 / 1080 reaches 5 units up and about 8.89 sideways.
  const float h = orthographicSize, w = orthographicSize * aspect();
  return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
  // A camera that sees nothing has no inverse projection: its centre, not NaN.
  if (!CanView()) return {transform().position(), transform().rotation() * glm::vec3(0, 0, 1)};
  const glm::mat4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  // Viewport 0..1 becomes clip -1..1, and a clip z of -1 is the near plane.
  const glm::vec4 near = inverse * glm::vec4(viewport.x * 2 - 1, viewport.y * 2 - 1, -1, 1);
  return {glm::vec3(near) / near.w, transform().rotation() * glm::vec3(0, 0, 1)};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  const glm::vec4 p = pixelRect();
  return ViewportPointToRay({p.z > 0 ? (screen.x - p.x) / p.z : 0, p.w > 0 ? (screen.y - p.y) / p.w : 0});
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec3 forward = transform().rotation() * glm::vec3(0, 0, 1);
  // Without a view, x and y give the viewport's centre, while the distance needs no projection and
  // is still worked out.
  if (!CanView()) return {0.5f, 0.5f, glm::dot(world - transform().position(), forward)};
  const glm::vec4 clip = projectionMatrix() * worldToCameraMatrix() * glm::vec4(world, 1);
  return {clip.x * 0.5f + 0.5f, clip.y * 0.5f + 0.5f, glm::dot(world - transform().position(), forward)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  const glm::vec4 p = pixelRect();
  return {p.x + v.x * p.z, p.y + v.y * p.w, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  // The ray starts on the near plane; the point lies `screen.z` in front of the camera itself.
  const Ray ray = ScreenPointToRay({screen.x, screen.y});
  const glm::vec3 forward = ray.direction;
  // With the near plane at -1000 and screen.z = 10, alongNear is -1000 and the point lies 1010
  // along the ray, which is 10 in front of the camera.
  const float alongNear = glm::dot(ray.origin - transform().position(), forward);
  return ray.GetPoint(screen.z - alongNear);
}

int Camera::AddPreCullCallback(Callback callback) {
  auto& c = AllCallbacks();
  // Both kinds of callback share one list and one run of ids, so RemoveCallback needs nothing but
  // the id.
  c.entries.push_back({c.nextId, true, std::move(callback)});
  return c.nextId++;
}

int Camera::AddPreRenderCallback(Callback callback) {
  auto& c = AllCallbacks();
  c.entries.push_back({c.nextId, false, std::move(callback)});
  return c.nextId++;
}

void Camera::RemoveCallback(int id) {
  auto& entries = AllCallbacks().entries;
  std::erase_if(entries, [id](const Callbacks::Entry& e) { return e.id == id; });
}

void Camera::SendPreCull(Camera& camera) { Send(camera, true); }
void Camera::SendPreRender(Camera& camera) { Send(camera, false); }

template void ComponentRegistry::Register<Camera>();

}  // namespace kestrune::engine
