/*
 * Moves objects across the junctions of a line graph: the drag at a line's ends becomes a branch
 * choice, and an object far enough past an end is put on that branch with its position converted.
 * By update number the switcher runs first and writes the line's nextInput and nextOutput. The
 * selection input then writes inputOption into the object's transfer, and the transfer eases
 * selectedOption towards it, locks it and makes the move. Options are indices into the open branch
 * lists of the object's current line, so they mean something only together with that line.
 */
#include "lines/objects/line_graph_group_transfer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/loop/clock.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_1d.h"
#include "geometry/components/positions/world_1d_extents.h"
#include "geometry/math/interpolation.h"
#include "lines/base/line_component_lookup.h"
#include "lines/base/line_input_state.h"
#include "lines/base/line_lists.h"
#include "lines/base/line_tangent_utils.h"
#include "lines/graph/graph_node.h"
#include "lines/objects/object_on_line_place.h"
#include "physics/bodies/physics_body_1d.h"

namespace kestrune {

namespace {

using ObjectList = GraphNode::ObjectList;
using SelectionState = LineGraphGroupTransfer::SelectionState;
constexpr const char* kTransfer = "LineGraphGroupTransfer";

float Saturate(float x) { return std::clamp(x, 0.0f, 1.0f); }

// The absolute value keeps the length positive even when the extent is stored with its ends
// reversed.
float ExtentLength(const engine::GameObject& line) {
  const FloatRange r = RequireLineComponent<World1DExtents>(line, kTransfer).range;
  return std::abs(r.max - r.min);
}

// The index of `line` in the list, or 0 when it is not there (a graph rebuilt in between).
int IndexIn(const ObjectList& list, const engine::GameObject& line) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &line) return static_cast<int>(i);
  return 0;
}

// The rounded option, kept to the branches that exist: a channel that closed during a hand-over
// leaves the last open one.
engine::GameObject* BranchAt(const ObjectList& list, float option) {
  // OnUpdate takes null as no move, so the object stays on its line for this frame.
  if (list.empty()) return nullptr;
  // NaN would pass through the clamp below, and converting it to an index is undefined, so it
  // becomes 0 first. Under the default rounding mode ties go to the even number: 0.5 gives 0, 1.5
  // gives 2.
  const float rounded = std::isfinite(option) ? std::nearbyint(option) : 0.0f;
  const float last = static_cast<float>(list.size() - 1);
  return list[static_cast<std::size_t>(std::clamp(rounded, 0.0f, last))].get();
}

// With all three values equal there is nothing left to ease or to unlock towards, so the choice
// stays put until a new drag writes inputOption.
void SetAll(SelectionState& state, float option) {
  state.inputOption = state.selectedOption = state.selectedOptionLockValue = option;
}

}  // namespace

void LineGraphGroupTransfer::DescribeFields(engine::FieldSet<LineGraphGroupTransfer>& f) {
  f.Add("transitionRange", &LineGraphGroupTransfer::transitionRange, {0, 1e6});
  // The check wraps the reader of the field added last, so it has to follow that Add directly;
  // another Add in between would attach it to the wrong field.
  auto read = std::move(f.out().back().read);
  f.out().back().read = [read = std::move(read)](void* target, const nlohmann::json& value, engine::LoadContext& ctx) {
    read(target, value, ctx);
    const FloatRange& r = static_cast<LineGraphGroupTransfer*>(target)->transitionRange;
    // The negated test also refuses NaN. An equal pair such as 5 and 5 fails too, as it leaves no
    // stretch over which the choice could lock.
    if (!(r.min < r.max)) ctx.Fail(fmt::format("min {} must be below max {}", r.min, r.max));
  };
}

void LineGraphSelectionInput::DescribeFields(engine::FieldSet<LineGraphSelectionInput>& f) {
  f.Add("tangentDistance", &LineGraphSelectionInput::tangentDistance, {0, 1e6});
}

// The absolute cosine treats both vectors as undirected lines: 150 degrees apart gives 30, and
// opposite vectors give 0. A drag along a branch therefore counts the same in either sense.
float LineGraphGroupTransferUtils::AngleBetweenLines(glm::vec3 a, glm::vec3 b) {
  const float scale = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  // Written as a negated comparison so that a NaN length also ends here instead of reaching acos.
  if (!(scale >= 1e-15f)) return 0;
  // Rounding can put the cosine just above 1, where acos is not defined.
  return std::acos(std::min(1.0f, std::abs(glm::dot(a, b)) / scale)) * 57.29578f;
}

