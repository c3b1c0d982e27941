#pragma once

#include <memory>
#include <vector>

#include "animation_sound/game_sound/game_sound_systems.h"
#include "tests/animation_sound/sound/sound_fixture.h"

namespace kestrune::testing {

// The sound fixture with the game sound systems in their frame places. Its definitions map
// normalized volume and pitch 1:1 (volume 0..1, pitch 0.5..1.5 around 1), so a test reads
// the normalized values straight off the sources.
class GameSoundFixture : public SoundFixture {
 protected:
  void AddSystems(SystemRegistry& registry) override { RegisterGameSoundSystems(registry); }

  static std::shared_ptr<SoundDefinition> Sound(float clipSeconds = 2, bool loop = false) {
    auto def = Def(clipSeconds, loop);
    def->minPitch = 0.5f;
    def->maxPitch = 1.5f;
    return def;
  }
  static engine::AssetRef<SoundDefinition> Ref(std::shared_ptr<SoundDefinition> def) { return {std::move(def), "test"}; }

  static std::vector<SoundInstance*> Live() {
    std::vector<SoundInstance*> live;
    for (SoundInstance* s : AllInstances<SoundInstance>::list().objects)
      if (s->isAlive()) live.push_back(s);
    return live;
  }
  // A sound another part of the game plays with the same pool: it may take a returned object.
  SoundInstance* Other() { return SoundInstanceUtils::Play(Sound(2, true), managerObject, 1, 0); }
};

}  // namespace kestrune::testing
