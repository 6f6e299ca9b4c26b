#include "flow/register_flow_types.hpp"

#include "flow/currency_event.hpp"
#include "flow/shared_sos.hpp"
#include "platform/engine/settings_table.hpp"
#include "toolbox/register_toolbox_types.hpp"

namespace bw {

void RegisterFlowTypes() {
    RegisterToolboxTypes();
    engine::RegisterAsset<CurrencyEvent>("CurrencyEvent");
    engine::RegisterComponent<SharedSOs>("SharedSOs");
}

} // namespace bw
