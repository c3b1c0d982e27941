/*
 * Counts contexts instead of holding a handle: the first available one is generation 1, leaving 0
 * to mean never made.
 */
#include "engine/render/gl_context.h"

namespace kestrune::engine::GlContext {

namespace {
bool available_ = false;
std::uint32_t generation_ = 0;
}  // namespace

void SetCurrent(bool available) {
  available_ = available;
  if (available) ++generation_;
}

bool available() { return available_; }
std::uint32_t generation() { return generation_; }

}  // namespace kestrune::engine::GlContext
