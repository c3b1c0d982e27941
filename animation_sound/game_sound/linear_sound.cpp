/*
 * Carries a one-shot sound through three states, at most one step per update: start it, wait until
 * it is no longer held, then report the end. The states only move forward here, so a finished
 * component starts nothing more.
 */
#include "animation_sound/game_sound/linear_sound.h"

#include <utility>

#include "animation_sound/sound/sound_instance_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"
#include "scenes/values/action_state.h"

namespace kestrune {

// The action captures this object's address, so it holds good only while the component lives and
// stays where it is.
LinearSound::LinearSound() : setInstanceNullAction([this] { soundInstance = {}; }) {}

void LinearSound::DescribeFields(engine::FieldSet<LinearSound>& f) {
  f.Add("sound", &LinearSound::sound).Add("volume", &LinearSound::volume, engine::NumberRange{0, 1});
}

void LinearSound::Sys::OnUpdateInstance(LinearSound& sound) {
  switch (sound.state) {
    case State::Waiting: {
      SoundInstance* started =
          SoundInstanceUtils::PlayFollowing(sound.sound.shared(), &sound.gameObject(), sound.volume, 1);
      if (!started) return;  // refused: try again next frame
      sound.soundInstance = started;
      // The sound may outlive this component: the handler reaches it through a handle.
      started->onDestroyed = [previous = std::move(started->onDestroyed), self = engine::Handle<LinearSound>(&sound)] {
        // This handler takes the place of the one the sound already had, so that one is called
        // from here, or its work would be lost.
        if (previous) previous();
        if (LinearSound* s = self.get()) s->setInstanceNullAction();
      };
      sound.state = State::Playing;
      return;
    }
    case State::Playing:
      if (sound.soundInstance) return;
      // FinishedState is optional; without it the state still moves on, but nothing is raised.
      if (FinishedState* finished = sound.GetComponent<FinishedState>()) finished->isFinished = true;
      sound.state = State::Finished;
      return;
    case State::Finished:
      return;
  }
}

template void engine::ComponentRegistry::Register<LinearSound>();
template void SystemRegistry::Register<LinearSound::Sys>(std::string_view);

}  // namespace kestrune
