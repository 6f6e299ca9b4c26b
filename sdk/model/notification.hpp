#pragma once

#include "sdk/model/competition_records.hpp"

namespace bw {

// A message of the notifications screen; JSON only (no value equality, the text form is its name).
struct Notification {
    static constexpr std::string_view NAME = "Notification";
    static constexpr RecordForm FORM = RecordForm::JsonOnly;

    Ref<User> Owner;
    Ref<bw::Brawl> Brawl;
    String Id;
    NotificationType Type{};
    bool Read = false;
    String Title;
    String Body;
    DateTime CreatedAt;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"Owner", "owner", &Notification::Owner},
            Field{"Brawl", "brawl", &Notification::Brawl},
            Field{"Id", "id", &Notification::Id},
            Field{"Type", "type", &Notification::Type},
            Field{"Read", "read", &Notification::Read},
            Field{"Title", "title", &Notification::Title},
            Field{"Body", "body", &Notification::Body},
            Field{"CreatedAt", "createdAt", &Notification::CreatedAt},
        };
    }
};

} // namespace bw
