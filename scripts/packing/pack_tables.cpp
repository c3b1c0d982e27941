// Computes the circle-in-circle and circle-in-square packing tables of the geometry library
// and writes them as a C++ include (geometry/math/packing_tables.inc). Run once, through
// scripts/packing/make-tables; README.md ("How the packing tables were made") gives the method.
//
//   pack_tables <output.inc> [report.tsv] [--threads N] [--max-circle N] [--max-square N]
//               [--sweeps N] [--quick N]
//
// With --quick N, counts above N take the best crystalline start as it is (no squeezing, no
// random starts, no shaking): minutes instead of hours, at somewhat larger sizes there.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "scripts/packing/relax.h"
#include "scripts/packing/starts.h"

using namespace kestrune;
using namespace kestrune::packing;

namespace {

// Rows the game's tuning was done against: they are stored as given, whatever the search finds.
const std::map<int, double> kListedCircleRadii = {
    {0, 0},       {1, 1},        {2, 2},        {3, 2.155},     {4, 2.414},     {5, 2.701},    {6, 3},
    {7, 3},       {8, 3.305},    {9, 3.613},    {10, 3.812},    {19, 4.864},    {37, 6.757},   {61, 8.658},
    {91, 10.571}, {100, 11.086}, {500, 24.155}, {1000, 34.014}, {2000, 47.847}, {2500, 53.191}};
const std::map<int, double> kListedSquareSides = {
    {0, 0},        {1, 2},        {2, 3.414},     {3, 3.932},      {4, 4},          {5, 4.828}, {6, 5.328},
    {7, 5.732},    {8, 5.864},    {9, 6},         {10, 6.747},     {16, 8},         {25, 10},   {36, 12},
    {100, 19.455}, {500, 42.634}, {1000, 65.404}, {1500, 108.214}, {1707, 121.533}, {1708, 126}};

struct Best {
  double size = std::numeric_limits<double>::infinity();
  std::vector<double> xy;
};

struct Table {
  Shape shape;
  const char* name;
  int maxCount;
  const std::map<int, double>* listed;
  std::vector<Best> best;
};

// Squeezes one start and keeps it when it beats the best so far for its count.
void Try(Shape shape, Start start, Relaxer& relaxer, Best& best) {
  const double minStep = 5e-5 / std::max(start.h, 1.0);  // about 5e-5 radii, 10x under the stored precision
  relaxer.Compress(start.xy, start.h, 1000, minStep);
  double size = ExactSize(shape, start.xy);
  if (size < best.size) best = {size, std::move(start.xy)};
}

int RandomStarts(int n) { return n <= 30 ? 30 : n <= 100 ? 12 : n <= 300 ? 6 : n <= 800 ? 2 : 0; }
int Shakes(int n) { return n <= 50 ? 30 : n <= 200 ? 10 : n <= 500 ? 3 : 0; }

// Counts above this take the best crystalline start unsqueezed (--quick).
int g_quickAbove = std::numeric_limits<int>::max();

// Crystalline and random starts, then a few shake-and-squeeze rounds on the best one
// (monotonic basin hopping: jiggle, loosen, squeeze, keep only improvements).
Best SearchOne(Shape shape, int n) {
  Relaxer relaxer(shape);
  engine::Rng rng(static_cast<std::uint32_t>(n * 2 + (shape == Shape::Square)));
  Best best;
  if (n == 1) return {SizeFromHalf(shape, 0), {0.0, 0.0}};
  auto crystals = shape == Shape::Circle ? BestHexInCircle(n, 4) : BestRowsInSquare(n, 6);
  if (n > g_quickAbove) {
    for (auto& start : crystals) {
      double size = ExactSize(shape, start.xy);
      if (size < best.size) best = {size, std::move(start.xy)};
    }
    return best;
  }
  for (auto& start : crystals) Try(shape, std::move(start), relaxer, best);
  for (int k = 0; k < RandomStarts(n); ++k) Try(shape, RandomScatter(shape, n, rng, relaxer), relaxer, best);
  for (int k = 0; k < Shakes(n); ++k) {
    Start start{best.xy, HalfFromSize(shape, best.size) * 1.03};
    for (auto& v : start.xy) v += (2 * rng.NextDouble() - 1) * 0.3;
    while (!relaxer.Relax(start.xy, start.h, 5000)) start.h *= 1.02;
    Try(shape, std::move(start), relaxer, best);
  }
  return best;
}

// One sweep of starts taken from the neighbouring counts' best packings.
Best FromNeighbours(Table& t, const std::vector<Best>& previous, int n) {
  Relaxer relaxer(t.shape);
  engine::Rng rng(static_cast<std::uint32_t>(n * 7 + 3));
  Best best = previous[n];
  if (n == 1) return best;  // one circle is solved exactly
  if (n >= 2 && !previous[n - 1].xy.empty()) {
    const Best& below = previous[n - 1];
    Try(t.shape, WithOneMore(t.shape, below.xy, HalfFromSize(t.shape, below.size), rng, relaxer), relaxer,
        best);
  }
  if (n + 1 <= t.maxCount && n >= 1)
    Try(t.shape, WithOneFewer(t.shape, previous[n + 1].xy, rng), relaxer, best);
  return best;
}

void Parallel(int threads, std::vector<std::function<void()>>& jobs) {
  std::atomic<size_t> next{0};
  std::vector<std::thread> pool;
  for (int k = 0; k < threads; ++k) {
    pool.emplace_back([&] {
      for (size_t i; (i = next++) < jobs.size();) jobs[i]();
    });
  }
  for (auto& th : pool) th.join();
}

// Stored value for every count: the best size found for it or for any larger count (a
// container that holds m circles holds fewer), never more than a listed row at a larger
// count, and the listed rows themselves unchanged; thousandths, nearest.
std::vector<long> Finish(const Table& t, std::FILE* report) {
  std::vector<long> milli(t.maxCount + 1);
  std::vector<std::string> lines(t.maxCount + 1);
  double envelope = std::numeric_limits<double>::infinity();
  for (int n = t.maxCount; n >= 0; --n) {
    const char* origin = "search";
    double computed = n == 0 ? 0 : t.best[n].size;
    double value = computed;
    if (computed > envelope) value = envelope, origin = "larger count";
    auto listed = t.listed->find(n);
    if (listed != t.listed->end()) {
      value = listed->second;
      origin = "listed";
    }
    envelope = std::min(envelope, value);
    milli[n] = std::lround(std::nearbyint(value * 1000));
    char line[128];
    std::snprintf(line, sizeof line, "%s\t%d\t%.6f\t%.3f\t%s\n", t.name, n, computed, milli[n] / 1000.0,
                  origin);
    lines[n] = line;
  }
  if (report) {
    for (const auto& line : lines) std::fputs(line.c_str(), report);
  }
  return milli;
}

void WriteArray(std::FILE* out, const char* name, const std::vector<long>& milli) {
  std::fprintf(out, "inline constexpr std::int32_t %s[%zu] = {\n", name, milli.size());
  for (size_t i = 0; i < milli.size(); ++i) {
    std::fprintf(out, "%s%ld,", i % 16 == 0 ? "    " : " ", milli[i]);
    if (i % 16 == 15 || i + 1 == milli.size()) std::fprintf(out, "\n");
  }
  std::fprintf(out, "};\n");
}

}  // namespace

