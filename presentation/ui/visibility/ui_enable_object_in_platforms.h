#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/device.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Which platforms an object exists on: read by the UIEnableObjectInPlatformsTarget beside it.
class UIEnableObjectInPlatformsSettings : public AutoSystemData<UIEnableObjectInPlatformsSettings> {
  KESTRUNE_COMPONENT(UIEnableObjectInPlatformsSettings, AutoSystemData<UIEnableObjectInPlatformsSettings>)

 public:
  static void DescribeFields(engine::FieldSet<UIEnableObjectInPlatformsSettings>& f);
  std::vector<engine::RuntimePlatform> platforms;
  bool hideInExhibitionMode = false;
  bool invert = false;  // applied after the exhibition test
};

// Shows targetObject exactly on the platforms its sibling settings list.
class UIEnableObjectInPlatformsTarget : public AutoSystemData<UIEnableObjectInPlatformsTarget> {
  KESTRUNE_COMPONENT(UIEnableObjectInPlatformsTarget, AutoSystemData<UIEnableObjectInPlatformsTarget>)

 public:
  static void DescribeFields(engine::FieldSet<UIEnableObjectInPlatformsTarget>& f);
  engine::Handle<engine::GameObject> targetObject;

  struct Sys : SimpleSystem<UIEnableObjectInPlatformsTarget> {
    void OnUpdateInstance(UIEnableObjectInPlatformsTarget& target) override;
  };
};

struct UIEnableObjectInPlatformsUtils {
  // Hidden in exhibition mode when asked, else shown on a listed platform; then inverted.
  static bool IsShown(const UIEnableObjectInPlatformsSettings& settings, engine::RuntimePlatform platform,
                      bool exhibitionMode);
};

}  // namespace kestrune
