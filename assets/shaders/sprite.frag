// Textures hold premultiplied alpha, so the tint multiplies all four channels alike. Masks drop
// the fragments at or below the cut-off so that only the sprite's shape marks the stencil. The
// user interface's masks cut by clipRect (screen pixels: min x, min y, max x, max y), fading
// over clipSoftness pixels inside its edges when that is above 0.
precision mediump float;
in vec2 vertexUv;
in vec4 vertexColor;
uniform sampler2D mainTex;
uniform float alphaCutoff;
uniform highp vec4 clipRect;  // 1e9 where nothing is cut: past mediump's range
uniform highp float clipSoftness;
out vec4 fragColor;
float ClipFactor() {
  highp vec2 p = gl_FragCoord.xy;
  highp float inside = min(min(p.x - clipRect.x, clipRect.z - p.x), min(p.y - clipRect.y, clipRect.w - p.y));
  return clipSoftness > 0.0 ? clamp(inside / clipSoftness, 0.0, 1.0) : step(0.0, inside);
}
void main() {
  vec4 c = texture(mainTex, vertexUv) * vertexColor * ClipFactor();
  if (c.a <= alphaCutoff) discard;
  fragColor = c;
}
