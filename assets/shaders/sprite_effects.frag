// The sprite shader's picture, cut by a mask sprite when _MaskTex_ST is set: the world position
// is taken into the mask sprite's units from its lower-left corner (_MaskTransformInverse),
// scaled to its texture (_MaskTex_ST), and the mask's alpha there (0 outside it) multiplies the
// picture; _MaskInverted 1 shows the picture where the mask is not. Premultiplied alpha.
precision mediump float;
in vec2 vertexUv;
in vec4 vertexColor;
in vec3 worldPosition;
uniform sampler2D mainTex;
uniform float alphaCutoff;
uniform highp vec4 clipRect;
uniform highp float clipSoftness;
uniform sampler2D _MaskTex;
uniform vec4 _MaskTex_ST;
uniform highp mat4 _MaskTransformInverse;
uniform float _MaskInverted;
out vec4 fragColor;
float ClipFactor() {
  highp vec2 p = gl_FragCoord.xy;
  highp float inside = min(min(p.x - clipRect.x, clipRect.z - p.x), min(p.y - clipRect.y, clipRect.w - p.y));
  return clipSoftness > 0.0 ? clamp(inside / clipSoftness, 0.0, 1.0) : step(0.0, inside);
}
float MaskFactor() {
  if (_MaskTex_ST.x == 0.0) return 1.0;
  highp vec2 m = (_MaskTransformInverse * vec4(worldPosition, 1.0)).xy * _MaskTex_ST.xy + _MaskTex_ST.zw;
  float inside = step(0.0, m.x) * step(m.x, 1.0) * step(0.0, m.y) * step(m.y, 1.0);
  // Textures are read with v = 0 at their top row; m.y runs up from the bottom.
  float a = texture(_MaskTex, vec2(m.x, 1.0 - m.y)).a * inside;
  return _MaskInverted > 0.5 ? 1.0 - a : a;
}
void main() {
  vec4 c = texture(mainTex, vertexUv) * vertexColor * ClipFactor() * MaskFactor();
  if (c.a <= alphaCutoff) discard;
  fragColor = c;
}
