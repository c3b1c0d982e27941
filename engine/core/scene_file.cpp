/*
 * Turns scene JSON into live objects. Load parses the file, makes the scene, lets BuildObjects
 * fill it and starts it last, so components run only in a finished scene. BuildObjects calls
 * ReadObject for each root, which reads the object's own fields, then its components, then its
 * children by recursion. The LoadContext passed along holds the current object, component and
 * field for error messages, and the reference fix-ups that wait until the whole tree exists.
 * Errors travel as exceptions, and each level removes what it made: BuildObjects its objects, Load
 * its scene.
 */
#include "engine/core/scene_file.h"

#include <filesystem>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace kestrune::engine {

namespace {

// Applies only the keys present, so a missing one keeps the value the new transform started with.
// An unknown key is an error rather than ignored, which catches misspelled names.
void ReadTransform(const json& t, Transform& transform, LoadContext& ctx) {
  if (!t.is_object()) detail::WrongKind(ctx, "an object", t);
  for (auto it = t.begin(); it != t.end(); ++it) {
    // The prefix tells a transform's field apart from the object's own: a bad scale is reported as
    // field 'transform.scale'.
    ctx.SetField("transform." + it.key());
    if (it.key() == "position") {
      glm::vec3 p;
      FieldCodec<glm::vec3>::Read(it.value(), p, ctx);
      transform.SetLocalPosition(p);
    } else if (it.key() == "rotation") {
      // A number turns about z; a list gives Euler angles, all in degrees.
      if (it.value().is_number()) {
        transform.SetLocalRotationZ(it.value().get<float>());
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
  ctx.SetField("");
}

// Creates the component first and then writes the file's values into it, so fields the file leaves
// out keep what the type's own construction gave them.
void ReadComponent(const json& c, GameObject& object, LoadContext& ctx) {
  // The order of the tests matters: indexing a const JSON object with a missing key is undefined,
  // so contains must come before c["type"].
  if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
    ctx.Fail("a component needs a \"type\" name");
  const std::string typeName = c["type"].get<std::string>();
  ctx.SetComponent(typeName);
  const ComponentTypeInfo* type = ComponentRegistry::Find(typeName);
  if (!type) ctx.Fail("no component type of this name");
  if (!type->create) ctx.Fail("this component type can't be made from a file");
  Component& component = object.AddComponent(type->create(), *type);
  // The field table works on an untyped pointer to the concrete class, which need not equal the
  // Component pointer, hence the conversion through the type.
  void* self = type->toSelf(&component);
  for (auto it = c.begin(); it != c.end(); ++it) {
    if (it.key() == "type") continue;
    ctx.SetField(it.key());
    // Handled before the field table is searched, because the flag belongs to every component and
    // is set through SetEnabled. A registered field of the same name would never be reached.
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
  // Cleared so that a later error about the object or a sibling isn't blamed on this component.
  ctx.SetField("");
  ctx.SetComponent("");
}

// Reads one object and, by recursion, everything below it. Ids are registered during this walk, so
// a reference to an object further down the file can't be resolved yet and has to wait for the
// fix-ups.
void ReadObject(const json& o, Scene& scene, GameObject* parent, LoadContext& ctx) {
  if (!o.is_object()) ctx.Fail("an object entry must be a JSON object");
  std::string name = o.value("name", std::string("GameObject"));
  // Set before the object is created, so every later message can name it, for example 'Door' (id
  // 7), or just 'Door' when it has no id.
  ctx.SetObject(o.contains("id") ? fmt::format("'{}' (id {})", name, o["id"].dump()) : fmt::format("'{}'", name));
  GameObject& object = parent ? GameObject::Create(name, *parent) : GameObject::Create(name, scene);
  for (auto it = o.begin(); it != o.end(); ++it) {
    const std::string& key = it.key();
    const json& value = it.value();
    ctx.SetField(key);
    if (key == "name") {
      if (!value.is_string()) detail::WrongKind(ctx, "a string", value);
    } else if (key == "id") {
      if (!value.is_number_integer() || value.get<int>() < 0) ctx.Fail("expected a whole number of 0 or more");
      ctx.RegisterId(value.get<int>(), object);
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
      ReadTransform(value, object.transform(), ctx);
    } else if (key != "components" && key != "children") {
      // Components and children pass through here untouched; they are read after the loop, once
      // the object's layer, active flag and transform are set.
      ctx.Fail("no such field");
    }
  }
  ctx.SetField("");
  if (o.contains("components")) {
    if (!o["components"].is_array()) detail::WrongKind(ctx, "a list", o["components"]);
    for (const json& c : o["components"]) ReadComponent(c, object, ctx);
  }
  if (o.contains("children")) {
    if (!o["children"].is_array()) detail::WrongKind(ctx, "a list", o["children"]);
    // Children come last because each one replaces the object description in the context and
    // nothing puts the parent's back. Anything read for the parent after this loop would be
    // reported under a child's name.
    for (const json& child : o["children"]) ReadObject(child, scene, &object, ctx);
  }
}

}  // namespace

// Every standard exception leaves here as an AssetFileError that starts with the path, so callers
// have one type to handle.
json SceneFile::Parse(const std::string& path) {
  try {
    return json::parse(Resources::ReadText(path));
  } catch (const json::parse_error& e) {
    throw AssetFileError(fmt::format("{}: not valid JSON: {}", path, e.what()));
  } catch (const AssetFileError&) {
    // Must stay ahead of the std::exception handler, which would also match this type and put the
    // path in front of the message a second time.
    throw;
  } catch (const std::exception& e) {
    throw AssetFileError(fmt::format("{}: {}", path, e.what()));
  }
}

void SceneFile::BuildObjects(const json& objects, Scene& scene, LoadContext& ctx) {
  // Roots already in the scene sit below this count and survive a failure; only those added after
  // it are removed.
  const int firstNew = scene.rootCount();
  try {
    if (!objects.is_array()) ctx.Fail("\"objects\" must be a list");
    for (const json& o : objects) ReadObject(o, scene, nullptr, ctx);
    // Inside the try block, so a reference that fails to resolve also takes the new objects away
    // again.
    ctx.RunFixups();
  } catch (...) {
    // Nothing half-loaded: the objects of this file go again. They never ran, so no
    // notification has been sent for them.
    while (scene.rootCount() > firstNew) DestroyImmediate(scene.GetRoot(scene.rootCount() - 1));
    throw;
  }
}

Scene& SceneFile::Load(const std::string& path, bool additive) {
  // Parsing and the checks on the top-level keys come before UnloadAll, so a file that fails them
  // leaves the loaded scenes alone. An error inside "objects" shows up only after the old scenes
  // are gone.
  json file = Parse(path);
  LoadContext ctx(path);
  if (!file.is_object()) ctx.Fail("a scene file is a JSON object");
  for (auto it = file.begin(); it != file.end(); ++it)
    if (it.key() != "scene" && it.key() != "objects") ctx.Fail(fmt::format("unknown key '{}'", it.key()));
  // The default name is the file name without folder and extension: "scenes/cave.json" gives
  // "cave".
  std::string name = std::filesystem::path(path).stem().string();
  if (file.contains("scene")) {
    if (!file["scene"].is_string()) ctx.Fail("\"scene\" must be a name");
    name = file["scene"].get<std::string>();
  }
  if (!additive) SceneManager::UnloadAll();
  Scene& scene = SceneManager::CreateScene(name, SceneManager::BuildIndexOf(path));
  scene.SetPath(path);
  try {
    // A file without "objects" is valid and gives an empty scene.
    BuildObjects(file.value("objects", json::array()), scene, ctx);
  } catch (...) {
    // CreateScene may have made this scene the active one; UnloadScene also moves that pointer on.
    SceneManager::UnloadScene(scene);
    throw;
  }
  if (!additive) SceneManager::SetActiveScene(scene);
  // Last, so that components wake with references resolved and, unless the load is additive, with
  // this scene active.
  scene.SetRunning(true);
  return scene;
}

}  // namespace kestrune::engine
