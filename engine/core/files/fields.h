#pragma once

// Field codecs: how each authored field type is read from a file and copied into a clone.
// Only source files that describe fields include this header.

#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/files/color.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/platform/enum_names.h"

namespace kestrune::engine {

using json = nlohmann::json;

template <class M, class Enable = void>
struct FieldCodec;

namespace detail {
const char* JsonKind(const json& value);
[[noreturn]] void WrongKind(LoadContext& ctx, const char* expected, const json& value);
void ReadFields(const std::vector<FieldInfo>& fields, void* target, const json& object, LoadContext& ctx,
                const char* ignoredKey = nullptr);
void CopyFields(const std::vector<FieldInfo>& fields, const void* source, void* target,
                const CloneContext& ctx);
// A number that fits the floating type: JSON numbers beyond its range would turn into
// infinities without a word, so they are refused; files write infinities by name.
double ReadFinite(const json& v, double limit, LoadContext& ctx);
// Checked on the value as the game holds it: a number that becomes a denormal (or 0) in M,
// such as 1e-45 for a float, is refused too; 0 itself is written 0.
[[noreturn]] void TooSmall(const json& v, LoadContext& ctx);
template <class M>
M ReadFinite(const json& v, LoadContext& ctx) {
  const M value = static_cast<M>(ReadFinite(v, static_cast<double>(std::numeric_limits<M>::max()), ctx));
  if (value != 0 ? !std::isnormal(value) : v.get<double>() != 0) TooSmall(v, ctx);
  return value;
}
// An object id of a file: a whole number from 0 to the largest int.
int ReadId(const json& v, LoadContext& ctx);
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static void Read(const json& v, bool& out, LoadContext& ctx) {
    if (!v.is_boolean()) detail::WrongKind(ctx, "true or false", v);
    out = v.get<bool>();
  }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
  static void Read(const json& v, M& out, LoadContext& ctx) {
    if (!v.is_number_integer()) detail::WrongKind(ctx, "a whole number", v);
    using Wide = unsigned long long;
    const bool fits = v.is_number_unsigned()
                          ? v.get<Wide>() <= static_cast<Wide>(std::numeric_limits<M>::max())
                          : std::in_range<M>(v.get<long long>());
    if (!fits) ctx.Fail(fmt::format("{} is out of range", v.dump()));
    out = v.get<M>();
  }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
  static void Read(const json& v, M& out, LoadContext& ctx) {
    if (v.is_string()) {
      // JSON has no infinities; files write them by name.
      const auto& s = v.get_ref<const std::string&>();
      if (s == "Infinity") return void(out = std::numeric_limits<M>::infinity());
      if (s == "-Infinity") return void(out = -std::numeric_limits<M>::infinity());
    }
    if (!v.is_number()) detail::WrongKind(ctx, "a number", v);
    out = detail::ReadFinite<M>(v, ctx);
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const json& v, std::string& out, LoadContext& ctx) {
    if (!v.is_string()) detail::WrongKind(ctx, "a string", v);
    out = v.get<std::string>();
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const json& v, E& out, LoadContext& ctx) {
    if (!v.is_string()) detail::WrongKind(ctx, "a name", v);
    const auto& name = v.get_ref<const std::string&>();
    if (!EnumFromName(name, out)) ctx.Fail(fmt::format("'{}' is not one of {}", name, EnumNameList<E>()));
  }
};

template <int N>
struct VecCodec {
  template <class V>
  static void Read(const json& v, V& out, LoadContext& ctx) {
    if (!v.is_array() || v.size() != N) ctx.Fail(fmt::format("expected a list of {} numbers", N));
    for (int i = 0; i < N; ++i) {
      if (!v[i].is_number()) ctx.Fail(fmt::format("expected a list of {} numbers", N));
      out[i] = detail::ReadFinite<float>(v[i], ctx);
    }
  }
};
template <>
struct FieldCodec<glm::vec2> : VecCodec<2> {};
template <>
struct FieldCodec<glm::vec3> : VecCodec<3> {};
template <>
struct FieldCodec<glm::vec4> : VecCodec<4> {};

template <>
struct FieldCodec<Color> {
  static void Read(const json& v, Color& out, LoadContext& ctx);
};

template <class X>
struct FieldCodec<std::vector<X>> {
  static void Read(const json& v, std::vector<X>& out, LoadContext& ctx) {
    if (!v.is_array()) detail::WrongKind(ctx, "a list", v);
    out.clear();
    out.resize(v.size());  // sized first: deferred reference fix-ups keep element addresses
    const std::string outer = ctx.field();
    for (std::size_t i = 0; i < v.size(); ++i) {
      ctx.SetField(fmt::format("{}[{}]", outer, i));
      FieldCodec<X>::Read(v[i], out[i], ctx);
    }
    ctx.SetField(outer);
  }
  static void Copy(const std::vector<X>& src, std::vector<X>& dst, const CloneContext& ctx);
};

// A reference to an object in the same file: {"ref": id}, or null for none.
template <>
struct FieldCodec<Handle<GameObject>> {
  // The file id of {"ref": id}; -1 for null.
  static int ParseRef(const json& v, LoadContext& ctx);
  static GameObject& Find(int id, LoadContext& ctx);
  static void Read(const json& v, Handle<GameObject>& out, LoadContext& ctx) {
    const int id = ParseRef(v, ctx);
    if (id < 0) return void(out = nullptr);
    ctx.Defer([&out, &ctx, id] { out = &Find(id, ctx); });
  }
  static void Copy(const Handle<GameObject>& src, Handle<GameObject>& dst, const CloneContext& ctx) {
    dst = Handle<GameObject>(ctx.RemapObject(src.get()));
  }
};

// A reference to a component in the same file: {"ref": id} names the object whose first
// component of the type is meant.
template <class C>
struct FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static void Read(const json& v, Handle<C>& out, LoadContext& ctx) {
    const int id = FieldCodec<Handle<GameObject>>::ParseRef(v, ctx);
    if (id < 0) return void(out = nullptr);
    ctx.Defer([&out, &ctx, id] {
      C* component = FieldCodec<Handle<GameObject>>::Find(id, ctx).template GetComponent<C>();
      if (!component) ctx.Fail(fmt::format("object {} has no {}", id, C::kTypeName));
      out = component;
    });
  }
  static void Copy(const Handle<C>& src, Handle<C>& dst, const CloneContext& ctx) {
    C* source = src.get();
    dst = source ? static_cast<C*>(ctx.RemapComponent(source)) : nullptr;
  }
};

