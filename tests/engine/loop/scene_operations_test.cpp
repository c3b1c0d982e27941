#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fmt/format.h>
#include <filesystem>
#include <fstream>
#include <tbb/global_control.h>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/component_registry.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/find_components.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/player_loop.h"
#include "engine/loop/scene_operations.h"
#include "engine/loop/sequence.h"
#include "engine/platform/log.h"
#include "tests/engine/core/test_types.h"
#include "tests/support/temp_folder.h"

namespace kestrune::engine {
namespace {

using testing::Everything;

// Counts its enable notifications, so a test sees when a loaded scene starts.
class EnableProbe : public Component {
  KESTRUNE_COMPONENT(EnableProbe, Component)
 public:
  std::string tag;
  static inline int enables = 0;
  static inline int disables = 0;
  static void DescribeFields(FieldSet<EnableProbe>& f) { f.Add("tag", &EnableProbe::tag); }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// A scene file of `roots` roots, each with a probe and a child; the first root's Everything
// refers to the last root, so the reference is fixed up only once every step has built.
std::string SceneText(const std::string& name, int roots, const std::string& lastComponent = "") {
  std::string objects;
  for (int i = 0; i < roots; ++i) {
    std::string components = R"({ "type": "EnableProbe", "tag": "p" })";
    if (i == 0) components += fmt::format(R"(, {{ "type": "Everything", "target": {{ "ref": {} }} }})", 2 * roots + 1);
    if (i == roots - 1 && !lastComponent.empty()) components += ", " + lastComponent;
    objects += fmt::format(R"({}{{ "id": {}, "name": "R{}", "components": [ {} ],
        "children": [ {{ "id": {}, "name": "C{}", "active": false }} ] }})",
                           i ? ",\n" : "", 2 * i + 2, i, components, 2 * i + 3, i);
  }
  return fmt::format(R"({{ "scene": "{}", "objects": [ {} ] }})", name, objects);
}

class SceneOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngine();
    testing::RegisterTestTypes();
    ComponentRegistry::Register<EnableProbe>();
    EnableProbe::enables = EnableProbe::disables = 0;
    Resources::SetRoot(folder.path());
    Write("boot.json", SceneText("boot", 1));
    Write("big.json", SceneText("big", 600));
    Write("small.json", SceneText("small", 3));
    Write("bad_end.json", SceneText("bad_end", 600, R"({ "type": "NoSuchType" })"));
    Write("not_json.json", "{ \"objects\": [ ");
    SceneManager::SetBuildList({"boot.json", "big.json", "small.json", "bad_end.json", "not_json.json", "gone.json",
                                "../outside.json", "fifo.json", "nul.json"});
  }
  void TearDown() override {
    ResetEngine();
    SceneManager::SetBuildList({});
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder.path() / name) << text; }
  static void RunFrames(int count) {
    for (int i = 0; i < count; ++i) PlayerLoop::RunFrame(1.0 / 60);
  }
  // One frame after a real millisecond: a file is parsed on a worker meanwhile.
  static void RunPacedFrame() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    RunFrames(1);
  }
  // Runs frames until the operation is done (for at most about 5 s).
  static void RunUntilDone(const SceneOperation& op) {
    for (int frames = 0; !op.isDone() && frames < 5000; ++frames) RunPacedFrame();
  }

  kestrune::testing::TempFolder folder;
};

Sequence LoadAndRecord(int buildIndex, std::vector<float>& progress, std::vector<int>& scenesSeen, Scene*& loaded) {
  SceneOperation op = SceneManager::LoadSceneAsync(buildIndex);
  while (!op.isDone()) {
    progress.push_back(op.progress());
    scenesSeen.push_back(SceneManager::sceneCount());
    co_await NextFrame{};
  }
  co_await op;
  progress.push_back(op.progress());
  loaded = op.scene();
}

