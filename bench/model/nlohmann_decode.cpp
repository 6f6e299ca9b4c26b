/*
 * Parses a whole leaderboard answer into a nlohmann/json DOM, then copies it item by item into
 * level records. The small field readers share one rule: a field that is absent or of another JSON
 * type leaves the record's value untouched. Level type and tournament rarity are set to constants,
 * not read from the answer.
 */
#include "bench/model/nlohmann_decode.hpp"

#include <nlohmann/json.hpp>

namespace bench {
namespace {

void Text(const nlohmann::json& object, const char* name, bw::String& out) {
    // find also gives end() for a value that is not an object, so such an item yields a record
    // with defaults.
    const auto it = object.find(name);
    if (it != object.end() && it->is_string()) {
        out = bw::String(it->get_ref<const std::string&>());
    }
}

void Date(const nlohmann::json& object, const char* name, bw::DateTime& out) {
    const auto it = object.find(name);
    if (it != object.end() && it->is_string()) {
        // Unlike an absent field, a string that does not parse resets the date to the default.
        out = bw::DateTime::Parse(it->get_ref<const std::string&>()).value_or(bw::DateTime{});
    }
}

template <class T>
void Number(const nlohmann::json& object, const char* name, T& out) {
    const auto it = object.find(name);
    // Whole numbers only: 12 is taken, while 12.5 and "12" are skipped.
    if (it != object.end() && it->is_number_integer()) {
        out = it->get<std::int32_t>();
    }
}

} // namespace

std::vector<bw::TournamentLevel> DecodeWithNlohmann(const std::string& json) {
    // Throws on malformed text.
    const nlohmann::json answer = nlohmann::json::parse(json);
    std::vector<bw::TournamentLevel> levels;
    levels.reserve(answer.size());
    for (const auto& item : answer) {
        bw::TournamentLevel& level = levels.emplace_back();
        Number(item, "score", level.Score);
        Number(item, "zips", level.Zips);
        Number(item, "position", level.Position);
        Text(item, "id", level.Id);
        level.Type = bw::LevelType::Tournament;
        Date(item, "startDate", level.StartDate);
        Date(item, "endDate", level.EndDate);
        if (const auto tournament = item.find("tournament");
            tournament != item.end() && tournament->is_object()) {
            // Emplace creates the nested record, so it comes before the access through the arrow
            // below. A null tournament creates none.
            Text(*tournament, "id", level.Tournament.Emplace().Id);
            level.Tournament->Rarity = bw::Rarity::Common;
        }
        if (const auto user = item.find("user"); user != item.end() && user->is_object()) {
            bw::User& u = level.User.Emplace();
            Number(*user, "gems", u.Gems);
            Number(*user, "zips", u.Zips);
            Text(*user, "paginationId", u.PaginationId);
            Text(*user, "email", u.Email);
            Text(*user, "username", u.Username);
            Text(*user, "profilePictureUrl", u.ProfilePictureUrl);
            Date(*user, "nextZipsClaim", u.NextZipsClaim);
            if (const auto wallet = user->find("wallet"); wallet != user->end() && wallet->is_object()) {
                Text(*wallet, "address", u.Wallet.Emplace().Address);
            }
        }
    }
    return levels;
}

} // namespace bench
