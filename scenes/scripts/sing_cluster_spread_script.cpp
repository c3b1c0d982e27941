/*
 * Walks the members of each cluster twice per update: the first walk looks for someone who is
 * already singing, the second copies that singer's tone to the silent ones and switches them on. A
 * cluster in which nobody sings is left alone, so the first voice has to come from elsewhere.
 */
#include "scenes/scripts/sing_cluster_spread_script.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "mechanics/interactions/singing/singer.h"
#include "mechanics/interactions/singing/singer_clusters.h"

namespace kestrune {

namespace {
// Null both for an empty handle and for a member without a Singer, so the two walks skip either
// kind.
Singer* SingerOf(const engine::Handle<ClusterMember>& member) {
  ClusterMember* m = member.get();
  return m ? m->GetComponent<Singer>() : nullptr;
}
}  // namespace

void UpdatableSceneScript_SingClusterSpread::DescribeFields(
    engine::FieldSet<UpdatableSceneScript_SingClusterSpread>& f) {
  f.Add("targetObject", &UpdatableSceneScript_SingClusterSpread::targetObject);
}

void UpdatableSceneScript_SingClusterSpread::OnUpdate() {
  engine::GameObject* target = targetObject.get();
  auto* collection = target ? target->GetComponent<ClusterCollection>() : nullptr;
  if (!collection)
    throw std::runtime_error(fmt::format("UpdatableSceneScript_SingClusterSpread on '{}': targetObject carries no ClusterCollection",
                                         gameObject().name()));
  for (const auto& cluster : collection->clusters) {
    const Singer* lead = nullptr;
    for (const auto& member : cluster->members)
      if (const Singer* singer = SingerOf(member); singer && singer->isSinging) {
        // Member order decides: if the second and fourth members sing different tones, the
        // second's spreads and the fourth keeps its own.
        lead = singer;
        break;
      }
    if (!lead) continue;
    for (const auto& member : cluster->members)
      if (Singer* singer = SingerOf(member); singer && !singer->isSinging) {
        singer->tonePitch = lead->tonePitch;
        singer->isSinging = true;
      }
  }
}

template void engine::ComponentRegistry::Register<UpdatableSceneScript_SingClusterSpread>();

}  // namespace kestrune
