// Line meshes: world positions through the camera; u runs along the line in world units, v across
// it from 0 on one edge to 1 on the other; the tint is already premultiplied by its alpha.
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 viewProjection;
out vec2 vertexUv;
out vec4 vertexColor;
void main() {
  gl_Position = viewProjection * vec4(position, 1.0);
  vertexUv = uv;
  vertexColor = color;
}
