/*
 * Compiles the bodies of the JSON templates that json.hpp only declares, for the model's records.
 * Code that includes json.hpp alone links against these instantiations, so a record that no .cpp
 * file instantiates fails at link time. Keeping json_codec.hpp to such files also spares the other
 * callers simdjson and rapidjson.
 */
#include "sdk/model/json_codec.hpp"
#include "sdk/model/records.hpp"

// The JSON functions of every model record, compiled once here.
#define BW_INSTANTIATE_JSON(T)                                                                               \
    template JsonResult FromJson<T>(JsonText, T&);                                                           \
    template JsonResult FromJson<T>(JsonText, std::vector<T>&);                                              \
    template JsonResult FromJson<T>(JsonText, RecordList<T>&);                                               \
    template std::string ToJson<T>(const T&, JsonStyle);                                                     \
    template std::string ToJson<T>(const std::vector<T>&, JsonStyle);

namespace bw {

// The lines stand inside bw because an explicit instantiation must be in a namespace that encloses
// its template. A type listed here must be complete and satisfy Record, and the codec needs a Read
// and a Write for its members' types. Listing a type twice is an error. Records nested in others
// are handled by the codec's own templates, so the order of the lines does not matter.
BW_INSTANTIATE_JSON(User)
BW_INSTANTIATE_JSON(Wallet)
BW_INSTANTIATE_JSON(Avatar)
BW_INSTANTIATE_JSON(Collection)
BW_INSTANTIATE_JSON(CollectionSupply)
BW_INSTANTIATE_JSON(Game)
BW_INSTANTIATE_JSON(GameWeek)
BW_INSTANTIATE_JSON(Tournament)
BW_INSTANTIATE_JSON(TournamentReward)
BW_INSTANTIATE_JSON(SoloLevel)
BW_INSTANTIATE_JSON(TournamentLevel)
BW_INSTANTIATE_JSON(BrawlType)
BW_INSTANTIATE_JSON(BrawlReward)
BW_INSTANTIATE_JSON(Brawl)
BW_INSTANTIATE_JSON(BrawlLevel)
BW_INSTANTIATE_JSON(StartLevelDto)
BW_INSTANTIATE_JSON(Order)
BW_INSTANTIATE_JSON(CreateOrderDto)
BW_INSTANTIATE_JSON(ConfirmOrderDto)
BW_INSTANTIATE_JSON(Notification)
BW_INSTANTIATE_JSON(UserExistRequest)
BW_INSTANTIATE_JSON(UserExistResponse)
BW_INSTANTIATE_JSON(SignUpRequest)
BW_INSTANTIATE_JSON(SignInRequest)
BW_INSTANTIATE_JSON(SignInResponse)
BW_INSTANTIATE_JSON(SignUpResponse)
BW_INSTANTIATE_JSON(ScoreTournament)
BW_INSTANTIATE_JSON(ScoreTournamentUser)
BW_INSTANTIATE_JSON(EncryptedScoresDto)
BW_INSTANTIATE_JSON(ExistDto)
BW_INSTANTIATE_JSON(ExistReturnDto)
BW_INSTANTIATE_JSON(SignInInputExternalWalletDto)
BW_INSTANTIATE_JSON(SignInInputSocialLoginDto)
BW_INSTANTIATE_JSON(SignInInputWalletDto)
BW_INSTANTIATE_JSON(SignInOutputDto)
BW_INSTANTIATE_JSON(SignUpDto)
BW_INSTANTIATE_JSON(UpdateUserDto)
BW_INSTANTIATE_JSON(PaginatedCollection)
BW_INSTANTIATE_JSON(GameUser)
BW_INSTANTIATE_JSON(TrialsLeftByRarity)

} // namespace bw
