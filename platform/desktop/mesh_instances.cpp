/*
 * Draws the scene's mesh renderers with instancing, in steps that have to run in order each frame.
 * Collect aims the shadow map, culls, turns each remaining renderer into a key and an instance,
 * and sorts them so that equal keys lie side by side in one instance buffer. Each group records
 * where such a run starts and how long it is. The shadow pass and the two colour passes walk these
 * same groups, choosing by transparency, and DrawGroup points the instance attributes at the run
 * before its draw call.
 */
#include "platform/desktop/mesh_instances.hpp"

#include "platform/desktop/vertex_layout.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/render/render_settings.hpp"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace desktop {
namespace {

// A matrix attribute takes one location per column, so iModel fills 3 to 6 and iNormalMatrix 7 to
// 9. The numbers have to agree with DrawGroup and with the mesh upload. vLocal and vScale carry
// the unscaled position and the axis lengths, from which the fragment shader measures the rim in
// world units.
constexpr const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec2 iLitAndEdge;
layout(location = 12) in vec4 iSecondColor;
layout(location = 14) in float aSecondary;
uniform mat4 uViewProjection;
uniform mat4 uLightMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vSecondColor;
out float vLit;
out float vEdgeUnits;
out float vSecondary;
out vec3 vLocal;
flat out vec3 vScale;
out vec4 vLight;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = iNormalMatrix * aNormal;
    vUv = aUv;
    vColor = iColor;
    vSecondColor = iSecondColor;
    vLit = iLitAndEdge.x;
    vEdgeUnits = iLitAndEdge.y;
    vSecondary = aSecondary;
    vLocal = aPosition;
    vScale = vec3(length(iModel[0].xyz), length(iModel[1].xyz), length(iModel[2].xyz));
    vLight = uLightMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

// A sun with a shadow, a sky light that is brighter on what faces up, and linear fog over the distance along
// the ground, so that a camera high on a tall stack still sees the track below it. A cube with an edge
// width draws a band of its second colour along its rims, as wide in world units whatever its scale.
// Pictures are stored top row first, so v is turned over.
constexpr const char* FRAGMENT_SHADER = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vSecondColor;
in float vLit;
in float vEdgeUnits;
in float vSecondary;
in vec3 vLocal;
flat in vec3 vScale;
in vec4 vLight;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadow;
uniform vec3 uToSun;
uniform vec3 uEye;
uniform bool uFog;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

float Sunlit(vec3 normal) {
    vec3 light = vLight.xyz / vLight.w;
    if (any(lessThan(light, vec3(0.0))) || any(greaterThan(light, vec3(1.0)))) {
        return 1.0;
    }
    float facing = dot(normal, uToSun);
    if (facing <= 0.0) {
        return 0.0;
    }
    vec2 texel = 1.0 / vec2(textureSize(uShadow, 0));
    float bias = 0.0004 + 0.0015 * (1.0 - facing);
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            lit += texture(uShadow, vec3(light.xy + vec2(x, y) * texel, light.z - bias));
        }
    }
    return lit / 9.0;
}

// The distance to the nearest rim of the face this point lies on, in world units.
float RimDistance() {
    vec3 inside = (0.5 - abs(vLocal)) * vScale;
    float low = min(inside.x, min(inside.y, inside.z));
    float high = max(inside.x, max(inside.y, inside.z));
    return inside.x + inside.y + inside.z - low - high;
}

void main() {
    float second = vSecondary;
    if (vEdgeUnits > 0.0) {
        float rim = RimDistance();
        float soft = fwidth(rim);
        second = max(second, 1.0 - smoothstep(vEdgeUnits - soft, vEdgeUnits + soft, rim));
    }
    vec4 color = mix(vColor, vSecondColor, second) * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    vec3 normal = normalize(vNormal);
    float sun = max(dot(normal, uToSun), 0.0) * Sunlit(normal);
    float light = 0.5 + 0.12 * (0.5 + 0.5 * normal.y) + 0.5 * sun;
    color.rgb *= mix(1.0, light, vLit);
    if (uFog) {
        float amount = clamp((distance(vWorld.xz, uEye.xz) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        color.rgb = mix(color.rgb, uFogColor.rgb, amount);
    }
    fragColor = color;
}
)";

// An alpha below this puts an object in the see-through pass and also keeps it out of the shadow
// pass.
constexpr float OPAQUE_ALPHA = 0.99f;
// How wide the band of a two-material cube's second colour runs along its rims.
constexpr float EDGE_UNITS = 0.07f;
// A second colour that no material gives: the first one, darker.
constexpr float DARKER_SECOND = 0.62f;
// Unit 0 holds the object's picture. The two samplers have different types, and OpenGL refuses to
// draw when such samplers share a unit.
constexpr GLint SHADOW_TEXTURE_UNIT = 1;
const engine::Color DEFAULT_MESH_COLOR{0.8f, 0.8f, 0.8f, 1.0f};

// A renderer with instanced materials is looked up in that list alone, with no fallback to the
// shared ones. The result is null for an empty slot or an index past the end, so callers have to
// expect it.
const engine::Material* DrawnMaterial(engine::MeshRenderer& renderer, std::size_t index) {
    if (renderer.hasInstancedMaterials()) {
        const auto& materials = renderer.materials();
        return index < materials.size() ? materials[index] : nullptr;
    }
    return index < renderer.sharedMaterials.size() ? renderer.sharedMaterials[index].get() : nullptr;
}

// White leaves the picture's colours as they are, since the shader multiplies the two; grey stands
// in only where there is no material at all.
engine::Color MaterialColor(const engine::Material* material) {
    if (material == nullptr) {
        return DEFAULT_MESH_COLOR;
    }
    return material->HasProperty(engine::Material::COLOR) ? material->color() : engine::Color::white();
}

} // namespace

