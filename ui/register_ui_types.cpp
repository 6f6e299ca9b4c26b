#include "ui/register_ui_types.hpp"

#include "platform/engine/core/settings_table.hpp"
#include "ui/button_on_click_feedbacks.hpp"
#include "ui/button_scale_loop_before_clicked.hpp"
#include "ui/canvas_animator.hpp"
#include "ui/canvas_animator_initializer.hpp"
#include "ui/open_popup_button.hpp"
#include "ui/pop_element_controller.hpp"
#include "ui/popup_controller.hpp"
#include "ui/popup_singleton.hpp"
#include "ui/rect_transform_min_max_scaler.hpp"
#include "ui/ui_scale_anim.hpp"
#include "ui/ui_tap_animation.hpp"

namespace bw {

void RegisterUiTypes() {
    engine::RegisterComponent<CanvasAnimator>("CanvasAnimator");
    engine::RegisterComponent<CanvasAnimatorInitializer>("CanvasAnimatorInitializer");
    engine::RegisterComponent<PopupController>("PopupController");
    engine::RegisterComponent<PopupSingleton>("PopupSingleton");
    engine::RegisterComponent<UIScaleAnim>("UIScaleAnim");
    engine::RegisterComponent<OpenPopupButton>("OpenPopupButton");
    engine::RegisterComponent<PopElementController>("PopElementController");
    engine::RegisterComponent<ButtonOnClickFeedbacks>("ButtonOnClickFeedbacks");
    engine::RegisterComponent<ButtonScaleLoopBeforeClicked>("ButtonScaleLoopBeforeClicked");
    engine::RegisterComponent<UITapAnimation>("UITapAnimation");
    engine::RegisterComponent<RectTransformMinMaxScaler>("RectTransformMinMaxScaler");
}

} // namespace bw
