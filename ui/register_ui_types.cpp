#include "ui/register_ui_types.hpp"

#include "platform/engine/core/settings_table.hpp"
#include "ui/canvas_animator.hpp"
#include "ui/canvas_animator_initializer.hpp"
#include "ui/popup_controller.hpp"
#include "ui/popup_singleton.hpp"
#include "ui/rect_transform_min_max_scaler.hpp"

namespace bw {

void RegisterUiTypes() {
    engine::RegisterComponent<CanvasAnimator>("CanvasAnimator");
    engine::RegisterComponent<CanvasAnimatorInitializer>("CanvasAnimatorInitializer");
    engine::RegisterComponent<PopupController>("PopupController");
    engine::RegisterComponent<PopupSingleton>("PopupSingleton");
    engine::RegisterComponent<RectTransformMinMaxScaler>("RectTransformMinMaxScaler");
}

} // namespace bw
