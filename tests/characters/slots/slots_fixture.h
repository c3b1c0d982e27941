#pragma once

#include <string>
#include <vector>

#include "characters/entity/character_representation.h"
#include "characters/slots/fall_slot_refill_spawner.h"
#include "characters/slots/slot.h"
#include "characters/spawning/spawn_components.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/system/system_group.h"
#include "scenes/values/float_value.h"
#include "scenes/values/int_value.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {

// A running game with the kid pool, a group the spawners fill, and helpers for slot rows and
// spawners.
class SlotsFixture : public testing::CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    UseKidAnimations();
    groupObject = &Make("Kids");
    groupObject->AddComponent<CharacterGroup>();
  }

  // n slots one unit apart on x, children of a SlotGroup object that is enabled last.
  SlotGroup& MakeSlots(int n, const std::string& name = "Slots") {
    engine::GameObject& object = Make(name);
    object.SetActive(false);
    slots.clear();
    for (int i = 0; i < n; ++i) {
      engine::GameObject& child = engine::GameObject::Create(name + std::to_string(i), object);
      child.transform().SetPosition({static_cast<float>(i), 2, 0});
      slots.push_back(&child.AddComponent<Slot>());
    }
    SlotGroup& group = object.AddComponent<SlotGroup>();
    object.SetActive(true);
    return group;
  }

  // The spawner components of a walk/run spawner into the kids' group.
  engine::GameObject& MakeSpawner(const std::string& name) {
    engine::GameObject& spawner = Make(name);
    spawner.AddComponent<SpawnInstantiatorReference>().instantiatorObject = &instantiator->gameObject();
    spawner.AddComponent<SpawnGroupTarget>().targetGroupObject = groupObject;
    spawner.AddComponent<CharacterRepresentationTypeComponent>().type = CharacterRepresentationType::WalkRun;
    return spawner;
  }

  // A refill spawner over group with its clock at t and `count` refills left.
  FallSlotRefillSpawner& MakeRefiller(SlotGroup& group, float t, int count, const std::string& name = "Refiller") {
    engine::GameObject& spawner = MakeSpawner(name);
    spawner.AddComponent<FloatValue>().value = t;
    spawner.AddComponent<SpawnCount>().count = count;
    auto& refiller = spawner.AddComponent<FallSlotRefillSpawner>();
    refiller.slotGroupObject = &group.gameObject();
    return refiller;
  }

  // Empty slots, each empty for `seconds`.
  void EmptyFor(float seconds) {
    for (Slot* slot : slots) {
      SlotUtils::SetContent(*slot, nullptr);
      slot->timeSinceLastActivity = seconds;
    }
  }
  // Which slots hold something, as "x" and "." in slot order.
  std::string Filled() const {
    std::string out;
    for (const Slot* slot : slots) out += SlotUtils::IsEmpty(*slot) ? '.' : 'x';
    return out;
  }
  engine::GameObject& Kid(glm::vec2 p = {0, 0}) { return InstantiatorUtils::Create(*instantiator, groupObject, {p.x, p.y, 0}); }
  void RunGroup(const char* name) { dynamic_cast<IUpdatableSystem&>(pool().GetOrCreateSystem(name)).OnUpdate(); }

  engine::GameObject* groupObject = nullptr;
  std::vector<Slot*> slots;
};

}  // namespace kestrune
