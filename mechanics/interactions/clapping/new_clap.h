#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "animation_sound/animation/sprite_animation_player.h"
#include "animation_sound/sound/sound_definition.h"
#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"
#include "framework/system/update_system.h"

namespace kestrune {

enum class ClapPosition { Low = 0, Mid = 1, High = 2 };
enum class ClapEndMode { Stand = 0, Ready = 1 };

// The clap animations, twelve lists. All but standAnims are indexed by a ClapPosition (three
// entries: low, mid, high); standAnims holds any number of standing variants.
// An asset (format in assets/README.md): every list must be there, with three entries where a
// height indexes it and at least one standing variant.
struct NewClapResources {
  using List = std::vector<SpriteAnimationRef>;
  List standAnims, clapToReadyAnims, readyAnims, standToClapAnims, clapAnims, clapToClapAnims, standToReadyAnims,
      readyToStandAnims, clapToStandAnims, readyToClapLowAnims, readyToClapMidAnims, readyToClapHighAnims;
  static void DescribeFields(engine::FieldSet<NewClapResources>& f);
  static std::shared_ptr<NewClapResources> LoadAsset(const std::string& path);
};

// A clapper: a small machine that, each time its queued animations have played out, decides
// its next state (standing, hands up ready, clapping at a height) and queues the way there.
class NewClap : public AutoSystemData<NewClap>, public IPoolInitHandler, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(NewClap, AutoSystemData<NewClap>)

 public:
  enum class State { Standing = 0, Ready = 1, Clapping = 2 };

  static void DescribeFields(engine::FieldSet<NewClap>& f);
  engine::AssetRef<NewClapResources> clapResources;
  ClapEndMode clapEndMode = ClapEndMode::Stand;
  ClapPosition requestedClapPosition = ClapPosition::Mid;
  int clapCount = 0;  // claps still to do; -1 endless
  ClapPosition currentClapPosition = ClapPosition::Mid;
  State currentState = State::Standing;
  State newState = State::Standing;
  bool requestStateChange = false;
  int standAnimId = -1;  // the standing variant chosen, -1 until chosen

  void InitFromPoolBeforeEnable() override;
  void ResetForPooling() override;

  // Decides and queues each clapper's next state once its player has played out.
  struct Sys : SimpleSystem<NewClap> {
    void OnUpdateInstance(NewClap& clap) override;
  };
};

struct NewClapUtils {
  // The decision from the current state (the table of the rules), with clapCount counted down.
  static void DecideNextState(NewClap& clap);
  // Queues the transition from currentState to newState and makes it current.
  static void QueueTransition(NewClap& clap, SpriteAnimationPlayer& player);
};

// Beside a player's event list: the clap and prepare-clap events of the frames entered this tick
// play their sounds at the clapper.
class NewClapAudio : public AutoSystemData<NewClapAudio> {
  KESTRUNE_COMPONENT(NewClapAudio, AutoSystemData<NewClapAudio>)

 public:
  static void DescribeFields(engine::FieldSet<NewClapAudio>& f);
  engine::AssetRef<SoundDefinition> clapSound, prepareSound;

  struct Sys : SimpleSystem<NewClapAudio> {
    void OnUpdateInstance(NewClapAudio& audio) override;
    int clapId = -1, prepareId = -1;
  };
};

// On a spawner's settings object: clappers start clapping (or ready) at a height.
class CharacterSpawnSetting_StartClapping : public engine::Component {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_StartClapping, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_StartClapping>& f);
  ClapPosition clapPosition = ClapPosition::Mid;
  int clapCount = -1;
  ClapEndMode endMode = ClapEndMode::Stand;
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::ClapPosition> {
  using E = kestrune::ClapPosition;
  static constexpr std::array<std::pair<std::string_view, E>, 3> values{{{"Low", E::Low}, {"Mid", E::Mid}, {"High", E::High}}};
};
template <>
struct kestrune::engine::EnumNames<kestrune::ClapEndMode> {
  using E = kestrune::ClapEndMode;
  static constexpr std::array<std::pair<std::string_view, E>, 2> values{{{"Stand", E::Stand}, {"Ready", E::Ready}}};
};
template <>
struct kestrune::engine::EnumNames<kestrune::NewClap::State> {
  using E = kestrune::NewClap::State;
  static constexpr std::array<std::pair<std::string_view, E>, 3> values{
      {{"Standing", E::Standing}, {"Ready", E::Ready}, {"Clapping", E::Clapping}}};
};
