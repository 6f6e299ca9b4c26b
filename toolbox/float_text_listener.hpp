/*
 * Shows a float variable as text through the base class's WriteValue, without a layout pass.
 */
#pragma once

#include "toolbox/number_text_listener.hpp"
#include "toolbox/typed_vars.hpp"

namespace bw {

class FloatTextListener : public NumberTextListener<float, FloatVar> {
public:
    void SetText() override { WriteValue(); }
};

} // namespace bw
