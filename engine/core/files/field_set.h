#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace kestrune::engine {

class LoadContext;
class CloneContext;

// One authored field of a component or asset class: how to read it from a file and how to copy
// it into a clone. `target` always points at an object of the class that declared the field set.
struct FieldInfo {
  std::string name;
  std::function<void(void* target, const nlohmann::json& value, LoadContext& context)> read;
  std::function<void(const void* source, void* target, const CloneContext& context)> copy;
};

// The values a numeric field accepts from a file, both ends included. Numbers outside it, and
// infinities and NaN, are refused with an error naming the field. A vector's every component,
// a list's every element and both bounds of a {min, max} range are checked.
struct NumberRange {
  double min;
  double max;
};

// Collects the authored fields of T. A class declares them once, in its source file:
//   void FrameTickManager::DescribeFields(FieldSet<FrameTickManager>& f) { f.Add("fps",
//   &FrameTickManager::fps); }
// The member templates are defined in engine/core/files/fields.h, which only those source files include.
template <class T>
class FieldSet {
 public:
  explicit FieldSet(std::vector<FieldInfo>& out) : out_(out) {}

  // A plain field; M is any type with a field codec (numbers, bools, strings, enums, vectors,
  // colours, lists, handles, asset and template references, structs with DescribeFields).
  template <class M, class C>
  FieldSet& Add(const char* name, M C::*member);
  // A numeric field (or vector or list of numbers) that must lie within range.
  template <class M, class C>
  FieldSet& Add(const char* name, M C::*member, NumberRange range);

  std::vector<FieldInfo>& out() { return out_; }

 private:
  std::vector<FieldInfo>& out_;
};

// Fields of a value struct S (used for nested objects and for assets).
template <class S>
const std::vector<FieldInfo>& FieldsOf();

}  // namespace kestrune::engine
