/*
 * Turns scene JSON into objects: ReadObject creates one object, sets its own fields, adds its
 * components, then recurses into its children. The LoadContext goes along, holding the object,
 * component and field being read for error messages, and the ids for references. RunFixups must
 * wait until the last entry is built; Load and BuildObjects see to that, while a caller of
 * BuildRoot does it itself. Errors leave as exceptions, with the scene half built.
 */
#include "engine/core/scenes/scene_file.h"

#include <fmt/format.h>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/files/authored_json.h"
#include "engine/core/objects/component_registry.h"
#include "engine/core/files/fields.h"
#include "engine/core/files/required_fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"

namespace kestrune::engine {

namespace {

// How deeply lists and objects nest in a value; values are bounded by the parse limit, so the
// recursion is too.
int ValueDepth(const json& v) {
  // A plain value counts as 0, so 5 gives 0, [5] gives 1 and [[5]] gives 2; an empty list still
  // gives 1.
  if (!v.is_structured()) return 0;
  int deepest = 0;
  for (const json& element : v) deepest = std::max(deepest, ValueDepth(element));
  return deepest + 1;
}

// Called before a value goes to its reader, so a reader that recurses into the value meets a
// bounded depth.
void CheckValueDepth(const json& v, LoadContext& ctx) {
  if (ValueDepth(v) > LoadContext::kMaxValueDepth)
    ctx.Fail(fmt::format("the value nests deeper than {} levels", LoadContext::kMaxValueDepth));
}

// Keys that are absent leave the transform as it is. The values are local to the parent, which the
// object already has by now.
void ReadTransform(const json& t, Transform& transform, LoadContext& ctx) {
  if (!t.is_object()) detail::WrongKind(ctx, "an object", t);
  for (auto it = t.begin(); it != t.end(); ++it) {
    ctx.SetField("transform." + it.key());
    CheckValueDepth(it.value(), ctx);
    if (it.key() == "position") {
      glm::vec3 p;
      FieldCodec<glm::vec3>::Read(it.value(), p, ctx);
      transform.SetLocalPosition(p);
    } else if (it.key() == "rotation") {
      // A number turns about z; a list gives Euler angles, all in degrees.
      if (it.value().is_number()) {
        transform.SetLocalRotationZ(detail::ReadFinite<float>(it.value(), ctx));
      } else {
        glm::vec3 e;
        FieldCodec<glm::vec3>::Read(it.value(), e, ctx);
        transform.SetLocalEulerAngles(e);
      }
    } else if (it.key() == "scale") {
      glm::vec3 s;
      FieldCodec<glm::vec3>::Read(it.value(), s, ctx);
      transform.SetLocalScale(s);
    } else {
      ctx.Fail("no such field");
    }
  }
  // Clears the place, so that a later error isn't blamed on the last transform field.
  ctx.SetField("");
}

// Finds the type by name, lets its factory make the component, then matches each other key to a
// described field, whose reader writes into the instance.
void ReadComponent(const json& c, GameObject& object, LoadContext& ctx) {
  if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
    ctx.Fail("a component needs a \"type\" name");
  const std::string typeName = c["type"].get<std::string>();
  ctx.SetComponent(typeName);
  const ComponentTypeInfo* type = ComponentRegistry::Find(typeName);
  if (!type) ctx.Fail("no component type of this name");
  if (!type->create) ctx.Fail("this component type can't be made from a file");
  Component& component = object.AddComponent(type->create(), *type);
  // The field readers take an untyped pointer to the component's own type, which need not equal
  // the address of its Component base, so the type converts it.
  void* self = type->toSelf(&component);
  for (auto it = c.begin(); it != c.end(); ++it) {
    if (it.key() == "type") continue;
    ctx.SetField(it.key());
    CheckValueDepth(it.value(), ctx);
    // Handled ahead of the type's own fields, so a described field named "enabled" would not be
    // reached.
    if (it.key() == "enabled") {
      bool enabled = true;
      FieldCodec<bool>::Read(it.value(), enabled, ctx);
      component.SetEnabled(enabled);
      continue;
    }
    const FieldInfo* field = nullptr;
    for (const FieldInfo& f : type->fields())
      if (f.name == it.key()) field = &f;
    if (!field) ctx.Fail("no such field");
    field->read(self, it.value(), ctx);
  }
  // An entry with no keys besides "type" and "enabled" never asked for the fields in the loop
  // above, so they are described here before the required names are looked up.
  type->fields();  // describing the fields names the required ones
  for (const std::string& required : RequiredFields::Of(typeName)) {
    auto given = c.find(required);
    if (given != c.end() && !given->is_null()) continue;
    ctx.SetField(required);
    ctx.Fail(given == c.end() ? "this field is required" : "this field is required; null names nothing");
  }
  ctx.SetField("");
  ctx.SetComponent("");
}

// Roots come in with depth 1 and a null parent. The place in ctx is set as early as possible, so
// that an error names this object.
void ReadObject(const json& o, Scene& scene, GameObject* parent, LoadContext& ctx, int depth) {
  if (!o.is_object()) ctx.Fail("an object entry must be a JSON object");
  auto id = o.find("id");
  // Used for messages only: name "Lamp" with id 7 is described as 'Lamp' (id 7). An id that is no
  // number is left out here and goes to ReadId below.
  const std::string idText = id != o.end() && id->is_number() ? fmt::format(" (id {})", id->dump()) : "";
  std::string name = "GameObject";
  if (auto it = o.find("name"); it != o.end()) {
    if (!it->is_string()) {
      ctx.SetObject(fmt::format("without a name{}", idText));
      ctx.SetField("name");
      detail::WrongKind(ctx, "a string", *it);
    }
    name = it->get<std::string>();
  }
  std::string description = fmt::format("'{}'{}", name, idText);
  // Tested before the object is created, which bounds the recursion: depth kMaxObjectDepth still
  // passes, one more fails.
  if (depth > LoadContext::kMaxObjectDepth) {
    ctx.SetObject(std::move(description));
    ctx.Fail(fmt::format("objects nest deeper than {} levels", LoadContext::kMaxObjectDepth));
  }
  GameObject& object = parent ? GameObject::Create(name, *parent) : GameObject::Create(name, scene);
  ctx.SetObject(std::move(description), &object);
  for (auto it = o.begin(); it != o.end(); ++it) {
    const std::string& key = it.key();
    const json& value = it.value();
    ctx.SetField(key);
    // Already read above; the empty branch keeps the key from ending in the "no such field" error.
    if (key == "name") {
    } else if (key == "id") {
      ctx.RegisterId(detail::ReadId(value, ctx), object);
    } else if (key == "active") {
      bool active = true;
      FieldCodec<bool>::Read(value, active, ctx);
      object.SetActive(active);
    } else if (key == "layer") {
      int layer = 0;
      FieldCodec<int>::Read(value, layer, ctx);
      if (layer < 0 || layer > 31) ctx.Fail("a layer is a number from 0 to 31");
      object.SetLayer(layer);
    } else if (key == "transform") {
      // "components" and "children" pass through this loop untouched and are read after it.
      ReadTransform(value, object.transform(), ctx);
    } else if (key != "components" && key != "children") {
      ctx.Fail("no such field");
    }
  }
  ctx.SetField("");
  // nlohmann::json walks an object's keys in sorted order, which puts "components" before "layer"
  // and "transform". Reading them after the loop gives each component an object whose own fields
  // are set.
  if (auto components = o.find("components"); components != o.end()) {
    ctx.SetField("components");
    if (!components->is_array()) detail::WrongKind(ctx, "a list", *components);
    ctx.SetField("");
    for (const json& c : *components) ReadComponent(c, object, ctx);
  }
  if (auto children = o.find("children"); children != o.end()) {
    ctx.SetField("children");
    if (!children->is_array()) detail::WrongKind(ctx, "a list", *children);
    ctx.SetField("");
    for (const json& child : *children) ReadObject(child, scene, &object, ctx, depth + 1);
  }
}

}  // namespace

json SceneFile::Parse(const std::string& path) { return AuthoredJson::Parse(path); }

SceneFile::Header SceneFile::ReadHeader(const json& file, const std::string& path, LoadContext& ctx) {
  if (!file.is_object()) ctx.Fail("a scene file is a JSON object");
  for (auto it = file.begin(); it != file.end(); ++it)
    if (it.key() != "scene" && it.key() != "objects") ctx.Fail(fmt::format("unknown key '{}'", it.key()));
  // The default name: "levels/cave.json" gives "cave".
  Header header{std::filesystem::path(path).stem().string(), nullptr};
  if (file.contains("scene")) {
    if (!file["scene"].is_string()) ctx.Fail("\"scene\" must be a name");
    header.name = file["scene"].get<std::string>();
  }
  // Static because the header carries a pointer to it beyond this call. In the other case the
  // pointer leads into file, which must then outlive the header.
  static const json kNoObjects = json::array();
  auto objects = file.find("objects");
  header.objects = objects == file.end() ? &kNoObjects : &*objects;
  if (!header.objects->is_array()) ctx.Fail("\"objects\" must be a list");
  return header;
}

// An error of the JSON library itself is turned into a ctx failure, so it names the place last
// set.
void SceneFile::BuildRoot(const json& entry, Scene& scene, LoadContext& ctx) {
  try {
    ReadObject(entry, scene, nullptr, ctx, 1);
  } catch (const json::exception& e) {
    ctx.Fail(e.what());
  }
}

void SceneFile::BuildObjects(const json& objects, Scene& scene, LoadContext& ctx) {
  if (scene.rootCount() != 0) throw std::logic_error("Scene files are built into a new, empty scene");
  if (!objects.is_array()) ctx.Fail("\"objects\" must be a list");
  try {
    for (const json& o : objects) ReadObject(o, scene, nullptr, ctx, 1);
    // Runs after the whole list, so a reference may name an object that comes later in the file.
    ctx.RunFixups();
  } catch (const json::exception& e) {
    // A kind of value no check above expected; still named by its place.
    ctx.Fail(e.what());
  }
}

Scene& SceneFile::Load(const std::string& path, bool additive) {
  json file = Parse(path);
  LoadContext ctx(path);
  const Header header = ReadHeader(file, path, ctx);
  // Built aside and swapped in only when complete: a bad file leaves the loaded scenes as they
  // are, and what it built goes with the unfinished scene in one pass.
  auto scene = std::make_unique<Scene>(header.name, SceneManager::BuildIndexOf(path));
  scene->SetPath(path);
  BuildObjects(*header.objects, *scene, ctx);
  // Must come before AddScene, or the new scene would be unloaded with the old ones.
  if (!additive) SceneManager::UnloadAll();
  Scene& added = SceneManager::AddScene(std::move(scene));
  if (!additive) SceneManager::SetActiveScene(added);
  // Started last: when its objects awake, the scene is already in the manager and, unless
  // additive, the active one, so objects they create go into it.
  added.SetRunning(true);
  return added;
}

}  // namespace kestrune::engine
