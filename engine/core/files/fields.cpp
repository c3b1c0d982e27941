/*
 * Reads JSON values into the fields of objects through tables of FieldInfo, and words the errors
 * for values that don't fit. ReadFields matches each key of an object to a table entry and calls
 * its read function, which for a nested struct leads back into ReadFields. The load context
 * carries the name of the current field along the way, so it has to be set before a value is read.
 * The code after each Fail relies on Fail not returning.
 */
#include "engine/core/files/fields.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace kestrune::engine {

namespace detail {
const char* JsonKind(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "true or false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "a whole number";
    case json::value_t::number_float:
      return "a number";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

void WrongKind(LoadContext& ctx, const char* expected, const json& value) {
  ctx.Fail(fmt::format("expected {}, found {}", expected, JsonKind(value)));
}

void OutOfRange(const std::string& value, NumberRange range, LoadContext& ctx) {
  ctx.Fail(fmt::format("{} is out of range [{}, {}]", value, range.min, range.max));
}

double ReadFinite(const json& v, double limit, LoadContext& ctx) {
  const double d = v.get<double>();
  // The limit is the largest value of the target type: 1e39 is a finite double but lies above a
  // float's 3.4e38, so a float field refuses it.
  if (!std::isfinite(d) || std::fabs(d) > limit)
    ctx.Fail(fmt::format("{} does not fit a {}", v.dump(), limit > 1e300 ? "double" : "float"));
  return d;
}

void TooSmall(const json& v, LoadContext& ctx) {
  ctx.Fail(fmt::format("{} is too close to 0 to be held as a number here; write 0", v.dump()));
}

int ReadId(const json& v, LoadContext& ctx) {
  // is_number_integer is also true for unsigned values, so the two kinds are tested apart; a huge
  // unsigned number read as int64 could turn negative.
  const bool fits = (v.is_number_unsigned() && v.get<std::uint64_t>() <= std::numeric_limits<int>::max()) ||
                    (v.is_number_integer() && !v.is_number_unsigned() && v.get<std::int64_t>() >= 0 &&
                     v.get<std::int64_t>() <= std::numeric_limits<int>::max());
  if (!fits)
    ctx.Fail(fmt::format("an id is a whole number from 0 to {}, not {}", std::numeric_limits<int>::max(),
                         v.is_number() ? v.dump() : JsonKind(v)));
  return v.get<int>();
}

void ReadFields(const std::vector<FieldInfo>& fields, void* target, const json& object, LoadContext& ctx,
                const char* ignoredKey) {
  // A nested object's fields are named below the field that holds it, so an error deep in a
  // value still says where it is.
  const std::string outer = ctx.field();
  // Only keys present in the file are visited, so a field the file leaves out keeps the value the
  // target already had.
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (ignoredKey && it.key() == ignoredKey) continue;
    const FieldInfo* field = nullptr;
    // The search doesn't stop at a match: of two entries with one name, the later wins.
    for (const FieldInfo& f : fields)
      if (f.name == it.key()) field = &f;
    // Set before the lookup result is checked, so an unknown key is named too: "min" inside "box"
    // becomes "box.min".
    ctx.SetField(outer.empty() ? it.key() : outer + "." + it.key());
    if (!field) ctx.Fail("no such field");
    field->read(target, it.value(), ctx);
  }
  ctx.SetField(outer);
}

void CopyFields(const std::vector<FieldInfo>& fields, const void* source, void* target,
                const CloneContext& ctx) {
  for (const FieldInfo& f : fields) f.copy(source, target, ctx);
}
}  // namespace detail

void FieldCodec<Color>::Read(const json& v, Color& out, LoadContext& ctx) {
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) ctx.Fail("expected a colour [r, g, b, a] or \"#rrggbbaa\"");
      c[i] = detail::ReadFinite<float>(v[i], ctx);
    }
    out = {c[0], c[1], c[2], c[3]};
    return;
  }
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      bool hex = true;
      // stoi alone would accept a sign or a space, or stop early at a bad digit, so every
      // character is checked first.
      for (std::size_t i = 1; i < s.size(); ++i) hex = hex && std::isxdigit(static_cast<unsigned char>(s[i]));
      if (hex) {
        // In "#ff8000", byte(1) takes the characters at 3 and 4, "80", giving 128 / 255, about
        // 0.502.
        auto byte = [&](int i) { return std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16) / 255.0f; };
        out = {byte(0), byte(1), byte(2), s.size() == 9 ? byte(3) : 1.0f};
        return;
      }
    }
  }
  ctx.Fail("expected a colour [r, g, b, a] or \"#rrggbbaa\"");
}

int FieldCodec<Handle<GameObject>>::ParseRef(const json& v, LoadContext& ctx) {
  // -1 can't clash with a real id, since ReadId refuses negative numbers.
  if (v.is_null()) return -1;
  if (!v.is_object() || v.size() != 1 || !v.contains("ref")) ctx.Fail("expected {\"ref\": id} or null");
  return detail::ReadId(v["ref"], ctx);
}

GameObject& FieldCodec<Handle<GameObject>>::Find(int id, LoadContext& ctx) {
  GameObject* object = ctx.FindId(id);
  if (!object) ctx.Fail(fmt::format("no object with id {} in this file", id));
  return *object;
}

}  // namespace kestrune::engine
