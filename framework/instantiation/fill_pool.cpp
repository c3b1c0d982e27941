/*
 * Prewarms pools: each update visits the FillPool components that sit beside a
 * PoolInstantiatorComponent and, on the first pass that finds the pool built, makes the instances
 * in one go. The pool comes from InstantiatorComponent::Sys, which must have run for the object
 * before. wasFilled carries the outcome between updates.
 */
#include "framework/instantiation/fill_pool.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/device.h"
#include "framework/instantiation/instantiator_component.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void FillPool::DescribeFields(engine::FieldSet<FillPool>& f) {
  const engine::NumberRange sizes{0, kMaxPoolSize};
  f.Add("poolSize", &FillPool::poolSize, sizes).Add("poolSizeEditor", &FillPool::poolSizeEditor, sizes);
}

void FillPool::Sys::OnUpdate() {
  ForEach<FillPool, PoolInstantiatorComponent>([](FillPool& fill, PoolInstantiatorComponent& kind) {
    if (fill.wasFilled) return;
    // Thrown while wasFilled is still false, so a pool built by a later update still gets filled.
    if (!kind.poolInstantiator)
      throw std::runtime_error(fmt::format(
          "FillPool on '{}': its pool is not built (is the InstantiatorComponent enabled?)", fill.name()));
    const bool editor = engine::Device::info().isEditor;
    // With poolSize 200 and poolSizeEditor 5 the editor makes 5 instances, other runs 200; zero or
    // less makes none.
    const int count = editor ? fill.poolSizeEditor : fill.poolSize;
    fill.wasFilled = true;  // a refused size is reported once, not every frame
    if (count > kMaxPoolSize)
      throw std::runtime_error(fmt::format("FillPool on '{}': {} {} is above the limit of {}", fill.name(),
                                           editor ? "poolSizeEditor" : "poolSize", count, kMaxPoolSize));
    for (int i = 0; i < count; ++i) kind.poolInstantiator->CreateInstanceInPool();
  });
}

template void engine::ComponentRegistry::Register<FillPool>();
template void SystemRegistry::Register<FillPool::Sys>(std::string_view);

}  // namespace kestrune
