/*
 * Pairs the line objects of a network with mesh objects made from templates, by setting lineObject
 * on each new mesh component. For each node the work has two phases: the network, its lines and
 * the templates are gathered and checked, then the copies are made under the node's object. A
 * failed check throws out of the lambda into ForEachSetupNode, which logs it and goes on, so it
 * costs that node its meshes and no other.
 */
#include "scenes/setup/setup_fluid_1d_channel_mesh_instantiator.h"

#include <vector>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/platform/log.h"
#include "framework/instantiation/instantiator_template_codec.h"
#include "framework/system/system_registration.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/meshes/generate_line_end_mesh.h"
#include "lines/meshes/generate_line_mesh.h"
#include "lines/shape/setup_line_settings_end.h"
#include "lines/simulation/line_simulation.h"
#include "scenes/setup/setup_node_run.h"

namespace kestrune {

namespace {

constexpr const char* kType = "Setup_Fluid1DChannelMeshInstantiator";

// The template's root, checked to carry the mesh component C before anything is made.
template <class C>
const engine::GameObject& RequireTemplate(const InstantiatorTemplate& t, const engine::Component& node, const char* field) {
  // An unset template and a root without C give different messages, both led by the node's place.
  const engine::GameObject* root = t.root();
  if (!root) throw std::runtime_error(fmt::format("{}: {} is not set", SetupNodeWhere(node, kType), field));
  if (!root->GetComponent<C>())
    throw std::runtime_error(fmt::format("{}: the root '{}' of {} has no {}", SetupNodeWhere(node, kType), root->name(),
                                         field, C::kTypeName));
  return *root;
}

}  // namespace

void Setup_Fluid1DChannelMeshInstantiator::DescribeFields(engine::FieldSet<Setup_Fluid1DChannelMeshInstantiator>& f) {
  f.Add("channelMeshTemplate", &Setup_Fluid1DChannelMeshInstantiator::channelMeshTemplate)
      .Add("channelEndMeshTemplate", &Setup_Fluid1DChannelMeshInstantiator::channelEndMeshTemplate);
}

void Setup_Fluid1DChannelMeshInstantiator::SetupSys::OnUpdate() {
  // One buffer serves all nodes, so its capacity is reused. It has to be cleared for each node, or
  // the previous node's lines would get meshes again.
  std::vector<engine::GameObject*> lines;
  ForEachSetupNode<Setup_Fluid1DChannelMeshInstantiator>([&](Setup_Fluid1DChannelMeshInstantiator& node) {
    engine::GameObject& self = node.gameObject();
    const auto* target = self.GetComponent<Fluid1DGroupTarget>();
    if (!target) throw std::runtime_error(fmt::format("{}: the object has no Fluid1DGroupTarget", SetupNodeWhere(node, kType)));
    const LineSimulation& network =
        RequireReferenced<LineSimulation>(target->targetGroup, node, kType, "Fluid1DGroupTarget.targetGroup");

    // The lines are taken first and the templates checked, so a bad node makes no mesh at all.
    lines.clear();
    bool anyEnd = false;
    for (const engine::Handle<engine::GameObject>& line : network.lineObjects) {
      engine::GameObject* object = line.get();
      if (!object) continue;
      // Tested before the push and after the empty handles are skipped, so only real lines count:
      // 1000 of them pass without an error, and the 1001st logs it and ends the loop.
      if (static_cast<int>(lines.size()) == kMaxLines) {
        engine::Log::Error(fmt::format("{}: the network has more than {} lines; the rest get no mesh",
                                       SetupNodeWhere(node, kType), kMaxLines));
        break;
      }
      lines.push_back(object);
      anyEnd = anyEnd || object->GetComponent<Setup_LineSettings_End>();
    }
    const engine::GameObject& meshTemplate = RequireTemplate<GenerateLineMesh>(node.channelMeshTemplate, node, "channelMeshTemplate");
    // The end template is required only if some gathered line has an end; a network without ends
    // may leave it unset.
    const engine::GameObject* endTemplate =
        anyEnd ? &RequireTemplate<GenerateLineEndMesh>(node.channelEndMeshTemplate, node, "channelEndMeshTemplate") : nullptr;

    for (engine::GameObject* line : lines) {
      // GetComponent is dereferenced without a test because RequireTemplate has already found the
      // component on the root that is copied here.
      engine::Instantiate(meshTemplate, &self).GetComponent<GenerateLineMesh>()->lineObject = line;
      if (endTemplate && line->GetComponent<Setup_LineSettings_End>())
        engine::Instantiate(*endTemplate, &self).GetComponent<GenerateLineEndMesh>()->lineObject = line;
    }
  });
}

template void engine::ComponentRegistry::Register<Setup_Fluid1DChannelMeshInstantiator>();
template void SystemRegistry::Register<Setup_Fluid1DChannelMeshInstantiator::SetupSys>(std::string_view);

}  // namespace kestrune
