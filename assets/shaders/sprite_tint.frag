// The sprite shader with one colour over the whole material: the looks of a place (warm indoor
// light, cool daylight). The tint is straight alpha and multiplies the premultiplied texel.
precision mediump float;
in vec2 vertexUv;
in vec4 vertexColor;
uniform sampler2D mainTex;
uniform float alphaCutoff;
uniform vec4 tint;
out vec4 fragColor;
void main() {
  vec4 c = texture(mainTex, vertexUv) * vertexColor * vec4(tint.rgb * tint.a, tint.a);
  if (c.a <= alphaCutoff) discard;
  fragColor = c;
}
