#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace kestrune::engine {

class GameObject;
class Component;

// A scene, template or asset file that could not be read. The message names the file, the
// object and the field.
class AssetFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// State of one file being read: where we are (for error messages), the objects by their file
// ids, and reference fix-ups that run once every object and component exists.
class LoadContext {
 public:
  // Nesting limits of authored files, far above any real scene: objects below objects, and a
  // field value's lists and objects within lists and objects. A file nesting deeper than the
  // two together (kMaxFileDepth JSON levels) is refused while it is parsed, so no deeper tree
  // is ever built.
  static constexpr int kMaxObjectDepth = 256;
  static constexpr int kMaxValueDepth = 64;
  static constexpr int kMaxFileDepth = 2 * kMaxObjectDepth + kMaxValueDepth + 8;

  explicit LoadContext(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  void SetObject(std::string description, GameObject* object = nullptr) {
    object_ = std::move(description);
    objectPtr_ = object;
  }
  // The object being read (during fix-ups: the one whose field deferred the fix-up).
  GameObject* object() const { return objectPtr_; }
  void SetComponent(std::string type) { component_ = std::move(type); }
  void SetField(std::string field) { field_ = std::move(field); }
  // The field being read; nested values name theirs below it ("steps.stepSequences[0]").
  const std::string& field() const { return field_; }

  [[noreturn]] void Fail(const std::string& what) const;
  // The message Fail would give: file, object, component, field, then what.
  std::string Describe(const std::string& what) const;

  void RegisterId(int id, GameObject& object);
  GameObject* FindId(int id) const;
  // Runs after all objects are built; the current place is kept for its errors.
  void Defer(std::function<void()> fixup);
  void RunFixups();

  // An asset one of this file's references named before: each distinct path of a type is looked
  // up in the asset cache once per load, later references share what it gave (its path too).
  struct KnownAsset {
    std::shared_ptr<void> asset;
    std::shared_ptr<const std::string> path;
  };
  const KnownAsset* FindAsset(std::type_index type, const std::string& path) const;
  void RememberAsset(std::type_index type, const std::string& path, KnownAsset asset);

 private:
  std::string file_;
  std::string object_;
  std::string component_;
  std::string field_;
  GameObject* objectPtr_ = nullptr;
  std::unordered_map<int, GameObject*> ids_;
  struct Fixup {
    std::string object, component, field;
    GameObject* objectPtr;
    std::function<void()> run;
  };
  std::vector<Fixup> fixups_;
  struct AssetKey {
    std::type_index type;
    std::string path;
    bool operator==(const AssetKey&) const = default;
  };
  struct AssetKeyHash {
    std::size_t operator()(const AssetKey& k) const { return std::hash<std::string>()(k.path) ^ k.type.hash_code(); }
  };
  std::unordered_map<AssetKey, KnownAsset, AssetKeyHash> assets_;
};

// Maps objects and components of a source tree to their copies while a tree is cloned, so that
// references inside the tree point into the copy and references outside it stay as they are.
class CloneContext {
 public:
  void MapObject(const GameObject* source, GameObject* copy) { objects_[source] = copy; }
  void MapComponent(const Component* source, Component* copy) { components_[source] = copy; }
  GameObject* RemapObject(GameObject* source) const {
    auto it = objects_.find(source);
    return it == objects_.end() ? source : it->second;
  }
  Component* RemapComponent(Component* source) const {
    auto it = components_.find(source);
    return it == components_.end() ? source : it->second;
  }

 private:
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace kestrune::engine