TEST_F(SceneOperationsTest, AdditiveLoadIsBuiltOverFramesAndStartsComplete) {
  SceneFile::Load("boot.json");
  std::vector<float> progress;
  std::vector<int> scenesSeen;
  Scene* loaded = nullptr;
  SequenceHandle sequence = SequenceRunner::Start(LoadAndRecord(1, progress, scenesSeen, loaded));
  EXPECT_EQ(EnableProbe::enables, 1);  // the boot scene's
  for (int frame = 0; frame < 5000 && !sequence.done(); ++frame) {
    RunPacedFrame();
    // Nothing of the file starts before it is complete.
    if (!sequence.done()) {
      EXPECT_EQ(EnableProbe::enables, 1);
    }
  }
  ASSERT_TRUE(sequence.done());
  ASSERT_NE(loaded, nullptr);

  // 600 roots of two objects at 256 objects a step: at least three building frames before the
  // frame that starts the scene; the value never falls and ends at 1.
  ASSERT_GE(progress.size(), 4u);
  EXPECT_EQ(progress.front(), 0.0f);
  EXPECT_EQ(progress.back(), 1.0f);
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]) << i;
  int building = 0;
  for (float p : progress) building += p > 0 && p < 1;
  EXPECT_GE(building, 3);
  for (int count : scenesSeen) EXPECT_EQ(count, 1);

  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(&SceneManager::GetSceneAt(1), loaded);
  EXPECT_EQ(loaded->name(), "big");
  EXPECT_EQ(loaded->path(), "big.json");
  EXPECT_EQ(loaded->buildIndex(), 1);
  EXPECT_TRUE(loaded->running());
  EXPECT_EQ(loaded->rootCount(), 600);
  EXPECT_EQ(EnableProbe::enables, 601);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "boot");  // an additive load leaves it
  // The reference across steps was fixed up once the last root existed.
  auto* first = loaded->GetRoot(0).GetComponent<Everything>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->target.get(), &loaded->GetRoot(599).GetChild(0));
}

TEST_F(SceneOperationsTest, LoadsRunInRequestOrderAndScenesStayLoadedTogether) {
  SceneOperation big = SceneManager::LoadSceneAsync(1);
  SceneOperation small = SceneManager::LoadSceneAsync(2);
  SceneOperation boot = SceneManager::LoadSceneAsync(0);
  EXPECT_EQ(SceneOperations::pendingCount(), 3);
  RunUntilDone(big);
  EXPECT_FALSE(small.isDone());
  RunUntilDone(boot);
  ASSERT_TRUE(small.isDone());
  ASSERT_EQ(SceneManager::sceneCount(), 3);
  EXPECT_EQ(SceneManager::GetSceneAt(0).name(), "big");
  EXPECT_EQ(SceneManager::GetSceneAt(1).name(), "small");
  EXPECT_EQ(SceneManager::GetSceneAt(2).name(), "boot");
  EXPECT_EQ(SceneManager::GetSceneByBuildIndex(2), small.scene());
  EXPECT_TRUE(big.error().empty());
}

TEST_F(SceneOperationsTest, RefusedFileLoadsNothingAndNamesTheFile) {
  std::filesystem::remove(folder.path() / "gone.json");
  // A FIFO would block the reading worker for ever; a NUL byte would cut the text.
  ASSERT_EQ(mkfifo((folder.path() / "fifo.json").c_str(), 0600), 0);
  Write("nul.json", std::string("{ \"objects\": [] }\0", 18));
  struct Case {
    int buildIndex;
    std::string file, reason;
  };
  const Case cases[] = {
      {3, "bad_end.json", "NoSuchType"},  // refused in its last building step
      {4, "not_json.json", "not_json.json"},
      {5, "gone.json", "not found"},
      {6, "../outside.json", "not inside the asset folder"},
      {7, "fifo.json", "not a regular file"},
      {8, "nul.json", "NUL byte"},
  };
  SceneFile::Load("small.json");
  const int enablesBefore = EnableProbe::enables;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    LogCapture log;
    SceneOperation op = SceneManager::LoadSceneAsync(c.buildIndex);
    RunUntilDone(op);
    ASSERT_TRUE(op.isDone());
    EXPECT_NE(op.error().find(c.file), std::string::npos) << op.error();
    EXPECT_NE(op.error().find(c.reason), std::string::npos) << op.error();
    EXPECT_EQ(op.scene(), nullptr);
    EXPECT_EQ(op.progress(), 1.0f);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.file));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    std::vector<EnableProbe*> probes;
    FindAllComponents(probes);
    EXPECT_EQ(probes.size(), 3u);
    EXPECT_EQ(EnableProbe::enables, enablesBefore);
  }
  // The queue goes on after a refusal.
  SceneOperation next = SceneManager::LoadSceneAsync(2);
  RunUntilDone(next);
  EXPECT_NE(next.scene(), nullptr);
}

