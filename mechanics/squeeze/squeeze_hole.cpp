/*
 * Runs the holes of a wall: which holes belong to it, which kid sits in each, and when a hole
 * opens, closes or wobbles. A kid waits in nextCharacter, moves into the empty slot and leaves it
 * by popping out, or is destroyed when its hole is closed while it is inside. The systems talk
 * through fields of the hole, such as characterIsStuck and wobble, and through the slot's content
 * and isOpen. Lookups are kept with epoch stamps and made again when the stamp no longer matches.
 */
#include "mechanics/squeeze/squeeze_hole.h"

#include <fmt/format.h>

#include <stdexcept>

#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "characters/entity/character_representation.h"
#include "characters/slots/slot.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/link_epoch.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "input/grabbing/grabbable.h"
#include "mechanics/squeeze/squeeze_character.h"
#include "mechanics/squeeze/squeeze_hole_utils.h"
#include "scenes/values/int_value.h"

namespace kestrune {

void SqueezeHoleGroup::DescribeFields(engine::FieldSet<SqueezeHoleGroup>& f) {
  f.Add("fallingGroup", &SqueezeHoleGroup::fallingGroup);
}

void SqueezeHole::DescribeFields(engine::FieldSet<SqueezeHole>& f) {
  f.Add("wallToFlatAnim", &SqueezeHole::wallToFlatAnim)
      .Add("nextCharacter", &SqueezeHole::nextCharacter)
      .Add("autoFlutsch", &SqueezeHole::autoFlutsch)
      .Add("autoFlutschOnDrag", &SqueezeHole::autoFlutschOnDrag)
      .Add("noCollision", &SqueezeHole::noCollision);
}

// Turns the handles into plain pointers once per link epoch, leaving out holes that are gone. The
// returned list is the group's own and changes at the next rebuild, so it should not be held on
// to.
const std::vector<SqueezeHole*>& SqueezeHoleGroup::LiveHoles() {
  if (liveAt_ == engine::LinkEpoch()) return live_;
  live_.clear();
  for (const auto& handle : holes)
    if (SqueezeHole* hole = handle.get()) live_.push_back(hole);
  liveAt_ = engine::LinkEpoch();
  return live_;
}

// enableChanges is shared by all walls: enabling or disabling any group or hole makes every group
// collect its holes again.
void SqueezeHoleGroup::OnEnable() {
  AutoSystemData<SqueezeHoleGroup>::OnEnable();
  ++enableChanges;
}

void SqueezeHoleGroup::OnDisable() {
  AutoSystemData<SqueezeHoleGroup>::OnDisable();
  ++enableChanges;
}

void SqueezeHole::OnEnable() {
  AutoSystemData<SqueezeHole>::OnEnable();
  ++SqueezeHoleGroup::enableChanges;
}

void SqueezeHole::OnDisable() {
  AutoSystemData<SqueezeHole>::OnDisable();
  ++SqueezeHoleGroup::enableChanges;
}

void SqueezeHoleCloseWhenStuck::DescribeFields(engine::FieldSet<SqueezeHoleCloseWhenStuck>& f) {
  f.Add("openOtherHoles", &SqueezeHoleCloseWhenStuck::openOtherHoles);
}

// The slot beside the hole, looked up once per link epoch. The stamp is set after the lookup, so a
// failed one is tried again at the next call.
Slot& SqueezeHole::holeSlot() const {
  if (slotFoundAt_ == engine::LinkEpoch()) return *slot_;
  slot_ = &squeeze::RequireBeside<Slot>(*this, "SqueezeHole");
  slotFoundAt_ = engine::LinkEpoch();
  return *slot_;
}

engine::GameObject* SqueezeHoleContent(const SqueezeHole& hole) { return squeeze::ContentOf(hole); }

namespace {
// Depth first, the wall's own object first; an inactive object hides its subtree.
void CollectHoles(engine::GameObject& object, SqueezeHoleGroup& group) {
  if (!object.activeInHierarchy()) return;
  if (SqueezeHole* hole = object.GetComponent<SqueezeHole>(); hole && hole->isActiveAndEnabled()) {
    // At the limit the search leaves this subtree; holes met later in the walk end here as well,
    // and the flag keeps the log to one warning.
    if (static_cast<int>(group.holes.size()) >= SqueezeHoleGroup::kMaxHoles) {
      if (!group.warnedHoleCount)
        engine::Log::Warning(fmt::format("SqueezeHoleGroup on '{}': more than {} holes; the rest are left out",
                                         group.gameObject().name(), SqueezeHoleGroup::kMaxHoles));
      group.warnedHoleCount = true;
      return;
    }
    group.holes.emplace_back(hole);
  }
  // Reached for objects without a usable hole too, so a disabled hole does not hide holes beneath
  // it.
  for (engine::GameObject* child : object.children()) CollectHoles(*child, group);
}
}  // namespace

void SqueezeHoleGroupFromChildrenSystem_Update::OnUpdateInstance(SqueezeHoleGroup& group) {
  // The list depends only on the wall's subtree, its order and which holes are enabled. Every
  // group is found again after any change, in registry order, so each hole's group is still
  // the last group that lists it.
  if (group.foundAtHierarchy == engine::HierarchyEpoch() &&
      group.foundAtEnables == SqueezeHoleGroup::enableChanges)
    return;
  group.foundAtHierarchy = engine::HierarchyEpoch();
  group.foundAtEnables = SqueezeHoleGroup::enableChanges;
  group.holes.clear();
  // The live list is stamped with the link epoch alone, so it has to be dropped by hand when the
  // handles change.
  group.ForgetLiveHoles();
  CollectHoles(group.gameObject(), group);
  // Shares its flag with the limit warning, so a wall that has given one does not give the other.
  if (group.holes.empty() && !group.warnedHoleCount) {
    engine::Log::Warning(fmt::format("SqueezeHoleGroup on '{}': the wall has no holes", group.gameObject().name()));
    group.warnedHoleCount = true;
  }
  // The handles were collected just above, so each still has its hole.
  for (const auto& hole : group.holes) hole.get()->group = &group;
}

void SqueezeHoleEnterNextSystem_Update::OnUpdateInstance(SqueezeHole& hole) {
  Slot& slot = hole.holeSlot();
  engine::GameObject* next = hole.nextCharacter.get();
  // A waiting kid stays in nextCharacter until the slot has been emptied.
  if (!next || !SlotUtils::IsEmpty(slot)) return;
  SlotUtils::SetContent(slot, next);
  // The kid can be grabbed from here on. A missing input, source or Grabbable is passed over, and
  // the kid moves in all the same.
  if (SqueezeInput* input = squeeze::SqueezeInputOf(*next))
    if (engine::GameObject* source = input->physicsSourceObject.get())
      if (auto* grabbable = source->GetComponent<Grabbable>()) grabbable->grabEnabled = true;
  // Cleared so that the kid is not content and next at once, which would send it into the slot
  // again after it leaves.
  hole.nextCharacter = nullptr;
}

// Stuck means pulled out and slipped back to the first frame: frames 0, 12, 0 read as not stuck,
// not stuck, stuck. A kid that never came out is not stuck, nor is an empty hole.
void SqueezeHoleBlockedSystem_Update::OnUpdateInstance(SqueezeHole& hole) {
  const SqueezeCharacter* character = squeeze::OccupantOf(hole).character;
  hole.characterIsStuck = character && character->wasOut && !character->isOut;
}

// Closes each stuck hole and, with openOtherHoles set, opens a random closed one for each. With
// two stuck holes and three closed ones, two of the three open; with only one closed, one opens
// and the rest of the count is dropped.
void SqueezeHoleGroupOpenHolesSystem_Update::OnUpdateInstance(SqueezeHoleCloseWhenStuck& close) {
  auto& group = squeeze::RequireBeside<SqueezeHoleGroup>(close, "SqueezeHoleCloseWhenStuck");
  close.openScratch.clear();
  close.closedScratch.clear();
  // One pass: each hole is listed as it is before it is closed, and closing one changes no other.
  int stuck = 0;
  for (SqueezeHole* hole : group.LiveHoles()) {
    // Listed before it may be closed below, so a hole closed in this pass cannot be reopened in
    // the same pass.
    Slot& slot = hole->holeSlot();
    (slot.isOpen ? close.openScratch : close.closedScratch).push_back(hole);
    if (!hole->characterIsStuck) continue;
    slot.isOpen = false;
    ++stuck;  // an already closed hole counts as well
  }
  if (!close.openOtherHoles) return;
  auto& closed = close.closedScratch;
  while (stuck > 0 && !closed.empty()) {
    const int i = engine::Random::Range(0, static_cast<int>(closed.size()));
    closed[static_cast<std::size_t>(i)]->holeSlot().isOpen = true;
    // The last entry fills the gap, so no hole is drawn twice; the changed order does not matter
    // to a random draw.
    closed[static_cast<std::size_t>(i)] = closed.back();
    closed.pop_back();
    --stuck;
  }
}

// Notices that a kid has popped out: PopOut swaps the representation to another type but leaves
// the wrapper in the slot. An occupant without a representation is not taken as having left.
void SqueezeHoleLeaveSystem_Update::OnUpdateInstance(SqueezeHole& hole) {
  const SqueezeOccupant occupant = squeeze::OccupantOf(hole);
  if (!occupant.object) return;
  const CharacterRepresentation* representation = occupant.representation;
  if (!representation || representation->type == CharacterRepresentationType::SqueezeCharacter) return;
  hole.wobble = true;
  // Frees the slot, which lets SqueezeHoleEnterNextSystem_Update bring in the waiting kid.
  SlotUtils::SetContent(hole.holeSlot(), nullptr);
  if (auto* count = hole.GetComponent<IntValue>()) count->value = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(count->value) + 1u);  // only grows; wraps rather than overflow
  // Once one kid has left, the hole is in auto mode, and later kids copy the flag from it.
  if (hole.autoFlutschOnDrag) hole.autoFlutsch = true;
}

