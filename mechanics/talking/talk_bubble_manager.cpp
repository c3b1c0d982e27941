/*
 * Names the manager's two references for the field set; CreateBubbleIfNeeded reads both when it
 * makes a character's bubble, and needs the instantiator.
 */
#include "mechanics/talking/talk_bubble_manager.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune {

void TalkBubbleManager::DescribeFields(engine::FieldSet<TalkBubbleManager>& f) {
  f.Add("targetTransform", &TalkBubbleManager::targetTransform).Add("instantiator", &TalkBubbleManager::instantiator);
}

template void engine::ComponentRegistry::Register<TalkBubbleManager>();

}  // namespace kestrune
