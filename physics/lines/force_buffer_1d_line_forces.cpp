/*
 * Adds two accelerations to the bodies of a 1D force buffer: a drag toward the speed of the fluid
 * under a body, and a push at line ends without an open connection. Both systems first gather
 * component data into scratch arrays on the calling thread, then do the arithmetic in parallel
 * jobs that touch plain arrays alone. They add to tempAccelerations, so forces already in it are
 * kept. The buffer's arrays must be filled before either system runs, and tempAccelerations must
 * be at least as long as the array that bounds the loop.
 */
#include "physics/lines/force_buffer_1d_line_forces.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/physics/physics_limits.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registration.h"
#include "geometry/math/float_math.h"
#include "lines/base/line_lists.h"
#include "lines/base/object_on_line.h"
#include "lines/fluid/fluid_1d_cell_at_position.h"
#include "lines/graph/graph_node.h"
#include "physics/bodies/physics_body_1d.h"
#include "physics/bodies/physics_body_1d_group.h"
#include "physics/forces/force_buffer_1d.h"
#include "physics/forces/force_jobs.h"

namespace kestrune {

namespace {
// Elements in a parallel batch: 100 bodies make about four batches.
constexpr int kBatch = 32;

// The first body of a pass that lacks a companion: it gets no force, and is reported once every
// other body has its force.
struct MissingCompanion {
  const PhysicsBody1D* body = nullptr;
  const char* what = nullptr;
  void Note(const PhysicsBody1D& at, const char* missing) {
    // Later bodies are ignored, so a pass ends in one exception at most, however many bodies lack
    // something.
    if (body) return;
    body = &at;
    what = missing;
  }
  void ThrowIfAny(const char* system) const {
    if (body) throw std::runtime_error(fmt::format("{}: the body '{}' needs {}", system, body->gameObject().name(), what));
  }
};
}  // namespace

void ForceBuffer1DForce_FluidForce::DescribeFields(engine::FieldSet<ForceBuffer1DForce_FluidForce>& f) {
  f.Add("forceMultiplier", &ForceBuffer1DForce_FluidForce::forceMultiplier, engine::PhysicsLimits::kFactor);
}

void ForceBuffer1DForce_LinePush::PushForceSettings::DescribeFields(engine::FieldSet<PushForceSettings>& f) {
  // A fade of 0 would divide the weight by zero: refused where authored.
  f.Add("fade", &PushForceSettings::fade, {1e-3, 1e5})
      .Add("force", &PushForceSettings::force, {-100000, 100000})
      .Add("offset", &PushForceSettings::offset, engine::PhysicsLimits::kCoordinate);
}

void ForceBuffer1DForce_LinePush::DescribeFields(engine::FieldSet<ForceBuffer1DForce_LinePush>& f) {
  f.Add("startSettings", &ForceBuffer1DForce_LinePush::startSettings)
      .Add("endSettings", &ForceBuffer1DForce_LinePush::endSettings);
}

void ForceBuffer1DForce_FluidForce::Sys::OnUpdate() {
  const float dt = PhysicsTime::dt;
  // Written as a negated comparison so that a NaN dt returns here too; dt is the divisor of k
  // below.
  if (!(dt > 0)) return;
  MissingCompanion missing;
  ForEach<ForceBuffer1DForce_FluidForce, ForceBuffer1D>([&](ForceBuffer1DForce_FluidForce& source, ForceBuffer1D& buffer) {
    PhysicsBody1DGroup& group = RequireForceBuffer1DGroup(buffer);
    // The group can have changed since the buffer was read; the smaller size keeps i inside both
    // lists.
    const std::size_t n = std::min(group.objects.size(), buffer.tempVelocities.size());
    // One scratch list serves all buffers in turn. That works because ForEachElement waits for its
    // job, so no worker still reads the list when the next buffer resizes it.
    cellVelocities.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      const PhysicsBody1D* body = group.objects[i].get();
      const auto* cell = body ? body->GetComponent<Fluid1DCellAtPosition>() : nullptr;
      if (body && !cell) missing.Note(*body, "a Fluid1DCellAtPosition");
      // without its cell (or gone since the read) a body is dragged toward its own speed: no force
      cellVelocities[i] = cell ? cell->cell.y : buffer.tempVelocities[i];
    }
    // Dividing by dt turns a speed difference into the acceleration that closes it in one step.
    // With dt 0.02 and multiplier 1, k is 50: fluid at 3 and a body at 1 give 100, which over 0.02
    // s adds the missing 2. A multiplier of 0.5 closes half the gap.
    const float k = source.forceMultiplier / dt;
    const float* fluid = cellVelocities.data();
    const float* v = buffer.tempVelocities.data();
    float* a = buffer.tempAccelerations.data();
    ForceJobs::ForEachElement(static_cast<int>(n), kBatch, [=](int i) { a[i] += (fluid[i] - v[i]) * k; });
  });
  // Thrown after the loop over all buffers, when the other bodies already have their acceleration.
  missing.ThrowIfAny("ForceBuffer1DForce_FluidForce.Sys");
}

