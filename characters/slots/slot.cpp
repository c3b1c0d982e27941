#include "characters/slots/slot.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/link_epoch.h"
#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "framework/instantiation/instantiator.h"
#include "framework/system/system_registration.h"

namespace kestrune {
namespace {

constexpr engine::NumberRange kSeconds{0, 1e6};

// Depth first, the object before its children; inactive descendants and what lies below them
// are left out.
void CollectSlots(const engine::GameObject& object, std::vector<Slot*>& found, std::vector<engine::Handle<Slot>>& out) {
  const std::size_t first = found.size();
  object.GetComponents(found);
  for (std::size_t i = first; i < found.size(); ++i) out.emplace_back(found[i]);
  found.resize(first);
  for (const engine::GameObject* child : object.children())
    if (child->activeSelf()) CollectSlots(*child, found, out);
}

}  // namespace

void Slot::DescribeFields(engine::FieldSet<Slot>& f) {
  f.Add("content", &Slot::content)
      .Add("timeSinceLastActivity", &Slot::timeSinceLastActivity, kSeconds)
      .Add("isOpen", &Slot::isOpen);
}

engine::GameObject* SlotUtils::Content(const Slot& slot) {
  engine::GameObject* object = slot.content.get();
  if (!object) return nullptr;
  const auto* reference = object->GetComponent<InstantiatorReference>();
  if (!reference) return object;
  // Back in its pool, or out again for someone else since it was put here.
  if (reference->listPosition < 0 || reference->handOuts != slot.contentHandOut) return nullptr;
  return object;
}

void SlotUtils::SetContent(Slot& slot, engine::GameObject* object) {
  slot.content = object;
  engine::BumpLinkEpoch();
  const auto* reference = object ? object->GetComponent<InstantiatorReference>() : nullptr;
  slot.contentHandOut = reference ? reference->handOuts : 0;
}

void SlotGroupUtils::RemoveFromSlot(SlotGroup& group, const engine::GameObject& obj) {
  for (const engine::Handle<Slot>& handle : group.spawnSlots) {
    Slot* slot = handle.get();
    // A slot whose content went back to the pool no longer holds it, even when the same object
    // is out again in another slot.
    if (!slot || SlotUtils::Content(*slot) != &obj) continue;
    SlotUtils::SetContent(*slot, nullptr);
    return;
  }
}

void FillSlotGroupOnEnableSystem::OnEnable(SlotGroup& group) {
  group.spawnSlots.clear();
  std::vector<Slot*> found;
  CollectSlots(group.gameObject(), found, group.spawnSlots);
  if (group.spawnSlots.empty())
    throw std::runtime_error(fmt::format("SlotGroup on '{}' has no slots: no Slot on its object or its active descendants",
                                         group.gameObject().name()));
}

void SpawnSlotActivitySystem::OnUpdateInstance(Slot& slot) {
  if (SlotUtils::Content(slot)) {
    slot.timeSinceLastActivity = 0;
    return;
  }
  if (slot.content.get()) SlotUtils::SetContent(slot, nullptr);
  slot.timeSinceLastActivity += engine::Clock::deltaTime();
}

template void engine::ComponentRegistry::Register<Slot>();
template void engine::ComponentRegistry::Register<SlotGroup>();
template void SystemRegistry::Register<FillSlotGroupOnEnableSystem>(std::string_view);
template void SystemRegistry::Register<SpawnSlotActivitySystem>(std::string_view);

}  // namespace kestrune
