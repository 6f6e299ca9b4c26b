#pragma once

#include "platform/desktop/shader_program.hpp"
#include "platform/desktop/view_projection.hpp"

namespace desktop {

// The sun's depth picture over the part of the world in front of the camera, which the lit pass compares
// against to put what the sun cannot reach in shadow.
class ShadowMap {
public:
    ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    bool ok() const { return _ok; }
    // Aims the sun's view at what `camera` looks at.
    void Aim(const ViewProjection& camera);
    // Binds the depth target and the depth shader for the caster draws; End() goes back to the screen.
    void Begin() const;
    void End(int width, int height) const;

    // World to the depth picture's [0, 1] cube.
    const glm::mat4& lightMatrix() const { return _lightMatrix; }
    GLuint texture() const { return _depth; }
    // The shader's world-to-light uniform location, for the caster draws.
    GLint viewProjectionUniform() const { return _viewProjection; }
    // Whether `center` with `radius` can throw a shadow into the picture.
    bool Covers(const engine::Vector3& center, float radius) const;

    // Pointing from the ground to the sun.
    static constexpr glm::vec3 TO_SUN{-0.42f, 0.78f, -0.46f};

private:
    ShaderProgram _shader;
    GLint _viewProjection = -1;
    GLuint _frameBuffer = 0;
    GLuint _depth = 0;
    glm::mat4 _lightViewProjection{1.0f};
    glm::mat4 _lightMatrix{1.0f};
    bool _ok = false;
};

} // namespace desktop
