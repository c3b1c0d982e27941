#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// This frame's 2D input samples on an object, read by force sources in the physics ticks.
// Emptied at 153 and filled at 154 (pointers) and 155 (scene objects), in that order.
class InputList2D : public AutoSystemData<InputList2D> {
  KESTRUNE_COMPONENT(InputList2D, AutoSystemData<InputList2D>)

 public:
  struct InputData {
    glm::vec2 position{0, 0};  // world
    glm::vec2 velocity{0, 0};  // world units per second
  };
  std::vector<InputData> inputData;

  // UpdateSystems 153.
  struct ClearSys : SimpleSystem<InputList2D> {
    void OnUpdateInstance(InputList2D& list) override { list.inputData.clear(); }
  };
};

// Fills the InputList2D on its own object with the pressed pointers of the first input
// manager's events: the leading run of Pressed events, up to the first event of another kind.
class InputList_MouseInput : public AutoSystemData<InputList_MouseInput> {
  KESTRUNE_COMPONENT(InputList_MouseInput, AutoSystemData<InputList_MouseInput>)

 public:
  static void DescribeFields(engine::FieldSet<InputList_MouseInput>&) {}

  // UpdateSystems 154.
  struct Sys : SimpleSystem<InputList_MouseInput> {
    void OnUpdateInstance(InputList_MouseInput& source) override;
  };
};

// Adds one sample for its own object to the InputList2D on targetObject: its Position2D (else
// its world position) and its Velocity2D (else zero).
class InputList_ArtificialInputs : public AutoSystemData<InputList_ArtificialInputs> {
  KESTRUNE_COMPONENT(InputList_ArtificialInputs, AutoSystemData<InputList_ArtificialInputs>)

 public:
  static void DescribeFields(engine::FieldSet<InputList_ArtificialInputs>& f);
  engine::Handle<engine::GameObject> targetObject;

  // UpdateSystems 155.
  struct Sys : SimpleSystem<InputList_ArtificialInputs> {
    void OnUpdateInstance(InputList_ArtificialInputs& source) override;
  };
};

}  // namespace kestrune
