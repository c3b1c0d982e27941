#pragma once

// How gaits are read from files: step pairs and step sequences are assets of their own, and
// movement settings hold their gaits as a collection written inline. Only sources that describe
// fields include this header.

#include <memory>

#include "characters/movement/step_sequence_collection.h"
#include "engine/core/files/fields.h"

namespace kestrune::engine {

// A step pair: an inline object, {"asset": "gaits/kid/walk_keep.json"} for a pair file (shared
// by all who name it), or null for none.
template <>
struct FieldCodec<std::shared_ptr<StepPair>> {
  static void Read(const json& v, std::shared_ptr<StepPair>& out, LoadContext& ctx);
};

// A gait of a collection: {"asset": "gaits/kid_walk.json"}, shared by all who name it. Never
// null: an unset gait would make every use of its collection fail.
template <>
struct FieldCodec<std::shared_ptr<StepSequence>> {
  static void Read(const json& v, std::shared_ptr<StepSequence>& out, LoadContext& ctx);
};

// Gaits of movement settings: {"stepSequences": [...]} makes a new collection, null none. A
// cloned component shares the collection of its original.
template <>
struct FieldCodec<std::shared_ptr<StepSequenceCollection>> {
  static void Read(const json& v, std::shared_ptr<StepSequenceCollection>& out, LoadContext& ctx);
};

}  // namespace kestrune::engine
