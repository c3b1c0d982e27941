#include <memory>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl_context.h"

namespace kestrune::engine {

namespace {
// Scratch for renders outside the frame: kept for its storage and GL buffers, refilled by each
// render, so it holds nothing of a scene between renders that matters.
DrawList& OneShotList() {
  static DrawList list;
  return list;
}
}  // namespace

bool Camera::Render() {
  if (!GlContext::available() || !CanView()) return false;
  OneShotList().RenderCamera(*this);
  return true;
}

}  // namespace kestrune::engine
