#pragma once

#include <span>
#include <string_view>

namespace kestrune {

enum class GroupBase { UpdateSystemGroup, SystemGroup };

// One group of the frame order: its name, its base class, how many entries it has and the
// entries themselves (system or group names) in run order.
struct FrameOrderGroup {
  std::string_view name;
  GroupBase base;
  int entryCount;
  std::span<const std::string_view> entries;
};

// All groups, compiled in (frame_order_table.cpp).
std::span<const FrameOrderGroup> FrameOrder();
const FrameOrderGroup* FindFrameOrderGroup(std::string_view name);

}  // namespace kestrune
