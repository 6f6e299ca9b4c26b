/*
 * Adds the shop-order options to the command line, taking the accepted names from the ZarvoOrder
 * entries and writing the parsed values straight into the caller's OrderOptions, which must
 * therefore outlive the parse.
 */
#include "app/breezeway/order_command_line.hpp"

#include <CLI/CLI.hpp>

namespace bw {

void AddOrderOptions(CLI::App& app, OrderOptions& orders) {
    std::vector<std::string> names;
    for (const auto& entry : EnumEntries(ZarvoOrder{})) {
        names.emplace_back(entry.name);
    }
    app.add_option_function<std::vector<std::string>>(
           "--buy",
           [&orders](const std::vector<std::string>& given) {
               for (const std::string& name : given) {
                   // The dereference relies on the IsMember check having rejected unknown names;
                   // both walk the same enum entries.
                   orders.buy.push_back(*OrderNamed(name));
               }
           },
           "before the run, order this shop item through its button in the shop or prizes tab (repeatable, "
           "in order; signed in)")
        ->check(CLI::IsMember(names))
        ->allow_extra_args(false)
        ->type_name("ORDER");
    app.add_flag("--store-cancel", orders.storeCancels,
                 "the store cancels every purchase (a gem pack's order then fails)");
}

} // namespace bw
