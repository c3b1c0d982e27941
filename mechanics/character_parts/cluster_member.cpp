/*
 * Describes doClustering as the one authored field and registers the component; the cluster
 * pointer is runtime state and stays undescribed.
 */
#include "mechanics/character_parts/cluster_member.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune {

void ClusterMember::DescribeFields(engine::FieldSet<ClusterMember>& f) {
  f.Add("doClustering", &ClusterMember::doClustering);
}

template void engine::ComponentRegistry::Register<ClusterMember>();

}  // namespace kestrune
