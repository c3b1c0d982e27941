/*
 * Turns the authored template and name into a live instantiator. For a component without one, Sys
 * reads the kind component beside it and stores the new instantiator twice: there with its
 * concrete type, and in the InstantiatorComponent as an IInstantiator. FillPool works on the
 * first, InstantiatorUtils::Create on the second.
 */
#include "framework/instantiation/instantiator_component.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "framework/instantiation/instantiator_template_codec.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void InstantiatorComponent::DescribeFields(engine::FieldSet<InstantiatorComponent>& f) {
  f.Add("template", &InstantiatorComponent::template_).Add("objectName", &InstantiatorComponent::objectName);
}

void InstantiatorComponent::Sys::OnUpdateInstance(InstantiatorComponent& component) {
  // Still true after an update that found no kind, so a kind component added later is picked up.
  if (!component.instantiator) {
    engine::GameObject& object = component.gameObject();
    if (auto* kind = object.GetComponent<PoolInstantiatorComponent>()) {
      auto pool = std::make_shared<ObjectPoolInstantiator>();
      pool->SetTemplate(component.template_);
      pool->objectName = component.objectName;
      pool->containerTransform = &object;
      kind->poolInstantiator = pool;
      component.instantiator = pool;
    }
    // Not an else: with both kinds present this replaces component.instantiator, while the pool
    // built above stays reachable through its own kind component.
    if (auto* kind = object.GetComponent<BasicInstantiatorComponent>()) {
      auto basic = std::make_shared<BasicInstantiator>();
      basic->objectName = component.objectName;
      basic->SetTemplate(component.template_);
      kind->basicInstantiator = basic;
      component.instantiator = basic;
    }
  }
  if (!component.instantiator) {
    // Without a kind there is nothing to make; say so once, not every frame.
    if (!component.warnedNoKind_)
      engine::Log::Warning(
          fmt::format("InstantiatorComponent on '{}' has neither a PoolInstantiatorComponent nor a "
                      "BasicInstantiatorComponent",
                      component.name()));
    component.warnedNoKind_ = true;
    component.currentPoolSize = 0;
    return;
  }
  // Copied each update because a pool grows on demand; 3 instances waiting and 2 out read as 5.
  component.currentPoolSize = component.instantiator->MaxInstanceCount();
}

template void engine::ComponentRegistry::Register<InstantiatorComponent>();
template void engine::ComponentRegistry::Register<PoolInstantiatorComponent>();
template void engine::ComponentRegistry::Register<BasicInstantiatorComponent>();
template void SystemRegistry::Register<InstantiatorComponent::Sys>(std::string_view);

}  // namespace kestrune
