/*
 * Turns a spawner's pending SpawnCount into squeeze kids on a wall. Each pass of the update picks
 * a hole with FindHole, makes a wrapper and its kid, ties the kid to the hole and leaves the
 * wrapper in the hole's nextCharacter. That link is the hand-over: it also makes the hole count as
 * not free, so the next pass of the same update sees it and chooses another. The passes stop when
 * the count is used up or no hole may be filled, and what remains of the count stays in
 * SpawnCount.
 */
#include "mechanics/squeeze/squeeze_hole_group_spawner.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <stdexcept>

#include "characters/entity/character_physics_layer.h"
#include "characters/entity/character_representation.h"
#include "characters/slots/slot.h"
#include "characters/spawning/spawn_components.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/collections/random_list_extensions.h"
#include "framework/platform/layer_manager.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "input/grabbing/grabbable.h"
#include "mechanics/squeeze/squeeze_character.h"
#include "mechanics/squeeze/squeeze_hole.h"
#include "mechanics/squeeze/squeeze_hole_utils.h"

namespace kestrune {

void SqueezeHoleGroupSpawner::DescribeFields(engine::FieldSet<SqueezeHoleGroupSpawner>& f) {
  f.Add("holeGroup", &SqueezeHoleGroupSpawner::holeGroup)
      .Add("maxConcurrent", &SqueezeHoleGroupSpawner::maxConcurrent, engine::NumberRange{-1, SqueezeHoleGroup::kMaxHoles})
      .Add("mode", &SqueezeHoleGroupSpawner::mode);
}

bool SqueezeHoleIsFree(const SqueezeHole& hole) {
  return hole.holeSlot().isOpen && !hole.nextCharacter.get() && !hole.characterIsStuck;
}

// Collects the free holes in the order of group.holes, applies the limit, then chooses by mode.
// Throws when holeGroup names no object or the object has no SqueezeHoleGroup.
SqueezeHole* SqueezeHoleGroupSpawner::FindHole() {
  const auto& group = RequireComponent<SqueezeHoleGroup>(RequireObject(holeGroup, gameObject(), "holeGroup"),
                                                         "SqueezeHoleGroupSpawner");
  freeScratch.clear();
  // Counts holes that are closed, have a kid waiting or are stuck. An open hole whose kid is
  // neither stuck nor followed by another is free, so it does not count towards maxConcurrent.
  int notFree = 0;
  for (const auto& handle : group.holes) {
    SqueezeHole* hole = handle.get();
    if (!hole) continue;
    if (SqueezeHoleIsFree(*hole)) freeScratch.push_back(hole);
    else ++notFree;
  }
  if (freeScratch.empty()) return nullptr;
  // With maxConcurrent 3 and five holes, two with a kid waiting and one closed, notFree is 3 and
  // nothing is filled although two holes are free. A limit of 0 stops all spawning, and a negative
  // one skips the test.
  if (maxConcurrent >= 0 && notFree >= maxConcurrent) return nullptr;
  SqueezeHole* last = lastHole.get();
  if (mode == SelectMode::Random) {
    // Uniform over the free holes other than the last one filled; that one only when alone.
    SqueezeHole* pick = RandomListExtensions::GetRandomItemExclude(freeScratch, std::optional<SqueezeHole*>(last));
    return pick ? pick : RandomListExtensions::GetRandomItem(freeScratch);
  }
  // Takes the free hole after the last one filled and wraps at the end: with A, C and D free, C is
  // followed by D and D by A. Before the first spawn last is null, is not found, and the first
  // free hole is taken.
  const auto at = std::find(freeScratch.begin(), freeScratch.end(), last);
  if (at == freeScratch.end()) return freeScratch.front();
  return std::next(at) == freeScratch.end() ? freeScratch.front() : *std::next(at);
}

namespace {
// Passes null through at each link, so callers can hand in a lookup result unchecked.
engine::Rigidbody2D* SourceBody(const SqueezeInput* input) {
  engine::GameObject* source = input ? input->physicsSourceObject.get() : nullptr;
  return source ? source->GetComponent<engine::Rigidbody2D>() : nullptr;
}

// The new kid belongs to the hole: its animation id, its hole, its joints tied to the hole's body.
void Assign(engine::GameObject& representation, SqueezeHole& hole) {
  const int id = RequireComponent<SqueezeAnimationId>(hole.gameObject(), "SqueezeHole").id;
  RequireComponent<SqueezeAnimationId>(representation, "SqueezeHoleGroupSpawner").id = id;
  auto& character = RequireComponent<SqueezeCharacter>(representation, "SqueezeHoleGroupSpawner");
  character.ResetRun();
  character.holeObject = &hole.gameObject();
  // The body is looked for from the hole's object downwards; the joints below get null when there
  // is none.
  auto* wall = hole.gameObject().GetComponentInChildren<engine::Rigidbody2D>();
  const auto* input = representation.GetComponent<SqueezeInput>();
  // The joints and the Grabbable sit on the kid's physics source, not on the representation, and
  // each of them is optional.
  if (engine::GameObject* source = input ? input->physicsSourceObject.get() : nullptr) {
    if (auto* spring = source->GetComponent<engine::SpringJoint2D>()) spring->connectedBody = wall;
    if (auto* slider = source->GetComponent<engine::SliderJoint2D>()) slider->connectedBody = wall;
    if (auto* grabbable = source->GetComponent<Grabbable>()) grabbable->grabEnabled = false;  // until it enters
  }
}

// Moves the kid's collider to the layer of the spawner's target group. If a link on the way is
// absent, the collider keeps the layer it was made with.
void PutOnGroupLayer(engine::GameObject& representation, const SqueezeHoleGroupSpawner& spawner) {
  const auto* target = spawner.GetComponent<SpawnGroupTarget>();
  const engine::GameObject* group = target ? target->targetGroupObject.get() : nullptr;
  const auto* layer = group ? group->GetComponent<CharacterPhysicsLayerComponent>() : nullptr;
  const auto* input = representation.GetComponent<SqueezeInput>();
  engine::GameObject* collider = input ? input->physicsColliderObject.get() : nullptr;
  const LayerManager* manager = FirstInstance<LayerManager>::Object();
  if (!layer || !collider || !manager || !manager->layers) return;
  const int index = LayerManagerUtils::GetLayerIndex(*manager, layer->physicsLayer);
  if (index >= 0) collider->SetLayer(index);  // the fixtures are refiltered before the next step
}

// Behind an occupied hole the new kid waits, turned as the hole, deeper in the wall.
void WaitBehind(CharacterWrapper& wrapper, const SqueezeHole& hole, const engine::GameObject& occupant) {
  const glm::quat rotation = hole.transform().rotation();
  wrapper.transform().SetRotation(rotation);
  if (CharacterRepresentation* representation = wrapper.representation.get())
    representation->transform().SetRotation(rotation);
  engine::Rigidbody2D* mine = SourceBody(wrapper.representation.get()
                                             ? wrapper.representation->GetComponent<SqueezeInput>() : nullptr);
  const engine::Rigidbody2D* theirs = SourceBody(squeeze::SqueezeInputOf(occupant));
  // A null here covers an occupant that is a ragdoll already, since SqueezeInputOf gives nothing
  // for it. The new kid is then turned but not moved.
  if (!mine || !theirs) return;
  const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
  // Measured from the occupant's body, not from the hole, so the gap is right wherever that kid
  // has been pulled to. For a hole turned 90 degrees counterclockwise, up is (-1, 0), and an
  // occupant at (5, 2) puts the new kid at (1.7, 2).
  mine->SetPosition(theirs->position() + glm::vec2(up) * SqueezeHoleGroupSpawner::kWaitBehind);
  mine->SetVelocity(glm::vec2(0.0f));
}
}  // namespace

void SqueezeHoleGroupSpawner::Sys::OnUpdateInstance(SqueezeHoleGroupSpawner& spawner) {
  auto& count = RequireComponent<SpawnCount>(spawner.gameObject(), "SqueezeHoleGroupSpawner");
  // Ends because each pass takes one hole out of the free ones. With a count of 5, three free
  // holes and no limit, three kids are made and a count of 2 is left.
  while (count.count > 0) {
    SqueezeHole* hole = spawner.FindHole();
    if (!hole) return;
    const SqueezeHoleGroup* group = hole->group.get();
    engine::GameObject* parent = group ? group->fallingGroup.get() : nullptr;
    CharacterWrapper& wrapper = CharacterWrapperUtils::CreateWrapper(CharacterRepresentationType::SqueezeCharacter,
                                                                     parent, hole->transform().position());
    CharacterRepresentation* made = wrapper.representation.get();
    // Checked before the hole and the count are changed, so after this throw the hole still has
    // nobody waiting and the kid is still counted.
    if (!made) throw std::runtime_error("SqueezeHoleGroupSpawner on " + spawner.gameObject().name() + ": no kid was made");
    engine::GameObject& representation = made->gameObject();
    Assign(representation, *hole);
    PutOnGroupLayer(representation, spawner);
    // Only an occupied hole needs the new kid moved back; for an empty one it stays where it was
    // made, at the hole's position.
    if (const engine::GameObject* occupant = SqueezeHoleContent(*hole)) WaitBehind(wrapper, *hole, *occupant);
    // Set for an empty hole too: the kid does not go into the slot here but is taken from
    // nextCharacter by SqueezeHoleEnterNextSystem_Update.
    hole->nextCharacter = &wrapper.gameObject();
    spawner.lastHole = hole;
    --count.count;
  }
}

template void engine::ComponentRegistry::Register<SqueezeHoleGroupSpawner>();
template void SystemRegistry::Register<SqueezeHoleGroupSpawner::Sys>(std::string_view);

}  // namespace kestrune
