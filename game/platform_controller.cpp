/*
 * Stretches the object vertically until its local Y scale equals `Level`.
 */
#include "game/platform_controller.hpp"

#include "toolbox/transform_extensions.hpp"

namespace bw {

void PlatformController::Apply() {
    TransformExtensions::SetLocalScaleY(transform(), static_cast<float>(Level));
}

} // namespace bw
