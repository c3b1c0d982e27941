// Textures hold premultiplied alpha, so the tint multiplies all four channels alike. Masks drop
// the fragments at or below the cut-off so that only the sprite's shape marks the stencil.
precision mediump float;
in vec2 vertexUv;
in vec4 vertexColor;
uniform sampler2D mainTex;
uniform float alphaCutoff;
out vec4 fragColor;
void main() {
  vec4 c = texture(mainTex, vertexUv) * vertexColor;
  if (c.a <= alphaCutoff) discard;
  fragColor = c;
}
