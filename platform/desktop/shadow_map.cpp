/*
 * Renders the scene's depth as seen from the sun into a square texture that shaders can compare
 * against. Aim comes first in a frame, because it sets the matrices that Begin uploads and Covers
 * tests with. Casters are drawn between Begin and End, with positions at attribute 0 and a model
 * matrix per instance from attribute 3. End then returns to the default framebuffer at the
 * window's size.
 */
#include "platform/desktop/shadow_map.hpp"

#include "platform/engine/base/log.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace desktop {
namespace {

constexpr const char* DEPTH_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0);
}
)";

constexpr const char* DEPTH_FRAGMENT = R"(#version 330 core
void main() {}
)";

// Over the 84 units covered, this gives about 24 texels per unit.
constexpr int SIZE_TEXELS = 2048;
// The square of ground the picture covers, centred this far in front of the camera.
constexpr float HALF_EXTENT_UNITS = 42.0f;
// Where the camera's gaze meets the ground, kept within this reach.
constexpr float FOCUS_NEAREST_UNITS = 12.0f;
constexpr float FOCUS_FARTHEST_UNITS = 60.0f;
// How far the sun's view reaches on either side of the focus, along the sun's rays.
constexpr float DEPTH_REACH_UNITS = 250.0f;

} // namespace

ShadowMap::ShadowMap() {
    std::string error;
    if (!_shader.Build(DEPTH_VERTEX, DEPTH_FRAGMENT, error)) {
        engine::Log::Error("Shadow shader: " + error);
        return;
    }
    _viewProjection = _shader.Uniform("uViewProjection");
    glGenTextures(1, &_depth);
    glBindTexture(GL_TEXTURE_2D, _depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SIZE_TEXELS, SIZE_TEXELS, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of comparing a reference depth with the stored one, not the
    // depth itself; with linear filtering this softens the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
    // There is no colour attachment, so drawing and reading colour are switched off; otherwise the
    // framebuffer could count as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    _ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!_ok) {
        engine::Log::Error("Shadow map: the depth target is incomplete");
    }
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &_frameBuffer);
    glDeleteTextures(1, &_depth);
}

void ShadowMap::Aim(const ViewProjection& camera) {
    const glm::vec3 forward = -glm::vec3(glm::inverse(camera.view)[2]);
    // Distance along the gaze to the plane y = 0: an eye 10 up looking down with forward.y = -0.5
    // meets it after 20 units. A level or rising gaze never does and takes the farthest reach.
    const float toGround = forward.y < 0.0f ? camera.eye.y / -forward.y : FOCUS_FARTHEST_UNITS;
    const glm::vec3 focus =
        glm::vec3(camera.eye) + forward * std::clamp(toGround, FOCUS_NEAREST_UNITS, FOCUS_FARTHEST_UNITS);
    const glm::vec3 toSun = glm::normalize(TO_SUN);
    // The eye sits 250 units towards the sun and the projection is 500 deep, which puts the focus
    // in the middle of the depth range.
    glm::mat4 view = glm::lookAt(focus + toSun * DEPTH_REACH_UNITS, focus, glm::vec3(0.0f, 1.0f, 0.0f));
    // Whole texels only, so the shadows' edges stand still while the camera glides.
    const float texel = 2.0f * HALF_EXTENT_UNITS / SIZE_TEXELS;
    // The light's rotation does not depend on the camera, so snapping one fixed point, the world
    // origin, snaps them all. A texel is about 0.041 units: an origin at x = 0.1 moves to 2
    // texels, 0.082. The shift is at most half a texel.
    const glm::vec4 origin = view * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    view = glm::translate(glm::mat4(1.0f), glm::vec3(std::round(origin.x / texel) * texel - origin.x,
                                                     std::round(origin.y / texel) * texel - origin.y, 0.0f)) *
           view;
    const glm::mat4 projection = glm::ortho(-HALF_EXTENT_UNITS, HALF_EXTENT_UNITS, -HALF_EXTENT_UNITS,
                                            HALF_EXTENT_UNITS, 0.0f, 2.0f * DEPTH_REACH_UNITS);
    _lightViewProjection = projection * view;
    // Turns clip coordinates from -1..1 into the 0..1 used for texture lookups and stored depth.
    const glm::mat4 toUnitCube =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    _lightMatrix = toUnitCube * _lightViewProjection;
}

void ShadowMap::Begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _frameBuffer);
    glViewport(0, 0, SIZE_TEXELS, SIZE_TEXELS);
    // This clear obeys the depth mask, so depth writes must already be on when Begin is called.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the sun, so that lit surfaces do not shadow
    // themselves.
    glPolygonOffset(2.0f, 4.0f);
    _shader.Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(_lightViewProjection));
}

void ShadowMap::End(int width, int height) const {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

bool ShadowMap::Covers(const engine::Vector3& center, float radius) const {
    // The projection is orthographic, so w stays 1 and no divide is needed.
    const glm::vec4 point = _lightViewProjection * glm::vec4(glm::vec3(center), 1.0f);
    // Widens the edge by the radius in clip units: 4.2 units add 0.1. Depth along the sun's rays
    // is not tested.
    const float reach = 1.0f + radius / HALF_EXTENT_UNITS;
    return std::abs(point.x) <= reach && std::abs(point.y) <= reach;
}

} // namespace desktop
