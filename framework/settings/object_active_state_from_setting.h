#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Shows or hides targetObject by the bool setting on settingObject. It switches the target only
// when the target's own active flag differs, so other code may switch it in between; the
// setting wins again in the next frame.
class ObjectActiveStateFromSetting : public AutoSystemData<ObjectActiveStateFromSetting> {
  KESTRUNE_COMPONENT(ObjectActiveStateFromSetting, AutoSystemData<ObjectActiveStateFromSetting>)

 public:
  static void DescribeFields(engine::FieldSet<ObjectActiveStateFromSetting>& f);

  engine::Handle<engine::GameObject> targetObject;
  engine::Handle<engine::GameObject> settingObject;

  struct Sys;
};

struct ObjectActiveStateFromSetting::Sys : SimpleSystem<ObjectActiveStateFromSetting> {
  void OnUpdateInstance(ObjectActiveStateFromSetting& component) override;
};

}  // namespace kestrune
