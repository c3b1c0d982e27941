#include "engine/audio/audio_mixer.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/resources.h"

namespace kestrune::engine {

namespace {
std::vector<std::weak_ptr<AudioMixer>>& Loaded() {
  static auto& list = *new std::vector<std::weak_ptr<AudioMixer>>;
  return list;
}

float Gain(const nlohmann::json& value, const std::string& where) {
  if (!value.is_number()) throw std::runtime_error(fmt::format("{}: expected a number", where));
  const double v = value.get<double>();
  if (!(v >= 0 && v <= AudioMixerGroup::kMaxGain))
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
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(Resources::ReadText(path));
  } catch (const std::exception& e) {
    throw std::runtime_error(fmt::format("{}: {}", path, e.what()));
  }
  auto mixer = std::make_shared<AudioMixer>();
  if (!doc.is_object() || !doc.contains("groups") || !doc["groups"].is_array())
    throw std::runtime_error(fmt::format("{}: expected an object with a \"groups\" list", path));
  // Parents are named before their children, which rules out cycles.
  for (const auto& g : doc["groups"]) {
    const std::string where = fmt::format("{}: group", path);
    if (!g.is_object() || !g.contains("name") || !g["name"].is_string())
      throw std::runtime_error(where + ": expected an object with a \"name\"");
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
    for (const auto& s : doc["snapshots"]) {
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("volumes") ||
          !s["volumes"].is_object())
        throw std::runtime_error(path + ": snapshot: expected {\"name\": ..., \"volumes\": {group: gain}}");
      auto& snapshot = mixer->AddSnapshot(s["name"].get<std::string>());
      for (const auto& [groupName, value] : s["volumes"].items()) {
        const std::string where = fmt::format("{}: snapshot \"{}\".volumes.{}", path, snapshot.name, groupName);
        AudioMixerGroup* group = mixer->FindGroup(groupName);
        if (!group) throw std::runtime_error(where + ": no such group");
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
