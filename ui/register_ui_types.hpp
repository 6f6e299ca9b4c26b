#pragma once

namespace bw {

// The UI kit's components and data assets, by the names scene files use.
void RegisterUiTypes();

} // namespace bw
