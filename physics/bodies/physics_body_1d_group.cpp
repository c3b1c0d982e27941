/*
 * Fills each PhysicsBody1DGroup with its bodies, from one of two sources. UpdateGroupsSys empties
 * the groups and sorts bodies into them by the line they are on, while the other system collects
 * the active bodies at and below the group's own object. Because the first one also clears groups
 * filled from children, such a group keeps its list only if the collecting system runs later.
 */
#include "physics/bodies/physics_body_1d_group.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "lines/base/object_on_line.h"
#include "physics/bodies/physics_body_1d.h"

namespace kestrune {

void PhysicsBody1DGroupLines::DescribeFields(engine::FieldSet<PhysicsBody1DGroupLines>& f) {
  f.Add("objects", &PhysicsBody1DGroupLines::objects);
}

void PhysicsBody1DGroup::UpdateGroupsSys::OnUpdate() {
  // Bodies are appended below, so without this clearing each run would add them a second time.
  ForEach<PhysicsBody1DGroup>([](PhysicsBody1DGroup& group) { group.objects.clear(); });
  // A body whose line lacks a group is reported after the others are grouped, so one bad line
  // never leaves the bodies of the good ones ungrouped (and so uncollided) for the tick.
  const engine::GameObject* lineWithoutGroup = nullptr;
  const engine::GameObject* bodyOnIt = nullptr;
  ForEach<ObjectOnLine, PhysicsBody1D>([&](ObjectOnLine& onLine, PhysicsBody1D& body) {
    const engine::GameObject* line = onLine.lineObject.get();
    if (!line) return;
    auto* group = line->GetComponent<PhysicsBody1DGroup>();
    if (!group) {
      // Only the first such line and body are kept, for the message thrown after the loop.
      if (!lineWithoutGroup) lineWithoutGroup = line, bodyOnIt = &body.gameObject();
      return;
    }
    // Tested before the append, so a group filled here never holds more than kMaxBodies. The
    // warning flag is shared by all lines: once it is set, further full lines are cut without a
    // message.
    if (static_cast<int>(group->objects.size()) >= kMaxBodies) {
      if (!warnedFull_)
        engine::Log::Warning(fmt::format("PhysicsBody1DGroup on '{}': more than {} bodies on the line; the rest are "
                                         "left out of its group",
                                         line->name(), kMaxBodies));
      warnedFull_ = true;
      return;
    }
    group->objects.emplace_back(&body);
  });
  if (lineWithoutGroup)
    throw std::runtime_error(fmt::format("PhysicsBody1DGroup.UpdateGroupsSys: the line '{}' of '{}' needs a PhysicsBody1DGroup",
                                         lineWithoutGroup->name(), bodyOnIt->name()));
}

namespace {
// Visits the object before its children, and an inactive object ends its whole branch. The
// recursion passes one list along, so it relies on GetComponents adding to the list rather than
// replacing it.
void CollectActiveBodies(const engine::GameObject& object, std::vector<PhysicsBody1D*>& out) {
  if (!object.activeInHierarchy()) return;
  object.GetComponents<PhysicsBody1D>(out);
  for (const engine::GameObject* child : object.children()) CollectActiveBodies(*child, out);
}
}  // namespace

void PhysicsBody1DGroupFromChildren::Sys::OnUpdateInstance(PhysicsBody1DGroupFromChildren& source) {
  auto* group = source.GetComponent<PhysicsBody1DGroup>();
  if (!group)
    throw std::runtime_error(
        fmt::format("PhysicsBody1DGroupFromChildren on '{}' needs a PhysicsBody1DGroup", source.gameObject().name()));
  found.clear();
  CollectActiveBodies(source.gameObject(), found);
  // Replaces the whole list, so bodies that left the hierarchy or became inactive since the last
  // run drop out.
  group->objects.assign(found.begin(), found.end());
  // Emptied again so that no raw body pointers are kept between runs, when the bodies may be
  // destroyed.
  found.clear();
}

template void engine::ComponentRegistry::Register<PhysicsBody1DGroup>();
template void engine::ComponentRegistry::Register<PhysicsBody1DGroupFromChildren>();
template void engine::ComponentRegistry::Register<PhysicsBody1DGroupLines>();
template void SystemRegistry::Register<PhysicsBody1DGroup::UpdateGroupsSys>(std::string_view);
template void SystemRegistry::Register<PhysicsBody1DGroupFromChildren::Sys>(std::string_view);

}  // namespace kestrune
