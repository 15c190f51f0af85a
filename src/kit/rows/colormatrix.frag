#version 440
// A colour matrix: each output channel is a row of the matrix applied to the source's
// un-premultiplied red, green, blue and alpha, plus an offset (0-1 scale).
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    mat4 colorMatrix;
    vec4 colorOffset;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 c = texture(source, qt_TexCoord0);
    vec4 s = c.a > 0.0 ? vec4(c.rgb / c.a, c.a) : vec4(0.0);
    vec4 r = clamp(colorMatrix * s + colorOffset, 0.0, 1.0);
    fragColor = vec4(r.rgb * r.a, r.a) * qt_Opacity;
}