// An asset by path below the asset folder: {"asset": "sounds/step.json"}, or null.
template <class A>
struct FieldCodec<AssetRef<A>> {
  static void Read(const json& v, AssetRef<A>& out, LoadContext& ctx) {
    if (v.is_null()) return void(out = {});
    if (!v.is_object() || !v.contains("asset") || !v["asset"].is_string())
      ctx.Fail("expected {\"asset\": path} or null");
    const std::string& path = v["asset"].template get_ref<const std::string&>();
    if (const LoadContext::KnownAsset* known = ctx.FindAsset(typeid(A), path))
      return void(out = AssetRef<A>(std::static_pointer_cast<A>(known->asset), known->path));
    try {
      out = Resources::Load<A>(path);
    } catch (const std::exception& e) {
      ctx.Fail(e.what());
    }
    ctx.RememberAsset(typeid(A), path, {out.shared(), out.sharedPath()});
  }
};

// A value struct with its own DescribeFields, written as a nested object.
template <class S>
    struct FieldCodec < S,
    std::enable_if_t < std::is_class_v<S>&& requires(FieldSet<S>& f) {
  S::DescribeFields(f);
} >> {static void Read(const json& v, S& out,
                       LoadContext& ctx){if (!v.is_object()) detail::WrongKind(ctx, "an object", v);
detail::ReadFields(FieldsOf<S>(), &out, v, ctx);
}  // namespace kestrune::engine
static void Copy(const S& src, S& dst, const CloneContext& ctx) {
  detail::CopyFields(FieldsOf<S>(), &src, &dst, ctx);
}
}
;

