#pragma once

#include <string_view>

namespace bw {

// Hands an attribution event to the SDK.
class AttributionWrapper {
public:
    static void TrackEvent(std::string_view event);
};

} // namespace bw
