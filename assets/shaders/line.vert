// Outlines of the debug view: world points through the view's matrix, one colour per vertex.
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 color;
uniform mat4 viewProjection;
out vec4 vertexColor;
void main() {
  gl_Position = viewProjection * vec4(position, 0.0, 1.0);
  vertexColor = color;
}
