/*
 * Gives framework tests small components that enter a registry per type, and a way to read that
 * registry back.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/system/all_instances.h"

namespace kestrune::testing {

// Small data components for framework tests.
struct DataA : AutoSystemData<DataA> {
  KESTRUNE_COMPONENT(DataA, AutoSystemData<DataA>)
 public:
  int value = 0;
};
struct DataB : AutoSystemData<DataB> {
  KESTRUNE_COMPONENT(DataB, AutoSystemData<DataB>)
 public:
  int value = 0;
};
struct DataC : AutoSystemData<DataC> {
  KESTRUNE_COMPONENT(DataC, AutoSystemData<DataC>)
};
// Registers under its base's registry.
struct DataASub : DataA {
  KESTRUNE_COMPONENT(DataASub, DataA)
};

// Lists the names of the members' objects in registry order; a member whose addition is still
// deferred does not appear.
template <class T>
std::vector<std::string> Members() {
  std::vector<std::string> names;
  auto& objects = AllInstances<T>::list().objects;
  for (int i = 0; i < objects.Count(); ++i) names.push_back(objects[i]->name());
  return names;
}

}  // namespace kestrune::testing
