/*
 * Finds objects that have run past the ends of their line and acts on them in two separate ways.
 * In the first, each object is classed as inside or beyond either end, and its target objects are
 * switched on or off by that class. In the second, a tracker lists the children of a group that
 * have passed the far end, and the wrap and destroy systems go through that list and count what
 * they handle. These two do not clear the list, so it has to be rebuilt between their runs, or the
 * same objects are handled again.
 */
#include "lines/objects/line_ends.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "framework/instantiation/destroy_state.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_1d.h"
#include "geometry/components/positions/world_1d_extents.h"
#include "geometry/components/shapes/radius.h"
#include "lines/base/line_component_lookup.h"
#include "lines/base/line_lists.h"
#include "lines/graph/graph_node.h"
#include "lines/objects/object_on_line_place.h"
#include "physics/bodies/physics_body_1d.h"
#include "scenes/values/int_value.h"

namespace kestrune {

namespace {

constexpr const char* kLeaving = "LeavingLineObjects";
constexpr const char* kWrap = "LeavingLineObjectsWrap";

// Does nothing on an object without an IntValue. The sum is made in 64 bits and capped, so a
// counter at INT32_MAX stays there instead of overflowing.
void Count(engine::GameObject& object, int added) {
  if (auto* counter = object.GetComponent<IntValue>())
    counter->value = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{counter->value} + added, INT32_MAX));
}

LeavingLineObjects& ListOf(engine::Component& user, const char* name) {
  engine::GameObject* tracker = LeavingLineObjectsReferenceUtils::GetLeavingLineListObject(user.gameObject());
  if (!tracker)
    throw engine::MissingReferenceError(
        fmt::format("{} on '{}': its trackerObject is gone", name, user.gameObject().name()));
  return RequireLineComponent<LeavingLineObjects>(*tracker, name);
}

}  // namespace

void ObjectOnLineDisableWhenOutOfBounds::DescribeFields(engine::FieldSet<ObjectOnLineDisableWhenOutOfBounds>& f) {
  f.Add("targetObjects", &ObjectOnLineDisableWhenOutOfBounds::targetObjects);
}

void LeavingLineObjects::DescribeFields(engine::FieldSet<LeavingLineObjects>& f) {
  f.Add("groupObject", &LeavingLineObjects::groupObject).Add("padding", &LeavingLineObjects::padding, {-1e6, 1e6});
}

void LeavingLineObjectsReference::DescribeFields(engine::FieldSet<LeavingLineObjectsReference>& f) {
  f.Add("trackerObject", &LeavingLineObjectsReference::trackerObject);
}

void LeavingLineObjectsWrap::DescribeFields(engine::FieldSet<LeavingLineObjectsWrap>& f) {
  f.Add("startOffset", &LeavingLineObjectsWrap::startOffset, {-1e6, 1e6});
}

// A reference component decides even when its handle is empty: the result is then null, not the
// object itself, and ListOf turns that into an error.
engine::GameObject* LeavingLineObjectsReferenceUtils::GetLeavingLineListObject(engine::GameObject& object) {
  if (auto* reference = object.GetComponent<LeavingLineObjectsReference>()) return reference->trackerObject.get();
  return &object;
}

// Walks back along the first input of each node and ignores the others: in a chain A, B, C,
// starting at C returns A. A line without a GraphNode, without inputs or with an empty first
// handle is its own start. Meeting a line for the second time means a ring, which returns null
// instead of looping forever.
engine::GameObject* LeavingLineObjectsReferenceUtils::GraphStart(engine::GameObject& line) {
  static thread_local std::vector<const engine::GameObject*> seen;
  seen.clear();
  engine::GameObject* at = &line;
  for (;;) {
    if (std::find(seen.begin(), seen.end(), at) != seen.end()) return nullptr;
    seen.push_back(at);
    const auto* node = at->GetComponent<GraphNode>();
    engine::GameObject* first = node && !node->inputObjects.empty() ? node->inputObjects.front().get() : nullptr;
    if (!first) return at;
    at = first;
  }
}

void Bounds1DState::Sys::OnUpdate() {
  ForEach<Bounds1DState, ObjectOnLine, Radius, Position1D>(
      [](Bounds1DState& bounds, ObjectOnLine& object, Radius& radius, Position1D& pos) {
        engine::GameObject* line = object.lineObject.get();
        const auto* extents = line ? line->GetComponent<World1DExtents>() : nullptr;
        // Without a line or extents the state keeps its last value.
        if (!extents) return;
        const float r = radius.value, p = pos.position;
        // The object counts as out only once its whole radius is past the end. With a range of 0
        // to 10 and radius 0.5, position 10.5 is still In, 10.6 is OutMax and -0.6 is OutMin.
        bounds.state = p < extents->range.min - r   ? State::OutMin
                       : p > extents->range.max + r ? State::OutMax
                                                    : State::In;
      });
}

