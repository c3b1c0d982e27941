#pragma once

#include <memory>
#include <string>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/instantiation/basic_instantiator.h"
#include "framework/instantiation/object_pool_instantiator.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Holds an object's instantiator, of the kind that a kind component on the same object selects
// (PoolInstantiatorComponent or BasicInstantiatorComponent). The instantiator is built from the
// template and object name on the first frame the component is enabled and kept for its
// lifetime; later changes to those fields don't reach it.
class InstantiatorComponent : public AutoSystemData<InstantiatorComponent> {
  KESTRUNE_COMPONENT(InstantiatorComponent, AutoSystemData<InstantiatorComponent>)

 public:
  static void DescribeFields(engine::FieldSet<InstantiatorComponent>& f);

  InstantiatorTemplate template_;  // authored as "template"
  std::string objectName;
  std::shared_ptr<IInstantiator> instantiator;  // never authored
  int currentPoolSize = 0;                      // copy of the instantiator's MaxInstanceCount, for inspection

  struct Sys;

 private:
  friend struct Sys;
  bool warnedNoKind_ = false;
};

// Selects the pooling kind; holds the pool that InstantiatorComponent.Sys made.
class PoolInstantiatorComponent : public AutoSystemData<PoolInstantiatorComponent> {
  KESTRUNE_COMPONENT(PoolInstantiatorComponent, AutoSystemData<PoolInstantiatorComponent>)

 public:
  std::shared_ptr<ObjectPoolInstantiator> poolInstantiator;
};

// Selects the basic kind (a fresh clone per request); wins when both kinds are present.
class BasicInstantiatorComponent : public AutoSystemData<BasicInstantiatorComponent> {
  KESTRUNE_COMPONENT(BasicInstantiatorComponent, AutoSystemData<BasicInstantiatorComponent>)

 public:
  std::shared_ptr<BasicInstantiator> basicInstantiator;
};

struct InstantiatorComponent::Sys : SimpleSystem<InstantiatorComponent> {
  void OnUpdateInstance(InstantiatorComponent& component) override;
};

}  // namespace kestrune