Sequence UnloadAndMark(Scene& scene, bool& resumed) {
  co_await SceneManager::UnloadSceneAsync(scene);
  resumed = true;
}

TEST_F(SceneOperationsTest, UnloadHappensInALaterFrameAndResumesTheWaitingSequence) {
  Scene& boot = SceneFile::Load("boot.json");
  Scene& small = SceneFile::Load("small.json", /*additive=*/true);
  bool resumed = false;
  SequenceRunner::Start(UnloadAndMark(small, resumed));
  SceneOperation again = SceneManager::UnloadSceneAsync(small);
  EXPECT_EQ(SceneOperations::pendingCount(), 1);  // the same operation
  EXPECT_FALSE(again.isDone());
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(EnableProbe::disables, 0);
  RunFrames(1);
  EXPECT_TRUE(again.isDone());
  EXPECT_TRUE(resumed);
  EXPECT_EQ(EnableProbe::disables, 3);
  ASSERT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(&SceneManager::GetSceneAt(0), &boot);
  EXPECT_EQ(SceneManager::GetSceneByName("small"), nullptr);
  Scene aside("aside", -1);
  EXPECT_THROW(SceneManager::UnloadSceneAsync(aside), std::invalid_argument);
}

// Stands for a loader running on a component of a scene that is replaced.
Sequence Forever(int& steps) {
  for (;;) {
    ++steps;
    co_await NextFrame{};
  }
}

TEST_F(SceneOperationsTest, LoadSceneReplacesEverySceneAtTheEndOfTheFrame) {
  SceneFile::Load("small.json");
  SceneFile::Load("big.json", /*additive=*/true);
  int steps = 0;
  SequenceRunner::Start(Forever(steps), SceneManager::GetSceneAt(0).GetRoot(0).GetComponent<EnableProbe>());
  SceneOperation pending = SceneManager::LoadSceneAsync(2);
  int scenesDuringFrame = 0;
  PlayerLoopSystem loop = PlayerLoop::GetDefaultPlayerLoop();
  for (auto& phase : loop.subSystemList)
    if (phase.type == PlayerLoopPhase::kUpdate)
      phase.subSystemList.push_back({"Probe", [&] { scenesDuringFrame = SceneManager::sceneCount(); }, {}});
  PlayerLoop::SetPlayerLoop(loop);
  SceneManager::LoadScene(0);
  RunFrames(1);
  EXPECT_EQ(scenesDuringFrame, 2);  // the old scenes lived through the frame's phases
  ASSERT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetSceneAt(0).name(), "boot");
  EXPECT_EQ(SceneManager::GetActiveScene(), &SceneManager::GetSceneAt(0));
  EXPECT_TRUE(SceneManager::GetSceneAt(0).running());
  EXPECT_TRUE(pending.isDone());
  EXPECT_EQ(pending.scene(), nullptr);
  EXPECT_EQ(SceneOperations::pendingCount(), 0);
  const int stepsAtReplace = steps;
  RunFrames(2);
  EXPECT_EQ(steps, stepsAtReplace);  // its owner went with the old scenes
  EXPECT_EQ(SceneManager::sceneCount(), 1);  // asked for once, done once

  // A refused replacement is logged and changes nothing.
  LogCapture log;
  SceneManager::LoadScene(3);
  RunFrames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "bad_end.json"));
  ASSERT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetSceneAt(0).name(), "boot");
}

