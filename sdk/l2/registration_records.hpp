/*
 * Pairs the members of each request and answer with their JSON names in a compile-time table, so
 * that one generic encoder and decoder can serve them all. Requests are filled and encoded by the
 * registration calls, and answers are decoded into the response types.
 */
#pragma once

#include "sdk/model/field_table.hpp"

#include <string_view>
#include <tuple>

// The bodies of the two Immutable X calls of the off-chain registration; their JSON names are snake case and
// their members are written in table order.
namespace bw::L2Tools {

struct GetSignableRegistrationRequest {
    static constexpr std::string_view NAME = "GetSignableRegistrationRequest";
    static constexpr RecordForm FORM = RecordForm::JsonOnly;

    // The registration calls fill requests with designated initializers, which C++ accepts only in
    // declaration order, so reordering members here breaks those calls.
    String EtherKey;
    String StarkKey;

    // A new member needs a row here as well, since the table is what gives it a JSON name.
    static constexpr auto Fields() {
        return std::tuple{
            Field{"EtherKey", "ether_key", &GetSignableRegistrationRequest::EtherKey},
            Field{"StarkKey", "stark_key", &GetSignableRegistrationRequest::StarkKey},
        };
    }
};

struct GetSignableRegistrationOffchainResponse {
    static constexpr std::string_view NAME = "GetSignableRegistrationOffchainResponse";
    static constexpr RecordForm FORM = RecordForm::JsonOnly;

    // RegisterOffchainWorkflow dereferences both strings straight after decoding and relies on
    // their REQUIRED marks.
    String PayloadHash;
    String SignableMessage;

    // Both are signed next, so an answer without them cannot go on.
    static constexpr auto Fields() {
        using namespace field;
        return std::tuple{
            Field{"PayloadHash", "payload_hash", &GetSignableRegistrationOffchainResponse::PayloadHash,
                  REQUIRED},
            Field{"SignableMessage", "signable_message",
                  &GetSignableRegistrationOffchainResponse::SignableMessage, REQUIRED},
        };
    }
};

struct RegisterUserRequest {
    static constexpr std::string_view NAME = "RegisterUserRequest";
    static constexpr RecordForm FORM = RecordForm::JsonOnly;

    String EthSignature;
    // Holds the wallet's address, while StarkKey holds the Stark public key.
    String EtherKey;
    String StarkKey;
    String StarkSignature;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"EthSignature", "eth_signature", &RegisterUserRequest::EthSignature},
            Field{"EtherKey", "ether_key", &RegisterUserRequest::EtherKey},
            Field{"StarkKey", "stark_key", &RegisterUserRequest::StarkKey},
            Field{"StarkSignature", "stark_signature", &RegisterUserRequest::StarkSignature},
        };
    }
};

struct RegisterUserResponse {
    static constexpr std::string_view NAME = "RegisterUserResponse";
    static constexpr RecordForm FORM = RecordForm::JsonOnly;

    // Not marked REQUIRED, so a caller should check it before use.
    String TxHash;

    static constexpr auto Fields() {
        return std::tuple{Field{"TxHash", "tx_hash", &RegisterUserResponse::TxHash}};
    }
};

} // namespace bw::L2Tools
