#include "presentation/ui/level_list/level_item_instantiator.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/instantiate.h"
#include "framework/system/system_registration.h"
#include "presentation/ui/buttons/ui_action_target.h"
#include "presentation/ui/level_list/ui_scene_preview.h"
#include "scenes/flow/entry_point_manager.h"
#include "scenes/values/entry_point_address.h"

namespace kestrune {

void LevelItemInstantiator::DescribeFields(engine::FieldSet<LevelItemInstantiator>& f) {
  f.Add("template", &LevelItemInstantiator::template_);
  // A template that is the list or holds it is refused with the file, once the reference is
  // resolved (its fix-up was deferred first); one set so from code fails in Sys.
  f.out().back().read = [read = std::move(f.out().back().read)](void* target, const nlohmann::json& value,
                                                                engine::LoadContext& ctx) {
    read(target, value, ctx);
    auto* builder = static_cast<LevelItemInstantiator*>(target);
    ctx.Defer([builder, &ctx] {
      const engine::GameObject* item = builder->template_.get();
      if (item && builder->gameObject().IsChildOf(*item))
        ctx.Fail(fmt::format("template '{}' is the list's content object or holds it: the items would copy the list",
                             item->name()));
    });
  };
  f.Add("wasInitialized", &LevelItemInstantiator::wasInitialized);
}

namespace {
// Everything that could stop the build half-way is checked before the first copy is made.
engine::GameObject& CheckedTemplate(const LevelItemInstantiator& builder) {
  engine::GameObject& content = builder.gameObject();
  engine::GameObject& item = UIActionTarget::Require(builder, builder.template_, "template");
  if (content.IsChildOf(item))
    throw std::runtime_error(
        fmt::format("LevelItemInstantiator on '{}': template '{}' holds the content object itself",
                    content.name(), item.name()));
  if (!item.GetComponent<EntryPointAddressComponent>())
    throw std::runtime_error(
        fmt::format("LevelItemInstantiator on '{}': template '{}' carries no EntryPointAddressComponent",
                    content.name(), item.name()));
  return item;
}
}  // namespace

void LevelItemInstantiator::Sys::OnUpdate() {
  ForEach<LevelItemInstantiator>([](LevelItemInstantiator& builder) {
    if (builder.wasInitialized) return;
    const EntryPointManager* manager = FirstInstance<EntryPointManager>::Object();
    if (!manager) throw std::runtime_error("LevelItemInstantiator.Sys: no EntryPointManager in the scene");
    engine::GameObject& item = CheckedTemplate(builder);
    engine::GameObject& content = builder.gameObject();
    for (const EntryPoint& entry : manager->entryPoints) {
      // Made inactive so the copy's components wake up with their level already set.
      engine::GameObject& copy = engine::InstantiateInactive(item, &content);
      copy.SetName(fmt::format("{:02} {}", entry.address.localId, entry.name));
      if (auto* preview = copy.GetComponent<UIScenePreview>()) preview->previewSprite = entry.sprite;
      copy.GetComponent<EntryPointAddressComponent>()->address = entry.address;
      copy.SetActive(true);
    }
    item.SetParent(nullptr);
    engine::Destroy(item);
    builder.wasInitialized = true;
  });
}

template void engine::ComponentRegistry::Register<LevelItemInstantiator>();
template void SystemRegistry::Register<LevelItemInstantiator::Sys>(std::string_view);

}  // namespace kestrune
