/*
 * Ties the UI classes to the text names by which scene files refer to them. Components and data
 * assets go through different calls, but both pair a C++ type with a string. No call uses the
 * result of another. The shop's own classes are registered separately, in RegisterShopUiTypes.
 */
#include "ui/register_ui_types.hpp"

#include "platform/engine/core/settings_table.hpp"
#include "ui/app_version_text_setter.hpp"
#include "ui/button_on_click_feedbacks.hpp"
#include "ui/button_scale_loop_before_clicked.hpp"
#include "ui/canvas_animator.hpp"
#include "ui/canvas_animator_initializer.hpp"
#include "ui/circle_layout_helper.hpp"
#include "ui/close_popup_button.hpp"
#include "ui/debug_console.hpp"
#include "ui/open_popup_button.hpp"
#include "ui/pause_button.hpp"
#include "ui/pause_menu.hpp"
#include "ui/pop_element_controller.hpp"
#include "ui/popup_controller.hpp"
#include "ui/popup_singleton.hpp"
#include "ui/rect_transform_min_max_scaler.hpp"
#include "ui/ref_image.hpp"
#include "ui/scroll_rect_to_top.hpp"
#include "ui/social_link_button.hpp"
#include "ui/socials_manager_so.hpp"
#include "ui/tab_bar_button.hpp"
#include "ui/text_sub_mesh_mask_injector.hpp"
#include "ui/toggle_button.hpp"
#include "ui/ui_fps_panel_activator.hpp"
#include "ui/ui_scale_anim.hpp"
#include "ui/ui_tap_animation.hpp"
#include "ui/version_data.hpp"

namespace bw {

// The strings are part of the data format: a class can be renamed freely while its string stays,
// but a changed string no longer matches the scene files that use it. A new UI component needs its
// header above and a line here.
void RegisterUiTypes() {
    engine::RegisterComponent<CanvasAnimator>("CanvasAnimator");
    engine::RegisterComponent<CanvasAnimatorInitializer>("CanvasAnimatorInitializer");
    engine::RegisterComponent<PopupController>("PopupController");
    // Holds the references to the PopupController objects, one for each Popup value.
    engine::RegisterComponent<PopupSingleton>("PopupSingleton");
    engine::RegisterComponent<UIScaleAnim>("UIScaleAnim");
    engine::RegisterComponent<OpenPopupButton>("OpenPopupButton");
    engine::RegisterComponent<ClosePopupButton>("ClosePopupButton");
    // Only the class is named here; its loadable fields are listed in its own Settings table.
    engine::RegisterComponent<PopElementController>("PopElementController");
    engine::RegisterComponent<ButtonOnClickFeedbacks>("ButtonOnClickFeedbacks");
    engine::RegisterComponent<ButtonScaleLoopBeforeClicked>("ButtonScaleLoopBeforeClicked");
    engine::RegisterComponent<UITapAnimation>("UITapAnimation");
    engine::RegisterComponent<PauseMenu>("PauseMenu");
    engine::RegisterComponent<PauseButton>("PauseButton");
    // PopupController looks for this component on its body to learn the final size of the pop-in.
    engine::RegisterComponent<RectTransformMinMaxScaler>("RectTransformMinMaxScaler");
    engine::RegisterComponent<ScrollRectToTop>("ScrollRectToTop");
    engine::RegisterComponent<ToggleButton>("ToggleButton");
    engine::RegisterComponent<TabBarButton>("TabBarButton");
    engine::RegisterComponent<UIFPSPanelActivator>("UIFPSPanelActivator");
    engine::RegisterComponent<DebugConsole>("DebugConsole");
    engine::RegisterComponent<AppVersionTextSetter>("AppVersionTextSetter");
    // A data asset rather than a component, as is SocialsManagerSO below.
    engine::RegisterAsset<VersionData>("VersionData");
    engine::RegisterComponent<CircleLayoutHelper>("CircleLayoutHelper");
    engine::RegisterComponent<TextSubMeshMaskInjector>("TextSubMeshMaskInjector");
    // An authoring aid, yet needed at run time: the reference picture is switched off by this
    // component's own Awake.
    engine::RegisterComponent<RefImage>("RefImage");
    engine::RegisterAsset<SocialsManagerSO>("SocialsManagerSO");
    engine::RegisterComponent<SocialLinkButton>("SocialLinkButton");
}

} // namespace bw
