/*
 * Draws one frame of the 3D world from the main camera into the current framebuffer. The order
 * carries the result: the sky goes first without touching depth, then shadows and opaque meshes,
 * and last the blended layers, which test depth but do not write it. The matrices for all passes
 * come from one ViewProjection made at the start of the frame. Trails and particles are rebuilt on
 * the CPU each frame and share one colour batch, so each pass begins and flushes it before the
 * other starts. Particles keep no state of their own beyond a start time per playing system.
 */
#include "platform/desktop/scene_renderer.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/engine/render/render_settings.hpp"
#include "platform/engine/render/trail_renderer.hpp"
#include "platform/engine/time/time.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace desktop {
namespace {

// One oversized triangle covers the screen without a vertex buffer: ids 0, 1 and 2 give the
// corners (-1,-1), (3,-1) and (-1,3), and clipping trims the rest.
constexpr const char* SKY_VERTEX = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Unprojects the pixel onto the near and far planes; the line between the two points is the view
// ray in world space. The blend depends only on the ray's height: the bottom colour holds up to y
// = -0.05, just under the horizon, and the top colour is reached at y = 0.55, about 33 degrees up.
constexpr const char* SKY_FRAGMENT = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    fragColor = mix(uBottom, uTop, smoothstep(-0.05, 0.55, direction.y));
}
)";

constexpr float TRAIL_HALF_WIDTH = 0.25f;
constexpr int PARTICLES_PER_SYSTEM = 12;
constexpr float PARTICLE_SPEED_UNITS_PER_SEC = 3.0f;
constexpr float PARTICLE_SIZE_UNITS = 0.35f;
// At 3 units per second a particle covers 3.6 times its direction vector in this time, then starts
// again from the origin.
constexpr float PARTICLE_LIFE_SEC = 1.2f;

const engine::Color DEFAULT_SKY_TOP{0.36f, 0.62f, 0.93f, 1.0f};
const engine::Color DEFAULT_SKY_BOTTOM{0.82f, 0.91f, 1.0f, 1.0f};

// The material's first colour among `names` that it has; `fallback` when none (`found` tells which).
engine::Color FirstColor(const engine::Material& material, std::initializer_list<std::string_view> names,
                         const engine::Color& fallback, bool* found = nullptr) {
    // The order of the names is their priority. `found` is written only on a hit, so the caller
    // must set it to false beforehand.
    for (std::string_view name : names) {
        if (material.colors.contains(std::string(name))) {
            if (found != nullptr) {
                *found = true;
            }
            return material.GetColor(name);
        }
    }
    return fallback;
}

// The sky material's tone: "_Hue" turns the hue (degrees), "_Exposure" scales the brightness and
// "_Contrast" spreads the colour from mid grey; an absent property leaves the colour as it is.
engine::Color SkyTone(const engine::Material& sky, const engine::Color& color) {
    // The steps run in a fixed order, hue, exposure, contrast, and only the final result is
    // clamped, so a channel pushed above 1 by exposure can still be brought back by a contrast
    // below 1. Alpha passes through unchanged.
    glm::vec3 rgb(color);
    if (sky.HasProperty("_Hue")) {
        float h = 0.0f;
        float s = 0.0f;
        float v = 0.0f;
        engine::Color::RGBToHSV(color, h, s, v);
        // Hue is a fraction of a turn here, so a "_Hue" of 90 adds 0.25.
        rgb = glm::vec3(engine::Color::HSVToRGB(h + sky.GetFloat("_Hue") / 360.0f, s, v));
    }
    if (sky.HasProperty("_Exposure")) {
        rgb *= std::max(sky.GetFloat("_Exposure"), 0.0f);
    }
    if (sky.HasProperty("_Contrast")) {
        // Mid grey is the fixed point: with a contrast of 2, 0.6 becomes 0.7 and 0.4 becomes 0.3.
        // Negative values count as 0, which gives flat grey.
        rgb = (rgb - 0.5f) * std::max(sky.GetFloat("_Contrast"), 0.0f) + 0.5f;
    }
    rgb = glm::clamp(rgb, 0.0f, 1.0f);
    return {rgb.r, rgb.g, rgb.b, color.a};
}

// White, opaque in the middle and fading to clear at the rim.
GLuint MakeSpotTexture() {
    constexpr int SIZE = 32;
    std::vector<std::uint8_t> pixels(SIZE * SIZE * 4, 255);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Half a texel is added to sample at texel centres, which keeps the spot symmetric:
            // the columns run from -0.96875 to 0.96875.
            const float dx = (static_cast<float>(x) + 0.5f) / SIZE * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / SIZE * 2.0f - 1.0f;
            const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // Only alpha is written; the colour stays at the 255 it was filled with. The square
            // root keeps the spot fuller towards the rim: three quarters of the way out, fade is
            // 0.25 but alpha is 128.
            pixels[static_cast<std::size_t>(y * SIZE + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(std::sqrt(fade) * 255.0f));
        }
    }
    return TextureCache::Upload(SIZE, SIZE, pixels.data());
}

