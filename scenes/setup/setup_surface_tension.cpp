/*
 * Derives the x range of a surface-tension force from a rectangle's left edge and width, resolving
 * both references on each run and writing nothing of the force but xRange.
 */
#include "scenes/setup/setup_surface_tension.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "physics/forces/force_buffer_force_surface_tension.h"
#include "scenes/setup/setup_node_run.h"

namespace kestrune {

void Setup_SurfaceTension::DescribeFields(engine::FieldSet<Setup_SurfaceTension>& f) {
  f.Add("rectangleObject", &Setup_SurfaceTension::rectangleObject)
      .Add("forceObject", &Setup_SurfaceTension::forceObject)
      .Add("relativeWidth", &Setup_SurfaceTension::relativeWidth, {-1000, 1000});
}

void Setup_SurfaceTension::SetupSys::OnUpdate() {
  constexpr const char* kType = "Setup_SurfaceTension";
  ForEachSetupNode<Setup_SurfaceTension>([&](Setup_SurfaceTension& node) {
    const Rectangle& r = RequireReferenced<WorldRectangle>(node.rectangleObject, node, kType, "rectangleObject").rect;
    auto& force = RequireReferenced<ForceBufferForce_SurfaceTension>(node.forceObject, node, kType, "forceObject");
    const float left = r.xMin();
    // With xMin -10, width 20 and relativeWidth 0.5, right is 0 and xRange becomes {0, -10}. A
    // negative relativeWidth puts this edge left of the rectangle: -0.5 gives {-20, -10}, which is
    // in ascending order.
    const float right = left + r.width * node.relativeWidth;
    force.xRange = {right, left};
  });
}

template void engine::ComponentRegistry::Register<Setup_SurfaceTension>();
template void SystemRegistry::Register<Setup_SurfaceTension::SetupSys>(std::string_view);

}  // namespace kestrune
