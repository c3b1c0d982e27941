/*
 * Gives a component a random value as it awakes, replacing what value held before.
 */
#include "scenes/values/random_value.h"

#include "engine/core/objects/component_registration.h"
#include "engine/platform/random.h"

namespace kestrune {

void RandomValue::Awake() { value = engine::Random::value(); }

template void engine::ComponentRegistry::Register<RandomValue>();

}  // namespace kestrune
