#pragma once

#include <fmt/format.h>

#include "engine/core/files/fields.h"
#include "framework/instantiation/instantiator.h"

namespace kestrune::engine {

// A template is written {"asset": "templates/x.json"} for a template file, {"ref": id} for an
// object of the same file, or null.
template <>
struct FieldCodec<InstantiatorTemplate> {
  static void Read(const json& v, InstantiatorTemplate& out, LoadContext& ctx) {
    out = {};
    if (v.is_null()) return;
    if (v.is_object() && v.contains("asset")) return FieldCodec<TemplateRef>::Read(v, out.asset, ctx);
    if (v.is_object() && v.contains("ref")) {
      FieldCodec<Handle<GameObject>>::Read(v, out.object, ctx);
      // Runs after the reference is resolved. A template that holds this instantiator would
      // copy itself into itself.
      ctx.Defer([&out, &ctx] {
        GameObject* self = ctx.object();
        GameObject* source = out.object.get();
        if (!self || !source || !self->IsChildOf(*source)) return;
        std::string chain = fmt::format("'{}'", self->name());
        for (GameObject* o = self; o != source; o = o->parent())
          chain = fmt::format("'{}' > {}", o->parent()->name(), chain);
        ctx.Fail(self == source ? "the template is the instantiator's own object"
                                : fmt::format("the template holds the instantiator's object: {}", chain));
      });
      return;
    }
    ctx.Fail("expected {\"asset\": path}, {\"ref\": id} or null");
  }
  static void Copy(const InstantiatorTemplate& src, InstantiatorTemplate& dst, const CloneContext& ctx) {
    dst.asset = src.asset;
    FieldCodec<Handle<GameObject>>::Copy(src.object, dst.object, ctx);
  }
};

}  // namespace kestrune::engine
