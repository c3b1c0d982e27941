// Sprites and meshes: world positions through the camera, a texture coordinate and a tint that
// is already premultiplied by its alpha.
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