MeshInstances::MeshInstances(TextureCache& textures) : _textures(textures) {
    std::string error;
    // On failure the uniform locations stay at -1, the buffer name stays 0 and ok() stays false.
    if (!_shader.Build(VERTEX_SHADER, FRAGMENT_SHADER, error)) {
        engine::Log::Error("Mesh shader: " + error);
        return;
    }
    _viewProjection = _shader.Uniform("uViewProjection");
    _lightMatrix = _shader.Uniform("uLightMatrix");
    _toSun = _shader.Uniform("uToSun");
    _eye = _shader.Uniform("uEye");
    _fog = _shader.Uniform("uFog");
    _fogColor = _shader.Uniform("uFogColor");
    _fogRange = _shader.Uniform("uFogRange");
    // glUniform1i writes to the program in use, so this comes first. The sampler units stay stored
    // in the program and need no setting per frame.
    _shader.Use();
    glUniform1i(_shader.Uniform("uTexture"), 0);
    glUniform1i(_shader.Uniform("uShadow"), SHADOW_TEXTURE_UNIT);
    glGenBuffers(1, &_instanceBuffer);
    _ok = _shadows.ok();
}

MeshInstances::~MeshInstances() {
    // Deleting the name 0, left by a failed build, is ignored by OpenGL.
    glDeleteBuffers(1, &_instanceBuffer);
}

void MeshInstances::Collect(const ViewProjection& camera) {
    // Aimed before the loop because the culling below asks the shadow map what it covers.
    _shadows.Aim(camera);
    _entries.clear();
    for (engine::MeshRenderer* renderer : engine::FindObjectsOfType<engine::MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled()) {
            continue;
        }
        const glm::mat4& model = renderer->transform().localToWorldMatrix();
        // The largest axis scale keeps the sphere big enough under uneven scaling: a cube scaled
        // by (1, 4, 1) gets 0.87 * 4, about 3.5. The model matrix's last column is a fitting
        // centre, since the radius was measured around the mesh's origin.
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        const engine::Vector3 center(model[3]);
        const float radius = _meshes.Get(renderer->mesh).boundingRadius * scale;
        // What lies off screen still counts when its shadow may fall on screen.
        if (!camera.SeesSphere(center, radius) && !_shadows.Covers(center, radius)) {
            continue;
        }
        const engine::Material* material = DrawnMaterial(*renderer, 0);
        const engine::Color color = MaterialColor(material);
        const engine::Material* secondMaterial = DrawnMaterial(*renderer, 1);
        // Without a second material, parts marked secondary, such as the tree's trunk, get the
        // darkened first colour: a red of 0.8 becomes about 0.5. Alpha is kept.
        const engine::Color second = secondMaterial != nullptr
                                         ? MaterialColor(secondMaterial)
                                         : engine::Color(color.r * DARKER_SECOND, color.g * DARKER_SECOND,
                                                         color.b * DARKER_SECOND, color.a);
        // The shader's rim distance assumes a box reaching 0.5 from its centre, so only cubes get
        // a band. On a face one of the three distances to the sides is zero, and the middle one is
        // the distance to the nearest rim. At local (0.5, 0.3, 0.1) with scale (2, 1, 1) they are
        // 0, 0.2 and 0.4, so the rim is 0.2 away, outside a 0.07 band.
        const bool edged = secondMaterial != nullptr && renderer->mesh == engine::PrimitiveMesh::Cube;
        // An unlit object has its light factor mixed back to 1, so sun and shadow do not touch it,
        // but fog still does.
        const bool unlit = material != nullptr && material->shader.find("Unlit") != std::string::npos;
        const GLuint texture = material != nullptr ? _textures.Get(material->mainTexture) : _textures.white();
        // Rotation and scale without the translation: its inverse transpose keeps normals
        // perpendicular to their surface under uneven scale, and the sign of its determinant tells
        // a mirrored object.
        const glm::mat3 linear(model);
        // A mirrored object's triangles turn over, so it is drawn with the other facing.
        const Key key{color.a < OPAQUE_ALPHA, renderer->mesh, texture, glm::determinant(linear) < 0.0f};
        _entries.push_back({key,
                            {model, glm::transpose(glm::inverse(linear)), glm::vec4(color),
                             glm::vec2(unlit ? 0.0f : 1.0f, edged ? EDGE_UNITS : 0.0f), glm::vec4(second)}});
    }
    // Keys compare member by member in declaration order: opaque before transparent, then mesh,
    // texture and facing. Sorting is what makes equal keys neighbours; the loop below compares
    // only with the last group and would otherwise split them into more draws.
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    _groups.clear();
    _instances.clear();
    for (const Entry& entry : _entries) {
        // Sorted keys A, A, B give the groups (A, first 0, count 2) and (B, first 2, count 1).
        if (_groups.empty() || _groups.back().key != entry.key) {
            _groups.push_back({entry.key, _instances.size(), 0});
        }
        ++_groups.back().count;
        _instances.push_back(entry.instance);
    }
    Upload();
}

