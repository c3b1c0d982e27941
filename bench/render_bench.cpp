// Sprites of one sheet at 1280 x 720 through the game's draw list, against a bare OpenGL program
// in the same process that draws the same quads in one instanced call, reported as a ratio.
// Run with SDL_VIDEODRIVER=offscreen for the software renderer.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/window.h"

using namespace kestrune;

namespace {

// One seeded list of quads feeds both sides: it becomes sprite renderers in a scene and the
// instance buffer of the bare program. Both show the same view, 25.6 by 14.4 units, and draw from
// the same texture. The window has to be opened first, since the bare program's constructor makes
// OpenGL calls that need a context. After a warm-up the two are drawn in turn, each timed until
// the renderer has finished, and only the game's share becomes the benchmark's reported time.
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kCell = 64, kCells = 4;  // a 256 x 256 sheet of 16 sprites of 64 px

std::shared_ptr<engine::Texture> Sheet() {
  const int side = kCell * kCells;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4);
  // A soft disc per cell, so blending does real work at the edges.
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // The centre of pixels 0 to 63 is 31.5, which makes the disc symmetric in its cell.
      const float dx = static_cast<float>(x % kCell) - 31.5f, dy = static_cast<float>(y % kCell) - 31.5f;
      const float d = std::sqrt(dx * dx + dy * dy);
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
      // Columns 0 to 3 give 40, 100, 160 and 220, so each cell has its own tint and the value fits
      // a byte.
      p[0] = static_cast<std::uint8_t>(60 * (x / kCell) + 40);
      p[1] = static_cast<std::uint8_t>(60 * (y / kCell) + 40);
      p[2] = 200;
      // Alpha falls from opaque to clear between distances 28 and 32, about 128 near 30. With
      // half-pixel offsets the distance is never exactly 28, so the product stays below 256 and
      // fits the byte.
      p[3] = static_cast<std::uint8_t>(d < 28 ? 255 : d < 32 ? (32 - d) * 64 : 0);
    }
  return engine::Texture::FromPixels(side, side, std::move(rgba));
}

// The four floats are uploaded as they lie in memory and read by the shader as one vec4, so their
// order and type must match the instance attribute.
struct Quad {
  float x, y, u, v;  // centre in world units, sheet cell's top-left in uv
};

std::vector<Quad> Layout(int count) {
  std::mt19937 random(7);
  // The ranges are the half extents of the view, so every centre lies on screen, though quads at
  // the border are cut.
  std::uniform_real_distribution<float> x(-12.8f, 12.8f), y(-7.2f, 7.2f);
  std::uniform_int_distribution<int> cell(0, kCells * kCells - 1);
  std::vector<Quad> quads(static_cast<std::size_t>(count));
  for (Quad& q : quads) {
    const int c = cell(random);
    // Cell 6, for example, is column 2 of row 1, which gives u 0.5 and v 0.25.
    q = {x(random), y(random), static_cast<float>(c % kCells) / kCells,
         static_cast<float>(c / kCells) / kCells};
  }
  return quads;
}

