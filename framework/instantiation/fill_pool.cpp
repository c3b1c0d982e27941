#include "framework/instantiation/fill_pool.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/fields.h"
#include "engine/platform/device.h"
#include "framework/instantiation/instantiator_component.h"

namespace kestrune {

void FillPool::DescribeFields(engine::FieldSet<FillPool>& f) {
  f.Add("poolSize", &FillPool::poolSize).Add("poolSizeEditor", &FillPool::poolSizeEditor);
}

void FillPool::Sys::OnUpdate() {
  ForEach<FillPool, PoolInstantiatorComponent>([](FillPool& fill, PoolInstantiatorComponent& kind) {
    if (fill.wasFilled) return;
    if (!kind.poolInstantiator)
      throw std::runtime_error(fmt::format(
          "FillPool on '{}': its pool is not built (is the InstantiatorComponent enabled?)", fill.name()));
    const int count = engine::Device::info().isEditor ? fill.poolSizeEditor : fill.poolSize;
    for (int i = 0; i < count; ++i) kind.poolInstantiator->CreateInstanceInPool();
    fill.wasFilled = true;
  });
}

}  // namespace kestrune
