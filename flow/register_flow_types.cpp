/*
 * Ties the flow classes to the text names under which the scene loader finds them. CurrencyEvent
 * goes in as an asset and the others as components, and the toolbox types come along in the same
 * call.
 */
#include "flow/register_flow_types.hpp"

#include "flow/active_child_on_state.hpp"
#include "flow/camera_state_controller.hpp"
#include "flow/currency_event.hpp"
#include "flow/dumb_win_button.hpp"
#include "flow/game_element_activator.hpp"
#include "flow/game_state.hpp"
#include "flow/impulse_source_listener.hpp"
#include "flow/lite_template_wrapper.hpp"
#include "flow/loader.hpp"
#include "flow/pregame_countdown.hpp"
#include "flow/reset_transform_on_state.hpp"
#include "flow/shared_sos.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "toolbox/register_toolbox_types.hpp"

namespace bw {

void RegisterFlowTypes() {
    RegisterToolboxTypes();
    // The string, not the C++ class name, is what a scene or template file is matched against.
    // Renaming a class is harmless while its string stays; changing the string also means changing
    // the files that use it.
    engine::RegisterAsset<CurrencyEvent>("CurrencyEvent");
    engine::RegisterComponent<SharedSOs>("SharedSOs");
    engine::RegisterComponent<GameState>("GameState");
    engine::RegisterComponent<ActiveChildOnState>("ActiveChildOnState");
    engine::RegisterComponent<GameElementActivator>("GameElementActivator");
    engine::RegisterComponent<ResetTransformOnState>("ResetTransformOnState");
    engine::RegisterComponent<LiteTemplateWrapper>("LiteTemplateWrapper");
    engine::RegisterComponent<CameraStateController>("CameraStateController");
    engine::RegisterComponent<PregameCountdown>("PregameCountdown");
    engine::RegisterComponent<ImpulseSourceListener>("ImpulseSourceListener");
    engine::RegisterComponent<Loader>("Loader");
    engine::RegisterComponent<DumbWinButton>("DumbWinButton");
}

} // namespace bw
