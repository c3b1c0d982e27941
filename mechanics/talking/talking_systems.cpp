/*
 * Connects the talking code to the engine: the sound definition loader, the reset of the phrase
 * bags, the systems and the component types.
 */
#include "mechanics/talking/talking_systems.h"

#include "animation_sound/sound/sound_definition.h"
#include "engine/core/objects/component_registry.h"
#include "engine/core/objects/reset_hooks.h"
#include "engine/core/files/resources.h"
#include "framework/system/system_registry.h"
#include "mechanics/character_parts/talking_object.h"
#include "mechanics/talking/bubble_clicker.h"
#include "mechanics/talking/talk_bubble_manager.h"
#include "mechanics/talking/text_to_speech.h"
#include "mechanics/talking/thisway_thatway_utils.h"

namespace kestrune {

namespace {
std::shared_ptr<SoundDefinition> LoadSoundDefinition(const std::string& path) {
  return engine::Resources::Load<SoundDefinition>(path).shared();
}
}  // namespace

void RegisterTalkingSystems(SystemRegistry& registry) {
  TalkSoundRef::load = &LoadSoundDefinition;
  // The bags are static and outlive a scene, so without this hook a reset would leave them partly
  // drawn.
  engine::ResetHooks::Add("mechanics.ThiswayThatwayUtils.bags", engine::ResetLevel::Mechanics, &ThiswayThatwayUtils::ResetBags);
  // A finished line sets the target to Idle and calls its callback. A request made there replaces
  // that target before ChangeStateSys applies it, so a chained line with text keeps the bubble.
  registry.Register(KESTRUNE_SYSTEM(TalkingObject::UpdateStateSys));
  registry.Register(KESTRUNE_SYSTEM(TalkingObject::HandleRequestSys));
  registry.Register(KESTRUNE_SYSTEM(TalkingObject::ChangeStateSys));
  registry.Register(KESTRUNE_SYSTEM(UITalkBubble::Sys));
}

void RegisterTalkingComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  // Set in both functions, so the loader is present whichever runs first; the second call stores
  // the same pointer.
  TalkSoundRef::load = &LoadSoundDefinition;
  ComponentRegistry::Register<UITalkBubble>();
  ComponentRegistry::Register<TalkBubbleManager>();
  ComponentRegistry::Register<TextToSpeech>();
  ComponentRegistry::Register<BubbleClicker>();
}

}  // namespace kestrune
