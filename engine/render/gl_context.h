#pragma once

#include <cstdint>

namespace kestrune::engine {

// Which OpenGL context is current. GL objects remember the generation they were made in: one
// made in an earlier context is neither used nor deleted (its context is gone), but made again
// on next use. Assets outlive windows (the resource cache), so this keeps them safe.
namespace GlContext {
void SetCurrent(bool available);
bool available();
std::uint32_t generation();
// True when an object made in `generation` still belongs to the current context.
inline bool Owns(std::uint32_t made) { return made != 0 && available() && made == generation(); }
}  // namespace GlContext

}  // namespace kestrune::engine
