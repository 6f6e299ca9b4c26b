/*
 * Declares an order and the request bodies that create and confirm one, as plain data that
 * describes itself. Each struct carries a NAME, a FORM and a Fields() table tying a name and a
 * JSON key to a member, so generic code can walk a record without knowing its layout. The structs
 * hold no logic of their own, so a new member takes part in that walk once it has an entry in the
 * table.
 */
#pragma once

#include "sdk/model/account_records.hpp"

namespace bw {

struct Order {
    static constexpr std::string_view NAME = "Order";
    static constexpr RecordForm FORM = RecordForm::Full;
    using StatusEnum = OrderStatus;

    String Id;
    // The bw:: prefix is needed because the member has the same name as its type. The empty braces
    // give an enum a defined value even in a record declared without an initializer.
    bw::OrderType OrderType{};
    StatusEnum Status{};
    bw::Quantity Quantity{};
    String Price;
    UnitEnum Currency{};
    bw::Provider Provider{};
    String ProductId;
    String TransactionId;
    String Address;
    String Url;
    Ref<User> Owner;
    DateTime ExpiryDate;

    static constexpr auto Fields() {
        using namespace field;
        // Member pointers differ in type, hence a tuple and not an array. An entry's name may
        // differ from its member's: OrderType is listed as "Type".
        return std::tuple{
            Field{"Id", "id", &Order::Id},
            Field{"Type", "type", &Order::OrderType},
            Field{"Status", "status", &Order::Status},
            Field{"Quantity", "quantity", &Order::Quantity},
            Field{"Price", "price", &Order::Price},
            Field{"Currency", "currency", &Order::Currency},
            Field{"Provider", "provider", &Order::Provider},
            Field{"ProductId", "productId", &Order::ProductId, OMIT_DEFAULT},
            Field{"TransactionId", "transactionId", &Order::TransactionId, OMIT_DEFAULT},
            Field{"Address", "address", &Order::Address, OMIT_DEFAULT},
            Field{"Url", "url", &Order::Url, OMIT_DEFAULT},
            Field{"Owner", "owner", &Order::Owner, OMIT_DEFAULT},
            Field{"ExpiryDate", "expiryDate", &Order::ExpiryDate},
        };
    }
};

// The body of order creation. GameName is set by whoever builds the catalogue entry, from the environment's
// game name.
struct CreateOrderDto {
    static constexpr std::string_view NAME = "CreateOrderDto";
    static constexpr RecordForm FORM = RecordForm::Full;

    bw::OrderType OrderType{};
    bw::Provider Provider{};
    String GameName;
    bw::Quantity Quantity{};

    static constexpr auto Fields() {
        using namespace field;
        // GameName alone is NOT_COMPARED: it follows the environment, not what is being ordered.
        return std::tuple{
            Field{"Type", "type", &CreateOrderDto::OrderType},
            Field{"Provider", "provider", &CreateOrderDto::Provider},
            Field{"GameName", "gameName", &CreateOrderDto::GameName, NOT_COMPARED},
            Field{"Quantity", "quantity", &CreateOrderDto::Quantity},
        };
    }
};

struct ConfirmOrderDto {
    static constexpr std::string_view NAME = "ConfirmOrderDto";
    static constexpr RecordForm FORM = RecordForm::Full;

    bw::Provider Provider{};
    String TransactionId;
    // The store's receipt of a store purchase, as the in-app purchase SDK gave it.
    String Receipt;

    static constexpr auto Fields() {
        using namespace field;
        // Provider is the one entry here without OMIT_DEFAULT.
        return std::tuple{
            Field{"Provider", "provider", &ConfirmOrderDto::Provider},
            Field{"TransactionId", "transactionId", &ConfirmOrderDto::TransactionId, OMIT_DEFAULT},
            Field{"Receipt", "receipt", &ConfirmOrderDto::Receipt, OMIT_DEFAULT},
        };
    }
};

} // namespace bw
