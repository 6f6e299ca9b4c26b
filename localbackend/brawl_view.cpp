/*
 * Turns a stored brawl into the record sent to clients, joining its type, its scored levels and
 * their players from three stores.
 */
#include "localbackend/brawl_view.hpp"

#include "localbackend/catalogue_store.hpp"
#include "localbackend/user_store.hpp"
#include "localbackend/wire_records.hpp"

namespace bw {

Brawl BrawlRecordOf(BackendContext& context, const BrawlRow& row) {
    Brawl brawl;
    brawl.Id = wire::Text(row.id);
    if (const auto type = CatalogueStore(context.db).FindBrawlType(row.brawlTypeId)) {
        brawl.Type = wire::BrawlTypeRecord(*type, context.options.gameName);
    }
    UserStore users(context.db);
    // Emplaced even when no level has a score yet, so the record then carries an empty list.
    auto& levels = brawl.Levels.emplace();
    for (const auto& level : LevelStore(context.db).BrawlLevels(row.id, true)) {
        levels.push_back(wire::BrawlLevelRecord(level, wire::OtherUser(users.FindById(level.userId))));
    }
    brawl.EndDate = wire::Time(row.endMs);
    return brawl;
}

} // namespace bw
