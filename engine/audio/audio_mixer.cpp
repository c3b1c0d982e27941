#include "engine/audio/audio_mixer.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/files/authored_json.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"

namespace kestrune::engine {

namespace {
std::vector<std::weak_ptr<AudioMixer>>& Loaded() {
  static auto& list = *new std::vector<std::weak_ptr<AudioMixer>>;
  return list;
}

float Gain(const nlohmann::json& value, const std::string& where) {
  if (!value.is_number()) throw std::runtime_error(fmt::format("{}: expected a number", where));
  const float v = value.get<float>();
  if (!(v >= 0 && v <= AudioMixerGroup::kMaxGain) || (v != 0 && !std::isnormal(v)))
    throw std::runtime_error(fmt::format("{}: {} is outside 0..{}", where, v, AudioMixerGroup::kMaxGain));
  return static_cast<float>(v);
}
}  // namespace

float AudioMixerGroup::effectiveGain() const {
  float gain = 1;
  int depth = 0;
  for (const AudioMixerGroup* g = this; g && depth < 64; g = g->parent, ++depth) gain *= g->volume;
  return gain;
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent, float volume) {
  groups_.push_back(std::make_unique<AudioMixerGroup>(AudioMixerGroup{std::move(name), volume, parent}));
  return *groups_.back();
}

AudioMixerSnapshot& AudioMixer::AddSnapshot(std::string name) {
  snapshots_.push_back(std::make_unique<AudioMixerSnapshot>(AudioMixerSnapshot{std::move(name), {}}));
  return *snapshots_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) {
  for (auto& g : groups_)
    if (g->name == name) return g.get();
  return nullptr;
}

AudioMixerGroup& AudioMixer::group(const std::string& name) {
  if (AudioMixerGroup* g = FindGroup(name)) return *g;
  throw std::runtime_error(fmt::format("no mixer group named \"{}\"", name));
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(const std::string& name) {
  for (auto& s : snapshots_)
    if (s->name == name) return s.get();
  return nullptr;
}

std::shared_ptr<AudioMixer> AudioMixer::LoadAsset(const std::string& path) {
  const nlohmann::json doc = AuthoredJson::Parse(path);
  LoadContext ctx(path);
  auto mixer = std::make_shared<AudioMixer>();
  if (!doc.is_object() || !doc.contains("groups") || !doc["groups"].is_array())
    throw std::runtime_error(fmt::format("{}: expected an object with a \"groups\" list", path));
  AuthoredJson::RefuseUnknownKeys(doc, {"groups", "snapshots"}, ctx);
  if (doc["groups"].size() > kMaxGroups)
    throw std::runtime_error(fmt::format("{}: more than {} groups", path, kMaxGroups));
  // Parents are named before their children, which rules out cycles.
  for (std::size_t i = 0; i < doc["groups"].size(); ++i) {
    const auto& g = doc["groups"][i];
    const std::string where = fmt::format("{}: group", path);
    ctx.SetField(fmt::format("groups[{}]", i));
    if (!g.is_object() || !g.contains("name") || !g["name"].is_string() || g["name"].get_ref<const std::string&>().empty())
      throw std::runtime_error(where + ": expected an object with a \"name\"");
    AuthoredJson::RefuseUnknownKeys(g, {"name", "parent", "volume"}, ctx);
    const std::string name = g["name"].get<std::string>();
    if (mixer->FindGroup(name)) throw std::runtime_error(fmt::format("{} \"{}\": named twice", where, name));
    AudioMixerGroup* parent = nullptr;
    if (g.contains("parent")) {
      if (!g["parent"].is_string() || !(parent = mixer->FindGroup(g["parent"].get<std::string>())))
        throw std::runtime_error(fmt::format("{} \"{}\": parent must name a group listed before it", where, name));
    }
    const float volume = g.contains("volume") ? Gain(g["volume"], fmt::format("{} \"{}\".volume", where, name)) : 1;
    mixer->AddGroup(name, parent, volume);
  }
  if (doc.contains("snapshots")) {
    if (!doc["snapshots"].is_array()) throw std::runtime_error(path + ": \"snapshots\" must be a list");
    for (std::size_t i = 0; i < doc["snapshots"].size(); ++i) {
      const auto& s = doc["snapshots"][i];
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("volumes") ||
          !s["volumes"].is_object())
        throw std::runtime_error(path + ": snapshot: expected {\"name\": ..., \"volumes\": {group: gain}}");
      ctx.SetField(fmt::format("snapshots[{}]", i));
      AuthoredJson::RefuseUnknownKeys(s, {"name", "volumes"}, ctx);
      if (mixer->FindSnapshot(s["name"].get<std::string>()))
        ctx.Fail(fmt::format("the snapshot name '{}' is used twice", s["name"].get<std::string>()));
      if (mixer->snapshots_.size() >= kMaxGroups) ctx.Fail(fmt::format("more than {} snapshots", kMaxGroups));
      auto& snapshot = mixer->AddSnapshot(s["name"].get<std::string>());
      for (const auto& [groupName, value] : s["volumes"].items()) {
        const std::string where = fmt::format("{}: snapshot \"{}\".volumes.{}", path, snapshot.name, groupName);
        AudioMixerGroup* group = mixer->FindGroup(groupName);
        if (!group) throw std::runtime_error(where + ": no such group");
        for (const auto& level : snapshot.levels)
          if (level.group == group) throw std::runtime_error(where + ": the group is listed twice");
        snapshot.levels.push_back({group, Gain(value, where)});
      }
    }
  }
  Loaded().push_back(mixer);
  return mixer;
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
  const AudioMixerSnapshot* list[] = {&snapshot};
  const float weights[] = {1};
  TransitionToSnapshots(list, weights, seconds);
}

void AudioMixer::TransitionToSnapshots(std::span<const AudioMixerSnapshot* const> snapshots,
                                       std::span<const float> weights, float seconds) {
  moves_.clear();
  for (auto& g : groups_) {
    double sum = 0, weightSum = 0;
    for (std::size_t i = 0; i < snapshots.size() && i < weights.size(); ++i) {
      const float w = std::isfinite(weights[i]) && weights[i] > 0 ? weights[i] : 0;
      if (!snapshots[i] || w == 0) continue;
      for (const auto& level : snapshots[i]->levels)
        if (level.group == g.get()) {
          sum += w * level.volume;
          weightSum += w;
        }
    }
    if (weightSum > 0) moves_.push_back({g.get(), g->volume, static_cast<float>(sum / weightSum)});
  }
  length_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  remaining_ = length_;
  if (length_ == 0) {
    for (auto& m : moves_) m.group->volume = m.to;
    moves_.clear();
  }
}

void AudioMixer::Update(float unscaledDelta) {
  if (remaining_ <= 0) return;
  remaining_ -= std::isfinite(unscaledDelta) && unscaledDelta > 0 ? unscaledDelta : 0;
  const float t = remaining_ <= 0 ? 1 : 1 - remaining_ / length_;
  for (auto& m : moves_) m.group->volume = m.from + (m.to - m.from) * t;
  if (remaining_ <= 0) {
    remaining_ = 0;
    moves_.clear();
  }
}

void AudioMixer::UpdateAll(float unscaledDelta) {
  auto& list = Loaded();
  for (std::size_t i = 0; i < list.size();) {
    if (auto mixer = list[i].lock()) {
      mixer->Update(unscaledDelta);
      ++i;
    } else {
      list[i] = list.back();
      list.pop_back();
    }
  }
}

}  // namespace kestrune::engine
