#pragma once

namespace bw {

// The analytics components the scene places.
void RegisterAnalyticsTypes();

} // namespace bw
