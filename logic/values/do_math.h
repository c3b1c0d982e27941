#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Own value := sourceObject1 (operation) sourceObject2. Two IntValue sources compute in ints,
// anything else in floats on their values (a FloatValue preferred). A node may name its own object
// as a source and then reads its value from before the pass: an accumulator.
class DoMath : public AutoSystemData<DoMath> {
  KESTRUNE_COMPONENT(DoMath, AutoSystemData<DoMath>)

 public:
  enum class Operation { Add = 0, Subtract = 1, Multiply = 2, Divide = 3, Max = 4, Min = 5 };
  static void DescribeFields(engine::FieldSet<DoMath>& f);

  engine::Handle<engine::GameObject> sourceObject1;
  engine::Handle<engine::GameObject> sourceObject2;
  Operation operation = Operation::Add;
  bool wasRefreshed = false;  // runtime: computed in this pass

  // Add, Subtract and Multiply wrap around; Divide truncates toward zero, gives 0 for a divisor of
  // 0 and the most negative int for the most negative int divided by -1.
  static std::int32_t Compute(Operation operation, std::int32_t a, std::int32_t b);
  static float Compute(Operation operation, float a, float b);

  // UpdateSystems 107: every enabled node once, each after the DoMath nodes of its sources. A
  // node met again while its own sources are being computed closes a cycle: it keeps last frame's
  // value for the nodes inside the cycle, and the cycle is logged once per node.
  struct Sys : UpdateSystem {
    void OnUpdate() override;

   private:
    struct Step {
      DoMath* node;
      int nextSource;  // 0, 1: the source to visit next; 2: compute
    };
    void Refresh(DoMath& root);
    // The enabled DoMath of the source that still needs this pass, or null; reports a cycle.
    DoMath* Pending(const DoMath& from, const engine::Handle<engine::GameObject>& source);
    std::vector<Step> stack_;  // reused, so a warm frame allocates nothing
  };

 private:
  void Apply();
  bool refreshing_ = false;     // its sources are being computed
  bool cycleReported_ = false;  // a cycle through it was logged
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::DoMath::Operation> {
  using E = kestrune::DoMath::Operation;
  static constexpr std::array<std::pair<std::string_view, E>, 6> values{{{"Add", E::Add},
                                                                         {"Subtract", E::Subtract},
                                                                         {"Multiply", E::Multiply},
                                                                         {"Divide", E::Divide},
                                                                         {"Max", E::Max},
                                                                         {"Min", E::Min}}};
};
