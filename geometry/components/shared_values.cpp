/*
 * Describes the fields of five small geometry components to the engine's field system and
 * instantiates their registration. Each DescribeFields pairs an authored name with a member
 * pointer, and the spatial values also pass a pair of numeric bounds.
 */
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "geometry/components/shapes/padding_component.h"
#include "geometry/components/positions/position_1d.h"
#include "geometry/components/shapes/radius.h"
#include "geometry/components/motion/velocity_2d.h"

namespace kestrune {

void PaddingComponent::DescribeFields(engine::FieldSet<PaddingComponent>& f) {
  f.Add("padding", &PaddingComponent::padding);
}
// The lower bound is 0 here, whereas the position and velocity fields below accept both signs.
void Radius::DescribeFields(engine::FieldSet<Radius>& f) { f.Add("value", &Radius::value, {0, 1e4}); }
void Velocity2D::DescribeFields(engine::FieldSet<Velocity2D>& f) {
  f.Add("velocity", &Velocity2D::velocity, {-1e6, 1e6});
}
void Position1D::DescribeFields(engine::FieldSet<Position1D>& f) {
  f.Add("position", &Position1D::position, {-1e6, 1e6});
}
void Position1DList::DescribeFields(engine::FieldSet<Position1DList>& f) {
  f.Add("positions", &Position1DList::positions, {-1e6, 1e6});
}

// Explicit instantiation emits Register for the type in this translation unit, so callers
// elsewhere can link to it.
template void engine::ComponentRegistry::Register<PaddingComponent>();
template void engine::ComponentRegistry::Register<Radius>();
template void engine::ComponentRegistry::Register<Velocity2D>();
template void engine::ComponentRegistry::Register<Position1D>();
template void engine::ComponentRegistry::Register<Position1DList>();

}  // namespace kestrune