// The peer: one instanced draw of unit quads, each placed and cut from the sheet by its instance data.
class BareInstanced {
 public:
  explicit BareInstanced(const std::vector<Quad>& quads, engine::Texture& sheet)
      : count_(static_cast<int>(quads.size())) {
    // A corner runs from 0 to 1 and is shifted by half to centre the quad. The size 0.64 is 64
    // pixels at 100 per unit, and 0.25 is one cell of four. The v coordinate is flipped because
    // corners count upwards while the sheet's rows count down.
    const char* vs = R"(#version 330 core
      layout(location = 0) in vec2 corner;
      layout(location = 1) in vec4 instance;
      uniform vec2 halfView;
      out vec2 uv;
      void main() {
        gl_Position = vec4((instance.xy + (corner - 0.5) * 0.64) / halfView, 0.0, 1.0);
        uv = instance.zw + vec2(corner.x, 1.0 - corner.y) * 0.25;
      })";
    const char* fs = R"(#version 330 core
      in vec2 uv;
      uniform sampler2D sheet;
      out vec4 color;
      void main() { color = texture(sheet, uv); })";
    program_ = glCreateProgram();
    for (auto [kind, src] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
      GLuint s = glCreateShader(kind);
      glShaderSource(s, 1, &src, nullptr);
      glCompileShader(s);
      glAttachShader(program_, s);
      // An attached shader is only marked here and lives until the program is deleted.
      glDeleteShader(s);
    }
    glLinkProgram(program_);
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(2, buffers_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    // The attribute remembers the buffer bound at this moment, so the corner buffer must be bound
    // before this call and the instance buffer only after it.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[1]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(Quad)), quads.data(),
                 GL_STATIC_DRAW);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Quad), nullptr);
    // A divisor of 1 advances the data once per instance; without it each of the six corners would
    // read a different quad.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
    // Only the address is kept, so the texture must outlive this object.
    sheet_ = &sheet;
  }
  ~BareInstanced() {
    glDeleteBuffers(2, buffers_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
  }
  void Draw() {
    // The game's renderer runs between two calls, so the target, viewport, program and blending
    // are set again each time.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.53f, 0.75f, 0.86f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program_);
    glUniform2f(glGetUniformLocation(program_, "halfView"), 12.8f, 7.2f);
    // The sampler uniform is never set and so reads texture unit 0.
    sheet_->Bind(0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count_);
    glBindVertexArray(0);
  }

 private:
  int count_;
  GLuint program_ = 0, vao_ = 0, buffers_[2] = {};
  engine::Texture* sheet_ = nullptr;
};

double Seconds(auto&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  glFinish();  // the software renderer works until here
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void DrawListVsBareInstanced(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto window = engine::Window::Open("render bench", kWidth, kHeight);
  engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
  engine::Device::info().screenWidth = kWidth;
  engine::Device::info().screenHeight = kHeight;
  engine::Scene& scene = engine::SceneManager::CreateScene("bench");
  scene.SetRunning(true);
  auto& camera = engine::GameObject::Create("Camera", scene).AddComponent<engine::Camera>();
  // Half the view's height; at 1280 by 720 the half width is 12.8, matching halfView in the bare
  // program.
  camera.orthographicSize = 7.2f;
  auto sheet = Sheet();
  const std::vector<Quad> quads = Layout(count);
  for (const Quad& q : quads) {
    engine::GameObject& o = engine::GameObject::Create("Sprite", scene);
    o.transform().SetLocalPosition({q.x, q.y, 0});
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    // The uv is turned back into sheet pixels: u 0.5 becomes 128.
    r.sprite = {engine::Sprite::Create(sheet, {q.u * kCell * kCells, q.v * kCell * kCells, kCell, kCell},
                                       {0.5f, 0.5f}, 100),
                ""};
  }
  engine::DrawList list;
  BareInstanced bare(quads, *sheet);
  list.RenderAllCameras();  // warm: buffers sized, shaders built, texture uploaded
  bare.Draw();
  // Work left from the warm-up would otherwise be charged to the first timed draw.
  glFinish();

  double gameTotal = 0, bareTotal = 0;
  for (auto _ : state) {
    // Both sides are timed in the same iteration, so a slow spell of the machine tends to touch
    // both totals.
    const double game = Seconds([&] { list.RenderAllCameras(); });
    bareTotal += Seconds([&] { bare.Draw(); });
    gameTotal += game;
    state.SetIterationTime(game);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["game_ms"] = 1000.0 * gameTotal / n;
  state.counters["bare_ms"] = 1000.0 * bareTotal / n;
  state.counters["game_over_bare"] = bareTotal > 0 ? gameTotal / bareTotal : 0;
  state.counters["draw_calls"] = list.drawCalls();
  // The benchmark runs once per sprite count, so this scene's sprites must be gone before the next
  // count builds its own.
  engine::SceneManager::UnloadAll();
}

}  // namespace

// 5,000 sprites; and 1,000: 500 characters of two renderers each.
BENCHMARK(DrawListVsBareInstanced)
    ->Arg(5000)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

BENCHMARK_MAIN();
