#pragma once

#include <fmt/format.h>

#include "engine/core/files/field_set.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/load_context.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// Speeds in m/s; a sound's range of them runs from a quiet touch to a full-volume hit.
inline constexpr engine::NumberRange kImpactVelocityLimits{0, 1e4};

// Adds the authored "impactVelocityRange" field and refuses a range whose min lies above its
// max: such a range would make the soft touches loud and the hard hits silent.
template <class T>
void AddImpactVelocityRange(engine::FieldSet<T>& f, FloatRange T::*member) {
  f.Add("impactVelocityRange", member, kImpactVelocityLimits);
  for (engine::FieldInfo& field : f.out())
    if (field.name == "impactVelocityRange")
      field.read = [read = std::move(field.read), member](void* target, const engine::json& value,
                                                           engine::LoadContext& ctx) {
        read(target, value, ctx);
        const FloatRange& r = static_cast<T*>(target)->*member;
        if (r.min > r.max) ctx.Fail(fmt::format("min {} is above max {}", r.min, r.max));
      };
}

}  // namespace kestrune
