/*
 * Keeps the list of enabled renderers and converts tints to bytes. Each renderer remembers its
 * index in the list, so removal fills the gap with the last entry and updates that entry's index;
 * list order is therefore not stable.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/files/fields.h"

namespace kestrune::engine {

namespace {
std::vector<Renderer*>& List() {
  static std::vector<Renderer*> list;
  return list;
}

std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void Renderer::DescribeFields(FieldSet<Renderer>& f) {
  f.Add("material", &Renderer::material)
      .Add("sortingLayer", &Renderer::sortingLayer, {-32768, 32767})
      .Add("sortingOrder", &Renderer::sortingOrder, {-32768, 32767});
}

Renderer::~Renderer() {
  // In a destructor this call runs the base version, which is enough to leave this list.
  if (listIndex_ >= 0) OnEngineEnabledChanged(false);
}

const std::vector<Renderer*>& Renderer::All() { return List(); }

void Renderer::OnEngineEnabledChanged(bool enabled) {
  auto& list = List();
  if (enabled && listIndex_ < 0) {
    listIndex_ = static_cast<int>(list.size());
    list.push_back(this);
  } else if (!enabled && listIndex_ >= 0) {
    // The last member takes the freed place.
    Renderer* last = list.back();
    list[static_cast<std::size_t>(listIndex_)] = last;
    last->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = -1;
  }
}

void PremultipliedBytes(float r, float g, float b, float a, std::uint8_t out[4]) {
  // Non-finite alpha counts as 0, not 1. Red 1 at alpha 0.5 gives 127.5, stored as 128.
  const float alpha = std::clamp(std::isfinite(a) ? a : 0.0f, 0.0f, 1.0f);
  out[0] = ToByte(r * alpha);
  out[1] = ToByte(g * alpha);
  out[2] = ToByte(b * alpha);
  out[3] = ToByte(alpha);
}

}  // namespace kestrune::engine