int main(int argc, char** argv) {
  const char* output = nullptr;
  const char* reportPath = nullptr;
  int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  int maxCircle = 2500, maxSquare = 1708, sweeps = 3;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--threads") && i + 1 < argc)
      threads = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--max-circle") && i + 1 < argc)
      maxCircle = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--max-square") && i + 1 < argc)
      maxSquare = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--sweeps") && i + 1 < argc)
      sweeps = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--quick") && i + 1 < argc)
      g_quickAbove = std::atoi(argv[++i]);
    else if (!output)
      output = argv[i];
    else
      reportPath = argv[i];
  }
  if (!output) {
    std::fprintf(stderr, "usage: pack_tables <output.inc> [report.tsv] [--threads N]\n");
    return 2;
  }
  auto started = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
  Table tables[2] = {{Shape::Circle, "circle", maxCircle, &kListedCircleRadii, {}},
                     {Shape::Square, "square", maxSquare, &kListedSquareSides, {}}};

  std::vector<std::function<void()>> jobs;
  for (auto& t : tables) t.best.resize(t.maxCount + 1);
  // Largest counts first, so the long jobs do not trail at the end.
  for (int n = std::max(maxCircle, maxSquare); n >= 1; --n) {
    for (auto& t : tables) {
      if (n <= t.maxCount) jobs.push_back([&t, n] { t.best[n] = SearchOne(t.shape, n); });
    }
  }
  Parallel(threads, jobs);
  std::fprintf(stderr, "independent searches done after %.0f s\n", elapsed());

  for (int sweep = 0; sweep < sweeps; ++sweep) {
    for (auto& t : tables) {
      std::vector<Best> previous = t.best;
      jobs.clear();
      for (int n = t.maxCount; n >= 1; --n) {
        jobs.push_back([&t, &previous, n] { t.best[n] = FromNeighbours(t, previous, n); });
      }
      Parallel(threads, jobs);
    }
    std::fprintf(stderr, "neighbour sweep %d done after %.0f s\n", sweep + 1, elapsed());
  }

  std::FILE* report = reportPath ? std::fopen(reportPath, "w") : nullptr;
  if (report) std::fprintf(report, "shape\tn\tfound\tstored\torigin\n");
  std::FILE* out = std::fopen(output, "w");
  if (!out) {
    std::perror(output);
    return 1;
  }
  std::fprintf(out,
               "// Generated by scripts/packing/make-tables (see README.md, \"How the packing tables were made\"); do not edit.\n"
               "// Container sizes for n circles of radius 1, in thousandths, indexed by n.\n\n");
  WriteArray(out, "kCirclePackingRadiiMilli", Finish(tables[0], report));
  std::fprintf(out, "\n");
  WriteArray(out, "kSquarePackingSideMilli", Finish(tables[1], report));
  std::fclose(out);
  if (report) std::fclose(report);
  std::fprintf(stderr, "written after %.0f s on %d threads\n", elapsed(), threads);
  return 0;
}
