/*
 * Lists the one switch of each component, raycastTarget and interactable, in its FieldSet under
 * the member's own name, and registers both component types.
 */
#include "engine/ui/raycast_target.h"

#include "engine/core/component_registration.h"
#include "engine/core/fields.h"

namespace kestrune::engine {

void RaycastTarget::DescribeFields(FieldSet<RaycastTarget>& f) { f.Add("raycastTarget", &RaycastTarget::raycastTarget); }
void Selectable::DescribeFields(FieldSet<Selectable>& f) { f.Add("interactable", &Selectable::interactable); }

template void ComponentRegistry::Register<RaycastTarget>();
template void ComponentRegistry::Register<Selectable>();

}  // namespace kestrune::engine
