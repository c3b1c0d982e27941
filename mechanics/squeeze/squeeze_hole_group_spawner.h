#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class SqueezeHole;

// On a spawner with a SpawnCount and a SpawnGroupTarget: fills the free holes of a wall with new
// squeeze kids, one waiting behind a hole's kid when the hole is occupied.
class SqueezeHoleGroupSpawner : public AutoSystemData<SqueezeHoleGroupSpawner> {
  KESTRUNE_COMPONENT(SqueezeHoleGroupSpawner, AutoSystemData<SqueezeHoleGroupSpawner>)

 public:
  enum class SelectMode { Random = 0, InOrder = 1 };
  // How far behind the kid in a hole its follower waits, along the hole's up direction.
  static constexpr float kWaitBehind = 3.3f;

  static void DescribeFields(engine::FieldSet<SqueezeHoleGroupSpawner>& f);
  engine::Handle<engine::GameObject> holeGroup;  // the wall, with a SqueezeHoleGroup
  int maxConcurrent = -1;                        // holes closed, waiting or stuck at most; -1: no limit
  SelectMode mode = SelectMode::Random;
  engine::Handle<SqueezeHole> lastHole;               // runtime: the hole filled last
  std::vector<SqueezeHole*> freeScratch;              // runtime, reused every frame

  // The next hole to fill, or null when none may be filled now.
  SqueezeHole* FindHole();

  struct Sys : SimpleSystem<SqueezeHoleGroupSpawner> {
    void OnUpdateInstance(SqueezeHoleGroupSpawner& spawner) override;
  };
};

// Free for spawning: open, nobody waiting and not stuck (a kid may be in it).
bool SqueezeHoleIsFree(const SqueezeHole& hole);

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::SqueezeHoleGroupSpawner::SelectMode> {
  using E = kestrune::SqueezeHoleGroupSpawner::SelectMode;
  static constexpr std::array<std::pair<std::string_view, E>, 2> values{{{"Random", E::Random}, {"InOrder", E::InOrder}}};
};
