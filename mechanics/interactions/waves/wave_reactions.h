#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "mechanics/interactions/clapping/new_clap.h"
#include "mechanics/interactions/swim/swim_character.h"

namespace kestrune {

class WaveComponent;
struct WaveData;

// The reactions, on the wave object beside its WaveComponent. Each system walks its wave's
// entries from the last to the first and applies and removes every one that is due; an entry
// whose target is gone or lacks what the reaction needs is removed (with one warning per
// reaction), so the wave still empties.

// The target clapper claps once at `clapPosition` and stands.
class Wave_NewClap : public AutoSystemData<Wave_NewClap> {
  KESTRUNE_COMPONENT(Wave_NewClap, AutoSystemData<Wave_NewClap>)
 public:
  static void DescribeFields(engine::FieldSet<Wave_NewClap>& f);
  static constexpr const char* kName = "Wave_NewClap";
  static constexpr const char* kNeeds = "NewClap";
  ClapPosition clapPosition = ClapPosition::Mid;
  struct Sys : SimpleSystem<Wave_NewClap> {
    void OnUpdateInstance(Wave_NewClap& reaction) override;
  };
  bool warned = false;
};

// The target character falls from the sky; with a Position2DList beside the wave, its visible
// position is listed.
class Wave_Falling : public AutoSystemData<Wave_Falling> {
  KESTRUNE_COMPONENT(Wave_Falling, AutoSystemData<Wave_Falling>)
 public:
  static void DescribeFields(engine::FieldSet<Wave_Falling>&) {}
  static constexpr const char* kName = "Wave_Falling";
  static constexpr const char* kNeeds = "Character";
  struct Sys : SimpleSystem<Wave_Falling> {
    void OnUpdateInstance(Wave_Falling& reaction) override;
  };
  bool warned = false;
};

// The target swimmer's next state is `state`.
class Wave_SwimState : public AutoSystemData<Wave_SwimState> {
  KESTRUNE_COMPONENT(Wave_SwimState, AutoSystemData<Wave_SwimState>)
 public:
  static void DescribeFields(engine::FieldSet<Wave_SwimState>& f);
  static constexpr const char* kName = "Wave_SwimState";
  static constexpr const char* kNeeds = "SwimCharacterState";
  SwimCharacterState::State state = SwimCharacterState::State::AppearFromDiving;
  struct Sys : SimpleSystem<Wave_SwimState> {
    void OnUpdateInstance(Wave_SwimState& reaction) override;
  };
  bool warned = false;
};

// The target singer sings; only the wave's first shows its note.
class Wave_Sing : public AutoSystemData<Wave_Sing> {
  KESTRUNE_COMPONENT(Wave_Sing, AutoSystemData<Wave_Sing>)
 public:
  static void DescribeFields(engine::FieldSet<Wave_Sing>&) {}
  static constexpr const char* kName = "Wave_Sing";
  static constexpr const char* kNeeds = "Singer";
  struct Sys : SimpleSystem<Wave_Sing> {
    void OnUpdateInstance(Wave_Sing& reaction) override;
  };
  bool warned = false;
};

// The target character walks to its visible position times `scale`; an entry due in this very
// frame waits one frame.
class Wave_MoveToScaledPosition : public AutoSystemData<Wave_MoveToScaledPosition> {
  KESTRUNE_COMPONENT(Wave_MoveToScaledPosition, AutoSystemData<Wave_MoveToScaledPosition>)
 public:
  static void DescribeFields(engine::FieldSet<Wave_MoveToScaledPosition>& f);
  static constexpr const char* kName = "Wave_MoveToScaledPosition";
  static constexpr const char* kNeeds = "Character";
  float scale = 0.5f;
  struct Sys : SimpleSystem<Wave_MoveToScaledPosition> {
    void OnUpdateInstance(Wave_MoveToScaledPosition& reaction) override;
  };
  bool warned = false;
};

struct WaveReactionUtils {
  // Applies and removes every due entry of the wave beside `reaction`, last to first; `apply`
  // returns false when the target can't react (it is removed all the same, with one warning).
  template <class Reaction, class Apply>
  static void ApplyDue(Reaction& reaction, bool strictlyBefore, Apply&& apply);
  static WaveComponent& WaveOf(const engine::Component& reaction, const char* name);
  static void WarnOnce(bool& warned, const engine::Component& reaction, const char* name, const char* needs);
};

}  // namespace kestrune
