#include "engine/ui/canvas_drawing.h"

#include <algorithm>
#include <limits>
#include <span>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/platform/device.h"
#include "engine/render/material.h"
#include "engine/render/screen_overlay.h"
#include "engine/ui/layout/aspect_ratio_fitter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/widgets/graphic.h"
#include "engine/ui/widgets/mask.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/layout/ui_placement.h"

namespace kestrune::engine {

namespace {
// Nesting a user-interface tree deeper than this is taken as a runaway tree.
constexpr int kMaxDepth = 64;

// Scratch storage kept between frames, so a warm frame allocates nothing.
struct Scratch {
  std::vector<Canvas*> canvases;
  UIMesh mesh;
  std::vector<DrawVertex> vertices;
};
Scratch& scratch() {
  static Scratch s;
  return s;
}

// The screen (the canvas's drawn space, `screen` canvas units) in the laid-out space that
// `placement` places: the bounds of its corners mapped back.
glm::vec4 VisiblePart(const UIPlacement& placement, glm::vec2 screen) {
  UIPlacement back;
  if (!placement.Invert(back)) return {0, 0, 0, 0};
  glm::vec4 box{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(screen.x, 0), screen, glm::vec2(0, screen.y)}) {
    const glm::vec2 p = back.Apply(corner);
    box = {std::min(box.x, p.x), std::min(box.y, p.y), std::max(box.z, p.x), std::max(box.w, p.y)};
  }
  return box;
}

void Emit(const Graphic& graphic, const RectTransform::Rect& rect, const UIPlacement& placement, float scale,
          ScreenOverlay& overlay, glm::vec2 screen) {
  if (!graphic.isActiveAndEnabled() || placement.degenerate()) return;
  Scratch& s = scratch();
  s.mesh.visible = VisiblePart(placement, screen);
  graphic.PopulateMesh(s.mesh, rect);
  if (s.mesh.indices.empty()) return;
  s.vertices.clear();
  // Neighbouring vertices mostly share a colour (four per quad, a whole label): convert it once.
  Color last{-1, -1, -1, -1};
  std::uint8_t bytes[4] = {0, 0, 0, 0};
  for (const UIVertex& v : s.mesh.vertices) {
    if (v.color.r != last.r || v.color.g != last.g || v.color.b != last.b || v.color.a != last.a) {
      last = v.color;
      PremultipliedBytes(v.color.r, v.color.g, v.color.b, v.color.a, bytes);
    }
    const glm::vec2 at = placement.Apply(v.position) * scale;
    s.vertices.push_back({at.x, at.y, 0, v.uv.x, v.uv.y, bytes[0], bytes[1], bytes[2], bytes[3]});
  }
  Material* material = graphic.material ? graphic.material.get() : Material::DefaultSprite().get();
  const std::vector<UIMesh::TextureRun>& runs = s.mesh.textureRuns;
  if (runs.empty()) {
    overlay.Add(material, graphic.mainTexture(), s.vertices, s.mesh.indices);
    return;
  }
  const std::span<const DrawVertex> vertices(s.vertices);
  const std::span<const std::uint32_t> indices(s.mesh.indices);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const bool last = i + 1 == runs.size();
    const std::size_t vertexEnd = last ? vertices.size() : runs[i + 1].firstVertex;
    const std::size_t indexEnd = last ? indices.size() : runs[i + 1].firstIndex;
    overlay.Add(material, runs[i].texture,
                vertices.subspan(runs[i].firstVertex, vertexEnd - runs[i].firstVertex),
                indices.subspan(runs[i].firstIndex, indexEnd - runs[i].firstIndex));
  }
}

// The clip an enabled Mask or SoftMask on the object sets for its children: the screen box of
// its placed rectangle within the clip it stands in.
OverlayClip ChildClip(const GameObject& object, const RectTransform::Rect& rect, const UIPlacement& placement,
                      float scale, const OverlayClip& clip) {
  const Mask* hard = object.GetComponent<Mask>();
  const SoftMask* soft = object.GetComponent<SoftMask>();
  const bool hardOn = hard && hard->isActiveAndEnabled(), softOn = soft && soft->isActiveAndEnabled();
  if (!hardOn && !softOn) return clip;
  OverlayClip box{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                  -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                  softOn ? soft->softness * scale : 0};
  const glm::vec2 max = rect.min + rect.size;
  for (const glm::vec2 corner : {rect.min, glm::vec2(max.x, rect.min.y), max, glm::vec2(rect.min.x, max.y)}) {
    const glm::vec2 p = placement.Apply(corner) * scale;
    box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x), std::max(box.maxY, p.y),
           box.softness};
  }
  return clip.Intersect(box);
}

// `parent` is the laid-out rectangle the object stands in and `outer` the placement of the
// parent's laid-out space; the object's own scale and rotation are added about its pivot.
// `clip` is the part of the screen the masks above the object leave.
void Walk(GameObject& object, const RectTransform::Rect& parent, const UIPlacement& outer, float scale,
          ScreenOverlay& overlay, glm::vec2 screen, const OverlayClip& clip, int depth) {
  if (!object.activeInHierarchy() || depth > kMaxDepth) return;
  RectTransform::Rect rect = parent;
  UIPlacement placement = outer;
  OverlayClip childClip = clip;
  if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
    if (AspectRatioFitter* fitter = object.GetComponent<AspectRatioFitter>(); fitter && fitter->enabled())
      fitter->Fit(parent.size);
    const RectTransform::Rect local = rt->LocalRect(parent.size);
    const glm::vec2 pivot = rt->PivotIn(parent);
    rect = {pivot + local.min, local.size};
    placement = outer * UIPlacement::About(object.transform(), pivot);
    if (const Graphic* graphic = object.GetComponent<Graphic>()) {
      overlay.SetClip(clip);
      Emit(*graphic, rect, placement, scale, overlay, screen);
    }
    childClip = ChildClip(object, rect, placement, scale, clip);
  }
  for (GameObject* child : object.children()) {
    if (child->GetComponent<Canvas>()) continue;  // a nested canvas is drawn as a root of its own
    Walk(*child, rect, placement, scale, overlay, screen, childClip, depth + 1);
  }
}
}  // namespace

void CanvasDrawing::BuildOverlay(ScreenOverlay& overlay) {
  GlyphAtlas::BeginDrawPass();
  LayoutRebuilder::RebuildDirty();
  Selectable::RefreshAllGraphics();
  std::vector<Canvas*>& canvases = scratch().canvases;
  canvases.clear();
  for (Canvas* canvas : Canvas::allCanvases())
    if (canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay) canvases.push_back(canvas);
  // The live list has no order; equal sorting orders stand in a fixed one (the hit test's reverse).
  std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->gameObject().instanceId() < b->gameObject().instanceId();
  });
  const DeviceInfo& info = Device::info();
  for (Canvas* canvas : canvases) {
    const float scale = canvas->scaleFactor > 0 ? canvas->scaleFactor : 1.0f;
    const RectTransform::Rect rect{{0, 0}, glm::vec2(info.screenWidth, info.screenHeight) / scale};
    GameObject& root = canvas->gameObject();
    // The canvas itself stands unplaced: its rectangle is the screen.
    const UIPlacement none;
    const OverlayClip everywhere;
    overlay.SetClip(everywhere);
    if (const Graphic* own = root.GetComponent<Graphic>()) Emit(*own, rect, none, scale, overlay, rect.size);
    for (GameObject* child : root.children())
      if (!child->GetComponent<Canvas>()) Walk(*child, rect, none, scale, overlay, rect.size, everywhere, 1);
  }
}

}  // namespace kestrune::engine
