/*
 * Computes each arithmetic node from two source objects, in an order that follows the links
 * between the nodes. Sys::OnUpdate clears the pass flags and hands every registered node to
 * Refresh, which walks the sources depth first on stack_ and calls Apply on a node once both its
 * sources are dealt with. Pending decides whether a source has to be computed first, using
 * wasRefreshed for finished nodes and refreshing_ for nodes still on the stack. Apply then picks
 * the int or the float Compute and stores the result.
 */
#include "logic/values/do_math.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "logic/values/node_references.h"
#include "scenes/values/float_int_value_utils.h"
#include "scenes/values/float_value.h"
#include "scenes/values/int_value.h"

namespace kestrune {

void DoMath::DescribeFields(engine::FieldSet<DoMath>& f) {
  f.Add("sourceObject1", &DoMath::sourceObject1)
      .Add("sourceObject2", &DoMath::sourceObject2)
      .Add("operation", &DoMath::operation);
}

namespace {
// Reached when the enum holds a number outside its named values, since both switches return for
// every named one.
[[noreturn]] void BadOperation(int operation) {
  throw std::out_of_range(fmt::format("DoMath.Operation {} is not an operation", operation));
}
}  // namespace

std::int32_t DoMath::Compute(Operation operation, std::int32_t a, std::int32_t b) {
  // Wrapping arithmetic is done unsigned, where overflow is defined; the conversion back is modular.
  const auto ua = static_cast<std::uint32_t>(a);
  const auto ub = static_cast<std::uint32_t>(b);
  switch (operation) {
    // 2147483647 + 1 comes out as -2147483648 here.
    case Operation::Add: return static_cast<std::int32_t>(ua + ub);
    case Operation::Subtract: return static_cast<std::int32_t>(ua - ub);
    case Operation::Multiply: return static_cast<std::int32_t>(ua * ub);
    case Operation::Divide:
      if (b == 0) return 0;
      // The true quotient, 2147483648, does not fit an int32, and the plain division would be
      // undefined behaviour.
      if (a == std::numeric_limits<std::int32_t>::min() && b == -1) return a;
      return a / b;
    case Operation::Max: return std::max(a, b);
    case Operation::Min: return std::min(a, b);
  }
  BadOperation(static_cast<int>(operation));
}

// No special case for a divisor of 0: the IEEE result, an infinity or NaN, goes on to the caller.
float DoMath::Compute(Operation operation, float a, float b) {
  switch (operation) {
    case Operation::Add: return a + b;
    case Operation::Subtract: return a - b;
    case Operation::Multiply: return a * b;
    case Operation::Divide: return a / b;
    case Operation::Max: return std::max(a, b);
    case Operation::Min: return std::min(a, b);
  }
  BadOperation(static_cast<int>(operation));
}

void DoMath::Apply() {
  engine::GameObject& a = NodeReferences::Source(*this, sourceObject1, "sourceObject1");
  engine::GameObject& b = NodeReferences::Source(*this, sourceObject2, "sourceObject2");
  engine::GameObject& own = gameObject();
  const IntValue* ia = a.GetComponent<IntValue>();
  const IntValue* ib = b.GetComponent<IntValue>();
  // An IntValue on both sources selects this branch even if they also carry a FloatValue; one int
  // and one float source take the other.
  if (ia && ib) {
    // The int result goes into an IntValue as it is: through a float it would lose every value
    // beyond 2^24.
    const std::int32_t result = Compute(operation, ia->value, ib->value);
    if (auto* f = own.GetComponent<FloatValue>()) f->value = static_cast<float>(result);
    if (auto* i = own.GetComponent<IntValue>()) i->value = result;
  } else {
    FloatIntValueUtils::SetValue(own, Compute(operation, FloatIntValueUtils::GetValue(a), FloatIntValueUtils::GetValue(b)));
  }
  // Set only after the value is stored, so a node whose source lookup throws does not count as
  // computed.
  wasRefreshed = true;
}

void DoMath::Sys::OnUpdate() {
  auto& registry = AllInstances<DoMath>::list();
  WalkScope<DoMath*> walk(registry);
  // All flags are cleared before the first Refresh: a flag left from the previous frame would make
  // Pending skip a source that is still stale.
  for (int i = 0; i < registry.objects.Count(); ++i) registry.objects[i]->wasRefreshed = false;
  for (int i = 0; i < registry.objects.Count(); ++i) Refresh(*registry.objects[i]);
}

DoMath* DoMath::Sys::Pending(const DoMath& from, const engine::Handle<engine::GameObject>& source) {
  engine::GameObject* object = source.get();
  // A node that names itself is no cycle to report; Apply simply reads the value it already holds.
  if (!object || object == &from.gameObject()) return nullptr;
  DoMath* node = object->GetComponent<DoMath>();
  // A disabled node is not updated: its value stays as it is.
  if (!node || !node->enabled() || node->wasRefreshed) return nullptr;
  // With A reading B and B reading A, Refresh(A) pushes B, and B then finds A refreshing: B
  // computes from A's old value, and A afterwards from B's new one.
  if (!node->refreshing_) return node;
  if (!node->cycleReported_) {
    node->cycleReported_ = true;
    engine::Log::Error(fmt::format(
        "DoMath on '{}': its sources lead back to it through '{}'; the nodes of the cycle use last frame's value",
        object->name(), from.gameObject().name()));
  }
  return nullptr;
}

void DoMath::Sys::Refresh(DoMath& root) {
  // True for a node already computed as the source of an earlier root.
  if (root.wasRefreshed) return;
  // Sources first, depth first, on an explicit stack: a long chain never deepens the call stack.
  stack_.clear();
  stack_.push_back({&root, 0});
  root.refreshing_ = true;
  try {
    while (!stack_.empty()) {
      Step& step = stack_.back();
      DoMath& node = *step.node;
      if (step.nextSource < 2) {
        const auto& source = step.nextSource == 0 ? node.sourceObject1 : node.sourceObject2;
        // Advanced before the push, while step is still valid, so the node resumes at its next
        // source when it is on top again.
        ++step.nextSource;
        if (DoMath* next = Pending(node, source)) {
          next->refreshing_ = true;
          stack_.push_back({next, 0});  // invalidates step
        }
        continue;
      }
      node.Apply();
      node.refreshing_ = false;
      stack_.pop_back();
    }
  } catch (...) {
    // Nodes left marked as refreshing would look like a cycle in the next frame and no longer be
    // computed as sources.
    for (const Step& step : stack_) step.node->refreshing_ = false;
    stack_.clear();
    throw;
  }
}

// Instantiated here, where the registration headers are included; values_systems.cpp includes only
// the registry headers and calls these.
template void engine::ComponentRegistry::Register<DoMath>();
template void SystemRegistry::Register<DoMath::Sys>(std::string_view);

}  // namespace kestrune
