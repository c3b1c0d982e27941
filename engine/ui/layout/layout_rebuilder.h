#pragma once

namespace kestrune::engine {

class RectTransform;

// Brings layouts (HorizontalLayoutGroup, ContentSizeFitter) up to date.
namespace LayoutRebuilder {
// Lays out the element and everything below it now, the deepest first, so that a group sees
// its children's sizes; then the groups above it that depend on its size.
void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
// Rebuilds every enabled group that needs it; the event system and the canvas drawing call it
// before they hit test or draw.
void RebuildDirty();
}  // namespace LayoutRebuilder

}  // namespace kestrune::engine
