#pragma once

#include "engine/core/files/color.h"
#include "engine/render/material.h"
#include "engine/ui/widgets/raycast_target.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/ui_mesh.h"

namespace kestrune::engine {

class Texture;

// A visible user-interface element: it fills its RectTransform with vertices that the canvas
// drawing collects every frame, tinted by `color`. The base draws a plain rectangle of its
// colour; a graphic that gives no vertices draws nothing and still takes the pointer (an
// invisible touch area).
class Graphic : public RaycastTarget {
  KESTRUNE_COMPONENT(Graphic, RaycastTarget)

 public:
  static void DescribeFields(FieldSet<Graphic>& f);

  Color color;  // straight alpha
  // Multiplied with color while drawing; the Selectable that drives the graphic sets it for its
  // state (normal, pressed, disabled).
  Color stateTint;
  // A Toggle hides its on-mark with 0.
  float shownAlpha = 1;
  // The material the graphic is drawn with (a text's font material: outline, colour); none: the
  // default sprite material.
  MaterialRef material;

  // Null: plain white.
  virtual Texture* mainTexture() const { return nullptr; }
  // The vertices for the rectangle (in canvas units), into an emptied mesh.
  void PopulateMesh(UIMesh& mesh, const RectTransform::Rect& rect) const {
    mesh.Clear();
    OnPopulateMesh(mesh, rect);
  }
  // color x stateTint, its alpha also x shownAlpha.
  Color drawColor() const;

 protected:
  virtual void OnPopulateMesh(UIMesh& mesh, const RectTransform::Rect& rect) const;
};

}  // namespace kestrune::engine
