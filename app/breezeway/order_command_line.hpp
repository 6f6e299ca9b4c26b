#pragma once

#include "app/breezeway/order_options.hpp"

namespace CLI {
class App;
}

namespace bw {

// --buy ORDER (repeatable, a catalogue member name) and --store-cancel.
void AddOrderOptions(CLI::App& app, OrderOptions& orders);

} // namespace bw
