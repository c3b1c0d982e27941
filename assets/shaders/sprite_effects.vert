// Sprites moved in their shader: each vertex is taken into its renderer's own plane, sheared
// along x by _ShearX times its height, turned by _Rotation degrees and moved by _Translation
// there, all about the renderer's origin, so renderers sharing this material move apart. The
// world position goes on to the fragment for the mask.
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 viewProjection;
uniform mat4 rendererMatrix;
uniform mat4 rendererMatrixInverse;
uniform vec4 _Translation;
uniform float _ShearX;
uniform float _Rotation;
out vec2 vertexUv;
out vec4 vertexColor;
out vec3 worldPosition;
void main() {
  vec4 local = rendererMatrixInverse * vec4(position, 1.0);
  vec2 p = vec2(local.x + _ShearX * local.y, local.y);
  float a = radians(_Rotation);
  p = vec2(cos(a) * p.x - sin(a) * p.y, sin(a) * p.x + cos(a) * p.y) + _Translation.xy;
  vec4 world = rendererMatrix * vec4(p, local.z, 1.0);
  gl_Position = viewProjection * world;
  worldPosition = world.xyz;
  vertexUv = uv;
  vertexColor = color;
}
