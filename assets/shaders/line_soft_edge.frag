// Line meshes with soft edges: the alpha falls smoothly to 0 over `edgeWidth` (in v, 0..0.5) at
// both edges; 0 or less gives a hard edge. The texture repeats every `tileLength` world units
// along the line (0 or less: every unit) and spans the line's width once. `tint` is straight alpha.
// u grows with the whole network's length, hence high precision.
precision highp float;
in vec2 vertexUv;
in vec4 vertexColor;
uniform sampler2D mainTex;
uniform float alphaCutoff;
uniform float edgeWidth;
uniform float tileLength;
uniform vec4 tint;
out vec4 fragColor;
void main() {
  float across = min(vertexUv.y, 1.0 - vertexUv.y);
  float fade = edgeWidth > 0.0 ? smoothstep(0.0, edgeWidth, across) : step(0.0, across);
  float tile = tileLength > 0.0 ? tileLength : 1.0;
  vec2 uv = vec2(fract(vertexUv.x / tile), vertexUv.y);
  vec4 c = texture(mainTex, uv) * vertexColor * vec4(tint.rgb * tint.a, tint.a) * fade;
  if (c.a <= alphaCutoff) discard;
  fragColor = c;
}
