/*
 * Runs the set-up group over nodes that turn the lines of a network into mesh objects, then
 * inspects the children each node was given. The fixture keeps one template for line meshes and
 * one for end meshes, and its helpers build a network and a node that is valid as it stands. Tests
 * change such a node before RunSetup, since the set-up reads its fields only then. Results are
 * compared as short strings, which capture the kind of mesh, its line and the order in one list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "lines/base/lines_base_systems.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/lines_systems.h"
#include "lines/meshes/generate_line_end_mesh.h"
#include "lines/meshes/generate_line_mesh.h"
#include "lines/shape/setup_line_settings_end.h"
#include "lines/simulation/line_simulation.h"
#include "scenes/setup/setup_fluid_1d_channel_mesh_instantiator.h"
#include "tests/scenes/setup/setup_fixture.h"

namespace kestrune {
namespace {

// A network of lines filled by hand (its finder is not part of this program) and templates that
// are objects of the scene.
class SetupChannelMeshes : public testing::SetupFixture {
 protected:
  // The line components are registered before the base set-up and before any object uses them. The
  // slot for systems is null because only component types are added here.
  void SetUp() override {
    testing::RegisterTypesOnce({nullptr, &RegisterLinesBaseComponents});
    testing::RegisterTypesOnce({nullptr, &RegisterLinesComponents});
    SetupFixture::SetUp();
    engine::GameObject& templates = Make("Templates");
    meshTemplate = &engine::GameObject::Create("ChannelMesh", templates);
    // This padding is a marker: finding 0.25 on a generated mesh shows that it was copied from the
    // template and not built afresh.
    meshTemplate->AddComponent<GenerateLineMesh>().padding = 0.25f;
    endTemplate = &engine::GameObject::Create("ChannelEnd", templates);
    endTemplate->AddComponent<GenerateLineEndMesh>();
  }

  // Creates one child per name and lists them in the same order, which is the order the meshes are
  // expected in. A name in withEnd marks its line as wanting an end mesh; a name that matches no
  // line has no effect.
  LineSimulation& Network(const std::vector<std::string>& lines, const std::vector<std::string>& withEnd = {}) {
    auto& network = Make("Network").AddComponent<LineSimulation>();
    for (const std::string& name : lines) {
      engine::GameObject& line = engine::GameObject::Create(name, network.gameObject());
      for (const std::string& end : withEnd)
        if (end == name) line.AddComponent<Setup_LineSettings_End>();
      network.lineObjects.emplace_back(&line);
    }
    return network;
  }
  // Wires up a complete node, so a test that wants a failure has to break exactly one thing
  // afterwards. A null network leaves the target group unset.
  Setup_Fluid1DChannelMeshInstantiator& Node(LineSimulation* network, const std::string& name = "Meshes") {
    engine::GameObject& object = Make(name);
    auto& node = object.AddComponent<Setup_Fluid1DChannelMeshInstantiator>();
    node.channelMeshTemplate.object = meshTemplate;
    node.channelEndMeshTemplate.object = endTemplate;
    object.AddComponent<Fluid1DGroupTarget>().targetGroup = network ? &network->gameObject() : nullptr;
    return node;
  }
  // "mesh:Line" or "end:Line" per child of the node, in order.
  static std::vector<std::string> Children(const engine::Component& node) {
    std::vector<std::string> made;
    for (const engine::GameObject* child : node.gameObject().children()) {
      // A child is classed by its component and not by its name, so a copy made from the wrong
      // template shows up under the wrong prefix or as "other".
      if (const auto* mesh = child->GetComponent<GenerateLineMesh>())
        made.push_back("mesh:" + (mesh->lineObject ? mesh->lineObject->name() : "none"));
      else if (const auto* end = child->GetComponent<GenerateLineEndMesh>())
        made.push_back("end:" + (end->lineObject ? end->lineObject->name() : "none"));
      else
        made.push_back("other:" + child->name());
    }
    return made;
  }

  engine::GameObject* meshTemplate = nullptr;
  engine::GameObject* endTemplate = nullptr;
};

// One mesh per line in network order, an end mesh right after the mesh of each line that asks
// for one; the copies keep the template's settings.
TEST_F(SetupChannelMeshes, EachLineGetsAMeshAndMarkedLinesAnEndMesh) {
  LineSimulation& network = Network({"A", "B", "C"}, {"B"});
  auto& node = Node(&network);
  // The capture has to exist before RunSetup, or the messages of the set-up would be missed.
  engine::LogCapture log;
  RunSetup();
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Setup_Fluid1DChannelMeshInstantiator"));
  EXPECT_EQ(Children(node), (std::vector<std::string>{"mesh:A", "mesh:B", "end:B", "mesh:C"}));
  EXPECT_FLOAT_EQ((*node.gameObject().children().begin())->GetComponent<GenerateLineMesh>()->padding, 0.25f);
  EXPECT_EQ(meshTemplate->GetComponent<GenerateLineMesh>()->lineObject.get(), nullptr) << "the template is left alone";
}

// A node that can't make every mesh it was asked for makes none and says which field is wrong;
// without marked lines the end template is not needed.
TEST_F(SetupChannelMeshes, BadNodesMakeNoMeshAndNameTheField) {
  engine::GameObject& bare = Make("Bare");
  struct Case {
    std::string name;
    std::function<void(Setup_Fluid1DChannelMeshInstantiator&)> spoil;
    std::string message;  // empty: the node sets up
  };
  // Each case breaks one field of a valid node. WrongMesh and WrongEnd swap in the other template,
  // which is a real object but has the wrong component on its root.
  const std::vector<Case> cases = {
      {"NoTarget", [](auto& n) { engine::DestroyImmediate(*n.template GetComponent<Fluid1DGroupTarget>()); },
       "has no Fluid1DGroupTarget"},
      {"NoNetwork", [&](auto& n) { n.template GetComponent<Fluid1DGroupTarget>()->targetGroup = &bare; },
       "Fluid1DGroupTarget.targetGroup 'Bare' has no LineSimulation"},
      {"NoMesh", [](auto& n) { n.channelMeshTemplate = {}; }, "channelMeshTemplate is not set"},
      {"WrongMesh", [&](auto& n) { n.channelMeshTemplate.object = endTemplate; },
       "the root 'ChannelEnd' of channelMeshTemplate has no GenerateLineMesh"},
      {"WrongEnd", [&](auto& n) { n.channelEndMeshTemplate.object = meshTemplate; },
       "the root 'ChannelMesh' of channelEndMeshTemplate has no GenerateLineEndMesh"},
  };
  // B is marked so that the end template is really needed; without a marked line the WrongEnd node
  // would have nothing to complain about.
  LineSimulation& network = Network({"A", "B"}, {"B"});
  LineSimulation& unmarked = Network({"C"});
  std::vector<Setup_Fluid1DChannelMeshInstantiator*> nodes;
  for (const Case& c : cases) {
    nodes.push_back(&Node(&network, c.name));
    c.spoil(*nodes.back());
  }
  auto& noEndNeeded = Node(&unmarked, "NoEndNeeded");
  // The network of this node has no marked line, so clearing the end template must not count as a
  // mistake.
  noEndNeeded.channelEndMeshTemplate = {};

  engine::LogCapture log;
  RunSetup();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // In WrongEnd the mesh template is good and only B's end mesh cannot be made, yet not even the
    // mesh for A may remain.
    EXPECT_TRUE(Children(*nodes[i]).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Setup_Fluid1DChannelMeshInstantiator on '" + cases[i].name + "'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, cases[i].message));
  }
  // This node ran in the same set-up as the broken ones, so it also shows that their failures do
  // not stop a good node.
  EXPECT_EQ(Children(noEndNeeded), (std::vector<std::string>{"mesh:C"}));
}

}  // namespace
}  // namespace kestrune
