#pragma once

#include "platform/desktop/shader_program.hpp"
#include "platform/engine/math/math.hpp"

#include <epoxy/gl.h>
#include <vector>

namespace desktop {

struct ColorVertex {
    engine::Vector3 position;
    engine::Vector2 uv;
    engine::Color color;
};

// Unlit, textured and tinted triangles rebuilt every frame: trails, particles and the UI. Vertices
// gather until Flush draws them with one texture; the buffer keeps its size between frames.
class ColorBatch {
public:
    ColorBatch();
    ColorBatch(const ColorBatch&) = delete;
    ColorBatch& operator=(const ColorBatch&) = delete;
    ~ColorBatch();

    bool ok() const { return _ok; }
    void Begin(const engine::Matrix4x4& viewProjection);
    // Corners bottom-left, bottom-right, top-right, top-left; the picture's top row along the top edge.
    // `uv` is the part of the picture shown, in fractions from its left and bottom.
    void AddQuad(const engine::Vector3& bottomLeft, const engine::Vector3& bottomRight,
                 const engine::Vector3& topRight, const engine::Vector3& topLeft, const engine::Color& color,
                 const engine::Vector4& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    // What Flush draws next fades out towards the screen rows bottom and top (pixels) over `width`
    // pixels; a width of 0 draws without fading. Begin turns it off.
    void SetEdgeFade(float bottom, float top, float width);
    void AddVertex(const ColorVertex& vertex) { _vertices.push_back(vertex); }
    void Flush(GLuint texture);

private:
    ShaderProgram _shader;
    GLint _viewProjection = -1;
    GLint _edgeFade = -1;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    std::size_t _capacity = 0;
    std::vector<ColorVertex> _vertices;
    bool _ok = false;
};

} // namespace desktop
