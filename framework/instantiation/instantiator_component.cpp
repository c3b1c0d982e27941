#include "framework/instantiation/instantiator_component.h"

#include <fmt/format.h>

#include "engine/core/fields.h"
#include "engine/platform/log.h"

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

namespace kestrune {

void InstantiatorComponent::DescribeFields(engine::FieldSet<InstantiatorComponent>& f) {
  f.Add("template", &InstantiatorComponent::template_).Add("objectName", &InstantiatorComponent::objectName);
}

void InstantiatorComponent::Sys::OnUpdateInstance(InstantiatorComponent& component) {
  if (!component.instantiator) {
    engine::GameObject& object = component.gameObject();
    if (auto* kind = object.GetComponent<PoolInstantiatorComponent>()) {
      auto pool = std::make_shared<ObjectPoolInstantiator>();
      pool->SetTemplate(component.template_);
      pool->objectName = component.objectName;
      pool->containerTransform = &object;
      kind->poolInstantiator = pool;
      component.instantiator = pool;
    }
    if (auto* kind = object.GetComponent<BasicInstantiatorComponent>()) {
      auto basic = std::make_shared<BasicInstantiator>();
      basic->objectName = component.objectName;
      basic->SetTemplate(component.template_);
      kind->basicInstantiator = basic;
      component.instantiator = basic;
    }
  }
  if (!component.instantiator) {
    // Without a kind there is nothing to make; say so once, not every frame.
    if (!component.warnedNoKind_)
      engine::Log::Warning(
          fmt::format("InstantiatorComponent on '{}' has neither a PoolInstantiatorComponent nor a "
                      "BasicInstantiatorComponent",
                      component.name()));
    component.warnedNoKind_ = true;
    component.currentPoolSize = 0;
    return;
  }
  component.currentPoolSize = component.instantiator->MaxInstanceCount();
}

}  // namespace kestrune
