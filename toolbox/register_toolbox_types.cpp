/*
 * Ties each concrete toolbox type to the text name the scene loader knows it by, data assets first
 * and components after them. The type's header has to be included here, since registration is a
 * template call on the class itself. The names are plain strings that the compiler does not
 * compare with the classes, so renaming a class leaves its registered name as it was until the
 * string is changed too.
 */
#include "toolbox/register_toolbox_types.hpp"

#include "platform/engine/core/settings_table.hpp"
#include "toolbox/bool_var_listener.hpp"
#include "toolbox/double_text_listener.hpp"
#include "toolbox/event_listener.hpp"
#include "toolbox/float_text_listener.hpp"
#include "toolbox/game_state_var.hpp"
#include "toolbox/int_text_listener.hpp"
#include "toolbox/layout_groups_redraw_on_vars_change.hpp"
#include "toolbox/so_event.hpp"
#include "toolbox/typed_vars.hpp"
#include "toolbox/variable_text_listener.hpp"

namespace bw {

void RegisterToolboxTypes() {
    engine::RegisterAsset<BoolVar>("BoolVar");
    engine::RegisterAsset<IntVar>("IntVar");
    engine::RegisterAsset<FloatVar>("FloatVar");
    engine::RegisterAsset<DoubleVar>("DoubleVar");
    engine::RegisterAsset<StringVar>("StringVar");
    engine::RegisterAsset<TransformVar>("TransformVar");
    engine::RegisterAsset<Vector2Var>("Vector2Var");
    engine::RegisterAsset<Vector3Var>("Vector3Var");
    engine::RegisterAsset<GameStateSO>("GameStateSO");
    engine::RegisterAsset<GameStateVar>("GameStateVar");
    engine::RegisterAsset<SOEvent>("SOEvent");
    // The valued events are registered through small named subclasses of LoadedSOEvent, not as the
    // template itself; an event for another value type needs such a subclass and its own line
    // here.
    engine::RegisterAsset<BoolSOEvent>("BoolSOEvent");
    engine::RegisterAsset<FloatSOEvent>("FloatSOEvent");
    engine::RegisterAsset<IntSOEvent>("IntSOEvent");
    engine::RegisterAsset<StringSOEvent>("StringSOEvent");
    engine::RegisterComponent<EventListener>("EventListener");
    engine::RegisterComponent<BoolEventListener>("BoolEventListener");
    engine::RegisterComponent<FloatEventListener>("FloatEventListener");
    engine::RegisterComponent<IntEventListener>("IntEventListener");
    engine::RegisterComponent<StringEventListener>("StringEventListener");
    engine::RegisterComponent<FloatVarListener>("FloatVarListener");
    engine::RegisterComponent<IntVarListener>("IntVarListener");
    engine::RegisterComponent<StringVarListener>("StringVarListener");
    engine::RegisterComponent<TransformVarListener>("TransformVarListener");
    engine::RegisterComponent<BoolVarListener>("BoolVarListener");
    engine::RegisterComponent<IntTextListener>("IntTextListener");
    engine::RegisterComponent<FloatTextListener>("FloatTextListener");
    engine::RegisterComponent<DoubleTextListener>("DoubleTextListener");
    engine::RegisterComponent<VariableTextListener>("VariableTextListener");
    // Its `variables` setting holds references to plain data assets, so one component can watch
    // variables of different types.
    engine::RegisterComponent<LayoutGroupsRedrawOnVarsChange>("LayoutGroupsRedrawOnVarsChange");
}

} // namespace bw
