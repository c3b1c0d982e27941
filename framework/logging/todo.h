#pragma once

#include <string>

#include "framework/system/all_instances.h"

namespace kestrune {

// Authoring notes on an object; nothing reads them while the game runs.
class Todo : public AutoSystemData<Todo> {
  KESTRUNE_COMPONENT(Todo, AutoSystemData<Todo>)

 public:
  std::string changes;
  std::string essential;
  std::string general;
  std::string polish;
  std::string sound;

  static void DescribeFields(engine::FieldSet<Todo>& f);
};

}  // namespace kestrune
