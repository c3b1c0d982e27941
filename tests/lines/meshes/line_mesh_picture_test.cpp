#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scenes/instantiate.h"
#include "engine/core/files/resources.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_components.h"
#include "lines/lines_systems.h"
#include "lines/meshes/set_mesh_data_to_mesh_filter.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/lines/meshes/line_mesh_fixture.h"

namespace kestrune::testing {

std::unique_ptr<engine::Window> RenderFixture::window_;

namespace {

class LineMeshPictureTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    engine::RegisterRenderComponents();
    RegisterLinesComponents();
  }
};

// Half a wave across the view, narrowing to nothing at its right end, drawn from the channel
// mesh template: the water texture, soft edges from the padding bands, over a dark background.
TEST_F(LineMeshPictureTest, ShortCurvedLineWithSoftEdges) {
  engine::GameObject& line = Make("line");
  line.AddComponent<LinePositions>();
  line.AddComponent<LineTangents>();
  line.AddComponent<LineLength>();
  line.AddComponent<LineWidth>();
  line.AddComponent<LineStartOffset>();
  std::vector<glm::vec3> points;
  std::vector<float> widths;
  for (int i = 0; i <= 24; ++i) {
    const float x = -3.2f + 6.4f * float(i) / 24;
    points.push_back({x, 1.4f * std::sin(x * 0.9f), 0});
    widths.push_back(i < 18 ? 1.6f : 1.6f * float(24 - i) / 6);
  }
  SetLinePoints(line, points, widths);

  engine::TemplateRef channel = engine::Resources::Load<engine::Template>("templates/channel_mesh.json");
  engine::GameObject& mesh = engine::Instantiate(*channel);
  mesh.GetComponent<GenerateLineMesh>()->lineObject = &line;
  GenerateLineMeshSystem{}.OnUpdate();
  GeneratedMeshApplySystem{}.OnUpdate();
  SetMeshDataToMeshFilterSystem{}.OnUpdate();
  auto& renderer = *mesh.GetComponent<engine::MeshRenderer>();
  ASSERT_EQ(renderer.sharedMesh, mesh.GetComponent<MeshData>()->mesh);

  const Picture p = Draw();
  EXPECT_EQ(CompareWithExpected(p, "line_mesh_curve"), "");
  // The middle of the line shows the water, its soft edge fades into the background.
  const std::uint8_t* middle = p.at(32, 24);
  EXPECT_GT(middle[2], 150);
  EXPECT_GT(middle[2], middle[0]);
}

// Both channel templates make a mesh object that shows its own mesh with the soft-edge material.
TEST_F(LineMeshPictureTest, ChannelTemplatesShowTheirOwnMesh) {
  for (const char* path : {"templates/channel_mesh.json", "templates/channel_end_mesh.json"}) {
    SCOPED_TRACE(path);
    engine::GameObject& mesh = engine::Instantiate(*engine::Resources::Load<engine::Template>(path));
    ASSERT_NE(mesh.GetComponent<GeneratedMeshData>(), nullptr);
    ASSERT_NE(mesh.GetComponent<MeshData>(), nullptr);
    EXPECT_EQ(mesh.GetComponent<SetMeshDataToMeshFilter>()->meshSource.get(), &mesh);
    const auto& renderer = *mesh.GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer.material->shader().name(), "shaders/line_soft_edge");
    EXPECT_NE(renderer.texture.get(), nullptr);
  }
  const auto* end = engine::Instantiate(*engine::Resources::Load<engine::Template>("templates/channel_end_mesh.json"))
                        .GetComponent<GenerateLineEndMesh>();
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->settings.width, 5);
  EXPECT_EQ(end->settings.endExtension, 0) << "a channel's end mesh ends where its line does";
}

// Showing follows the source: another source's mesh replaces it, an unset source shows none, and
// a MeshRenderer missing is one logged error, not one per frame.
TEST_F(LineMeshPictureTest, ShownMeshFollowsItsSource) {
  engine::GameObject& a = Make("a");
  auto& aData = a.AddComponent<MeshData>();
  engine::GameObject& b = Make("b");
  auto& bData = b.AddComponent<MeshData>();
  engine::GameObject& shower = Make("shower");
  auto& show = shower.AddComponent<SetMeshDataToMeshFilter>();
  auto& renderer = shower.AddComponent<engine::MeshRenderer>();
  SetMeshDataToMeshFilterSystem sys;
  show.meshSource = &a;
  sys.OnUpdate();
  EXPECT_EQ(renderer.sharedMesh, aData.mesh);
  show.meshSource = &b;
  sys.OnUpdate();
  EXPECT_EQ(renderer.sharedMesh, bData.mesh);
  show.meshSource = nullptr;
  sys.OnUpdate();
  EXPECT_EQ(renderer.sharedMesh, nullptr);
  show.meshSource = &shower;  // an object without MeshData
  sys.OnUpdate();
  EXPECT_EQ(renderer.sharedMesh, nullptr);

  engine::GameObject& bare = Make("bare");
  bare.AddComponent<SetMeshDataToMeshFilter>().meshSource = &a;
  engine::LogCapture log;
  sys.OnUpdate();
  sys.OnUpdate();
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_THAT(log.Texts(engine::LogLevel::Error)[0], ::testing::HasSubstr("'bare'"));
}

}  // namespace
}  // namespace kestrune::testing