// A fixed spread of directions for the particle billboards, the same for every system.
engine::Vector3 ParticleDirection(int index) {
    // The golden angle in radians: successive directions turn by it, so they spread around the
    // vertical axis without lining up.
    const float golden = 2.39996f;
    // Steps evenly down the upper half of the unit sphere, from about 0.96 for index 0 to 0.04 for
    // index 11. The 0.3 added to the height below tilts the burst upwards, so the directions are
    // not of unit length and the higher ones travel faster.
    const float y = 1.0f - (static_cast<float>(index) + 0.5f) / PARTICLES_PER_SYSTEM;
    const float radius = std::sqrt(std::max(0.0f, 1.0f - y * y));
    const float angle = golden * static_cast<float>(index);
    return {std::cos(angle) * radius, std::abs(y) + 0.3f, std::sin(angle) * radius};
}

} // namespace

SceneRenderer::SceneRenderer(TextureCache& textures, ColorBatch& batch)
    : _textures(textures), _batch(batch), _meshes(textures) {
    std::string error;
    if (!_meshes.ok() || !_sky.Build(SKY_VERTEX, SKY_FRAGMENT, error)) {
        engine::Log::Error("Sky shader: " + error);
        return;
    }
    _skyInverse = _sky.Uniform("uInverseViewProjection");
    _skyTop = _sky.Uniform("uTop");
    _skyBottom = _sky.Uniform("uBottom");
    // The sky has no vertex attributes, but a core profile still needs a vertex array bound to
    // draw.
    glGenVertexArrays(1, &_skyVertexArray);
    _particleTexture = MakeSpotTexture();
    // Set last, so after any failure above Render only clears the screen.
    _ok = true;
}

SceneRenderer::~SceneRenderer() {
    // OpenGL ignores the name 0, so this also works after a constructor that stopped early. The
    // context must still be current.
    glDeleteTextures(1, &_particleTexture);
    glDeleteVertexArrays(1, &_skyVertexArray);
}

