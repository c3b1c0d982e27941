/*
 * Trims a group that is over its target count by marking objects that the bounds actions on the
 * same component owner have just recorded. The target and the group come from a KeepGroupCount on
 * another object, and the candidates from the owner's BoundsActionResults. It must run after those
 * actions have recorded their results for the frame.
 */
#include "characters/bounds/keep_group_count_destroy_wrapped_exceeding_max_count.h"

#include "characters/spawners/count_keepers.h"

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/instantiation/destroy_state.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/bounds_action.h"
#include "geometry/components/require.h"

namespace kestrune {

void KeepGroupCountDestroyWrappedExceedingMaxCount::DescribeFields(
    engine::FieldSet<KeepGroupCountDestroyWrappedExceedingMaxCount>& f) {
  f.Add("keepGroupCountObject", &KeepGroupCountDestroyWrappedExceedingMaxCount::keepGroupCountObject);
}

void KeepGroupCountDestroyWrappedExceedingMaxCount::Sys::OnUpdateInstance(
    KeepGroupCountDestroyWrappedExceedingMaxCount& action) {
  const engine::GameObject& owner = action.gameObject();
  const engine::GameObject& keeperObject = RequireObject(action.keepGroupCountObject, owner, "keepGroupCountObject");
  // The keeper supplies both the group to count and the target to compare it with; lacking either
  // the keeper or its group is an error, raised before anything is marked.
  const auto* kept = keeperObject.GetComponent<KeepGroupCount>();
  if (!kept)
    throw std::runtime_error("KeepGroupCountDestroyWrappedExceedingMaxCount on " + owner.name() + " needs a " +
                             "KeepGroupCount on " + keeperObject.name());
  const engine::GameObject* groupObject = kept->groupObject.get();
  if (!groupObject)
    throw std::runtime_error("groupObject of the KeepGroupCount on " + keeperObject.name() + " names no object");
  const auto& results = RequireComponent<BoundsActionResults>(owner, "KeepGroupCountDestroyWrappedExceedingMaxCount");
  // In 64 bits: a child count minus the most negative target cannot overflow.
  long long surplus = static_cast<long long>(groupObject->childCount()) - kept->targetCount;
  // Results are taken in stored order until the surplus is used up. With 12 children and a target
  // of 10 the surplus is 2, so the first two live results are marked and a third is kept. A group
  // at or below its target loses none.
  for (const auto& result : results.results) {
    if (surplus <= 0) break;
    engine::GameObject* object = result.get();
    // An empty handle is skipped without using up any of the surplus.
    if (!object) continue;
    // Sets the flag directly, so each result must already carry a DestroyState.
    RequireComponent<DestroyState>(*object, "KeepGroupCountDestroyWrappedExceedingMaxCount's result").willBeDestroyed =
        true;
    --surplus;
  }
}

template void engine::ComponentRegistry::Register<KeepGroupCountDestroyWrappedExceedingMaxCount>();
template void SystemRegistry::Register<KeepGroupCountDestroyWrappedExceedingMaxCount::Sys>(std::string_view);

}  // namespace kestrune
