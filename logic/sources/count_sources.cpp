/*
 * Writes counts into IntValues, with one small system per counting component. Five of the systems
 * assign, so an earlier value is lost, while BoundsActionResultCountAddToInt and
 * DestroyedCharactersToInt add to what the IntValue holds. Where an assigning and an adding source
 * share an object, the assigning one has to run first or it wipes out the sum. Systems built on
 * SimpleSystem fetch the IntValue through OwnInt; the two built on UpdateSystem get it from
 * ForEach as the partner component.
 */
#include "logic/sources/count_sources.h"

#include <cstdint>
#include <limits>

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/instantiation/destroy_state.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/bounds_action.h"
#include "geometry/components/shapes/bounds_state.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/require.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "geometry/math/rectangle_packing.h"
#include "logic/sources/time_counter.h"
#include "scenes/values/float_int_value_utils.h"
#include "scenes/values/int_value.h"

namespace kestrune {

namespace {
// value + count, held at the int maximum (counts are never negative).
std::int32_t AddSaturated(std::int32_t value, std::size_t count) {
  // The sum is formed in 64 bits because a 32-bit one could overflow before the test. For example,
  // 2147483640 + 10 gives 2147483650, which is returned as 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(value) + static_cast<std::int64_t>(count);
  return sum > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                        : static_cast<std::int32_t>(sum);
}

IntValue& OwnInt(const engine::Component& node, const char* neededBy) {
  return RequireComponent<IntValue>(node.gameObject(), neededBy);
}
}  // namespace

void CharacterGroupCountToInt::DescribeFields(engine::FieldSet<CharacterGroupCountToInt>& f) {
  f.Add("groupObject", &CharacterGroupCountToInt::groupObject);
}
void CharacterGroupCountOnScreenToInt::DescribeFields(engine::FieldSet<CharacterGroupCountOnScreenToInt>& f) {
  f.Add("groupObject", &CharacterGroupCountOnScreenToInt::groupObject);
}
void RectanglePackingCountToInt::DescribeFields(engine::FieldSet<RectanglePackingCountToInt>& f) {
  f.Add("radius", &RectanglePackingCountToInt::radius, {0, 1e6});
}
void PositionCountToInt::DescribeFields(engine::FieldSet<PositionCountToInt>& f) {
  f.Add("positionsObject", &PositionCountToInt::positionsObject);
}
void DestroyedCharactersToInt::DescribeFields(engine::FieldSet<DestroyedCharactersToInt>& f) {
  f.Add("groupObject", &DestroyedCharactersToInt::groupObject);
}
void BoundsActionResultCountAddToInt::Sys::OnUpdateInstance(BoundsActionResultCountAddToInt& source) {
  IntValue& value = OwnInt(source, "BoundsActionResultCountAddToInt");
  const auto& results = RequireComponent<BoundsActionResults>(source.gameObject(), "BoundsActionResultCountAddToInt");
  // Nothing here sets the value back to zero, so results pile up from update to update unless
  // another writer resets it: 4 results on top of 3 give 7.
  value.value = AddSaturated(value.value, results.results.size());
}

void TimeCounterToIntValue::Sys::OnUpdateInstance(TimeCounterToIntValue& source) {
  IntValue& value = OwnInt(source, "TimeCounterToIntValue");
  value.value = RequireComponent<TimeCounter>(source.gameObject(), "TimeCounterToIntValue").tick;
}

void CharacterGroupCountToInt::Sys::OnUpdateInstance(CharacterGroupCountToInt& source) {
  IntValue& value = OwnInt(source, "CharacterGroupCountToInt");
  // Counts the children without looking at their components, so a child that is no Character
  // counts too. DestroyedCharactersToInt goes by the member list of the CharacterGroup instead,
  // and the two numbers need not describe the same objects.
  value.value = RequireObject(source.groupObject, source.gameObject(), "groupObject").childCount();
}

void CharacterGroupCountOnScreenToInt::Sys::OnUpdate() {
  ForEach<CharacterGroupCountOnScreenToInt, IntValue>([](CharacterGroupCountOnScreenToInt& source, IntValue& value) {
    const engine::GameObject& group = RequireObject(source.groupObject, source.gameObject(), "groupObject");
    // Counted in a local and assigned once at the end, so an empty group gives 0. With five
    // children, one lacking a BoundsState and one out, the result is 3.
    std::int32_t count = 0;
    for (const engine::GameObject* child : group.children()) {
      const auto* bounds = child->GetComponent<BoundsState>();
      if (bounds && !bounds->state.isOut) ++count;
    }
    value.value = count;
  });
}

void RectanglePackingCountToInt::Sys::OnUpdateInstance(RectanglePackingCountToInt& source) {
  IntValue& value = OwnInt(source, "RectanglePackingCountToInt");
  // The own object is the default; a RectangleReference, when present, replaces it. The
  // WorldRectangle is then required on the chosen object, so a reference does not fall back to the
  // own rectangle.
  const engine::GameObject* rectObject = &source.gameObject();
  if (const auto* reference = source.GetComponent<RectangleReference>())
    rectObject = &RequireObject(reference->rectangleObject, source.gameObject(), "RectangleReference.rectangleObject");
  const Rectangle& rect = RequireComponent<WorldRectangle>(*rectObject, "RectanglePackingCountToInt").rect;
  // The packing estimate is a fractional number, so it has to be rounded before it fits an
  // IntValue.
  value.value = FloatIntValueUtils::ToIntRounded(
      RectanglePacking::GetTriangularPackingEstimatedCount(rect.width, rect.height, source.radius));
}

void PositionCountToInt::Sys::OnUpdateInstance(PositionCountToInt& source) {
  IntValue& value = OwnInt(source, "PositionCountToInt");
  // Only an instance id of 0 counts as unset and selects the own object. Any other handle goes
  // through RequireObject, so a reference that was set is not quietly replaced by the own list.
  const engine::GameObject& listObject =
      source.positionsObject.instanceId() != 0 ? RequireObject(source.positionsObject, source.gameObject(), "positionsObject")
                                     : source.gameObject();
  // Adding to 0 serves as the conversion from size_t: a size beyond the int maximum is held there
  // instead of wrapping.
  value.value = AddSaturated(0, RequireComponent<Position2DList>(listObject, "PositionCountToInt").positions.size());
}

void DestroyedCharactersToInt::Sys::OnUpdate() {
  ForEach<DestroyedCharactersToInt, IntValue>([](DestroyedCharactersToInt& source, IntValue& value) {
    const engine::GameObject& object = RequireObject(source.groupObject, source.gameObject(), "groupObject");
    const auto& group = RequireComponent<CharacterGroup>(object, "DestroyedCharactersToInt.groupObject");
    std::size_t destroyed = 0;
    for (const auto& member : group.groupObjects) {
      const Character* character = member.get();
      // The member list can hold handles that yield no Character; they are skipped, not counted as
      // destroyed.
      if (!character) continue;
      const auto* state = character->GetComponent<DestroyState>();
      // A character without a DestroyState counts as not marked. The flag is only read here, so a
      // character still marked at the next update is added again then.
      if (state && state->willBeDestroyed) ++destroyed;
    }
    value.value = AddSaturated(value.value, destroyed);
  });
}

// These explicit instantiations emit the Register functions for the types above in this
// translation unit, which lets code elsewhere link to them. A new source needs one for the
// component and one for its Sys.
template void engine::ComponentRegistry::Register<BoundsActionResultCountAddToInt>();
template void engine::ComponentRegistry::Register<TimeCounterToIntValue>();
template void engine::ComponentRegistry::Register<CharacterGroupCountToInt>();
template void engine::ComponentRegistry::Register<CharacterGroupCountOnScreenToInt>();
template void engine::ComponentRegistry::Register<RectanglePackingCountToInt>();
template void engine::ComponentRegistry::Register<PositionCountToInt>();
template void engine::ComponentRegistry::Register<DestroyedCharactersToInt>();
template void SystemRegistry::Register<BoundsActionResultCountAddToInt::Sys>(std::string_view);
template void SystemRegistry::Register<TimeCounterToIntValue::Sys>(std::string_view);
template void SystemRegistry::Register<CharacterGroupCountToInt::Sys>(std::string_view);
template void SystemRegistry::Register<CharacterGroupCountOnScreenToInt::Sys>(std::string_view);
template void SystemRegistry::Register<RectanglePackingCountToInt::Sys>(std::string_view);
template void SystemRegistry::Register<PositionCountToInt::Sys>(std::string_view);
template void SystemRegistry::Register<DestroyedCharactersToInt::Sys>(std::string_view);

}  // namespace kestrune