float LineGraphGroupTransferUtils::LerpFactor(glm::vec3 tangent0, glm::vec3 tangent1, glm::vec3 d, float keep) {
  const float a0 = AngleBetweenLines(tangent0, d);
  const float a1 = AngleBetweenLines(tangent1, d);
  // Angles of 30 and 60 degrees give 30 / 90, a third of the way to the second tangent. When both
  // angles are 0 the division gives NaN, which the next line turns into keep.
  const float f = a0 / (a0 + a1);
  return std::isfinite(f) ? f : keep;
}

void LineGraphGroupTransferUtils::Transfer(engine::GameObject& objectOnLine, engine::GameObject& newLineObject,
                                           bool isOutput) {
  auto& object = RequireLineComponent<ObjectOnLine>(objectOnLine, kTransfer);
  auto& body = RequireLineComponent<PhysicsBody1D>(objectOnLine, kTransfer);
  auto& transfer = RequireLineComponent<LineGraphGroupTransfer>(objectOnLine, kTransfer);
  engine::GameObject* oldLine = object.lineObject.get();
  // Thrown before the first write, so a failed hand-over leaves the object's position and line as
  // they were.
  if (!oldLine) throw engine::MissingReferenceError(fmt::format("{}: '{}' has no line", kTransfer, objectOnLine.name()));
  const float p = body.position;
  const float reach = transfer.transitionRange.max;
  // Leaving by the output subtracts the old line's length: at 105 on a line of 100 the object
  // lands at 5. Leaving by the input adds the new line's length: at -5 with an input of 80 it
  // lands at 75. The clamps keep the result within reach of the junction, so it never lands below
  // -reach or above the new length plus reach.
  const float moved = isOutput ? std::max(-reach, p - ExtentLength(*oldLine))
                               : std::min(ExtentLength(newLineObject) + reach, p + ExtentLength(newLineObject));
  const float delta = moved - p;
  body.position += delta;
  // Shifting lastPosition as well keeps its difference to position, so the jump does not look like
  // movement.
  body.lastPosition += delta;
  if (auto* pos = objectOnLine.GetComponent<Position1D>()) pos->position += delta;
  object.lineObject = &newLineObject;
}

// Called for each end in every frame without an early hand-over. Before range.min the shown option
// follows the input; past it the option is frozen and pulled to a whole branch by the time x
// reaches range.max.
void LineGraphGroupTransfer::Sys::UpdateSelectionState(SelectionState& state, FloatRange range, float x, float dt) {
  const float span = range.max - range.min;
  // With the default range of 4 to 5, x = 4.5 gives t = 0.5. A range without width becomes a step
  // at range.max, which avoids dividing by zero.
  const float t = span > 0 ? Saturate((x - range.min) / span) : (x >= range.max ? 1.0f : 0.0f);
  if (t <= 0) {
    state.lockedState = SelectionLockedState::Open;
    // At dt = 0.02 the shown option covers a tenth of the remaining gap in this frame.
    state.selectedOption += (state.inputOption - state.selectedOption) * std::clamp(5 * dt, 0.0f, 1.0f);
    return;
  }
  // The first locked frame takes the option as shown; later frames reuse that stored value.
  // Blending from selectedOption each time would compound, as the line below overwrites it.
  const float v = state.lockedState == SelectionLockedState::Locked ? state.selectedOptionLockValue : state.selectedOption;
  state.selectedOption = Interpolation::Hermite(v, std::nearbyint(v), t);
  // The selection input may have written a new inputOption earlier in the frame; overwriting it
  // keeps a drag from changing a locked choice. If the object turns back, easing resumes from v.
  state.inputOption = state.selectedOptionLockValue = v;
  state.lockedState = SelectionLockedState::Locked;
}

