/*
 * Answers whether a channel is open from end to end by reading its ChannelOpenState afresh on each
 * call; Evaluate keeps nothing and changes nothing.
 */
#include "logic/conditions/condition_channel.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "lines/graph/graph_node.h"

namespace kestrune {

void Condition_ChannelIsOpen::DescribeFields(engine::FieldSet<Condition_ChannelIsOpen>& f) {
  f.Add("channelObject", &Condition_ChannelIsOpen::channelObject);
}

bool Condition_ChannelIsOpen::Evaluate() const {
  const auto& channel = conditions::NeedOn<ChannelOpenState>(channelObject, *this, "channelObject");
  // Both flags are needed: a channel open at its output but closed at its input counts as closed.
  return channel.isOutputOpen && channel.isInputOpen;
}

template void engine::ComponentRegistry::Register<Condition_ChannelIsOpen>();
template void SystemRegistry::Register<Condition_ChannelIsOpen::Sys>(std::string_view);

}  // namespace kestrune
