#pragma once

#include "toolbox/var_listener_base.hpp"

namespace bw {

// A variable listener that also runs `onTrue` or `onFalse` after `events`, as a typed runtime entry of
// the variable's change list.
class BoolVarListener : public VarListenerBase<bool, BoolVar> {
public:
    SceneEvent<> onTrue;
    SceneEvent<> onFalse;

    void OnVariableChanged(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace bw
