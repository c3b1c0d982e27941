#pragma once

#include "engine/core/objects/game_object.h"
#include "geometry/components/geometry_systems.h"
#include "logic/sources/sources_systems.h"
#include "presentation/camera/presentation_systems.h"
#include "scenes/values/float_value.h"
#include "scenes/values/int_value.h"
#include "scenes/values/scenes_components.h"
#include "tests/support/game_fixture.h"

namespace kestrune::testing {

inline constexpr LibraryTypes kSourcesTypes{&RegisterSourcesSystems, &RegisterSourcesComponents};

// A running game whose frames run the value sources and consumers at their frame positions,
// with helpers for objects that carry one value.
class SourcesFixture : public GameFixture {
 protected:
  SourcesFixture()
      : GameFixture({kFrameworkTypes, kSourcesTypes, {nullptr, &RegisterScenesComponents},
                     {nullptr, &RegisterGeometryComponents}, {nullptr, &RegisterPresentationComponents}}) {}
  void SetUp() override {
    GameFixture::SetUp();
    StartGame();
    RunFrames(1);
  }

  FloatValue& MakeFloat(const std::string& name, float value = 0) {
    auto& f = Make(name).AddComponent<FloatValue>();
    f.value = value;
    return f;
  }
  IntValue& MakeInt(const std::string& name, int value = 0) {
    auto& i = Make(name).AddComponent<IntValue>();
    i.value = value;
    return i;
  }
};

}  // namespace kestrune::testing
