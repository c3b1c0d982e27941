#pragma once

// How a PhysicsField is read from a file: as its plain value. Included after engine/core/files/fields.h
// by the sources that describe such fields.
#include "engine/core/files/fields.h"
#include "engine/physics/physics_field.h"

namespace kestrune::engine {

template <class T>
struct FieldCodec<PhysicsField<T>> {
  static void Read(const json& v, PhysicsField<T>& out, LoadContext& ctx) {
    T value = out;
    FieldCodec<T>::Read(v, value, ctx);
    out = value;
  }
};

}  // namespace kestrune::engine
