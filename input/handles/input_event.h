#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

enum class InputEventType : std::int32_t {
  Out = 0,
  Over = 1,
  Pressed = 2,
  PressedOnObjectOnce = 3,
  Up = 4,
  Down = 5,
  Click = 6,
  StartGrab = 7,
  UpdateGrab = 8,
  EndGrab = 9,
  Touch = 10,
  OutPressed = 11,
  OverPressed = 12,
  OutUnpressed = 13,
  OverUnpressed = 14,
};

// What one pointer did to one object in this frame. Both objects are held by handle, so an
// event outliving its target or its pointer's handle reads them as none.
struct InputEventData {
  InputEventType type = InputEventType::Out;
  engine::Handle<engine::GameObject> targetObject;  // may be none for Down, Pressed, Up and Click
  engine::Handle<engine::GameObject> inputHandleObject;

  // The target's T, or null when the target is none, destroyed or without a T.
  template <class T>
  T* GetTarget() const {
    engine::GameObject* target = targetObject.get();
    return target ? target->GetComponent<T>() : nullptr;
  }
};

// The events of this frame, in the order they were added; emptied at the start of each input block.
class InputEventCollection : public AutoSystemData<InputEventCollection>, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(InputEventCollection, AutoSystemData<InputEventCollection>)

 public:
  std::vector<InputEventData> events;
  void ResetForPooling() override { events.clear(); }
};

// With an InputEventCollection on its object, gathers the events of its direct children.
class InputHandleEventCollector : public AutoSystemData<InputHandleEventCollector> {
  KESTRUNE_COMPONENT(InputHandleEventCollector, AutoSystemData<InputHandleEventCollector>)

 public:
  struct Sys : SimpleSystem<InputHandleEventCollector> {
    void OnUpdateInstance(InputHandleEventCollector& collector) override;
  };
};

struct InputHandleGenerateEventsUtils {
  static void AddInputEvent(InputEventCollection& collection, InputEventType type, engine::GameObject* targetObject,
                            engine::GameObject* inputHandleObject);
};

class InputEventCollectionCleanupSystem : public SimpleSystem<InputEventCollection> {
 public:
  void OnUpdateInstance(InputEventCollection& collection) override { collection.events.clear(); }
};

class ReactiveInputEventCollectionCleanupSystem : public ReactiveDisableSystem<InputEventCollection> {
 public:
  void OnDisable(InputEventCollection& collection) override { collection.events.clear(); }
};

template <>
struct engine::EnumNames<InputEventType> {
  static constexpr std::array<std::pair<std::string_view, InputEventType>, 15> values{{
      {"Out", InputEventType::Out},
      {"Over", InputEventType::Over},
      {"Pressed", InputEventType::Pressed},
      {"PressedOnObjectOnce", InputEventType::PressedOnObjectOnce},
      {"Up", InputEventType::Up},
      {"Down", InputEventType::Down},
      {"Click", InputEventType::Click},
      {"StartGrab", InputEventType::StartGrab},
      {"UpdateGrab", InputEventType::UpdateGrab},
      {"EndGrab", InputEventType::EndGrab},
      {"Touch", InputEventType::Touch},
      {"OutPressed", InputEventType::OutPressed},
      {"OverPressed", InputEventType::OverPressed},
      {"OutUnpressed", InputEventType::OutUnpressed},
      {"OverUnpressed", InputEventType::OverUnpressed},
  }};
};

}  // namespace kestrune