// Plays the wobble once per request; the animation is chosen by the SqueezeAnimationId on the hole
// itself, not by the kid's.
void SqueezeHoleAnimationSystem_Update::OnUpdateInstance(SqueezeHole& hole) {
  if (!hole.wobble) return;
  hole.wobble = false;  // cleared first: a bad id is reported once, not every frame
  const int id = RequireComponent<SqueezeAnimationId>(hole.gameObject(), "SqueezeHole").id;
  // The field's range allows ids up to 63, but the list may be shorter, so its size is tested
  // here.
  if (id < 0 || id >= static_cast<int>(hole.wallToFlatAnim.size()))
    throw std::out_of_range(fmt::format("SqueezeHole on '{}': SqueezeAnimationId.id {} is outside wallToFlatAnim ({} entries)",
                                        hole.gameObject().name(), id, hole.wallToFlatAnim.size()));
  auto& player = RequireComponent<SpriteAnimationPlayer>(hole.gameObject(), "SqueezeHole");
  SpriteAnimationPlayerUtils::ClearQueue(player);
  SpriteAnimationPlayerUtils::ClearAndPlay(player, hole.wallToFlatAnim[static_cast<std::size_t>(id)]);
}

// Clears a closed hole of its kid, at most one per update: the slot's content first, and the
// waiting kid only when the slot is empty.
void SqueezeHoleDestroyBlockedSystem_Update::OnUpdateInstance(SqueezeHole& hole) {
  Slot& slot = hole.holeSlot();
  if (slot.isOpen) return;
  engine::GameObject* content = SlotUtils::Content(slot);
  const bool waiting = !content;
  if (waiting) content = hole.nextCharacter.get();
  if (!content) return;
  const SqueezeCharacter* character = squeeze::SqueezeCharacterOf(*content);
  // An occupant that is no longer a squeeze character is left alone; SqueezeHoleLeaveSystem_Update
  // handles one that popped out.
  if (!character || character->isOut) return;  // one that is out stays until it is back or pops
  // Detached before it is destroyed, so the hole does not go on naming a kid that is gone.
  if (waiting) hole.nextCharacter = nullptr;
  else SlotUtils::SetContent(slot, nullptr);
  CharacterWrapperUtils::DestroyWrapper(*content->GetComponent<CharacterWrapper>());
}

template void engine::ComponentRegistry::Register<SqueezeHoleGroup>();
template void engine::ComponentRegistry::Register<SqueezeHole>();
template void engine::ComponentRegistry::Register<SqueezeHoleCloseWhenStuck>();
template void SystemRegistry::Register<SqueezeHoleGroupFromChildrenSystem_Update>(std::string_view);
template void SystemRegistry::Register<SqueezeHoleEnterNextSystem_Update>(std::string_view);
template void SystemRegistry::Register<SqueezeHoleBlockedSystem_Update>(std::string_view);
template void SystemRegistry::Register<SqueezeHoleGroupOpenHolesSystem_Update>(std::string_view);
template void SystemRegistry::Register<SqueezeHoleLeaveSystem_Update>(std::string_view);
template void SystemRegistry::Register<SqueezeHoleAnimationSystem_Update>(std::string_view);
template void SystemRegistry::Register<SqueezeHoleDestroyBlockedSystem_Update>(std::string_view);

}  // namespace kestrune
