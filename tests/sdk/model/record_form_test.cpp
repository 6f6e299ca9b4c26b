/*
 * Checks what records offer beyond JSON: their text form, equality and hash code. Sample records
 * are built with some members set, then the text is compared literally and the hash with
 * hand-computed values. Not every member takes part in equality, and hash codes must agree with it
 * because records are used as keys of unordered containers.
 */
#include "sdk/model/record_form.hpp"
#include "sdk/model/records.hpp"

#include <gtest/gtest.h>
#include <unordered_set>

namespace {

bw::User SampleUser() {
    bw::User user;
    user.Gems = 5;
    user.Username = "bob";
    user.Wallet.Emplace().Address = "0x1";
    return user;
}

TEST(RecordForm, TextFormListsTheTableWithNestedBlocks) {
    bw::Avatar avatar;
    avatar.Rarity = bw::Rarity::Epic;
    avatar.Wallet.Emplace().Address = "0x1";
    // An empty list is enough here: the text form shows the list's type and not its items.
    avatar.Wallet->Avatars.emplace();
    avatar.CreatedAt = *bw::DateTime::Parse("2024-03-01T12:00:00Z");
    // A nested record is inserted as its own text form, without further indentation. Its final
    // line break and that of the line holding it produce the blank line after the inner brace.
    EXPECT_EQ(bw::ToString(avatar), "class Avatar {\n"
                                    "  Lives: 0\n"
                                    "  PaginationId: \n"
                                    "  Rarity: Epic\n"
                                    "  Collection: \n"
                                    "  TokenId: \n"
                                    "  Wallet: class Wallet {\n"
                                    "  Address: 0x1\n"
                                    "  User: \n"
                                    "  Avatars: List<Avatar>\n"
                                    "}\n"
                                    "\n"
                                    "  SkinUrl: \n"
                                    "  CreatedAt: 2024-03-01T12:00:00Z\n"
                                    "}\n");
    // The 22 characters are the 12 of the heading, a line break and the 9 of the first member's
    // line.
    EXPECT_EQ(bw::ToString(bw::User{}).substr(0, 22), "class User {\n  Gems: 0");
    // The order type is labelled Type; a record without the convention shows its name.
    EXPECT_NE(bw::ToString(bw::Order{}).find("\n  Type: AmazonGiftCard35\n"), std::string::npos);
    EXPECT_EQ(bw::ToString(bw::Notification{}), "Notification");
    bw::ScoreTournament score;
    score.value = 12;
    score.user.Emplace().username = "ann";
    EXPECT_EQ(bw::ToString(score), "Username: ann | Value: 12");
}

TEST(RecordForm, EqualityAndHashFollowTheListedMembers) {
    const bw::User base = SampleUser();
    bw::User claimedLater = base;
    // This member is not among those compared, so a different value leaves both equality and hash
    // unchanged.
    claimedLater.ClaimedFirstWorldCupRewardAt = *bw::DateTime::Parse("2024-01-01T00:00:00Z");
    EXPECT_EQ(base, claimedLater);
    EXPECT_EQ(bw::GetHashCode(base), bw::GetHashCode(claimedLater));

    bw::User otherEmail = base;
    // An empty string is a value and differs from the absent email of the base.
    otherEmail.Email = "";
    bw::User otherWallet = base;
    otherWallet.Wallet->Address = "0x2";
    bw::User noWallet = base;
    noWallet.Wallet.Reset();
    bw::User emptyAvatars = base;
    // Likewise a list without items differs from no list.
    emptyAvatars.Wallet->Avatars.emplace();
    for (const bw::User* other : {&otherEmail, &otherWallet, &noWallet, &emptyAvatars}) {
        EXPECT_NE(base, *other);
    }
    // Unequal records may share a hash by the rules of hashing. This pair is checked to show that
    // the nested wallet contributes.
    EXPECT_NE(bw::GetHashCode(base), bw::GetHashCode(otherWallet));

    // Lists compare by their items; optionals by presence and value.
    bw::TournamentLevel a;
    a.Scores.emplace().emplace_back().Score = 3;
    bw::TournamentLevel b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<bw::TournamentLevel>{}(a), std::hash<bw::TournamentLevel>{}(b));
    (*b.Scores)[0].Score = 4;
    EXPECT_NE(a, b);
    bw::TournamentLevel zero;
    zero.Zips = 0;
    EXPECT_NE(zero, bw::TournamentLevel{});

    // The first two users are equal and collapse into one entry, which leaves two.
    const std::unordered_set<bw::User> users{base, claimedLater, otherEmail};
    EXPECT_EQ(users.size(), 2u);
}

TEST(RecordForm, HashStartsAt41AndSkipsNullReferences) {
    bw::PaginatedCollection count;
    count.Count = 2;
    // Each step multiplies by 59 and adds the member's hash: 41 * 59 + 2 = 2421. The null
    // references of this record add no step.
    EXPECT_EQ(bw::GetHashCode(count), 41 * 59 + 2);
    // A null string is skipped, a value member always counts.
    bw::SignInInputWalletDto wallet;
    // Skipping a null leaves out the multiplication too, so the start value stays as it is.
    EXPECT_EQ(bw::GetHashCode(wallet), 41);
    bw::TrialsLeftByRarity trials;
    // Three zero members still multiply three times: 41 * 59 * 59 * 59 = 8420539.
    EXPECT_EQ(bw::GetHashCode(trials), ((41 * 59 + 0) * 59 + 0) * 59 + 0);
}

} // namespace
