#include "game/color_extensions.hpp"

#define GLM_ENABLE_EXPERIMENTAL
#include <algorithm>
#include <glm/gtx/color_space.hpp>

namespace bw {

engine::Color ColorExtensions::DarkenAndIntensify(const engine::Color& color, float amount) {
    glm::vec3 hsv = glm::hsvColor(glm::vec3(color));
    hsv.y = std::clamp(hsv.y + amount, 0.0f, 1.0f);
    hsv.z = std::clamp(hsv.z - amount * 0.5f, 0.0f, 1.0f);
    const glm::vec3 rgb = glm::rgbColor(hsv);
    return {rgb.r, rgb.g, rgb.b, color.a};
}

} // namespace bw