void MeshInstances::Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const std::size_t bytes = _instances.size() * sizeof(Instance);
    // Grows to twice the need, so that a slowly growing scene does not reallocate each frame: 100
    // instances reserve room for 200. The buffer is never shrunk, and new storage starts
    // undefined, which is fine as the used part is written right after.
    if (bytes > _capacityBytes) {
        _capacityBytes = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacityBytes), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());
    }
}

void MeshInstances::DrawShadows(int width, int height) {
    _shadows.Begin();
    // DrawGroup sets its attribute pointers against whichever array buffer is bound, so the
    // instance buffer has to be bound here.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    for (const Group& group : _groups) {
        if (!group.key.transparent) {
            DrawGroup(group);
        }
    }
    _shadows.End(width, height);
}

// Expects the caller to have a program in use and the instance buffer bound. It leaves the mesh's
// vertex array bound, with the instance attributes still pointing at this group.
void MeshInstances::DrawGroup(const Group& group) const {
    const GpuMesh& mesh = _meshes.Get(group.key.mesh);
    glBindVertexArray(mesh.vertexArray);
    // The instance attributes start at the group's first instance (OpenGL 3.3 has no base instance).
    const std::size_t base = group.first * sizeof(Instance);
    const auto attribute = [base](GLuint location, GLint floats, std::size_t offset) {
        FloatAttribute(location, floats, sizeof(Instance), base + offset, true);
    };
    // One vec4 per column: column 2 goes to location 5, 32 bytes into the instance.
    for (GLuint column = 0; column < 4; ++column) {
        attribute(3 + column, 4, offsetof(Instance, model) + column * sizeof(glm::vec4));
    }
    // These columns are three packed floats each, so the step is 12 bytes rather than 16.
    for (GLuint column = 0; column < 3; ++column) {
        attribute(7 + column, 3, offsetof(Instance, normalMatrix) + column * sizeof(glm::vec3));
    }
    attribute(10, 4, offsetof(Instance, color));
    attribute(11, 2, offsetof(Instance, litAndEdge));
    attribute(12, 4, offsetof(Instance, secondColor));
    // The null pointer means offset zero in the index buffer that the vertex array remembers.
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(group.count));
}

void MeshInstances::Draw(const ViewProjection& camera, bool transparent) {
    _shader.Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(camera.Combined()));
    // The shader uses this to place a point in the shadow map; whatever falls outside the map's 0
    // to 1 range counts as sunlit.
    glUniformMatrix4fv(_lightMatrix, 1, GL_FALSE, glm::value_ptr(_shadows.lightMatrix()));
    // Normalized because the shader takes the dot product with the normal as a cosine.
    glUniform3fv(_toSun, 1, glm::value_ptr(glm::normalize(ShadowMap::TO_SUN)));
    glUniform3fv(_eye, 1, glm::value_ptr(glm::vec3(camera.eye)));
    glUniform1i(_fog, engine::RenderSettings::fog() ? 1 : 0);
    glUniform4fv(_fogColor, 1, glm::value_ptr(glm::vec4(engine::RenderSettings::fogColor())));
    // Fog grows linearly between the two: at 150 units along the ground it is (150 - 60) / 180,
    // one half.
    glUniform2f(_fogRange, FOG_START_UNITS, FOG_END_UNITS);
    glActiveTexture(GL_TEXTURE0 + SHADOW_TEXTURE_UNIT);
    glBindTexture(GL_TEXTURE_2D, _shadows.texture());
    // Back to unit 0, or the pictures bound in the loop would replace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    for (const Group& group : _groups) {
        if (group.key.transparent != transparent) {
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, group.key.texture);
        glFrontFace(group.key.mirrored ? GL_CCW : GL_CW);
        DrawGroup(group);
    }
    // The last group may have been mirrored, so the usual facing is put back for whatever is drawn
    // next.
    glFrontFace(GL_CW);
}

} // namespace desktop