// Reads the line under each body into three flat lists, then runs a start pass and an end pass
// over them. A body near both closed ends of a short line gets the sum of the two pushes.
void ForceBuffer1DForce_LinePush::Sys::OnUpdate() {
  MissingCompanion missing;
  ForEach<ForceBuffer1DForce_LinePush, ForceBuffer1D>([&](ForceBuffer1DForce_LinePush& push, ForceBuffer1D& buffer) {
    PhysicsBody1DGroup& group = RequireForceBuffer1DGroup(buffer);
    const std::size_t n = std::min(group.objects.size(), buffer.tempPositions.size());
    lineLengths.resize(n);
    hasInput.resize(n);
    hasOutput.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      // A body gone since the read, or without its line, gets no push: open at both ends.
      lineLengths[i] = 0;
      hasInput[i] = hasOutput[i] = 1;
      const PhysicsBody1D* body = group.objects[i].get();
      if (!body) continue;
      const auto* onLine = body->GetComponent<ObjectOnLine>();
      const engine::GameObject* line = onLine ? onLine->lineObject.get() : nullptr;
      if (!line) {
        missing.Note(*body, "an ObjectOnLine with a line");
        continue;
      }
      const auto* length = line->GetComponent<LineLength>();
      const auto* node = line->GetComponent<GraphNode>();
      if (!length || !node) {
        missing.Note(*body, "a line with LineLength and GraphNode");
        continue;
      }
      lineLengths[i] = length->length;
      // The flags are inverted in use: 0 means that end is closed and lets the push act, 1 blocks
      // it.
      hasInput[i] = node->openInputObjects.empty() ? 0 : 1;
      hasOutput[i] = node->openOutputObjects.empty() ? 0 : 1;
    }
    // Copied to locals so that the jobs capture plain values instead of reaching into the
    // component from worker threads.
    const PushForceSettings start = push.startSettings;
    const PushForceSettings end = push.endSettings;
    const float* p = buffer.tempPositions.data();
    const float* L = lineLengths.data();
    const unsigned char* in = hasInput.data();
    const unsigned char* out = hasOutput.data();
    float* a = buffer.tempAccelerations.data();
    // The start push, then the end push: both add to the same list, one after the other.
    ForceJobs::ForEachElement(static_cast<int>(n), kBatch, [=](int i) {
      // Full weight up to offset, then a linear fall to 0 over fade. With offset 0, fade 10 and
      // force 10, position 4 gives weight 0.6 and adds 6; position 10 or more adds nothing, and a
      // body before the start stays at weight 1.
      if (!in[i]) a[i] += Clamp01((start.offset + start.fade - p[i]) / start.fade) * start.force;
    });
    ForceJobs::ForEachElement(static_cast<int>(n), kBatch, [=](int i) {
      // The mirror of the start push, measured from the line's end. With length 50, offset 0 and
      // fade 10 the weight rises from 0 at position 40 to 1 at 50, so position 45 gets half the
      // force. The sign is not mirrored: a force that drives bodies back into the line has to be
      // negative here.
      const float e = L[i] + end.offset;
      if (!out[i]) a[i] += Clamp01((p[i] - (e - end.fade)) / end.fade) * end.force;
    });
  });
  missing.ThrowIfAny("ForceBuffer1DForce_LinePush.Sys");
}

// Explicit instantiations, so that the registration code for these types is generated in this
// file.
template void engine::ComponentRegistry::Register<ForceBuffer1DForce_FluidForce>();
template void engine::ComponentRegistry::Register<ForceBuffer1DForce_LinePush>();
template void SystemRegistry::Register<ForceBuffer1DForce_FluidForce::Sys>(std::string_view);
template void SystemRegistry::Register<ForceBuffer1DForce_LinePush::Sys>(std::string_view);

}  // namespace kestrune
