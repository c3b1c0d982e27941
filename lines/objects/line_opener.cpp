/*
 * Drives a body that opens a closed channel. One system puts the opener on its target line, the
 * next blends the speed of nearby touches into the body's velocity, and the last sets the
 * channel's output, the collider and the width fade from the body's position and stickyReached.
 * The link back is isOutputOpen: once the last system has set it, the drag system skips that
 * opener. All three find the channel through targetLineObject.
 */
#include "lines/objects/line_opener.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "input/handles/input_event.h"
#include "input/handles/input_handle_state.h"
#include "lines/base/line_component_lookup.h"
#include "lines/base/line_lerp_utils.h"
#include "lines/base/line_lists.h"
#include "lines/base/line_positions_utils.h"
#include "lines/base/object_on_line.h"
#include "lines/graph/graph_node.h"
#include "lines/objects/line_characters.h"
#include "lines/shape/line_width_fade_in.h"
#include "physics/bodies/physics_body_1d.h"
#include "physics/bodies/physics_collider_1d.h"
#include "physics/springs/spring_target_to_last_character.h"

namespace kestrune {

namespace {

constexpr const char* kInput = "LineOpenerInput";

float Saturate(float x) { return std::clamp(x, 0.0f, 1.0f); }

}  // namespace

void LineOpener::DescribeFields(engine::FieldSet<LineOpener>& f) {
  f.Add("targetLineObject", &LineOpener::targetLineObject).Add("minDist", &LineOpener::minDist, {1e-3, 1e6});
}

void LineOpenerInput::DescribeFields(engine::FieldSet<LineOpenerInput>& f) {
  f.Add("maxInputDistForward", &LineOpenerInput::maxInputDistForward, {0, 1e6})
      .Add("inputFadeBack", &LineOpenerInput::inputFadeBack, {1e-3, 1e6})
      .Add("normalDistanceFromLineRange", &LineOpenerInput::normalDistanceFromLineRange, {0, 1e6});
  // The wrapped reader is that of the field added last, so normalDistanceFromLineRange must stay
  // at the end of the chain.
  auto read = std::move(f.out().back().read);
  f.out().back().read = [read = std::move(read)](void* target, const nlohmann::json& value, engine::LoadContext& ctx) {
    read(target, value, ctx);
    const FloatRange& r = static_cast<LineOpenerInput*>(target)->normalDistanceFromLineRange;
    // Only equal ends are refused; min above max is valid and is the default.
    if (r.min == r.max) ctx.Fail(fmt::format("min and max are both {}: the drag would have no fade", r.min));
  };
}

float LineOpenerInput::Weight(const LineOpenerInput& input, float distanceFromLine, float ahead) {
  const FloatRange r = input.normalDistanceFromLineRange;
  // The default range runs from 5 down to 3, so numerator and divisor are both negative inside it:
  // a distance of 4 gives -1 / -2 = 0.5, 6 gives 0 and 2 gives 1.
  float w = r.max != r.min ? Saturate((distanceFromLine - r.min) / (r.max - r.min)) : 0.0f;
  // Ahead of the opener the limit is a hard cut, while behind it the weight fades: with a fade of
  // 10, a touch 4 behind keeps 0.6 of its weight.
  if (ahead > input.maxInputDistForward) return 0;
  if (ahead < 0 && input.inputFadeBack > 0)
    w *= Saturate((input.inputFadeBack - std::abs(ahead)) / input.inputFadeBack);
  // A NaN distance would otherwise spread into the body's velocity.
  return std::isfinite(w) ? w : 0.0f;
}

void LineOpener::SetReferencesSys::OnUpdate() {
  // Copied every frame, so a changed target is followed without further calls.
  ForEach<LineOpener, ObjectOnLine>(
      [](LineOpener& opener, ObjectOnLine& object) { object.lineObject = opener.targetLineObject; });
}

void LineOpener::Sys::OnUpdate() {
  ForEach<LineOpener, PhysicsBody1D, SpringTargetToLastCharacter, PhysicsCollider1D>(
      [](LineOpener& opener, PhysicsBody1D& body, SpringTargetToLastCharacter& target, PhysicsCollider1D& collider) {
        engine::GameObject* line = opener.targetLineObject.get();
        auto* fade = line ? line->GetComponent<LineWidthFadeIn>() : nullptr;
        auto* channel = line ? line->GetComponent<ChannelOpenState>() : nullptr;
        if (!fade || !channel) return;
        // Assigned in both directions: if stickyReached goes back to false, the output closes and
        // the collider returns.
        channel->isOutputOpen = target.stickyReached;
        // The two flags should be opposites, so equality means the collider is out of step;
        // SetEnabled is called only then.
        if (collider.enabled() == target.stickyReached) collider.SetEnabled(!target.stickyReached);
        if (!fade->enabled()) fade->SetEnabled(true);
        // Full width up to the opener, none minDist ahead of it (a reversed smoothstep).
        fade->range = {body.position + opener.minDist, body.position};
      });
}

void LineOpenerInput::Sys::OnUpdate() {
  ForEach<LineOpenerInput, LineOpener, PhysicsBody1D>([](LineOpenerInput& input, LineOpener& opener,
                                                         PhysicsBody1D& body) {
    engine::GameObject* line = opener.targetLineObject.get();
    if (!line) return;
    // Read before the opener's own system writes it in this frame, so the drag ends one frame
    // after the channel opens.
    if (RequireLineComponent<ChannelOpenState>(*line, kInput).isOutputOpen) return;
    const auto& events = RequireLineComponent<InputEventCollection>(*line, kInput).events;
    const auto& points = RequireLineComponent<LinePositions>(*line, kInput).positions;
    const auto& lengths = RequireLineComponent<LineLength>(*line, kInput).lengthsAlongLine;
    const auto& tangents = RequireLineComponent<LineTangents>(*line, kInput).tangents;
    for (const InputEventData& event : events) {
      if (event.type != InputEventType::Pressed) continue;
      engine::GameObject* handle = event.inputHandleObject.get();
      if (!handle) continue;
      const auto& pointer = RequireLineComponent<InputHandlePositionState>(*handle, kInput);
      const glm::vec2 h(pointer.position);
      // One NaN or infinite part makes the sum non-finite, so a single test covers all four
      // values.
      if (!std::isfinite(h.x + h.y + pointer.velocity.x + pointer.velocity.y)) continue;
      const LineSegmentInfo info = LinePositionsUtils::GetClosestPointLerpData(points, glm::vec3(h, 0));
      // The lengths and tangents may hold fewer entries than the points, so the index found on the
      // points is checked against the shorter list.
      if (!info.isValid() || static_cast<std::size_t>(info.id2) >= std::min(lengths.size(), tangents.size())) continue;
      const float along = LineLerpUtils::Lerp(lengths, info);
      const glm::vec3 tangent = LineLerpUtils::Slerp(tangents, info);
      const glm::vec2 closest(LineLerpUtils::LerpUnclamped(points, info));
      const float w = Weight(input, glm::length(h - closest), along - body.position);
      // Only the part of the touch's velocity along the line counts: (3, 4) on a tangent of (1, 0)
      // asks for 3.
      const float wanted = glm::dot(pointer.velocity, tangent);
      // Blends towards the wanted speed rather than adding to it: from 2 towards 10 at weight 0.5
      // gives 6, and weight 1 matches the touch. With several touches each blends onto the
      // previous result, so their order matters.
      body.velocity += (wanted - body.velocity) * w;
    }
  });
}

template void engine::ComponentRegistry::Register<LineOpener>();
template void engine::ComponentRegistry::Register<LineOpenerInput>();
template void SystemRegistry::Register<LineOpener::SetReferencesSys>(std::string_view);
template void SystemRegistry::Register<LineOpener::Sys>(std::string_view);
template void SystemRegistry::Register<LineOpenerInput::Sys>(std::string_view);
// The spring's system is a template over the component types it works with, so the opener's
// variant is instantiated here beside its other systems.
template void SystemRegistry::Register<SpringTargetToLastCharacter::Sys<LineOpener, LineCharacterState>>(
    std::string_view);

}  // namespace kestrune
