#include "characters/spawning/character_spawn_look.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/random.h"
#include "engine/render/sprite_renderer.h"

namespace kestrune {

namespace {

using engine::SpriteRenderer;

// Refilled by every RenderersOf and emptied when Apply ends (thrown or not), so no pointer
// outlives the call; both keep their storage, so a spawn allocates nothing for them once warm.
std::vector<SpriteRenderer*>& Scratch() {
  static std::vector<SpriteRenderer*> renderers;
  return renderers;
}
std::vector<const engine::GameObject*>& StackScratch() {
  static std::vector<const engine::GameObject*> stack;
  return stack;
}
struct ScratchGuard {
  ~ScratchGuard() {
    Scratch().clear();
    StackScratch().clear();
  }
};

// Every sprite renderer of the object's tree, the object's own first.
std::vector<SpriteRenderer*>& RenderersOf(const engine::GameObject& object) {
  std::vector<SpriteRenderer*>& renderers = Scratch();
  renderers.clear();
  std::vector<const engine::GameObject*>& stack = StackScratch();
  stack.clear();
  stack.push_back(&object);
  while (!stack.empty()) {
    const engine::GameObject* o = stack.back();
    stack.pop_back();
    o->GetComponents(renderers);
    for (int i = o->childCount() - 1; i >= 0; --i) stack.push_back(&o->GetChild(i));
  }
  return renderers;
}

// The texture of the first sprite shown in the template's tree, or null.
const std::shared_ptr<engine::Texture>* TemplateTexture(const engine::GameObject* root) {
  if (!root) return nullptr;
  if (const auto* r = root->GetComponent<SpriteRenderer>(); r && r->sprite) return &r->sprite->texture();
  for (int i = 0; i < root->childCount(); ++i)
    if (const auto* found = TemplateTexture(&root->GetChild(i))) return found;
  return nullptr;
}

// The texture a look stands in for: the one the first renderer showing a sprite draws from. A
// character fresh from its pool shows none until its animation runs (the pool switched it off,
// which cleared its sprites): then the template's, which every instance is cloned from.
const std::shared_ptr<engine::Texture>* OwnTexture(const std::vector<SpriteRenderer*>& renderers,
                                                   const engine::GameObject* templateRoot) {
  for (const SpriteRenderer* r : renderers)
    if (r->sprite) return &r->sprite->texture();
  return TemplateTexture(templateRoot);
}

void CheckLooks(const CharacterSpawnSetting_RandomLook& setting, const engine::GameObject& object,
                const engine::GameObject* templateRoot) {
  const std::shared_ptr<engine::Texture>* own = OwnTexture(RenderersOf(object), templateRoot);
  if (!own)
    throw std::runtime_error(
        fmt::format("CharacterSpawnSetting_RandomLook of {}: {} shows no sprite to give a look",
                    setting.gameObject().name(), object.name()));
  for (std::size_t i = 0; i < setting.looks.size(); ++i) {
    const engine::Texture* look = setting.looks[i].get();
    if (look && (look->width() != (*own)->width() || look->height() != (*own)->height()))
      throw std::runtime_error(
          fmt::format("CharacterSpawnSetting_RandomLook.looks[{}] of {}: {} is {} x {} pixels, but {}'s "
                      "sprites are cut from a "
                      "texture of {} x {}",
                      i, setting.gameObject().name(), setting.looks[i].path(), look->width(), look->height(),
                      object.name(), (*own)->width(), (*own)->height()));
  }
}

}  // namespace

void CharacterSpawnSetting_RandomLook::DescribeFields(engine::FieldSet<CharacterSpawnSetting_RandomLook>& f) {
  f.Add("looks", &CharacterSpawnSetting_RandomLook::looks);
}

void CharacterSpawnLookUtils::Apply(FastList<engine::GameObject*>& objects, engine::GameObject& settingsObj,
                                    const engine::GameObject* templateRoot) {
  const ScratchGuard guard{};
  const auto* setting = settingsObj.GetComponent<CharacterSpawnSetting_RandomLook>();
  const bool drawn = setting && !setting->looks.empty();
  if (drawn)
    for (const engine::GameObject* object : objects) CheckLooks(*setting, *object, templateRoot);
  for (engine::GameObject* object : objects) {
    std::vector<SpriteRenderer*>& renderers = RenderersOf(*object);
    std::shared_ptr<engine::Texture> look;
    if (drawn)
      look = setting->looks[engine::Random::Range(0, static_cast<int>(setting->looks.size()))].shared();
    const std::shared_ptr<engine::Texture>* own = OwnTexture(renderers, templateRoot);
    for (SpriteRenderer* r : renderers) r->SetTextureSwap(own && look ? *own : nullptr, look);
  }
}

template void engine::ComponentRegistry::Register<CharacterSpawnSetting_RandomLook>();

}  // namespace kestrune
