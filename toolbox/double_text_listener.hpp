#pragma once

#include "toolbox/number_text_listener.hpp"
#include "toolbox/typed_vars.hpp"

namespace bw {

// Also lays out the nearest vertical layout group above it again, so a wider number reflows its column.
class DoubleTextListener : public NumberTextListener<double, DoubleVar> {
public:
    void SetText() override;
};

} // namespace bw
