#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/instantiation/instantiator_component.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// Where speech bubbles are made (scene-wide, first instance used): the instantiator that makes
// bubble objects and the object they are placed under (a screen canvas).
class TalkBubbleManager : public AutoSystemData<TalkBubbleManager> {
  KESTRUNE_COMPONENT(TalkBubbleManager, AutoSystemData<TalkBubbleManager>)

 public:
  static void DescribeFields(engine::FieldSet<TalkBubbleManager>& f);

  engine::Handle<engine::GameObject> targetTransform;
  engine::Handle<InstantiatorComponent> instantiator;
};

}  // namespace kestrune