void SceneRenderer::Render(int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(DEFAULT_SKY_BOTTOM.r, DEFAULT_SKY_BOTTOM.g, DEFAULT_SKY_BOTTOM.b, 1.0f);
    // The depth clear obeys the depth mask, which is why the end of Render switches depth writes
    // back on for the next frame.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    engine::Camera* camera = engine::Camera::main();
    if (!_ok || camera == nullptr) {
        return;
    }
    // The height is held to at least 1 so that an empty window does not divide by zero.
    const ViewProjection view =
        ViewProjection::Of(*camera, static_cast<float>(width) / static_cast<float>(std::max(height, 1)));
    DrawSky(view);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Matches the clockwise winding of MeshData; with the OpenGL default, culling would remove the
    // front faces instead.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    _meshes.Collect(view);
    _meshes.DrawShadows(width, height);
    // ShadowMap::Begin turns culling off and End does not restore it.
    glEnable(GL_CULL_FACE);
    _meshes.DrawOpaque(view);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones, but must not hide each other through the
    // depth buffer.
    glDepthMask(GL_FALSE);
    _meshes.DrawTransparent(view);
    // Ribbons and billboards are flat and may be seen from either side.
    glDisable(GL_CULL_FACE);
    DrawTrails(view);
    DrawParticles(view);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawSky(const ViewProjection& camera) {
    engine::Color top = DEFAULT_SKY_TOP;
    // With fog on, the horizon takes the fog's colour, so that distant fogged meshes can blend
    // into the sky. A skybox colour found below replaces it.
    engine::Color bottom =
        engine::RenderSettings::fog() ? engine::RenderSettings::fogColor() : DEFAULT_SKY_BOTTOM;
    if (const engine::Material* sky = engine::RenderSettings::skybox()) {
        bool toneHorizon = false;
        top = SkyTone(*sky, FirstColor(*sky, {"_SkyTint", "_TopColor", engine::Material::COLOR}, top));
        // A sky without a colour of its own at the horizon meets the fog there, untoned like the fog.
        bottom = FirstColor(*sky, {"_GroundColor", "_BottomColor", "_HorizonColor"}, bottom, &toneHorizon);
        if (toneHorizon) {
            bottom = SkyTone(*sky, bottom);
        }
    }
    // With the depth test off nothing is written to depth either, so every mesh drawn later covers
    // the sky.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    _sky.Use();
    // The inverse of view and projection together takes the shader's corner points back to world
    // space.
    glUniformMatrix4fv(_skyInverse, 1, GL_FALSE, glm::value_ptr(glm::inverse(camera.Combined())));
    glUniform4fv(_skyTop, 1, glm::value_ptr(glm::vec4(top)));
    glUniform4fv(_skyBottom, 1, glm::value_ptr(glm::vec4(bottom)));
    glBindVertexArray(_skyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void SceneRenderer::DrawTrails(const ViewProjection& camera) {
    _batch.Begin(camera.Combined());
    const double now = engine::Time::time();
    for (engine::TrailRenderer* trail : engine::FindObjectsOfType<engine::TrailRenderer>()) {
        const auto& points = trail->points();
        if (!trail->isActiveAndEnabled() || points.size() < 2) {
            continue;
        }
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const engine::Vector3 from = points[i].position;
            const engine::Vector3 to = points[i + 1].position;
            const engine::Vector3 toEye = camera.eye - from;
            // Perpendicular to both the segment and the line to the eye, so the ribbon turns its
            // flat side to the camera. Both ends of a segment share this offset, which makes the
            // ribbon 0.5 units wide.
            const engine::Vector3 side =
                engine::Vector3(glm::cross(glm::vec3(to - from), glm::vec3(toEye))).normalized() *
                TRAIL_HALF_WIDTH;
            // Maps a point's age to the gradient's 0 to 1 range: born 0.5 s ago in a trail lasting
            // 2 s gives 0.25. The lower bound on the duration avoids a division by zero.
            const auto age = [&](const engine::TrailRenderer::Point& point) {
                return trail->colorGradient.Evaluate(std::clamp(
                    static_cast<float>((now - point.bornSec) / std::max(trail->timeSec, 1e-3f)), 0.0f, 1.0f));
            };
            const engine::Color older = age(points[i]);
            const engine::Color newer = age(points[i + 1]);
            const ColorVertex a{from - side, {0.0f, 0.0f}, older};
            const ColorVertex b{from + side, {0.0f, 0.0f}, older};
            const ColorVertex c{to + side, {0.0f, 0.0f}, newer};
            const ColorVertex d{to - side, {0.0f, 0.0f}, newer};
            for (const ColorVertex& vertex : {a, b, c, a, c, d}) {
                _batch.AddVertex(vertex);
            }
        }
    }
    _batch.Flush(_textures.white());
}

void SceneRenderer::DrawParticles(const ViewProjection& camera) {
    _batch.Begin(camera.Combined());
    const double now = engine::Time::time();
    // The first two columns of the inverse view matrix are the camera's right and up axes in world
    // space, so quads built from them face the screen.
    const engine::Vector3 right(glm::inverse(camera.view)[0]);
    const engine::Vector3 up(glm::inverse(camera.view)[1]);
    std::unordered_map<const engine::ParticleSystem*, double> seen;
    for (engine::ParticleSystem* system : engine::FindObjectsOfType<engine::ParticleSystem>()) {
        if (!system->isActiveAndEnabled() || !system->isPlaying()) {
            continue;
        }
        const auto started = _particleStarts.find(system);
        // A system not in last frame's map starts now, at age 0.
        const double startSec = started != _particleStarts.end() ? started->second : now;
        seen.emplace(system, startSec);
        const float ageSec = static_cast<float>(now - startSec);
        // The burst repeats every 1.2 s: at age 1.5 s the fraction is 0.25, so alpha is 0.75 and
        // the particles are 0.9 times their direction from the origin.
        const float lifeFraction = std::fmod(ageSec, PARTICLE_LIFE_SEC) / PARTICLE_LIFE_SEC;
        const engine::Vector3 origin = system->transform().position();
        const engine::Color color(1.0f, 0.9f, 0.45f, 1.0f - lifeFraction);
        for (int index = 0; index < PARTICLES_PER_SYSTEM; ++index) {
            const engine::Vector3 center =
                origin +
                ParticleDirection(index) * (PARTICLE_SPEED_UNITS_PER_SEC * lifeFraction * PARTICLE_LIFE_SEC);
            const engine::Vector3 r = right * PARTICLE_SIZE_UNITS;
            const engine::Vector3 u = up * PARTICLE_SIZE_UNITS;
            _batch.AddQuad(center - r - u, center + r - u, center + r + u, center - r + u, color);
        }
    }
    // Keeping only the systems seen this frame drops stopped or destroyed ones, so no old pointer
    // stays in the map and a system that plays again restarts its burst.
    _particleStarts = std::move(seen);
    _batch.Flush(_particleTexture);
}

} // namespace desktop
