#pragma once

namespace kestrune::engine {

class ScreenOverlay;

// The user interface's share of a frame's picture.
namespace CanvasDrawing {
// Fills the overlay with the graphics of the screen-space canvases: canvases in ascending
// sortingOrder (the highest on top), within one canvas parents before children and children in
// hierarchy order, each graphic over its RectTransform, fitted first by an enabled
// AspectRatioFitter beside it, then placed by its own and its parents' scale and rotation
// (a graphic flattened to a line draws nothing). Dirty layouts are rebuilt and selectables bring their graphics up
// to their state first. World-space canvases are not drawn. The draw list's overlay source.
void BuildOverlay(ScreenOverlay& overlay);
}  // namespace CanvasDrawing

}  // namespace kestrune::engine