namespace detail {
template <class M>
void CopyValue(const M& src, M& dst, const CloneContext& ctx) {
  if constexpr (requires { FieldCodec<M>::Copy(src, dst, ctx); })
    FieldCodec<M>::Copy(src, dst, ctx);
  else
    dst = src;
}
}  // namespace detail

template <class X>
void FieldCodec<std::vector<X>>::Copy(const std::vector<X>& src, std::vector<X>& dst,
                                      const CloneContext& ctx) {
  dst.resize(src.size());
  for (std::size_t i = 0; i < src.size(); ++i) detail::CopyValue(src[i], dst[i], ctx);
}

template <class T>
template <class M, class C>
FieldSet<T>& FieldSet<T>::Add(const char* name, M C::*member) {
  static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
  out_.push_back(FieldInfo{name,
                           [member](void* target, const json& value, LoadContext& ctx) {
                             FieldCodec<M>::Read(value, static_cast<T*>(target)->*member, ctx);
                           },
                           [member](const void* source, void* target, const CloneContext& ctx) {
                             detail::CopyValue(static_cast<const T*>(source)->*member,
                                               static_cast<T*>(target)->*member, ctx);
                           }});
  return *this;
}

namespace detail {
[[noreturn]] void OutOfRange(const std::string& value, NumberRange range, LoadContext& ctx);
// A bound as a value of N would hold it: the documented bound 0.01 is the float 0.01f, which lies
// below the double 0.01, so a float field compares with its bounds rounded to float. Bounds
// beyond N's range become its infinities. Whole numbers compare as doubles, which hold every int
// exactly.
template <class N>
N BoundAs(double bound) {
  constexpr double kLargest = static_cast<double>(std::numeric_limits<N>::max());
  if (bound > kLargest) return std::numeric_limits<N>::infinity();
  if (bound < -kLargest) return -std::numeric_limits<N>::infinity();
  return static_cast<N>(bound);
}
template <class N>
void CheckInRange(N value, NumberRange range, LoadContext& ctx) {
  bool inside;
  if constexpr (std::is_floating_point_v<N>)
    inside = value >= BoundAs<N>(range.min) && value <= BoundAs<N>(range.max);
  else
    inside = static_cast<double>(value) >= range.min && static_cast<double>(value) <= range.max;
  if (!inside) OutOfRange(fmt::format("{}", value), range, ctx);  // NaN too
}
template <class M>
void CheckRange(const M& value, NumberRange range, LoadContext& ctx) {
  if constexpr (std::is_arithmetic_v<M>) {
    CheckInRange(value, range, ctx);
  } else if constexpr (requires {
                         value.length();
                         value[0];
                       }) {  // glm vectors
    for (int i = 0; i < value.length(); ++i) CheckInRange(value[i], range, ctx);
  } else if constexpr (requires {
                         value.min + 0;
                         value.max + 0;
                       }) {  // value ranges such as FloatRange: both bounds
    CheckInRange(value.min, range, ctx);
    CheckInRange(value.max, range, ctx);
  } else {
    for (const auto& element : value) CheckRange(element, range, ctx);
  }
}
}  // namespace detail

template <class T>
template <class M, class C>
FieldSet<T>& FieldSet<T>::Add(const char* name, M C::*member, NumberRange range) {
  Add(name, member);
  auto read = std::move(out_.back().read);
  out_.back().read = [read = std::move(read), member, range](void* target, const json& value,
                                                             LoadContext& ctx) {
    read(target, value, ctx);
    detail::CheckRange(static_cast<T*>(target)->*member, range, ctx);
  };
  return *this;
}

template <class S>
const std::vector<FieldInfo>& FieldsOf() {
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> out;
    FieldSet<S> set(out);
    S::DescribeFields(set);
    return out;
  }();
  return fields;
}

}  // namespace kestrune::engine
