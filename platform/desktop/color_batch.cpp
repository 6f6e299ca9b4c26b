/*
 * Gathers coloured, textured vertices on the CPU and draws them as triangles with a single shader.
 * A frame calls Begin once to select the shader and the camera, then adds quads or vertices and
 * flushes whenever the texture or the edge fade has to change. Flush relies on the program Begin
 * selected, so another program must not be made current in between. If the shader did not build,
 * drawing calls do nothing.
 */
#include "platform/desktop/color_batch.hpp"

#include "platform/desktop/vertex_layout.hpp"
#include "platform/engine/base/log.hpp"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace desktop {
namespace {

// The locations 0, 1 and 2 must match the FloatAttribute calls in the constructor.
constexpr const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The two clamps fade the lower and the upper edge. With rows 100 and 500 and a width of 20, row
// 110 gets half its alpha, row 300 all of it and row 490 half again.
constexpr const char* FRAGMENT_SHADER = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uEdgeFade; // bottom row, top row, width in pixels; no fade when the width is 0
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
    if (uEdgeFade.z > 0.0) {
        float y = gl_FragCoord.y;
        fragColor.a *= clamp((y - uEdgeFade.x) / uEdgeFade.z, 0.0, 1.0) *
                       clamp((uEdgeFade.y - y) / uEdgeFade.z, 0.0, 1.0);
    }
}
)";

} // namespace

ColorBatch::ColorBatch() {
    std::string error;
    _ok = _shader.Build(VERTEX_SHADER, FRAGMENT_SHADER, error);
    if (!_ok) {
        engine::Log::Error("Batch shader: " + error);
        return;
    }
    _viewProjection = _shader.Uniform("uViewProjection");
    _edgeFade = _shader.Uniform("uEdgeFade");
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindVertexArray(_vertexArray);
    // The buffer has to be bound before the attributes are described, because OpenGL ties each
    // attribute to the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    FloatAttribute(0, 3, sizeof(ColorVertex), offsetof(ColorVertex, position));
    FloatAttribute(1, 2, sizeof(ColorVertex), offsetof(ColorVertex, uv));
    FloatAttribute(2, 4, sizeof(ColorVertex), offsetof(ColorVertex, color));
    glBindVertexArray(0);
}

ColorBatch::~ColorBatch() {
    // After a failed build both names are still 0, which OpenGL ignores when deleting.
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void ColorBatch::Begin(const engine::Matrix4x4& viewProjection) {
    _vertices.clear();
    if (!_ok) {
        return;
    }
    _shader.Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    SetEdgeFade(0.0f, 0.0f, 0.0f);
}

void ColorBatch::SetEdgeFade(float bottom, float top, float width) {
    if (_ok) {
        glUniform3f(_edgeFade, bottom, top, width);
    }
}

void ColorBatch::AddQuad(const engine::Vector3& bottomLeft, const engine::Vector3& bottomRight,
                         const engine::Vector3& topRight, const engine::Vector3& topLeft,
                         const engine::Color& color, const engine::Vector4& uv) {
    // Texture rows run from the picture's top.
    const float left = uv.x;
    // uv holds an offset in x and y and a size in z and w. For {0.5, 0.25, 0.5, 0.5} the quad runs
    // from 0.5 to 1 across, with 0.75 at its bottom edge and 0.25 at its top.
    const float right = uv.x + uv.z;
    const float bottom = 1.0f - uv.y;
    const float top = 1.0f - (uv.y + uv.w);
    const ColorVertex bl{bottomLeft, {left, bottom}, color};
    const ColorVertex br{bottomRight, {right, bottom}, color};
    const ColorVertex tr{topRight, {right, top}, color};
    const ColorVertex tl{topLeft, {left, top}, color};
    // Two triangles sharing the diagonal from bottom left to top right; six vertices, as there is
    // no index buffer.
    _vertices.insert(_vertices.end(), {bl, br, tr, bl, tr, tl});
}

void ColorBatch::Flush(GLuint texture) {
    if (_vertices.empty() || !_ok) {
        _vertices.clear();
        return;
    }
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const std::size_t bytes = _vertices.size() * sizeof(ColorVertex);
    // Allocating twice the need leaves room to grow: 1000 bytes reserve 2000, and later batches up
    // to that size reuse the storage.
    if (bytes > _capacity) {
        _capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    _vertices.clear();
}

} // namespace desktop
