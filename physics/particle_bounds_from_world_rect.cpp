/*
 * Fits the shape of a particle system to a world rectangle, optionally raised to the height of a
 * ground object. The rectangle is read anew on each run, so the shape follows when either object
 * moves.
 */
#include "physics/particle_bounds_from_world_rect.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/component_registration.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "framework/system/system_registration.h"
#include "geometry/components/world_rectangle.h"

namespace kestrune {

void ParticleBoundsFromWorldRect::DescribeFields(engine::FieldSet<ParticleBoundsFromWorldRect>& f) {
  f.Add("rectObject", &ParticleBoundsFromWorldRect::rectObject)
      .Add("groundObject", &ParticleBoundsFromWorldRect::groundObject);
}

void ParticleBoundsFromWorldRect::Sys::OnUpdateInstance(ParticleBoundsFromWorldRect& bounds) {
  // An unset rectangle object or a missing particle system leaves the shape as it is; a rectangle
  // object without a WorldRectangle throws instead.
  if (!bounds.rectObject) return;
  auto* system = bounds.GetComponent<engine::ParticleSystem>();
  if (!system) return;
  auto* source = bounds.rectObject->GetComponent<WorldRectangle>();
  if (!source)
    throw std::runtime_error(fmt::format("{}: ParticleBoundsFromWorldRect.rectObject {} has no WorldRectangle",
                                         bounds.gameObject().name(), bounds.rectObject->name()));
  // A copy, so raising it below does not move the source rectangle.
  Rectangle r = source->rect;
  if (bounds.groundObject) {
    const float ground = bounds.groundObject->transform().position().y;
    // Width and height stay the same: the rectangle is moved, not cropped.
    if (r.yMin() < ground) r.y = ground;
  }
  const glm::vec2 centre = r.center();
  system->shape.scale = {r.width, r.height, 0};
  // Converts the centre, taken after the ground step, from world space into the particle system's
  // local space.
  system->shape.position = system->transform().InverseTransformPoint({centre.x, centre.y, 0});
}

template void engine::ComponentRegistry::Register<ParticleBoundsFromWorldRect>();
template void SystemRegistry::Register<ParticleBoundsFromWorldRect::Sys>(std::string_view);

}  // namespace kestrune
