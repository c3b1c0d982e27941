// Outlines of the debug view: world points through an orthographic view, one colour per vertex.
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 color;
uniform vec2 viewCenter;
uniform vec2 viewHalfSize;
out vec4 vertexColor;
void main() {
  gl_Position = vec4((position - viewCenter) / viewHalfSize, 0.0, 1.0);
  vertexColor = color;
}