void ObjectOnLineDisableWhenOutOfBounds::Sys::OnUpdate() {
  ForEach<ObjectOnLineDisableWhenOutOfBounds, ObjectOnLine, Bounds1DState>(
      [](ObjectOnLineDisableWhenOutOfBounds& disable, ObjectOnLine& object, Bounds1DState& bounds) {
        const engine::GameObject* line = object.lineObject.get();
        const auto* node = line ? line->GetComponent<GraphNode>() : nullptr;
        using State = Bounds1DState::State;
        // Past an end where the node still has open connections, the targets stay as they are, on
        // or off. A line without a GraphNode has no such exception, so leaving at either end
        // switches them off.
        if (node && bounds.state == State::OutMax && !node->openOutputObjects.empty()) return;
        if (node && bounds.state == State::OutMin && !node->openInputObjects.empty()) return;
        const bool active = bounds.state == State::In;
        // Empty handles are skipped, and SetActive is called only where it changes something.
        for (const auto& target : disable.targetObjects)
          if (engine::GameObject* t = target.get(); t && t->activeSelf() != active) t->SetActive(active);
      });
}

void LeavingLineObjects::Sys::OnUpdate() {
  ForEach<LeavingLineObjects>([](LeavingLineObjects& tracker) {
    // Cleared before the group is checked, so a tracker without a group ends up with an empty list
    // and not the last one.
    tracker.leavingObjects.clear();
    engine::GameObject* group = tracker.groupObject.get();
    if (!group) return;
    // Goes from the last child to the first, so the list holds the leavers in reverse child order.
    for (int i = group->childCount() - 1; i >= 0; --i) {
      engine::GameObject& child = group->GetChild(i);
      auto& object = RequireLineComponent<ObjectOnLine>(child, kLeaving);
      const auto& pos = RequireLineComponent<Position1D>(child, kLeaving);
      engine::GameObject* line = object.lineObject.get();
      if (!line)
        throw engine::MissingReferenceError(fmt::format("{}: '{}' has no lineObject", kLeaving, child.name()));
      const auto& node = RequireLineComponent<GraphNode>(*line, kLeaving);
      const auto& extents = RequireLineComponent<World1DExtents>(*line, kLeaving);
      // Only the maximum end is tested, by position without radius. With a maximum of 10 and
      // padding 2, position 12 is not listed and 12.5 is; a negative padding lists objects before
      // they reach the end.
      if (node.openOutputObjects.empty() && pos.position > extents.range.max + tracker.padding)
        tracker.leavingObjects.emplace_back(&child);
    }
  });
}

void LeavingLineObjectsWrap::Sys::OnUpdate() {
  ForEach<LeavingLineObjectsWrap>([](LeavingLineObjectsWrap& wrap) {
    for (const auto& entry : ListOf(wrap, kWrap).leavingObjects) {
      engine::GameObject* leaver = entry.get();
      // An entry is a handle, and its object may have gone since the list was built.
      if (!leaver) continue;
      auto& body = RequireLineComponent<PhysicsBody1D>(*leaver, kWrap);
      auto& object = RequireLineComponent<ObjectOnLine>(*leaver, kWrap);
      engine::GameObject* line = object.lineObject.get();
      engine::GameObject* start = line ? LeavingLineObjectsReferenceUtils::GraphStart(*line) : nullptr;
      if (!start) continue;  // a ring has no start: the object stays where it is
      const float length = RequireLineComponent<LineLength>(*line, kWrap).length;
      object.lineObject = start;
      // The jump to the start is no movement, so the earlier position must not be used as the
      // previous one.
      body.lastPositionWasSet = false;
      // Subtracting the length of the line being left keeps the overshoot, and with it the spacing
      // between leavers: position 10.5 on a line of length 10 becomes 0.5, or -0.5 with a
      // startOffset of -1.
      body.position = body.position - length + wrap.startOffset;
      if (auto* pos = leaver->GetComponent<Position1D>()) pos->position = body.position;
      // Reached only by objects that were moved, so those on a ring are not counted.
      Count(wrap.gameObject(), 1);
    }
  });
}

void LeavingLineObjectsDestroy::Sys::OnUpdate() {
  ForEach<LeavingLineObjectsDestroy>([](LeavingLineObjectsDestroy& destroy) {
    for (const auto& entry : ListOf(destroy, "LeavingLineObjectsDestroy").leavingObjects) {
      engine::GameObject* leaver = entry.get();
      if (!leaver) continue;
      // The leaver is only marked here, and each marked entry adds one to the counter on the
      // object that holds this component.
      DestroyStateUtils::MarkForDestroy(*leaver);
      Count(destroy.gameObject(), 1);
    }
  });
}

template void engine::ComponentRegistry::Register<Bounds1DState>();
template void engine::ComponentRegistry::Register<ObjectOnLineDisableWhenOutOfBounds>();
template void engine::ComponentRegistry::Register<LeavingLineObjects>();
template void engine::ComponentRegistry::Register<LeavingLineObjectsReference>();
template void engine::ComponentRegistry::Register<LeavingLineObjectsWrap>();
template void engine::ComponentRegistry::Register<LeavingLineObjectsDestroy>();
template void SystemRegistry::Register<Bounds1DState::Sys>(std::string_view);
template void SystemRegistry::Register<ObjectOnLineDisableWhenOutOfBounds::Sys>(std::string_view);
template void SystemRegistry::Register<LeavingLineObjects::Sys>(std::string_view);
template void SystemRegistry::Register<LeavingLineObjectsWrap::Sys>(std::string_view);
template void SystemRegistry::Register<LeavingLineObjectsDestroy::Sys>(std::string_view);

}  // namespace kestrune