void LineGraphGroupTransfer::Sys::OnUpdate() {
  const float dt = engine::Clock::deltaTime();
  ForEach<LineGraphGroupTransfer, Position1D, ObjectOnLine, LineGraphSelectionInput>(
      [dt](LineGraphGroupTransfer& transfer, Position1D& pos, ObjectOnLine& object, LineGraphSelectionInput&) {
        engine::GameObject* line = object.lineObject.get();
        const auto* node = line ? line->GetComponent<GraphNode>() : nullptr;
        const auto* extents = line ? line->GetComponent<World1DExtents>() : nullptr;
        // An object without a line, or on a line lacking either component, keeps its options and
        // position untouched.
        if (!node || !extents) return;
        const float p = pos.position, emin = extents->range.min, emax = extents->range.max;
        const float reach = transfer.transitionRange.max;
        engine::GameObject& self = transfer.gameObject();
        // With open siblings on this side the object moves on before the end: with reach 5 on a
        // line ending at 100, from just above 95. This end is tested first, so it wins when a
        // short line meets both conditions.
        if (!node->openSiblingsAsInput.empty() && p > emax - reach && !node->openOutputObjects.empty()) {
          engine::GameObject& target = *node->openOutputObjects.front().get();
          // Records which input of the target the object came from, so backing out over the
          // target's start leads to the same line again.
          SetAll(transfer.inputSelectionState,
                 static_cast<float>(IndexIn(RequireLineComponent<GraphNode>(target, kTransfer).openInputObjects, *line)));
          LineGraphGroupTransferUtils::Transfer(self, target, true);
          // The node and extents still belong to the old line, so nothing below may run after the
          // move.
          return;
        }
        // The mirror case at the start: at 3 on this line, an input of 80 receives the object at
        // 83, with its output option already naming this line.
        if (!node->openSiblingsAsOutput.empty() && p < emin + reach && !node->openInputObjects.empty()) {
          engine::GameObject& target = *node->openInputObjects.front().get();
          SetAll(transfer.outputSelectionState,
                 static_cast<float>(IndexIn(RequireLineComponent<GraphNode>(target, kTransfer).openOutputObjects, *line)));
          LineGraphGroupTransferUtils::Transfer(self, target, false);
          return;
        }
        // On the line both distances are 0, which reopens both selections; past one end only that
        // end can lock.
        const float xin = std::max(0.0f, emin - p), xout = std::max(0.0f, p - emax);
        UpdateSelectionState(transfer.inputSelectionState, transfer.transitionRange, xin, dt);
        UpdateSelectionState(transfer.outputSelectionState, transfer.transitionRange, xout, dt);
        // Crossing at exactly 5 beyond an end lands 5 inside the branch. The early hand-overs
        // above compare strictly, so they do not send the object straight back in the next frame.
        if (!node->openInputObjects.empty() && xin >= reach) {
          if (auto* target = BranchAt(node->openInputObjects, transfer.inputSelectionState.selectedOption))
            LineGraphGroupTransferUtils::Transfer(self, *target, false);
        } else if (!node->openOutputObjects.empty() && xout >= reach) {
          if (auto* target = BranchAt(node->openOutputObjects, transfer.outputSelectionState.selectedOption))
            LineGraphGroupTransferUtils::Transfer(self, *target, true);
        }
      });
}

namespace {

// The indices of the branches whose channel lets an object through at the junction.
void OpenBranches(const ObjectList& list, bool outputSide, std::vector<int>& out) {
  // The caller reuses one vector for all objects, so the previous object's entries have to go.
  out.clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const engine::GameObject* branch = list[i].get();
    const auto* channel = branch ? branch->GetComponent<ChannelOpenState>() : nullptr;
    // An output branch is entered through its input and an input branch through its output, hence
    // the opposite flag for each side.
    if (channel && (outputSide ? channel->isInputOpen : channel->isOutputOpen)) out.push_back(static_cast<int>(i));
  }
}

// Step 3 of the option from input: the option between the first two branches that the drag asks
// for, rounded; the option keeps its value where the drag names no direction between them.
float OptionFromDrag(const std::vector<int>& branches, glm::vec3 t0, glm::vec3 t1, glm::vec2 drag, float option) {
  // A real share lies in 0..1, so -1 can stand for a drag that names no direction.
  const float f = LineGraphGroupTransferUtils::LerpFactor(t0, t1, glm::vec3(drag, 0), -1);
  if (f < 0) return option;
  const float a = static_cast<float>(branches[0]), b = static_cast<float>(branches[1]);
  // For open branches 1 and 2 and a share of 0.6 this is 1.6, rounded to 2.
  return std::nearbyint(a + (b - a) * f);
}

}  // namespace

