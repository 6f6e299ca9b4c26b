/*
 * Runs a true or a false event when a bool variable changes while the component is enabled;
 * removal finds the entry because delegates bound to the same method and object compare equal.
 */
#include "toolbox/bool_var_listener.hpp"

namespace bw {

void BoolVarListener::OnVariableChanged(bool value) {
    (value ? onTrue : onFalse).Invoke();
}

void BoolVarListener::OnEnable() {
    VarListenerBase::OnEnable();
    if (variable) {
        variable->onChange.Add(ActionOf<bool>::Bind<&BoolVarListener::OnVariableChanged>(this), this);
    }
}

void BoolVarListener::OnDisable() {
    VarListenerBase::OnDisable();
    if (variable) {
        variable->onChange.Remove(ActionOf<bool>::Bind<&BoolVarListener::OnVariableChanged>(this), this);
    }
}

} // namespace bw
