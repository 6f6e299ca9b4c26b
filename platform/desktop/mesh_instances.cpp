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

constexpr const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in float iLit;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vLit;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = iNormalMatrix * aNormal;
    vUv = aUv;
    vColor = iColor;
    vLit = iLit;
    gl_Position = uViewProjection * world;
}
)";

// A sun from above, a strong ambient term (the game's flat look) and linear fog. Pictures are stored top
// row first, so v is turned over.
constexpr const char* FRAGMENT_SHADER = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vLit;
uniform sampler2D uTexture;
uniform vec3 uEye;
uniform bool uFog;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
const vec3 TO_SUN = normalize(vec3(-0.35, 0.85, -0.4));
void main() {
    vec4 color = vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    float sun = max(dot(normalize(vNormal), TO_SUN), 0.0);
    color.rgb *= mix(1.0, 0.62 + 0.45 * sun, vLit);
    if (uFog) {
        float amount = clamp((distance(vWorld, uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        color.rgb = mix(color.rgb, uFogColor.rgb, amount);
    }
    fragColor = color;
}
)";

constexpr float OPAQUE_ALPHA = 0.99f;
const engine::Color DEFAULT_MESH_COLOR{0.8f, 0.8f, 0.8f, 1.0f};

const engine::Material* DrawnMaterial(engine::MeshRenderer& renderer) {
    return renderer.hasInstancedMaterials() ? renderer.material() : renderer.sharedMaterial();
}

engine::Color MaterialColor(const engine::Material* material) {
    if (material == nullptr) {
        return DEFAULT_MESH_COLOR;
    }
    return material->HasProperty(engine::Material::COLOR) ? material->color() : engine::Color::white();
}

} // namespace

MeshInstances::MeshInstances(TextureCache& textures) : _textures(textures) {
    std::string error;
    if (!_shader.Build(VERTEX_SHADER, FRAGMENT_SHADER, error)) {
        engine::Log::Error("Mesh shader: " + error);
        return;
    }
    _viewProjection = _shader.Uniform("uViewProjection");
    _eye = _shader.Uniform("uEye");
    _fog = _shader.Uniform("uFog");
    _fogColor = _shader.Uniform("uFogColor");
    _fogRange = _shader.Uniform("uFogRange");
    glGenBuffers(1, &_instanceBuffer);
    _ok = true;
}

MeshInstances::~MeshInstances() {
    glDeleteBuffers(1, &_instanceBuffer);
}

void MeshInstances::Collect(const ViewProjection& camera) {
    _entries.clear();
    for (engine::MeshRenderer* renderer : engine::FindObjectsOfType<engine::MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled()) {
            continue;
        }
        const glm::mat4& model = renderer->transform().localToWorldMatrix();
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        if (!camera.SeesSphere(engine::Vector3(model[3]),
                               _meshes.Get(renderer->mesh).boundingRadius * scale)) {
            continue;
        }
        const engine::Material* material = DrawnMaterial(*renderer);
        const engine::Color color = MaterialColor(material);
        const bool unlit = material != nullptr && material->shader.find("Unlit") != std::string::npos;
        const GLuint texture = material != nullptr ? _textures.Get(material->mainTexture) : _textures.white();
        const glm::mat3 linear(model);
        // A mirrored object's triangles turn over, so it is drawn with the other facing.
        const Key key{color.a < OPAQUE_ALPHA, renderer->mesh, texture, glm::determinant(linear) < 0.0f};
        _entries.push_back(
            {key, {model, glm::transpose(glm::inverse(linear)), glm::vec4(color), unlit ? 0.0f : 1.0f}});
    }
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    _groups.clear();
    _instances.clear();
    for (const Entry& entry : _entries) {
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
    if (bytes > _capacityBytes) {
        _capacityBytes = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacityBytes), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());
    }
}

void MeshInstances::Draw(const ViewProjection& camera, bool transparent) {
    _shader.Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(camera.Combined()));
    glUniform3fv(_eye, 1, glm::value_ptr(glm::vec3(camera.eye)));
    glUniform1i(_fog, engine::RenderSettings::fog() ? 1 : 0);
    glUniform4fv(_fogColor, 1, glm::value_ptr(glm::vec4(engine::RenderSettings::fogColor())));
    glUniform2f(_fogRange, FOG_START_UNITS, FOG_END_UNITS);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    for (const Group& group : _groups) {
        if (group.key.transparent != transparent) {
            continue;
        }
        const GpuMesh& mesh = _meshes.Get(group.key.mesh);
        glBindVertexArray(mesh.vertexArray);
        // The instance attributes start at the group's first instance (OpenGL 3.3 has no base instance).
        const std::size_t base = group.first * sizeof(Instance);
        const auto attribute = [base](GLuint location, GLint floats, std::size_t offset) {
            FloatAttribute(location, floats, sizeof(Instance), base + offset, true);
        };
        for (GLuint column = 0; column < 4; ++column) {
            attribute(3 + column, 4, offsetof(Instance, model) + column * sizeof(glm::vec4));
        }
        for (GLuint column = 0; column < 3; ++column) {
            attribute(7 + column, 3, offsetof(Instance, normalMatrix) + column * sizeof(glm::vec3));
        }
        attribute(10, 4, offsetof(Instance, color));
        attribute(11, 1, offsetof(Instance, lit));
        glBindTexture(GL_TEXTURE_2D, group.key.texture);
        glFrontFace(group.key.mirrored ? GL_CCW : GL_CW);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(group.count));
    }
    glFrontFace(GL_CW);
}

} // namespace desktop
