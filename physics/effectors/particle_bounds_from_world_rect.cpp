#include "physics/effectors/particle_bounds_from_world_rect.h"

#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/transform.h"
#include "engine/render/particle_system.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/world_rectangle.h"

namespace kestrune {

void ParticleBoundsFromWorldRect::DescribeFields(engine::FieldSet<ParticleBoundsFromWorldRect>& f) {
  f.Add("rectObject", &ParticleBoundsFromWorldRect::rectObject)
      .Add("groundObject", &ParticleBoundsFromWorldRect::groundObject);
}

namespace {

// Below this world length per local unit an emitter axis is taken as scaled to nothing.
constexpr float kSmallestScale = 1e-6f;

struct LocalBox {
  glm::vec3 centre{0.0f};
  glm::vec3 size{0.0f};
};

// The box in the emitter's local space that holds the world rectangle r: each local axis gets
// the rectangle's extent along that axis's world direction, in local units (divided by the axis's
// world length). Exact for an emitter that is scaled and turned by right angles; otherwise the
// box holds the rectangle. A local axis scaled to nothing gets no extent and a centre of 0 on it.
// The axes are taken as perpendicular, as they are under any parents without skew.
LocalBox LocalBoxOf(const engine::Transform& emitter, const Rectangle& r) {
  const glm::vec2 c = r.center();
  const glm::vec3 offset = glm::vec3(c.x, c.y, 0) - emitter.position();
  LocalBox box;
  for (int k = 0; k < 3; ++k) {
    glm::vec3 unit(0.0f);
    unit[k] = 1;
    const glm::vec3 axis = emitter.TransformVector(unit);
    const float length = glm::length(axis);
    if (!(length > kSmallestScale)) continue;
    const glm::vec3 d = axis / length;
    box.centre[k] = glm::dot(offset, d) / length;
    box.size[k] = (std::abs(d.x) * r.width + std::abs(d.y) * r.height) / length;
  }
  return box;
}

}  // namespace

void ParticleBoundsFromWorldRect::Sys::OnUpdateInstance(ParticleBoundsFromWorldRect& bounds) {
  if (!bounds.rectObject) return;
  auto* system = bounds.GetComponent<engine::ParticleSystem>();
  if (!system) return;
  auto* source = bounds.rectObject->GetComponent<WorldRectangle>();
  if (!source)
    throw std::runtime_error(fmt::format("{}: ParticleBoundsFromWorldRect.rectObject {} has no WorldRectangle",
                                         bounds.gameObject().name(), bounds.rectObject->name()));
  Rectangle r = source->rect;
  if (bounds.groundObject) {
    const float ground = bounds.groundObject->transform().position().y;
    if (r.yMin() < ground) r.y = ground;
  }
  const LocalBox box = LocalBoxOf(system->transform(), r);
  system->shape.scale = box.size;
  system->shape.position = box.centre;
}

template void engine::ComponentRegistry::Register<ParticleBoundsFromWorldRect>();
template void SystemRegistry::Register<ParticleBoundsFromWorldRect::Sys>(std::string_view);

}  // namespace kestrune
