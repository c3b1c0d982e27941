/*
 * Enables the GenerateLineMeshBevel beside each Setup_LineSettings_End during scene set-up. Nodes
 * without one are counted, and the exception follows the loop so that one faulty node does not
 * keep the others from being set up.
 */
#include "lines/shape/setup_line_settings_end.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "lines/shape/generate_line_mesh_bevel.h"

namespace kestrune {

void Setup_LineSettings_End::SetupSys::OnUpdate() {
  std::string unmatched;  // the first node without a bevel
  int unmatchedCount = 0;
  ForEach<Setup_LineSettings_End>([&](Setup_LineSettings_End& node) {
    // The return ends this node's turn, so the line below counts just the nodes without a bevel.
    if (GenerateLineMeshBevel* bevel = node.GetComponent<GenerateLineMeshBevel>()) return bevel->SetEnabled(true);
    if (unmatchedCount++ == 0) unmatched = node.gameObject().name();
  });
  if (unmatchedCount > 0)
    throw std::runtime_error(fmt::format(
        "Setup_LineSettings_End on '{}': the object has no GenerateLineMeshBevel to enable ({} such node(s))",
        unmatched, unmatchedCount));
}

template void engine::ComponentRegistry::Register<Setup_LineSettings_End>();
template void SystemRegistry::Register<Setup_LineSettings_End::SetupSys>(std::string_view);

}  // namespace kestrune
