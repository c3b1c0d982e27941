#pragma once

// The peer a scene load is measured against: the file read, parsed by nlohmann-json and its
// objects built in the packed sparse-set registry (bench/sparse_set_peer.h). Every object
// becomes an entity with its name, flags, local transform and parent; every component a record
// in the pool of its type, each field's value converted to plain storage (nested objects and
// lists flattened to "a.b[2]" keys; {"asset": path} resolved once per path through a cache kept
// across loads, as the game's asset cache is; {"ref": id} resolved to an entity once every
// object exists).

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "bench/sparse_set_peer.h"

namespace scene_load_peer {

using json = nlohmann::json;

struct Name {
  std::string value;
};
struct Local {
  float position[3] = {0, 0, 0};
  float euler[3] = {0, 0, 0};
  float scale[3] = {1, 1, 1};
};
struct Parent {
  peer::Entity of;
};
struct Flags {
  bool active = true;
  int layer = 0;
};
struct Asset {
  std::string path;
};
using Value = std::variant<std::nullptr_t, double, bool, std::string, std::shared_ptr<const Asset>, peer::Entity>;
struct Record {
  peer::Entity owner;
  std::vector<std::pair<std::string, Value>> fields;
};

class Loader {
 public:
  // Builds the file's objects; returns how many entities it made.
  std::size_t Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const json tree = json::parse(text.str());
    for (const json& object : tree.at("objects")) Object(object, peer::kAbsent);
    for (const Fixup& f : fixups_) {
      auto id = ids_.find(f.id);
      pools_[f.type][f.record].fields[f.field].second = id == ids_.end() ? peer::kAbsent : id->second;
    }
    return entities_.size();
  }
  void Clear() {
    for (peer::Entity e : entities_) world_.Destroy(e);
    entities_.clear();
    for (auto& [type, records] : pools_) records.clear();
    ids_.clear();
    fixups_.clear();
  }

 private:
  struct Fixup {
    std::string type;
    std::size_t record, field;
    int id;
  };

  void Object(const json& o, peer::Entity parent) {
    const peer::Entity e = entities_.emplace_back(world_.Create());
    world_.pool<Name>().Emplace(e, {o.value("name", std::string("GameObject"))});
    Flags flags;
    flags.active = o.value("active", true);
    flags.layer = o.value("layer", 0);
    world_.pool<Flags>().Emplace(e, flags);
    Local local;
    if (auto t = o.find("transform"); t != o.end()) {
      Vector(*t, "position", local.position);
      if (auto r = t->find("rotation"); r != t->end() && r->is_number())
        local.euler[2] = r->get<float>();
      else
        Vector(*t, "rotation", local.euler);
      Vector(*t, "scale", local.scale);
    }
    world_.pool<Local>().Emplace(e, local);
    if (parent != peer::kAbsent) world_.pool<Parent>().Emplace(e, {parent});
    if (auto id = o.find("id"); id != o.end()) ids_[id->get<int>()] = e;
    if (auto components = o.find("components"); components != o.end())
      for (const json& c : *components) Component(c, e);
    if (auto children = o.find("children"); children != o.end())
      for (const json& child : *children) Object(child, e);
  }

  static void Vector(const json& t, const char* key, float* out) {
    if (auto v = t.find(key); v != t.end())
      for (std::size_t i = 0; i < 3 && i < v->size(); ++i) out[i] = (*v)[i].get<float>();
  }

  void Component(const json& c, peer::Entity owner) {
    const std::string& type = c.at("type").get_ref<const std::string&>();
    std::vector<Record>& records = pools_[type];
    Record& record = records.emplace_back(Record{owner, {}});
    for (auto it = c.begin(); it != c.end(); ++it)
      if (it.key() != "type") Field(type, records.size() - 1, record, it.key(), it.value());
  }

  void Field(const std::string& type, std::size_t index, Record& record, const std::string& key, const json& v) {
    if (v.is_object() && v.size() == 1 && v.contains("asset")) {
      const std::string& path = v["asset"].get_ref<const std::string&>();
      std::shared_ptr<const Asset>& cached = assets_[path];
      if (!cached) cached = std::make_shared<const Asset>(Asset{path});
      record.fields.emplace_back(key, cached);
    } else if (v.is_object() && v.size() == 1 && v.contains("ref")) {
      fixups_.push_back({type, index, record.fields.size(), v["ref"].get<int>()});
      record.fields.emplace_back(key, peer::kAbsent);
    } else if (v.is_object()) {
      for (auto it = v.begin(); it != v.end(); ++it) Field(type, index, record, key + "." + it.key(), it.value());
    } else if (v.is_array()) {
      for (std::size_t i = 0; i < v.size(); ++i) Field(type, index, record, key + "[" + std::to_string(i) + "]", v[i]);
    } else if (v.is_number()) {
      record.fields.emplace_back(key, v.get<double>());
    } else if (v.is_boolean()) {
      record.fields.emplace_back(key, v.get<bool>());
    } else if (v.is_string()) {
      record.fields.emplace_back(key, v.get<std::string>());
    } else {
      record.fields.emplace_back(key, nullptr);
    }
  }

  peer::World world_;
  std::vector<peer::Entity> entities_;
  std::unordered_map<std::string, std::vector<Record>> pools_;
  std::unordered_map<std::string, std::shared_ptr<const Asset>> assets_;
  std::unordered_map<int, peer::Entity> ids_;
  std::vector<Fixup> fixups_;
};

}  // namespace scene_load_peer
