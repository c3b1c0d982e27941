#include "scenes/values/random_value.h"

#include "engine/platform/random.h"

namespace kestrune {

void RandomValue::Awake() { value = engine::Random::value(); }

}  // namespace kestrune