TEST_F(SceneOperationsTest, WithoutWorkersTheFileIsParsedInTheLoadsFirstStep) {
  tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
  SceneOperation op = SceneManager::LoadSceneAsync(2);
  RunFrames(2);  // parse and build, then start
  EXPECT_TRUE(op.isDone());
  EXPECT_NE(op.scene(), nullptr);
}

TEST_F(SceneOperationsTest, BuildIndexOutsideTheListThrows) {
  EXPECT_THROW(SceneManager::LoadSceneAsync(9), std::out_of_range);
  EXPECT_THROW(SceneManager::LoadSceneAsync(-1), std::out_of_range);
  EXPECT_THROW(SceneManager::LoadScene(9), std::out_of_range);
  EXPECT_EQ(SceneOperations::pendingCount(), 0);
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 9);
  EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(2), "small.json");
}

TEST_F(SceneOperationsTest, MoveGameObjectToSceneTakesTheWholeTree) {
  Scene& from = SceneFile::Load("small.json");
  Scene& to = SceneFile::Load("boot.json", /*additive=*/true);
  GameObject& root = from.GetRoot(1);
  GameObject& child = root.GetChild(0);
  SceneManager::MoveGameObjectToScene(root, to);
  EXPECT_EQ(&root.scene(), &to);
  EXPECT_EQ(&child.scene(), &to);
  EXPECT_EQ(from.rootCount(), 2);
  ASSERT_EQ(to.rootCount(), 2);
  EXPECT_EQ(&to.GetRoot(1), &root);
  EXPECT_TRUE(root.activeInHierarchy());
  EXPECT_EQ(EnableProbe::disables, 0);
  // It goes when its new scene is unloaded, not with its old one.
  SceneManager::UnloadScene(from);
  EXPECT_TRUE(root.activeInHierarchy());
  // Into a scene that doesn't run: inactive there.
  Scene& aside = SceneManager::CreateScene("aside");
  SceneManager::MoveGameObjectToScene(root, aside);
  EXPECT_FALSE(root.activeInHierarchy());
  EXPECT_EQ(EnableProbe::disables, 3);  // two with the old scene, one now
  EXPECT_THROW(SceneManager::MoveGameObjectToScene(child, to), std::invalid_argument);
}

TEST_F(SceneOperationsTest, FindAllComponentsTakesInactiveAndDisabledInEveryScene) {
  Scene& first = SceneFile::Load("small.json");
  Scene& second = SceneFile::Load("boot.json", /*additive=*/true);
  first.GetRoot(2).SetActive(false);
  first.GetRoot(1).GetComponent<EnableProbe>()->SetEnabled(false);
  auto& hidden = first.GetRoot(0).GetChild(0).AddComponent<EnableProbe>();  // under an inactive object
  std::vector<EnableProbe*> probes{nullptr};  // cleared first
  FindAllComponents(probes);
  const std::vector<EnableProbe*> expected{first.GetRoot(0).GetComponent<EnableProbe>(), &hidden,
                                           first.GetRoot(1).GetComponent<EnableProbe>(),
                                           first.GetRoot(2).GetComponent<EnableProbe>(),
                                           second.GetRoot(0).GetComponent<EnableProbe>()};
  EXPECT_EQ(probes, expected);
  // A scene not loaded (aside, as one being built) is not searched.
  Scene aside("aside", -1);
  GameObject::Create("Loose", aside).AddComponent<EnableProbe>();
  FindAllComponents(probes);
  EXPECT_EQ(probes.size(), 5u);
}

}  // namespace
}  // namespace kestrune::engine
