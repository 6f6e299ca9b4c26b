#pragma once

#include "sdk/model/account_records.hpp"
#include "sdk/model/auth_records.hpp"
#include "sdk/model/competition_records.hpp"
#include "sdk/model/notification.hpp"
#include "sdk/model/order_records.hpp"
#include "sdk/model/schema_records.hpp"

namespace bw {

template <class... T>
struct TypeList {};

// Every record of the backend model, for code that handles each of them (JSON instantiation, the tool's
// record names).
using ModelRecords =
    TypeList<User, Wallet, Avatar, Collection, CollectionSupply, Game, GameWeek, Tournament, TournamentReward,
             SoloLevel, TournamentLevel, BrawlType, BrawlReward, Brawl, BrawlLevel, StartLevelDto, Order,
             CreateOrderDto, ConfirmOrderDto, Notification, UserExistRequest, UserExistResponse,
             SignUpRequest, SignInRequest, SignInResponse, SignUpResponse, ScoreTournament,
             ScoreTournamentUser, EncryptedScoresDto, ExistDto, ExistReturnDto, SignInInputExternalWalletDto,
             SignInInputSocialLoginDto, SignInInputWalletDto, SignInOutputDto, SignUpDto, UpdateUserDto,
             PaginatedCollection, GameUser, TrialsLeftByRarity>;

} // namespace bw
