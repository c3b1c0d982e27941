/*
 * Plays a component's sound when its named animation event turns up among the events on the same
 * object. The name is checked when it is read from a file and later turned into an id, and from
 * then on only ids are compared.
 */
#include "animation_sound/game_sound/animation_event_to_audio.h"

#include "animation_sound/animation/animation_event_manager.h"

#include <utility>
#include "animation_sound/sound/sound_instance_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void AnimationEventToAudio::DescribeFields(engine::FieldSet<AnimationEventToAudio>& f) {
  f.Add("animationEventName", &AnimationEventToAudio::animationEventName)
      .Add("soundDefinition", &AnimationEventToAudio::soundDefinition);
  // No animation event has an empty name, so such a component would never sound.
  for (engine::FieldInfo& field : f.out())
    if (field.name == "animationEventName")
      field.read = [read = std::move(field.read)](void* target, const engine::json& value, engine::LoadContext& ctx) {
        // The plain reader runs first, as the check looks at the value it has just stored in the
        // component.
        read(target, value, ctx);
        if (static_cast<AnimationEventToAudio*>(target)->animationEventName.empty()) ctx.Fail("must not be empty");
      };
}

void AnimationEventToAudio::Sys::OnUpdate() {
  ForEach<AnimationEventToAudio, SpriteAnimationPlayerEvents>(
      [](AnimationEventToAudio& audio, SpriteAnimationPlayerEvents& events) {
        // -1 marks an id not looked up yet. Once it is found, a later change of the name has no
        // effect unless the id is set back to -1.
        if (audio.animationEventId == -1)
          audio.animationEventId = AnimationEventManager::NameToGlobalEventId(audio.animationEventName);
        // The walk does not stop at the first match: for id 7 the events 7, 3, 7 ask for two
        // sounds.
        for (int id : events.currentEvents())
          if (id == audio.animationEventId)
            SoundInstanceUtils::Play(audio.soundDefinition.shared(), &audio.gameObject(), 1, 1);
      });
}

template void engine::ComponentRegistry::Register<AnimationEventToAudio>();
template void SystemRegistry::Register<AnimationEventToAudio::Sys>(std::string_view);

}  // namespace kestrune