void LineGraphSelectionInput::Sys::OnUpdate() {
  std::vector<int>& inputs = inputs_;
  std::vector<int>& outputs = outputs_;
  ForEach<LineGraphSelectionInput, ObjectOnLine, PhysicsBody1D, LineGraphGroupTransfer>(
      [&inputs, &outputs](LineGraphSelectionInput& selection, ObjectOnLine& object, PhysicsBody1D&, LineGraphGroupTransfer& transfer) {
        engine::GameObject* line = object.lineObject.get();
        const auto* node = line ? line->GetComponent<GraphNode>() : nullptr;
        if (!node) return;
        const auto* state = line->GetComponent<LineInputState>();
        // A line without LineInputState counts as not being dragged.
        const glm::vec2 start = state ? state->startInputVelocity : glm::vec2(0);
        const glm::vec2 end = state ? state->endInputVelocity : glm::vec2(0);
        OpenBranches(node->openInputObjects, false, inputs);
        OpenBranches(node->openOutputObjects, true, outputs);
        const float reach = selection.tangentDistance;
        auto inputTangent = [&](int i) {
          const engine::GameObject& branch = *node->openInputObjects[static_cast<std::size_t>(i)].get();
          // An input meets the junction at its own end, so its tangent is read back from there: at
          // 75 for a length of 80 and a distance of 5. Outputs start at the junction and are read
          // at the distance itself.
          return LineTangentUtils::GetTangent(branch, RequireLineComponent<LineLength>(branch, kTransfer).length - reach);
        };
        auto outputTangent = [&](int i) {
          return LineTangentUtils::GetTangent(*node->openOutputObjects[static_cast<std::size_t>(i)].get(), reach);
        };
        float& inOption = transfer.inputSelectionState.inputOption;
        // Below this drag speed, or with fewer than two open inputs, the earlier option stands.
        if (inputs.size() >= 2 && glm::length(start) > 0.01f)
          inOption = OptionFromDrag(inputs, inputTangent(inputs[0]), inputTangent(inputs[1]), start, inOption);
        float& outOption = transfer.outputSelectionState.inputOption;
        // Without two open outputs there is nothing to choose, so the option returns to the first
        // branch.
        if (outputs.size() < 2)
          outOption = 0;
        else if (!(glm::length(end) > 0.01f))
          outOption = std::max(outOption, 0.0f);
        else
          outOption = OptionFromDrag(outputs, outputTangent(outputs[0]), outputTangent(outputs[1]), end, outOption);
      });
}

namespace {

// Step 1 of the switcher for one side: keeps `next` while it names an open branch and no firm
// drag asks again, else the first branch whose end segment points most along the drag.
void Choose(const ObjectList& list, bool outputSide, glm::vec2 drag, int& next) {
  if (list.empty()) {
    next = -1;
    return;
  }
  auto passes = [outputSide](const engine::GameObject* branch) {
    const auto* channel = branch ? branch->GetComponent<ChannelOpenState>() : nullptr;
    return channel && (outputSide ? channel->isInputOpen : channel->isOutputOpen);
  };
  const bool named = next >= 0 && next < static_cast<int>(list.size());
  // A drag of 0.05 leaves an open choice alone. A choice that has closed or is out of range is
  // replaced whatever the drag.
  if (named && passes(list[static_cast<std::size_t>(next)].get()) && !(glm::length(drag) > 0.1f)) return;
  const glm::vec2 d = glm::length(drag) > 0 ? glm::normalize(drag) : glm::vec2(0);
  // Starting from the lowest float lets a branch pointing against the drag still be chosen.
  // Without a drag every product is 0, and the strict comparison keeps the first open branch. If
  // no branch qualifies, next stays unchanged.
  float best = -std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const engine::GameObject* branch = list[i].get();
    const auto* points = branch ? branch->GetComponent<LinePositions>() : nullptr;
    if (!passes(branch) || !points || points->positions.size() < 2) continue;
    const auto& p = points->positions;
    // Both differences point from the junction into the branch, so one comparison with the drag
    // serves either side.
    const glm::vec2 away = outputSide ? glm::vec2(p[1] - p[0]) : glm::vec2(p[p.size() - 2] - p.back());
    const glm::vec2 dir = glm::length(away) > 0 ? glm::normalize(away) : glm::vec2(0);
    const float dot = glm::dot(dir, d);
    if (dot > best) {
      best = dot;
      next = static_cast<int>(i);
    }
  }
}

}  // namespace

void GraphFluidSwitcher::Sys::OnUpdate() {
  ForEach<GraphFluidSwitcher, GraphNode, GraphSwitcher, LineInputState>(
      [](GraphFluidSwitcher&, GraphNode& node, GraphSwitcher& switcher, LineInputState& state) {
        Choose(node.openInputObjects, false, state.startInputVelocity, switcher.nextInput);
        Choose(node.openOutputObjects, true, state.endInputVelocity, switcher.nextOutput);
      });
}

// These explicit instantiations emit the registration code for the types here; they do not call
// it.
template void engine::ComponentRegistry::Register<LineGraphGroupTransfer>();
template void engine::ComponentRegistry::Register<LineGraphSelectionInput>();
template void engine::ComponentRegistry::Register<GraphFluidSwitcher>();
template void SystemRegistry::Register<LineGraphGroupTransfer::Sys>(std::string_view);
template void SystemRegistry::Register<LineGraphSelectionInput::Sys>(std::string_view);
template void SystemRegistry::Register<GraphFluidSwitcher::Sys>(std::string_view);

}  // namespace kestrune
