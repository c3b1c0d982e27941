#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/platform/enum_names.h"

namespace kestrune::engine::testing {

enum class Mood { Calm, Happy };

struct Range {
  float min = 0, max = 1;
  static void DescribeFields(FieldSet<Range>& f);
};

// A component with one field of each kind scene files know.
class Everything : public Component {
  KESTRUNE_COMPONENT(Everything, Component)
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Mood mood = Mood::Calm;
  glm::vec2 offset{0};
  Range range;
  std::vector<int> numbers;
  Handle<GameObject> target;
  Handle<Everything> peer;
  TemplateRef prefab;
  static void DescribeFields(FieldSet<Everything>& f);
};

// Inherits the fields of its base and adds one.
class MoreThanEverything : public Everything {
  KESTRUNE_COMPONENT(MoreThanEverything, Everything)
 public:
  int extra = 0;
  static void DescribeFields(FieldSet<MoreThanEverything>& f);
};

void RegisterTestTypes();

}  // namespace kestrune::engine::testing

template <>
struct kestrune::engine::EnumNames<kestrune::engine::testing::Mood> {
  static constexpr std::array<std::pair<std::string_view, testing::Mood>, 2> values{
      {{"Calm", testing::Mood::Calm}, {"Happy", testing::Mood::Happy}}};
};
